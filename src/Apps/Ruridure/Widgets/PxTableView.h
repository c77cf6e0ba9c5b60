/*
 * Four classes with loose ties: the view shows any model, but its search slot takes effect only
 * when the model set on it is the proxy declared here. The proxy filters whatever source it is
 * given, and the item model can serve as that source. The header keeps its own colours, sizes and
 * indentation, apart from those of the view. The inline setters only store their value, so a
 * caller that changes a visible widget has to ask for the repaint or new layout itself.
 */
#pragma once

// The table counterpart of the tree base: a transparent view with three background states, a
// header that paints itself, an item model whose drags carry in-process item addresses under
// its own MIME type (PxDragData.h), and the recursive filter without expansion requests.
#include "Widgets/PxDragData.h"
#include "Widgets/PxViewBase.h"

#include <QColor>
#include <QHeaderView>
#include <QMargins>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

class QPixmap;

namespace UI {

class QPxViewHeader;

class QPxTableView : public QPxViewBase<QTableView>
{
    Q_OBJECT
public:
    explicit QPxTableView(QWidget *parent = nullptr);
    ~QPxTableView() override;

    // Run by the constructor. Calling it again puts the drag, selection and frame settings back to
    // their defaults.
    void init();
    void setBackGroundColor(const QColor &normal, const QColor &hover, const QColor &focus);
    QColor getCurrentBackgroundColor() const;
    void setDrawOpacity(double opacity);
    int getIndentation() const { return m_nIndentation; }
    void setIndentation(int indentation) { m_nIndentation = indentation; }
    QSize getHorizontalHeaderSizeHint() const;
    QModelIndexList selectedIndexes() const override;
    // Declared beside the version without arguments because this overload alone would hide the
    // inherited one.
    QModelIndexList selectedIndexes(int column) const;
    // Opens a painter on the viewport, so it may be called only while the viewport is handling a
    // paint event.
    void drawItems(QPaintEvent *event);

public slots:
    void slotlEditBtnSelChange(bool bSelect);

signals:
    // The index belongs to the model set on the view; with a proxy in between it must be mapped to
    // reach the source item.
    void signalShowContextMenu(QPoint point, QModelIndex index);
    // Carries no index, as the press may also have landed beside the rows.
    void signalMousePressEvent();
    void signalMouseDblClickEvent();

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

    int m_nIndentation = 0;
    // Slots in the order normal, hover, focus; an invalid colour leaves that state unfilled.
    QColor m_backColor[3];

private slots:
    // The text is matched literally (case-insensitive).
    void slotKeyboardSearch(QString search);

private:
};

class QPxTableViewHeader : public QHeaderView
{
    Q_OBJECT
public:
    QPxTableViewHeader(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QPxTableViewHeader() override;

    QSize sizeHint() const override;
    // Hides QWidget's function of the same name and changes only the size hint. Called through a
    // QWidget pointer, the QWidget version runs instead.
    void setFixedHeight(int height) { m_nFixedHeight = height; }
    void setFixedWidth(int width) { m_nFixedWidth = width; }
    void setTextColor(const QColor &color);
    void setBackgroundPixmap(QPixmap *pixmap);
    // An invalid colour gives a transparent background.
    void setBackGroundColor(const QColor &color) { m_backgroundColor = color; }
    void setDrawSeparationLine(bool draw, QColor color, int width);
    int getIndentation() const { return m_nIndentation; }
    void setIndentation(int indentation) { m_nIndentation = indentation; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nFixedHeight = 24;
    int m_nFixedWidth = -1;
    // Borrowed from the caller and read at each paint, so it must outlive its use here; null means
    // no image.
    QPixmap *m_pBackgroundPixmap = nullptr;
    QColor m_backgroundColor;
    bool m_bDrawSeparationLine = false;
    QColor m_separationLineColor;
    int m_nSeparationLineWidth = 1;
    int m_nIndentation = 0;
};

class QPxTableViewItemModel : public QPxDragItemModel
{
    Q_OBJECT
public:
    explicit QPxTableViewItemModel(QObject *parent = nullptr);
    ~QPxTableViewItemModel() override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
};

class QPxTableViewItemProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QPxTableViewItemProxyModel(QObject *parent = nullptr);
    ~QPxTableViewItemProxyModel() override;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace UI
