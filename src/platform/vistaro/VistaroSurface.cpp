#include "vistaro/VistaroSurface.h"

#include "vistaro/VistaroPrivate.h"

#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor Background(16, 16, 16);
const QColor FrameLine(64, 64, 64);
const QColor MicMark(220, 40, 40);

struct ShownTile
{
    QRect rect;
    QImage picture;
    bool mic;
};

} // namespace

CVistaroSurface::CVistaroSurface(CVistaro::Private *display, QWidget *parent)
    : QWidget(parent)
    , m_display(display)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CVistaroSurface::~CVistaroSurface()
{
    QMutexLocker locker(&m_display->tileLock);
    if (m_display->surface == this) {
        m_display->surface = nullptr;
        m_display->audioOutput = nullptr;
        m_display->surfaceSize = QSize();
    }
}

void CVistaroSurface::resizeEvent(QResizeEvent *event)
{
    {
        QMutexLocker locker(&m_display->tileLock);
        m_display->surfaceSize = size();
    }
    QWidget::resizeEvent(event);
}

void CVistaroSurface::paintEvent(QPaintEvent *event)
{
    std::vector<ShownTile> shown;
    QImage background;
    {
        // Pictures are implicitly shared: copying them here costs a reference, and a decoding
        // thread that replaces one meanwhile detaches from this copy.
        QMutexLocker locker(&m_display->tileLock);
        background = m_display->background;
        const int first = (m_display->page - 1) * m_display->viewCount();
        const int last = std::min(first + m_display->viewCount(), m_display->tileCount);
        for (int tile = first; tile < last; ++tile) {
            const CVistaro::Private::Tile &state = m_display->tiles[static_cast<size_t>(tile)];
            shown.push_back({m_display->tileRect(tile), state.picture, state.mic});
        }
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), Background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ShownTile &tile : shown) {
        if (!tile.rect.isValid() || !tile.rect.intersects(event->rect()))
            continue;
        const QRect inner = tile.rect.adjusted(1, 1, -1, -1);
        if (!tile.picture.isNull() && inner.isValid()) {
            painter.drawImage(inner, tile.picture);
        } else if (!background.isNull() && inner.isValid()) {
            // The skin's logo, centred and shrunk to fit; never enlarged, so it stays sharp.
            QSize size = background.size();
            if (size.width() > inner.width() || size.height() > inner.height())
                size.scale(inner.size(), Qt::KeepAspectRatio);
            QRect place(QPoint(0, 0), size);
            place.moveCenter(inner.center());
            painter.drawImage(place, background);
        }
        painter.setPen(FrameLine);
        painter.drawRect(tile.rect.adjusted(0, 0, -1, -1));
        if (tile.mic) {
            const int side = std::max(6, std::min(inner.width(), inner.height()) / 12);
            const QRect mark(inner.right() - 2 * side, inner.top() + side, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(MicMark);
            painter.drawEllipse(mark);
            painter.setBrush(Qt::NoBrush);
        }
    }
}
