#include "PsButton.h"

#include "WidgetPalette.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace UI {

namespace {

bool usable(const QPixmap *pixmap)
{
    return pixmap && !pixmap->isNull();
}

bool countInRange(int count)
{
    return count >= 3 && count <= 6;
}

} // namespace

PsButton::PsButton(QWidget *parent, unsigned int style, QString name)
    : QPushButton(parent)
    , m_name(std::move(name))
    , m_style(quint16(style))
{
    setObjectName(m_name);
    setText(m_text);
    setFlat(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::NoBrush));
    setPalette(palette);
}

PsButton::~PsButton()
{
    releaseOwnedImages();
}

void PsButton::releaseOwnedImages()
{
    if (m_owned) {
        for (QPixmap *&image : m_images) {
            delete image;
            image = nullptr;
        }
    }
    m_owned = false;
}

int PsButton::currentStateIndex() const
{
    if (!isEnabled())
        return 3;
    if (isDown())
        return 1;
    if ((m_style & PsStyle_Selectable) && m_selected)
        return 4;
    return m_hover ? 2 : 0;
}

int PsButton::drawIndex(QPixmap *const (&table)[5]) const
{
    if (!isEnabled() && table[3])
        return 3;
    if (isDown())
        return 1;
    if ((m_style & PsStyle_Selectable) && m_selected)
        return 4;
    return m_hover ? 2 : 0;
}

QPixmap *PsButton::image(int state) const
{
    return state >= 0 && state < 5 ? m_images[state] : nullptr;
}

QPixmap *PsButton::overlayImage(int state) const
{
    return state >= 0 && state < 5 ? m_overlays[state] : nullptr;
}

void PsButton::placeAt(QSize size)
{
    m_width = size.width();
    m_height = size.height();
    setGeometry(m_x, m_y, m_width, m_height);
    setFixedSize(size);
}

bool PsButton::LoadImageEx(QString path, int count)
{
    m_style = PsStyle_Background;
    if (!countInRange(count))
        return false;
    const QPixmap strip(path);
    if (strip.isNull())
        return false;
    const int frameWidth = strip.width() / count;
    if (frameWidth <= 0)
        return false;
    releaseOwnedImages();
    for (QPixmap *&image : m_images)
        image = nullptr;
    m_owned = true;
    for (int i = 0; i < qMin(count, 5); ++i)
        m_images[i] = new QPixmap(strip.copy(i * frameWidth, 0, frameWidth, strip.height()));
    placeAt(QSize(frameWidth, strip.height()));
    return true;
}

bool PsButton::LoadImageEx(QString normal, QString hover, QString pressed, QString selected, QString disabled,
                           int count)
{
    m_style = PsStyle_Background;
    if (!countInRange(count) || normal.isEmpty())
        return false;
    releaseOwnedImages();
    for (QPixmap *&image : m_images)
        image = nullptr;
    m_owned = true;
    // In this order; the first failure ends the load with what was loaded so far in place.
    const struct
    {
        const QString &path;
        int state;
        bool optional;
    } files[] = {{normal, 0, false}, {hover, 2, false}, {pressed, 1, false}, {selected, 4, true}, {disabled, 3, false}};
    for (const auto &file : files) {
        if (file.path.isEmpty()) {
            if (file.optional)
                continue;
            return false;
        }
        auto *pixmap = new QPixmap(file.path);
        m_images[file.state] = pixmap;
        if (pixmap->isNull())
            return false;
    }
    placeAt(m_images[0]->size());
    return true;
}

bool PsButton::storeChecked(QPixmap *(&table)[5], QPixmap *normal, QPixmap *hover, QPixmap *pressed,
                            QPixmap *selected, QPixmap *disabled)
{
    if (!usable(normal))
        return false;
    table[0] = normal;
    if (!usable(hover))
        return false;
    table[2] = hover;
    if (!usable(pressed))
        return false;
    table[1] = pressed;
    if (usable(selected))
        table[4] = selected;
    if (!usable(disabled))
        return false;
    table[3] = disabled;
    return true;
}

