#pragma once

// Draws the rows of the side-panel trees: the skin's arrows in a cell of their own (leaves get the
// same empty cell, so they line up with parents), the icon, a channel badge, the text; fixed row
// height; rows holding an animation show it in a label over the row.
#include <QStyledItemDelegate>

class QPixmap;
class QTreeView;

namespace UI {

class QPxTreeViewStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The parent is the tree view the painter serves.
    explicit QPxTreeViewStyledItemDelegate(QObject *parent);
    ~QPxTreeViewStyledItemDelegate() override;

    void setRowHeight(int height) { m_nRowHeight = height; }
    int rowHeight() const { return m_nRowHeight; }
    // The pixmaps stay the skin's.
    void setArrowICon(QPixmap *collapsed, QPixmap *collapsedSelected, QPixmap *expanded, QPixmap *expandedSelected);
    void setArrowLeftAddMargin(int margin) { m_nArrowLeftMargin = margin; }
    void setIConTextLMargin(int iconMargin, int textMargin);
    void setBadgePixmap(QPixmap *pixmap) { m_pBadge = pixmap; }

    // Where the row's parts go: the arrow cell, the icon cell (with its badge) and the text cell.
    struct RowCells
    {
        QRect arrow;
        QRect check;
        QRect icon;
        QRect badge;
        QRect text;
        QString badgeText;
    };
    RowCells rowCells(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

private:
    QPixmap *arrowFor(const QModelIndex &index) const;
    void drawAnimate(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void drawTree(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QTreeView *m_pView;
    QPixmap *m_pArrowCollapsed = nullptr;
    QPixmap *m_pArrowCollapsedSelected = nullptr;
    QPixmap *m_pArrowExpanded = nullptr;
    QPixmap *m_pArrowExpandedSelected = nullptr;
    QPixmap *m_pBadge = nullptr;
    int m_nRowHeight = 22;
    int m_nArrowLeftMargin = 20; // kept for the skin's metric; the row drawing does not use it
    int m_nIconLeftMargin = 4;
    int m_nTextLeftMargin = 8;
    int m_nCheckLeftMargin = 2;
};

} // namespace UI
