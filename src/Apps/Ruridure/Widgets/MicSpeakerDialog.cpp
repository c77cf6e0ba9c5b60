#include "MicSpeakerDialog.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace UI {

namespace {

constexpr unsigned int kMicOn = 9, kMicOff = 10, kSpeakerOn = 11, kSpeakerOff = 12;
const QColor kTrackColour(40, 55, 76);
const QColor kLevelColour(10, 133, 235);

} // namespace

QMicSpeakerDialog::QMicSpeakerDialog(QWidget *parent, int kind, int minimum, int maximum, int value, bool muted)
    : QBaseDialog(parent)
    , m_imgHandleNormal(QStringLiteral(":/RezeziveD2/images/rotation_handle_nor.png"))
    , m_imgHandleOver(QStringLiteral(":/RezeziveD2/images/rotation_handle_over.png"))
    , m_imgHandlePress(QStringLiteral(":/RezeziveD2/images/rotation_handle_press.png"))
    , m_nValue(value)
    , m_bMute(muted)
    , m_nKind(kind)
{
    // An empty range would divide by zero in every position sum.
    if (minimum < maximum) {
        m_nMin = minimum;
        m_nMax = maximum;
    }
    m_nPos = GetPos(value);
    // A pop-up window, not a dialog the window manager manages: a window manager that moves the
    // focus after mapping a new window (openbox gives it back to the window that was clicked)
    // would hide a managed one right after it showed. Qt keeps a pop-up's focus while it is open,
    // sends it the keys and closes it on a press outside (mousePressEvent).
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Popup);
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    if (m_pLine)
        m_pLine->hide();
    setMinimumSize(0, 0);
    setFixedSize(40, 200);
    if (m_pSkin) {
        if (QFont *font = m_pSkin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(19)))
            m_fontValue = *font;
    }
    setMouseTracking(true);
    // The strips only lay the pop-up out; the handle answers the mouse anywhere over them.
    for (QWidget *strip : {static_cast<QWidget *>(m_pTitleWidget), m_pContentWidget}) {
        if (strip) {
            strip->setMouseTracking(true);
            strip->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    if (m_pBottomWidget)
        m_pBottomWidget->setMouseTracking(true);
}

int QMicSpeakerDialog::GetPos(int value) const
{
    return (m_nMax - value) * Travel / (m_nMax - m_nMin) + TopPosition;
}

int QMicSpeakerDialog::GetValue(int position) const
{
    return m_nMax - (position - TopPosition) * (m_nMax - m_nMin) / Travel;
}

void QMicSpeakerDialog::SetMinMax(int minimum, int maximum)
{
    if (minimum >= maximum)
        return;
    m_nMin = minimum;
    m_nMax = maximum;
}

void QMicSpeakerDialog::makeTitleWidget()
{
    if (m_pTitleWidget)
        m_pTitleWidget->setColors(Qt::transparent);
}

void QMicSpeakerDialog::makeBottomWidget()
{
    if (!m_pBottomWidget || !m_pBottomLayout)
        return;
    const unsigned int image = m_nKind == Microphone ? kMicOn : kSpeakerOn;
    m_pBtnMute = CreateOrviaButton(8, QSize(34, 34), QString(), image, eImgType_ButtonImage, m_pBottomWidget);
    if (!m_pBtnMute)
        return;
    applyMuteImages();
    m_pBtnMute->setFixedSize(28, 28);
    m_pBottomLayout->insertWidget(0, m_pBtnMute);
    m_pBottomLayout->setContentsMargins(3, 10, 6, 5);
    connect(m_pBtnMute, &QOrviaButton::clicked, this, &QMicSpeakerDialog::slotClickedMute);
}

void QMicSpeakerDialog::applyMuteImages()
{
    if (!m_pBtnMute || !m_pSkin)
        return;
    const bool mic = m_nKind == Microphone;
    const unsigned int shown = m_bMute ? (mic ? kMicOff : kSpeakerOff) : (mic ? kMicOn : kSpeakerOn);
    const unsigned int other = m_bMute ? (mic ? kMicOn : kSpeakerOn) : (mic ? kMicOff : kSpeakerOff);
    GUI_SKIN::ButtonImages *images = m_pSkin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(shown));
    GUI_SKIN::ButtonImages *selected = m_pSkin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(other));
    if (!images)
        return;
    const QRect geometry = m_pBtnMute->geometry();
    m_pBtnMute->SetImage(images->normal, images->over, images->pressed, selected ? selected->normal : nullptr,
                         images->disabled);
    m_pBtnMute->setGeometry(geometry);
}