bool PsButton::LoadImageEx(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled,
                           int count)
{
    if (!countInRange(count) || !usable(normal))
        return false;
    // Images loaded from files go before the caller's take their places: the caller's stay theirs.
    releaseOwnedImages();
    if (!storeChecked(m_images, normal, hover, pressed, selected, disabled))
        return false;
    placeAt(normal->size());
    return true;
}

bool PsButton::ReplacePixmap(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled)
{
    if (!usable(normal))
        return false;
    releaseOwnedImages();
    return storeChecked(m_images, normal, hover, pressed, selected, disabled);
}

bool PsButton::LoadOverlayImageEx(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                  QPixmap *disabled, int count)
{
    if (!(m_style & PsStyle_Overlay) || m_width <= 0 || m_height <= 0 || !countInRange(count) || !usable(normal))
        return false;
    if (!storeChecked(m_overlays, normal, hover, pressed, selected, disabled))
        return false;
    m_overlayWidth = normal->width();
    m_overlayHeight = normal->height();
    m_overlayLoaded = true;
    return true;
}

void PsButton::SetTextColor(const QColor &color)
{
    SetTextColor(color, color, color, color, color);
}

void PsButton::SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_textColors[0] = normal;
    m_textColors[1] = pressed;
    m_textColors[2] = hover;
    m_textColors[3] = disabled;
    m_textColors[4] = selected;
    if (normal.isValid())
        setPaletteBrushIfChanged(this, QPalette::ButtonText, QBrush(normal));
}

void PsButton::setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    m_bgColors[0] = normal;
    m_bgColors[1] = pressed;
    m_bgColors[2] = hover;
    m_bgColors[3] = disabled;
    m_bgColors[4] = selected;
}

void PsButton::setPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    setPaletteBrushIfChanged(this, role, QBrush(color));
}

void PsButton::SetOverlayAlign(_OverlayAlign align)
{
    m_overlayAlign = align;
    const int W = width(), H = height(), w = m_overlayWidth, h = m_overlayHeight;
    switch (align) {
    case OverlayTopLeft:
        m_overlayRect = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
        break;
    case OverlayBottomLeft:
        m_overlayRect = QRect(QPoint(0, H - 1 - h), QPoint(w - 1, H - 2));
        break;
    case OverlayTopRight:
        m_overlayRect = QRect(QPoint(W - 1 - w, 0), QPoint(W - 2, h - 1));
        break;
    case OverlayBottomRight:
        m_overlayRect = QRect(QPoint(W - 1 - w, H - 1 - h), QPoint(W - 2, H - 2));
        break;
    }
}

void PsButton::setOverlayTextRect(const QRect &rect, Qt::Alignment alignment)
{
    m_textRect = rect;
    m_textAlign = int(alignment);
}

void PsButton::SetMouseEventNewSend(bool on)
{
    m_newMouseEvent = on;
}

void PsButton::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void PsButton::setDrawOpacity(double opacity)
{
    m_opacity = opacity;
    setWindowOpacity(opacity);
    update();
}

QSize PsButton::GetSize() const
{
    return QSize(m_width, m_height);
}

void PsButton::SetSize(QSize size)
{
    placeAt(size);
    update();
}

void PsButton::ActiveTooltip(QString text, int msec)
{
    if (!m_tooltip.isEmpty()) {
        setToolTip(m_tooltip);
    } else {
        setToolTip(text);
        m_tooltip = text;
    }
    setToolTipDuration(msec);
}

void PsButton::InActiveTooltip()
{
    setToolTip(QString());
    setToolTipDuration(0);
}

void PsButton::DeSelect()
{
    m_hover = false;
    m_selected = false;
}

void PsButton::DrawItemToPalette()
{
    const int state = currentStateIndex();
    if (QPixmap *image = m_images[state])
        m_brush.setTexture(*image);
    m_palette.setBrush(QPalette::All, QPalette::Button, m_brush);
    setPalette(m_palette);
}

