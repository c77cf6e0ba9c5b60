#pragma once

// What the tree and table bases (PxTreeView.h, PxTableView.h) do alike, over either Qt view: the
// palette setters, the background picture of the three states, the column widths kept in
// proportion, mouse events passed on to the parent, the optional view header above the rows and
// the refusal of drags from another process. Each base adds what is its own (painting, the
// signals, the filter's slot).
#include <QBrush>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTreeView>

#include <type_traits>

class QPixmap;

namespace UI {

class QPxViewHeader;

void setPaletteBrushAllGroups(QWidget *widget, QPalette::ColorRole role, const QBrush &brush);
// The event again with its position rounded to whole pixels, for the view to handle while the
// original is ignored and goes on to the parent.
QMouseEvent pxCopyMouseEvent(const QMouseEvent *event);
// The view header's wanted height, and its place over the rows (it is owned by the view's subclass).
int pxViewHeaderHeight(const QPxViewHeader *viewHeader);
void pxSetViewHeaderGeometry(QPxViewHeader *viewHeader, const QRect &rect);

template<class View>
class QPxViewBase : public View
{
public:
    using View::View;

    void setTextColor(const QColor &color) { setPaletteBrushAllGroups(this, QPalette::Text, color); }
    void setHilightColor(const QColor &color) { setPaletteBrushAllGroups(this, QPalette::Highlight, color); }
    void setHilightTextColor(const QColor &color) { setPaletteBrushAllGroups(this, QPalette::HighlightedText, color); }
    void setDisableTextColor(const QColor &color)
    {
        QPalette p = this->palette();
        p.setBrush(QPalette::Disabled, QPalette::Text, color);
        this->setPalette(p);
    }
    void setBackImagePixmap(QPixmap *normal, QPixmap *hover, QPixmap *focus)
    {
        m_pBackImage[0] = normal;
        m_pBackImage[1] = hover;
        m_pBackImage[2] = focus;
    }
    void setBackImageDrawMargin(QMargins normal, QMargins hover, QMargins focus)
    {
        m_backImageMargin[0] = normal;
        m_backImageMargin[1] = hover;
        m_backImageMargin[2] = focus;
    }
    QPixmap *getCurrentBackgroundImg() const { return m_pBackImage[stateIndex()]; }
    QMargins getCurrentBackgroundImgMargin() const { return m_backImageMargin[stateIndex()]; }

    // Scales every column by the same factor so that together they are `size` wide.
    void columnWidthResize(const QSize &size)
    {
        if (!this->model())
            return;
        const int n = this->model()->columnCount();
        if (n < 1)
            return;
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += this->columnWidth(i);
        if (sum == 0)
            return;
        const double ratio = double(size.width()) / double(sum);
        for (int i = 0; i < n; ++i)
            this->setColumnWidth(i, int(this->columnWidth(i) * ratio));
    }

protected:
    // The size of the column header while it is shown.
    QSize columnHeaderSizeHint() const
    {
        const QHeaderView *header = columnHeader();
        return header->isVisible() ? header->sizeHint() : QSize(0, 0);
    }
    // 0 normal, 1 hover, 2 focus or pressed.
    int stateIndex() const
    {
        if (m_bFocus || m_bPressed)
            return 2;
        return m_bHover ? 1 : 0;
    }
    // On resize and show while a view header is attached.
    void placeViewHeader()
    {
        const int height = pxViewHeaderHeight(m_pViewHeader);
        this->setViewportMargins(0, columnHeaderSizeHint().height() + height, 0, 0);
        pxSetViewHeaderGeometry(m_pViewHeader, QRect(0, 0, this->viewport()->width(), height));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == this && event->type() == QEvent::KeyRelease
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            this->clearSelection();
        return View::eventFilter(watched, event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QMouseEvent copy = pxCopyMouseEvent(event);
        View::mouseReleaseEvent(&copy);
        event->ignore();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QMouseEvent copy = pxCopyMouseEvent(event);
        View::mouseMoveEvent(&copy);
        event->ignore();
    }
    void showEvent(QShowEvent *event) override
    {
        if (m_pViewHeader)
            placeViewHeader();
        else
            View::showEvent(event);
    }
    // A drag from another process names addresses of that process: refused before any handler
    // of a subclass or of Qt sees it (Qt would otherwise add rows from its standard item list).
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->source())
            View::dragEnterEvent(event);
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->source())
            View::dragMoveEvent(event);
        else
            event->ignore();
    }
    void dropEvent(QDropEvent *event) override
    {
        if (event->source())
            View::dropEvent(event);
        else
            event->ignore();
    }

    QPxViewHeader *m_pViewHeader = nullptr; // optional header widget above the rows, owned by a subclass
    double m_dDrawOpacity = 1.0;
    bool m_bEditBtnSelected = false;
    QPixmap *m_pBackImage[3] = {nullptr, nullptr, nullptr};
    QMargins m_backImageMargin[3];
    bool m_bHover = false;
    bool m_bFocus = false;
    bool m_bPressed = false;

private:
    const QHeaderView *columnHeader() const
    {
        if constexpr (std::is_base_of<QTreeView, View>::value)
            return this->header();
        else
            return this->horizontalHeader();
    }
};

} // namespace UI
