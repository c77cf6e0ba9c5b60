#pragma once

// The base of every side-panel tree: an item model whose drags carry in-process item addresses
// (PxDragData.h), a filter that keeps a row for any matching descendant and asks for it to be
// expanded, and a transparent, frameless view that passes mouse events on to its parent.
#include "Widgets/PxDragData.h"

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

class QPxTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit QPxTreeView(QWidget *parent = nullptr);
    ~QPxTreeView() override;

    void init();
    void setTextColor(const QColor &color);
    void setHilightColor(const QColor &color);
    void setHilightTextColor(const QColor &color);
    void setDisableTextColor(const QColor &color);
    virtual void setDrawOpacity(double opacity);
    void setBackImagePixmap(QPixmap *normal, QPixmap *hover, QPixmap *focus);
    void setBackImageDrawMargin(QMargins normal, QMargins hover, QMargins focus);
    QPixmap *getCurrentBackgroundImg() const;
    QMargins getCurrentBackgroundImgMargin() const;
    void drawItems(QPaintEvent *event);
    static int GetModelDepth(QAbstractItemModel *model, const QModelIndex &index);
    QSize getHeaderSizeHint() const;
    void columnWidthResize(const QSize &size);
    QModelIndexList selectedIndexes() const override;

public slots:
    void slotlEditBtnSelChange(bool bSelect);
    // The text is matched literally (case-insensitive): names with "." or "(" are not patterns.
    void slotKeyboardSearch(QString search);

signals:
    void signalShowContextMenu(QPoint point, QModelIndex index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // A drag from another process names addresses of that process: refused before any handler
    // of a subclass or of Qt sees it (Qt would otherwise add rows from its standard item list).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

    // An optional header widget above the rows, attached and owned by a subclass.
    QPxViewHeader *m_pViewHeader = nullptr;
    double m_dDrawOpacity = 1.0;
    bool m_bEditBtnSelected = false;
    QString m_sSearchText;
    QPixmap *m_pBackImage[3] = {nullptr, nullptr, nullptr};
    QMargins m_backImageMargin[3];
    bool m_bHover = false;
    bool m_bFocus = false;
    bool m_bPressed = false;

private slots:
    void slotExpanded(QModelIndex index);
    void slotCollapsed(QModelIndex index);

private:
    void placeViewHeader(); // on resize and show while a view header is attached
    int stateIndex() const;
};

// Shared by the tree and table bases.
void setPaletteBrushAllGroups(QWidget *widget, QPalette::ColorRole role, const QBrush &brush);
QMouseEvent pxCopyMouseEvent(const QMouseEvent *event);

} // namespace UI
