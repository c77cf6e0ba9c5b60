/*
 * Builds a frameless pop-up of title bar, video tile and stream selector, and decides when the
 * tile's stream ends. A caller sets the device, opens it with connectDevice and then shows the
 * dialog, because the title is read at show time. m_spDevice doubles as the mark that a stream may
 * still have to be let go: closeWindow and the hide countdown disconnect the tile and clear it, so
 * the hideEvent that follows does not disconnect again. Two one-second timers count down remaining
 * milliseconds, one to announce a close and one to hide the window, and taking focus can end
 * either.
 */
#include "QuickViewDlg.h"

#include "QuickViewDisplyaWidget.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQuickView, "ruridure.live.quickview", QtInfoMsg)

namespace {

// Both the timers' period and the amount taken off per tick, so the two uses must stay equal for
// the remaining times to mean milliseconds.
constexpr int kTickMs = 1000;

QColor definedColour(GUI_SKIN::CSkinEntry *skin, int id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

QuickViewDlg::QuickViewDlg(QSharedPointer<DEVICE_INFO> device, VxContainer *container, bool live, QDateTime start,
                           CXDIManager *registry, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_pContainer(container)
    , m_bLive(live)
    , m_dtStart(std::move(start))
    , m_pRegistry(registry)
{
    setObjectName(QStringLiteral("QuickViewDlg"));
    m_pSkin = container ? container->GetSkinEntry() : nullptr;
    // Without a skin no child widget, layout or timer connection is made, so later methods test
    // their pointers before use.
    if (!m_pSkin)
        return;
    m_pFrameless = new PxFramelessHelper(this);
    m_pFrameless->activateOn(this);
    // Moving is left to the mouse handlers below, which limit the drag to the title bar; the
    // helper does the resizing.
    m_pFrameless->setWidgetMovable(false);
    m_pFrameless->setWidgetResizable(true);
    m_pFrameless->useRubberBandOnMove(false);
    m_pFrameless->useRubberBandOnResize(true);
    if (device)
        m_spDevice = device;
    // Comes after the device is stored, since buildItems passes m_spDevice to the video widget's
    // constructor.
    initialize();
    if (parent)
        connect(parent, &QObject::destroyed, this, &QuickViewDlg::closeWindow);
    connect(&m_hideTimer, &QTimer::timeout, this, &QuickViewDlg::sltTimeoutHide);
    connect(&m_closeTimer, &QTimer::timeout, this, &QuickViewDlg::sltTimeoutClose);
}

QuickViewDlg::~QuickViewDlg()
{
    // Set first: closeWindow, hideEvent and paintEvent return early on it if something reaches
    // them while the parts below are taken down.
    m_bDestroying = true;
    m_closeTimer.stop();
    m_hideTimer.stop();
    disconnectSelected();
    m_spDevice.reset();
    // The children are deleted here rather than by QWidget's own clean-up, which would run after
    // this class's members are gone. The selector goes before the display, because its slot works
    // on the display.
    delete m_pStreamSelector;
    m_pStreamSelector = nullptr;
    // The widget lets go of its own session and any instant playback.
    delete m_pDisplay;
    m_pDisplay = nullptr;
    delete m_pFrameless;
    m_pFrameless = nullptr;
}

void QuickViewDlg::initialize()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Must precede the layout code, which reads the frame pen's width for its margins and adds the
    // widgets made there. The margin keeps the children off the painted frame.
    buildItems();
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("mdlg main vlayout"));
    const int frame = m_framePen.width();
    main->setContentsMargins(frame, frame, frame, frame);
    main->setAlignment(Qt::AlignTop);
    main->setSpacing(0);
    if (m_pTitleBar)
        main->addWidget(m_pTitleBar);
    auto *video = new QHBoxLayout;
    video->setContentsMargins(5, 5, 5, 5);
    video->setSpacing(0);
    if (m_pDisplay)
        video->addWidget(m_pDisplay);
    main->addLayout(video);
    main->addSpacing(0);
    m_pBottomLayout = new QHBoxLayout;
    m_pBottomLayout->setContentsMargins(5, 5, 5, 5);
    m_pBottomLayout->setSpacing(0);
    if (m_pStreamSelector)
        m_pBottomLayout->addWidget(m_pStreamSelector);
    main->addLayout(m_pBottomLayout);
    resize(int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(40))),
           int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(41))));
    // The pop-up shows the last user's camera: it goes with that user, while the sessions still
    // exist (the hub tells its receivers before it lets them go).
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this, [this](bool login) {
        if (!login)
            closeWindow();
    });
}

