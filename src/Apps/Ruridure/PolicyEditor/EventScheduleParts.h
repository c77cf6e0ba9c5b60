#pragma once

// The pieces the weekly schedule grid is painted with: its headers, its cells and the style that
// paints a header section (and the "ALL" corner button) as a flat, filled box.
#include "Widgets/PxTableView.h"

#include <QColor>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace UI {

// Item roles of the grid's cells.
constexpr int kScheduleHourOnRole = Qt::UserRole + 1; // bool: the hour is on
constexpr int kScheduleDragMarkRole = Qt::UserRole + 2; // bool: inverted by the drag under way

class QEventScheduleTableViewHeader : public QPxTableViewHeader
{
    Q_OBJECT
public:
    QEventScheduleTableViewHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

// Paints an "on" hour green and the grid lines; never offers an editor.
class QEventScheduleTableViewStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QEventScheduleTableViewStyledItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

    void setLineColor(const QColor &color) { m_lineColor = color; }

private:
    QObject *m_pParentView = nullptr;
    int m_nRowHeight = 35;
    QColor m_lineColor;
};

class QEventScheduleTableStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit QEventScheduleTableStyle(QStyle *style = nullptr);
    explicit QEventScheduleTableStyle(const QString &key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace UI