void PsButton::setAnimateMovie(const QString &path)
{
    if (m_movie)
        return;
    m_movie = new QMovie(path, QByteArray(), this);
    connect(m_movie, &QMovie::frameChanged, this, &PsButton::slotMoiveFrameChanged);
    m_movie->start();
}

void PsButton::deleteMovieAndAnimatePixmap()
{
    delete m_movie;
    m_movie = nullptr;
    m_frame = QPixmap();
    update();
}

void PsButton::slotMoiveFrameChanged(int)
{
    if (m_movie)
        m_frame = m_movie->currentPixmap();
    update();
}

void PsButton::slotAnimatePixmapChanged(const QPixmap &frame)
{
    m_frame = frame;
    update();
}

QColor PsButton::GetCurrentTextColor() const
{
    return m_textColors[currentStateIndex()];
}

void PsButton::DrawBackground(QPainter *painter)
{
    if (!painter || !(m_style & PsStyle_Background))
        return;
    m_bgRect = rect();
    const int state = currentStateIndex();
    if (state == 0 && (m_style & PsStyle_NoNormalBackground))
        return;
    if (m_bgColors[state].isValid())
        painter->fillRect(m_bgRect, m_bgColors[state]);
}

void PsButton::DrawItem(QPainter *painter)
{
    if (!painter)
        return;
    if (!m_frame.isNull()) {
        const int x = (width() - 1) / 2 - (m_frame.width() - 1) / 2;
        const int y = (height() - 1) / 2 - (m_frame.height() - 1) / 2;
        painter->drawPixmap(x, y, m_frame);
        return;
    }
    if (QPixmap *image = m_images[drawIndex(m_images)])
        painter->drawPixmap(QRect(0, 0, width(), height()), *image);
}

void PsButton::DrawOverlayItem(QPainter *painter)
{
    if (!painter || !m_overlayLoaded)
        return;
    if (QPixmap *overlay = m_overlays[drawIndex(m_overlays)])
        painter->drawPixmap(m_overlayRect, *overlay);
}

void PsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QColor textColor = GetCurrentTextColor();
    if (textColor.isValid())
        setPaletteBrushIfChanged(this, QPalette::ButtonText, QBrush(textColor));
    DrawBackground(&painter);
    DrawItem(&painter);
    DrawOverlayItem(&painter);
    if (text().isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(textColor.isValid() ? textColor : palette().color(QPalette::ButtonText));
    const bool inRect = (m_style & PsStyle_TextRect) && m_textRect.right() >= m_textRect.left()
        && m_textRect.bottom() >= m_textRect.top();
    if (inRect)
        painter.drawText(m_textRect, m_textAlign, text());
    else
        painter.drawText(rect(), Qt::AlignCenter, text());
}

template<typename Handler>
void PsButton::pass(QMouseEvent *event, Handler handler)
{
    if (!m_newMouseEvent) {
        handler(event);
        return;
    }
    QMouseEvent copy(event->type(), QPointF(event->localPos().toPoint()), event->windowPos(), event->screenPos(),
                     event->button(), event->buttons(), event->modifiers());
    handler(&copy);
    event->ignore();
}

void PsButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    m_selected = !m_selected;
    if (m_style & PsStyle_Selectable) {
        emit signalSelectChange(m_selected);
        if (m_selected)
            InActiveTooltip();
        else
            ActiveTooltip(m_tooltip, 1000);
    }
    pass(event, [this](QMouseEvent *e) { QPushButton::mousePressEvent(e); });
}

void PsButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    pass(event, [this](QMouseEvent *e) { QPushButton::mouseReleaseEvent(e); });
}

void PsButton::mouseMoveEvent(QMouseEvent *event)
{
    pass(event, [this](QMouseEvent *e) { QPushButton::mouseMoveEvent(e); });
}

void PsButton::enterEvent(QEvent *event)
{
    m_hover = true;
    emit signalMouseOver(true);
    // Repainted here rather than left to the style's hover handling, which not every style turns on.
    update();
    QWidget::enterEvent(event);
}

void PsButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    emit signalMouseOver(false);
    update();
    QWidget::leaveEvent(event);
}

} // namespace UI