void QuickViewDlg::buildItems()
{
    m_clrBackground = definedColour(m_pSkin, 9);
    GUI_SKIN::LineInfos *frame = m_pSkin->get_skin_line_info(GUI_SKIN::CSkinEntry::LINE_ID(2));
    if (!frame)
        return;
    m_framePen = QPen(QColor(4, 12, 20), frame->width);
    GUI_SKIN::LineInfos *separator = m_pSkin->get_skin_line_info(GUI_SKIN::CSkinEntry::LINE_ID(3));
    if (!separator)
        return;
    m_separatorPen = QPen(separator->color, separator->width);

    m_pTitleBar = new UI::PixmapWidget(this, QString());
    m_pTitleLayout = new QHBoxLayout(m_pTitleBar);
    m_pTitleLayout->setContentsMargins(1, 1, 1, 0);
    m_pTitleLayout->setSpacing(0);
    m_pTitleBar->setBGRectAdjusted(1, 1, -1, 0);
    m_pTitleBar->setColors(definedColour(m_pSkin, 11));
    m_pTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitleBar->setFixedHeight(28);
    m_pTitleLabel = new QOrviaLabel(tr("Quick View"), m_pTitleBar, QOrviaLabel::eLabelAttr_None);
    m_pTitleLabel->SetTextColor(definedColour(m_pSkin, 15));
    if (QFont *font = m_pSkin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(36)))
        m_pTitleLabel->SetFont(font);
    m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
    m_pCloseBtn = CreateOrviaButton(8, QSize(22, 22), QString(), 136, eImgType_ButtonImage, m_pTitleBar);
    connect(m_pCloseBtn, &QOrviaButton::clicked, this, &QuickViewDlg::closeWindow);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addWidget(m_pCloseBtn);

    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : QGlobalConfig::GetInstance();
    // The live flag becomes the widget's PlayMode: true gives 0 (Live), false gives 1
    // (InstantPlayback).
    m_pDisplay = new REZEZIVED2::QuickViewDisplyaWidget(config, m_spDevice, m_pContainer, m_pRegistry, m_bLive ? 0 : 1,
                                                        m_dtStart, this);
    // The dialog owns the widget through a plain pointer and deletes it in its destructor, so a
    // close of the widget must not delete it first.
    m_pDisplay->setAttribute(Qt::WA_DeleteOnClose, false);
    // Focus meant for the video goes to the dialog, where focusInEvent and the hasFocus test of
    // the hide countdown can see it.
    m_pDisplay->setFocusProxy(this);

    if (!m_pSkin->get_text_button_info(GUI_SKIN::CSkinEntry::TEXT_BUTTON_ID(4)))
        return;
    m_pStreamSelector = CreateOrviaComboBox(0, 0, this);
    m_pStreamSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pStreamSelector->setFixedHeight(28);
    m_pStreamSelector->insertitem(DropListItem_Text, tr("High Stream"), 0);
    m_pStreamSelector->insertitem(DropListItem_Text, tr("Low Stream"), 1);
    // The widget opens the second stream.
    m_pStreamSelector->selectIndex(1);
    // Connected after the preset above, so that selection cannot reach slotStreamChanged.
    connect(m_pStreamSelector, &QOrviaCombobox::itemChange, this, &QuickViewDlg::slotStreamChanged);
}

REZEZIVED2::DispPanel *QuickViewDlg::GetDisplayPanel() const
{
    return m_pDisplay;
}

QString QuickViewDlg::titleText() const
{
    return m_pTitleLabel ? m_pTitleLabel->text() : QString();
}

bool QuickViewDlg::IsPopupDialog() const
{
    return m_pDisplay && m_pDisplay->IsDialogOpen();
}

