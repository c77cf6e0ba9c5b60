#pragma once

// Cell painters for tables on QPxTableView: item panel through the style, the decoration icon at
// its own size, an optional short text over the icon (role UserRole + 2, its font UserRole + 3),
// the display text elided to what remains, a right inset (UserRole + 4) and a fixed row height.
#include <QStyledItemDelegate>

namespace UI {

class QPxTableView;

class QPxTableViewStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `parent` is the table view the delegate is installed on.
    QPxTableViewStyledItemDelegate(QObject *parent, int mode);
    ~QPxTableViewStyledItemDelegate() override;

    void init() { }
    void setRowHeight(int height) { m_nRowHeight = height; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Each cell can be edited once: opening its editor makes the item non-editable.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    QPxTableView *m_pView;
    int m_nRowHeight = 23;
    int m_nMode;
};

class QDockEventViewStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QDockEventViewStyledItemDelegate(QObject *parent);
    ~QDockEventViewStyledItemDelegate() override;

    void init() { }
    void setRowHeight(int height) { m_nRowHeight = height; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    QPxTableView *m_pView;
    int m_nRowHeight = 23;
};

} // namespace UI
