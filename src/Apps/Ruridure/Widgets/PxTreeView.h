#pragma once

// The base of every side-panel tree: an item model whose drags carry in-process item addresses
// (PxDragData.h), a filter that keeps a row for any matching descendant and asks for it to be
// expanded, and a transparent, frameless view that passes mouse events on to its parent.
#include "Widgets/PxDragData.h"
#include "Widgets/PxViewBase.h"

#include <QMargins>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

class QPixmap;

namespace UI {

class QPxViewHeader;

class QPxTreeItemModel : public QPxDragItemModel
{
    Q_OBJECT
public:
    explicit QPxTreeItemModel(QObject *parent = nullptr);
    ~QPxTreeItemModel() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void SetCount(int count);
    int GetCount() const { return m_nCount; }
    void IncreaseCount();
    // Stops at 0: a delete of a record the counter never saw must not make the count negative.
    void DecreaseCount();

signals:
    void signalCountChange(int nCount);

private:
    int m_nCount = 0;
};

class QPxTreeItemProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QPxTreeItemProxyModel(QObject *parent = nullptr);
    ~QPxTreeItemProxyModel() override;

signals:
    // A source-model index (column 0) that stays visible only for a descendant; deepest first.
    void signalExpandIndex(QModelIndex index, bool expand);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

class QPxTreeView : public QPxViewBase<QTreeView>
{
    Q_OBJECT
public:
    explicit QPxTreeView(QWidget *parent = nullptr);
    ~QPxTreeView() override;

    void init();
    virtual void setDrawOpacity(double opacity);
    void drawItems(QPaintEvent *event);
    static int GetModelDepth(QAbstractItemModel *model, const QModelIndex &index);
    QSize getHeaderSizeHint() const;
    QModelIndexList selectedIndexes() const override;

public slots:
    void slotlEditBtnSelChange(bool bSelect);
    // The text is matched literally (case-insensitive): names with "." or "(" are not patterns.
    void slotKeyboardSearch(QString search);

signals:
    void signalShowContextMenu(QPoint point, QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

    QString m_sSearchText;

private slots:
    void slotExpanded(QModelIndex index);
    void slotCollapsed(QModelIndex index);

private:
};

} // namespace UI