void QuickViewDlg::disconnectSelected()
{
    if (!m_pDisplay)
        return;
    // One tile: nothing selected means that one.
    const int selected = m_pDisplay->m_pDisplay ? m_pDisplay->m_pDisplay->GetSelect() : 0;
    // A selection outside the tile range, such as -1, falls back to tile 0. The destructor calls
    // this again after closeWindow, so it also runs for a tile already disconnected.
    m_pDisplay->slotDisconnect(selected >= 0 && selected < m_pDisplay->GetTileCount() ? selected : 0);
}

void QuickViewDlg::setDeviceInfo(TySpDeviceInfo device)
{
    // Compares pointers, not contents: the same record leaves the running stream alone, while
    // another record counts as a new device. The old stream ends here, and the new one opens only
    // with connectDevice.
    if (!device || device == m_spDevice)
        return;
    m_spDevice = device;
    disconnectSelected();
}

void QuickViewDlg::setDeviceInfo(TySpDeviceInfo device, QDateTime time)
{
    if (!device || device == m_spDevice)
        return;
    setDeviceInfo(device);
    m_dtStart = time;
}

void QuickViewDlg::connectDevice()
{
    // Hiding or closing clears m_spDevice, so after either this does nothing until a device is set
    // again.
    if (m_pDisplay && m_spDevice)
        m_pDisplay->slotNeedConnectDevices({}, {m_spDevice}, 0);
}

void QuickViewDlg::clearDeviceInfo()
{
    disconnectSelected();
    m_spDevice.reset();
}

void QuickViewDlg::closeWindow()
{
    if (m_bDestroying)
        return;
    if (m_closeTimer.isActive())
        m_closeTimer.stop();
    if (m_hideTimer.isActive())
        m_hideTimer.stop();
    disconnectSelected();
    // Cleared before close(), so the hideEvent it causes skips its own disconnect.
    // WA_DeleteOnClose deletes through deleteLater, so the object still exists for the signal
    // below.
    m_spDevice.reset();
    QWidget::close();
    emit signalClosed();
}

void QuickViewDlg::ShowAutoClose(int seconds)
{
    // Widened before multiplying, as an int product would overflow above 2147483 seconds. A call
    // during a running countdown only replaces the remaining time.
    m_nAutoCloseRemaining.exchange(qint64(seconds) * 1000);
    show();
    if (!m_bAutoCloseCancelled && !m_closeTimer.isActive())
        m_closeTimer.start(kTickMs);
}

void QuickViewDlg::ShowAutoHide(long long milliseconds)
{
    // Takes milliseconds, where ShowAutoClose takes seconds.
    m_nAutoHideRemaining.exchange(milliseconds);
    show();
    if (!m_hideTimer.isActive())
        m_hideTimer.start(kTickMs);
}

void QuickViewDlg::sltTimeoutClose()
{
    // Tested before subtracting: for 3 seconds the ticks leave 2000, 1000 and 0, and the fourth
    // emits the signal. The window is not closed here; that is up to whoever receives
    // signalClosed.
    if (m_nAutoCloseRemaining.load() <= 0) {
        m_closeTimer.stop();
        m_nAutoCloseRemaining.exchange(0);
        emit signalClosed();
        return;
    }
    m_nAutoCloseRemaining.fetch_sub(kTickMs);
}

void QuickViewDlg::sltTimeoutHide()
{
    // For 2500 ms the ticks leave 1500, 500 and -500, and the fourth reaches the hiding below.
    if (m_nAutoHideRemaining.load() > 0) {
        m_nAutoHideRemaining.fetch_sub(kTickMs);
        return;
    }
    m_hideTimer.stop();
    m_nAutoHideRemaining.exchange(0);
    // Somebody is looking at it: it stays, with its stream.
    if (hasFocus())
        return;
    disconnectSelected();
    // Cleared before hide(), so hideEvent only emits signalHidden.
    m_spDevice.reset();
    hide();
}