void QMicSpeakerDialog::slotClickedMute()
{
    m_bMute = !m_bMute;
    applyMuteImages();
    if (m_nKind == Microphone)
        emit signalMicClickedMute();
    else
        emit signalSpeakerClickedMute();
}

bool QMicSpeakerDialog::inHandle(QPoint point) const
{
    QPainterPath circle;
    circle.addEllipse(QRectF(handleRect()));
    return circle.contains(QPointF(point));
}

void QMicSpeakerDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->pos();
    if (!rect().contains(point)) {
        // A press elsewhere closes the pop-up and goes no further: replayed on the panel's own
        // button, it would open the pop-up again instead of leaving it closed.
        setAttribute(Qt::WA_NoMouseReplay);
        hide();
        event->accept();
        return;
    }
    if (inHandle(point)) {
        m_bDrag = true;
        m_nHandleState = 4;
        m_nDragOffset = point.y() - m_nPos;
    }
    update();
    event->accept();
}

void QMicSpeakerDialog::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->pos();
    if (m_bDrag) {
        m_nPos = qBound(int(TopPosition), point.y() - m_nDragOffset, int(BottomPosition));
        m_nValue = GetValue(m_nPos);
        if (m_nKind == Microphone)
            emit signalChangeMicValue(m_nValue);
        else
            emit signalChangeSpeakerValue(m_nValue);
    } else {
        m_nHandleState = inHandle(point) ? 2 : 0;
    }
    update();
    event->accept();
}

void QMicSpeakerDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_nHandleState = inHandle(event->pos()) ? 4 : 0;
    m_bDrag = false;
    update();
    event->accept();
}

void QMicSpeakerDialog::leaveEvent(QEvent *event)
{
    m_nHandleState = 0;
    QBaseDialog::leaveEvent(event);
}

void QMicSpeakerDialog::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason)
        setFocus(Qt::ActiveWindowFocusReason);
    else
        hide();
}

void QMicSpeakerDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(opacity());
    const QColor fill = getCurrentColor();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), fill.isValid() ? fill : QColor(Qt::transparent));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(QPoint(17, 38), QPoint(22, 157)), kTrackColour);
    painter.fillRect(QRect(QPoint(17, m_nPos + 12), QPoint(22, 157)), kLevelColour);
    const QImage &handle = m_nHandleState == 4 ? m_imgHandlePress
        : m_nHandleState == 2                  ? m_imgHandleOver
                                               : m_imgHandleNormal;
    if (!handle.isNull())
        painter.drawImage(handleRect(), handle);
    painter.setFont(m_fontValue);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(0, 0), QPoint(39, 29)), Qt::AlignCenter, QString::number(m_nValue));
}

QMicSpeakerDialog *QMicSpeakerDialog::Toggle(QMicSpeakerDialog *&dialog, int kind, int value, bool muted)
{
    if (dialog) {
        const bool visible = dialog->isVisible();
        delete dialog;
        dialog = nullptr;
        if (visible)
            return nullptr;
    }
    dialog = new QMicSpeakerDialog(nullptr, kind, 1, 100, value, muted);
    return dialog;
}

void QMicSpeakerDialog::Popup(QWidget *anchor, int left)
{
    if (anchor) {
        const QPoint bottomLeft = anchor->mapToGlobal(QPoint(0, anchor->height()));
        move(bottomLeft.x() + left, bottomLeft.y() - 5 - height());
    }
    show();
    setFocus(Qt::OtherFocusReason);
}

} // namespace UI