void QuickViewDlg::slotStreamChanged()
{
    if (!m_pStreamSelector || !m_pDisplay || !m_pStreamSelector->currentData())
        return;
    bool ok = false;
    const int value = m_pStreamSelector->currentData()->data.toInt(&ok);
    // The number is cast straight to the session's stream types, so only the selector's two values
    // pass: 0 for the high stream, 1 for the low one.
    if (!ok || (value != 0 && value != 1))
        return;
    // Instant playback has its stream type set on the widget's own session, and the wish for the
    // live stream stays as it was.
    if (m_pDisplay->GetPlayMode() != 0) {
        if (CXDIManage *session = m_pDisplay->ownSession())
            session->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(value));
        return;
    }
    // The device's session keeps the stream type the display panels chose for all its channels,
    // and decides this channel's stream with the live tiles that show it: the pop-up's wish for
    // the second stream never takes the main stream from a live tile.
    CXDIManage *session = m_pDisplay->liveSession();
    // A session not shared with the live tiles can change its type as a whole. This comes before
    // setMainStreamWanted, which makes the session decide the shown channel at once.
    if (session && !m_pDisplay->sharesDeviceSession())
        session->SetStreamType(XDI_LIVE_STREAM_TYPE(value));
    m_pDisplay->setMainStreamWanted(value == 0);
}

void QuickViewDlg::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Only a click or a closing popup counts as the user taking over, not the focus a window gets
    // by being activated. Once cancelled, later ShowAutoClose calls show the dialog without a
    // countdown.
    if (m_bFocusCancel && (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)) {
        m_bAutoCloseCancelled = true;
        if (m_closeTimer.isActive()) {
            m_closeTimer.stop();
            m_nAutoCloseRemaining.exchange(0);
        }
    }
    // Unlike the close countdown, this one ends on focus gained for whatever reason; ShowAutoHide
    // starts it again.
    if (m_hideTimer.isActive()) {
        m_hideTimer.stop();
        m_nAutoHideRemaining.exchange(0);
    }
    QWidget::focusInEvent(event);
}

void QuickViewDlg::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
}

void QuickViewDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QDialog would reject on Escape and press a default button on Return or Enter; accepting
        // the keys here keeps the pop-up open.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void QuickViewDlg::mousePressEvent(QMouseEvent *event)
{
    const QRect handle(0, 0, m_pTitleBar ? m_pTitleBar->width() : 0, m_pTitleBar ? m_pTitleBar->height() : 0);
    m_bDragging = handle.contains(event->pos());
    if (m_bDragging)
        m_ptPress = event->pos();
    QDialog::mousePressEvent(event);
}

void QuickViewDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The press point is relative to the dialog's corner, so it stays under the cursor: pressed at
    // (40, 10) with the cursor now at (540, 310), the window moves to (500, 300).
    if (m_bDragging)
        move(event->globalPos() - m_ptPress);
    QDialog::mouseMoveEvent(event);
}

void QuickViewDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    QDialog::mouseReleaseEvent(event);
}

void QuickViewDlg::showEvent(QShowEvent *event)
{
    if (m_spDevice) {
        // The two-argument arg() fills both places in one pass, so a device name that contains
        // "%2" is not itself replaced.
        const QString title = QStringLiteral("%1 - %2").arg(m_spDevice->GetDeviceName(true), m_spDevice->GetAddress());
        if (m_pTitleLabel)
            m_pTitleLabel->setText(title);
        setWindowTitle(title);
    }
    QDialog::showEvent(event);
}

void QuickViewDlg::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (m_bDestroying)
        return;
    // However it went (its close, a caller's hide), a quick view out of sight holds no stream and
    // no session of its own: a session left running kept pulling the device's events. A window
    // minimised by the window system (spontaneous) keeps them.
    if (!event->spontaneous() && m_spDevice) {
        disconnectSelected();
        m_spDevice.reset();
    }
    // Sent after the release, so receivers find the tile disconnected, except when the window
    // system minimised the window, which keeps the stream.
    emit signalHidden();
}

void QuickViewDlg::paintEvent(QPaintEvent *)
{
    if (m_bDestroying)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_clrBackground);
    if (m_pBottomLayout) {
        painter.setPen(m_separatorPen);
        const int y = m_pBottomLayout->geometry().top();
        painter.drawLine(0, y, width(), y);
    }
    painter.setPen(m_framePen);
    if (m_pDisplay)
        painter.drawRect(m_pDisplay->geometry().adjusted(-1, -1, 0, 0));
    // Shrunk by one for the same reason: in a dialog 400 wide the right side falls on 399, the
    // last visible column.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
