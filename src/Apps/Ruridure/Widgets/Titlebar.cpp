/*
 * Builds a skinned row of system buttons with an optional title, and turns clicks and mouse drags
 * on it into signals for the owner window. The constructor runs Initialize(), which takes the skin
 * from the container, has InitDlgItem() make the parts the option bits ask for, and then lays them
 * out. Without a skin that stops early and the button pointers stay null, so later methods test
 * them before use. The window mode set by setWindowButton() decides what a double click asks for,
 * and the colours read by setColors() are what paintEvent() fills with.
 */
#include "Titlebar.h"

#include "Container/VxContainer.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/WidgetFactory.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalMapper>

namespace UI {

namespace {
// The height a button was made with, before the bar's own height bounds it.
const char *const kDesignHeight = "designHeight";
} // namespace

using Skin = GUI_SKIN::CSkinEntry;

// The result of Initialize() is not kept: a bar that could not be built fully is still a valid
// widget. The parent is also stored as the owner whose slots InitDlgItem() looks for.
Titlebar::Titlebar(QWidget *parent, VxContainer *container, unsigned int option)
    : PixmapWidget(parent, QStringLiteral("title"))
    , m_pContainer(container)
    , m_pOwner(parent)
    , m_nOption(option)
{
    Initialize();
}

Titlebar::~Titlebar()
{
    Terminate();
}

// Returns false without a container or skin, or when InitDlgItem() fails; in both cases no layout
// is set. m_pSkin has to be stored before InitDlgItem(), which reads colours, sizes and pictures
// through it.
bool Titlebar::Initialize()
{
    if (!m_pContainer || !m_pContainer->m_pSkinEntry) {
        qCWarning(lcWidgets) << "title bar without a skin: built without buttons";
        return false;
    }
    m_pSkin = m_pContainer->m_pSkinEntry;
    if (!InitDlgItem())
        return false;

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pBtnClose->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLayout = new QHBoxLayout;
    m_pLayout->setObjectName(QStringLiteral("title_layout"));
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    if (m_pBtnFlip)
        m_pLayout->addWidget(m_pBtnFlip);
    if (m_pBtnSysMenu) {
        m_pLayout->addSpacing(0);
        m_pLayout->addWidget(m_pBtnSysMenu);
    }
    if (m_pTitleLabel) {
        m_pLayout->addSpacing(10);
        m_pLayout->addWidget(m_pTitleLabel);
    }
    // The expanding spacer takes the width left over, which keeps the flip button, system menu and
    // title at the left and the window buttons and close button at the right.
    m_pSpacer = new QSpacerItem(200, 10, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pLayout->addItem(m_pSpacer);
    // The same option bit under which InitDlgItem() makes these buttons, so the maximise and
    // restore pointers are set here. Both go into the row, and setWindowButton() shows one of them
    // and hides the other.
    if (!(m_nOption & eOption_NoWindowButtons)) {
        if (m_pBtnMin) {
            m_pLayout->addWidget(m_pBtnMin);
            m_pLayout->addSpacing(0);
        }
        m_pLayout->addWidget(m_pBtnMax);
        m_pLayout->addWidget(m_pBtnRestore);
        m_pLayout->addSpacing(0);
    }
    m_pLayout->addWidget(m_pBtnClose);
    m_pLayout->addSpacing(0);
    m_pLayout->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setLayout(m_pLayout);
    return true;
}

// Makes a button of kind 7, which has no background colour at rest, so the bar's own fill stays
// visible behind the picture. The height asked for is kept as a property for resizeEvent(),
// because setFixedHeight() overwrites the button's own record of it.
QOrviaButton *Titlebar::makeButton(QSize size, unsigned int imageId, const QString &tooltip)
{
    QOrviaButton *button = CreateOrviaButton(7, size, QString(), imageId, eImgType_ButtonImage, this);
    if (button) {
        button->SetTooltip(tooltip, 3000);
        button->setProperty(kDesignHeight, size.height());
    }
    return button;
}

void Titlebar::resizeEvent(QResizeEvent *event)
{
    PixmapWidget::resizeEvent(event);
    // Dialogs make the bar lower than its 42-pixel buttons (and the system menu's picture is
    // taller): each button keeps to the bar, where it was cut at the bar's lower edge.
    const int room = contentsRect().height();
    // The limit is taken from the design height and not from the current one, so a button grows
    // back with the bar: one made 42 high becomes 30 in a bar with 30 pixels of room, and 42 again
    // once there are 50. With no room the height is left alone.
    for (QOrviaButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnClose, m_pBtnRestore, m_pBtnSysMenu, m_pBtnFlip}) {
        if (button && room > 0)
            button->setFixedHeight(qMin(button->property(kDesignHeight).toInt(), room));
    }
}

// Makes the parts chosen by m_nOption and connects them. It needs m_pSkin, which it uses without a
// test, and returns false as soon as a required button or the system menu picture is missing.
bool Titlebar::InitDlgItem()
{
    setColors();
    setFixedHeight(int(m_pSkin->get_coordinate_size(Skin::COORDINATE_ID(2))));

    m_pBtnClose = makeButton(QSize(44, 42), 2, tr("Close System"));
    if (!m_pBtnClose)
        return false;
    m_pBtnClose->SetNewMouseEvent(true);
    // Queued: the owner may delete itself (and the bar) while closing.
    if (m_pOwner && m_pOwner->metaObject()->indexOfSlot("closeWindow()") >= 0)
        connect(m_pBtnClose, SIGNAL(clicked()), m_pOwner, SLOT(closeWindow()), Qt::QueuedConnection);

    if (!(m_nOption & eOption_NoWindowButtons)) {
        // The mapper gives each button's plain clicked() a number and passes it on as
        // clicked(int): 1 for minimise, 2 for maximise, 0 for restore. The numbers 0 and 2 are the
        // ones setWindowButton() takes.
        m_pSignalMapper = new QSignalMapper(this);
        if (!(m_nOption & eOption_LabelNoMinimise)) {
            m_pBtnMin = makeButton(QSize(36, 42), 3, tr("minimal System"));
            if (!m_pBtnMin)
                return false;
            connect(m_pBtnMin, &QOrviaButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
            m_pSignalMapper->setMapping(m_pBtnMin, 1);
        }
        m_pBtnMax = makeButton(QSize(36, 42), 4, tr("Max System"));
        if (!m_pBtnMax)
            return false;
        connect(m_pBtnMax, &QOrviaButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        m_pSignalMapper->setMapping(m_pBtnMax, 2);
        m_pBtnRestore = makeButton(QSize(36, 42), 5, tr("Normal Size System"));
        if (!m_pBtnRestore)
            return false;
        connect(m_pBtnRestore, &QOrviaButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        m_pSignalMapper->setMapping(m_pBtnRestore, 0);
        connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &Titlebar::clicked);
        // The owner is known only as a QWidget, so the slot is looked up by its signature at run
        // time, as closeWindow() is above. An owner without it gets no connection and can still
        // connect to clicked(int) itself.
        if (m_pOwner && m_pOwner->metaObject()->indexOfSlot("setWindowMode(int)") >= 0)
            connect(this, SIGNAL(clicked(int)), m_pOwner, SLOT(setWindowMode(int)));
    }
    if (m_nOption & eOption_SysMenu) {
        // This button takes its size from its normal picture, so the picture has to exist before
        // the button can be made.
        GUI_SKIN::ButtonImages *images = m_pSkin->get_button_image(7);
        if (!images || !images->normal)
            return false;
        m_pBtnSysMenu = makeButton(images->normal->size(), 7, tr("System Menu"));
        if (!m_pBtnSysMenu)
            return false;
        connect(m_pBtnSysMenu, &QOrviaButton::clicked, this, &Titlebar::clickedSysMenuButton);
    }
    if (m_nOption & eOption_Flip) {
        m_pBtnFlip = makeButton(QSize(44, 42), 6, tr("Flip"));
        if (!m_pBtnFlip)
            return false;
        m_pBtnFlip->SetNewMouseEvent(true);
        connect(m_pBtnFlip, &QOrviaButton::clicked, this, &Titlebar::slotFlipMenu);
    }
    // Either bit gives the bar a title; eOption_LabelNoMinimise has also left out the minimise
    // button above.
    if (m_nOption & (eOption_Label | eOption_LabelNoMinimise)) {
        m_pTitleLabel = new QLabel(this);
        QPalette palette = m_pTitleLabel->palette();
        if (QColor *color = m_pSkin->get_skin_text_color(Skin::TEXT_COLOR_ID(2)))
            palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(*color));
        m_pTitleLabel->setPalette(palette);
        if (QFont *font = m_pSkin->get_font(Skin::FONT_ID(20)))
            m_pTitleLabel->setFont(*font);
        m_pTitleLabel->setText(m_title);
    }
    return true;
}

// Loops over the addresses of the members so that each is set to null after its button is deleted;
// a second call then deletes nothing. Deleting a child takes it out of its parent and layout, so
// QWidget does not delete it again. The label and the layout are left to QWidget.
bool Titlebar::Terminate()
{
    delete m_pSignalMapper;
    m_pSignalMapper = nullptr;
    for (QOrviaButton **button : {&m_pBtnMin, &m_pBtnMax, &m_pBtnClose, &m_pBtnRestore, &m_pBtnSysMenu, &m_pBtnFlip}) {
        delete *button;
        *button = nullptr;
    }
    return true;
}

// The title is kept even when the bar has no label, so titleName() returns it either way.
void Titlebar::setTitleName(QString title)
{
    m_title = std::move(title);
    if (m_pTitleLabel)
        m_pTitleLabel->setText(m_title);
}

void Titlebar::setTitleFont(QFont font)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setFont(font);
}

// Without window buttons this returns before the mode is stored. Otherwise the mode is kept for
// the next double click, while a value other than 0 or 2 leaves the visible buttons as they are.
void Titlebar::setWindowButton(int mode)
{
    if (m_nOption & eOption_NoWindowButtons)
        return;
    m_nWindowMode = static_cast<signed char>(mode);
    if (!m_pBtnMax || !m_pBtnRestore)
        return;
    if (mode == 0) {
        m_pBtnMax->show();
        m_pBtnRestore->hide();
        m_pBtnRestore->DeSelect();
    } else if (mode == 2) {
        m_pBtnRestore->show();
        m_pBtnMax->hide();
        m_pBtnMax->DeSelect();
    }
}

// The system menu button is not in the list, so its enabled state does not change with the lock.
void Titlebar::setScreenLock(bool locked)
{
    m_bScreenLock.store(locked);
    for (QOrviaButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnClose, m_pBtnRestore, m_pBtnFlip})
        if (button)
            button->setEnabled(!locked);
}

void Titlebar::SetForceFocusSysMenu()
{
    if (!m_pBtnSysMenu)
        return;
    // The window is activated first, since a widget has the keyboard focus only while its window
    // is active.
    m_pBtnSysMenu->activateWindow();
    m_pBtnSysMenu->setFocus(Qt::PopupFocusReason);
}

// The bar uses the value in paintEvent() for its fill and border; the buttons paint themselves and
// have to be told separately.
void Titlebar::setOpacity(double opacity)
{
    m_dOpacity = opacity;
    for (QOrviaButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnClose, m_pBtnRestore, m_pBtnSysMenu, m_pBtnFlip})
        if (button)
            button->SetOpacity(opacity);
    update();
}

// Copies the colours out of the skin. A missing one becomes an invalid QColor, which paintEvent()
// takes as no fill.
void Titlebar::setColors()
{
    if (!m_pSkin)
        return;
    QColor *inactive = m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(10));
    QColor *active = m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(11));
    m_inactiveColor = inactive ? *inactive : QColor();
    m_activeColor = active ? *active : QColor();
}

// Call it once the bar sits in its final window, because window() is resolved at the moment of the
// call.
void Titlebar::setFramelessHelper()
{
    if (!m_pContainer || !m_pContainer->m_pFramelessHelper)
        return;
    PxFramelessHelper *helper = m_pContainer->m_pFramelessHelper;
    // The window is what resizes by its borders; the bar itself is a child of it.
    helper->activateOn(window());
    helper->setWidgetMovable(false);
    helper->setWidgetResizable(true);
    helper->useRubberBandOnMove(false);
    helper->useRubberBandOnResize(true);
}

void Titlebar::slotFlipMenu()
{
    emit filpMenu();
}

void Titlebar::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    if (rect().contains(pos)) {
        // Every press that starts a drag takes its own starting point; a right press that kept
        // the last left one made the first drag step jump by the distance between the two.
        m_ptLastGlobalMouse = event->screenPos().toPoint();
        m_bPressedInside = true;
        // The press point as a share of the bar's size: x = 300 in a bar 1200 wide gives 25. A
        // point inside rect() means that neither side is zero, so the divisions hold.
        m_dPressXPercent = event->localPos().x() / width() * 100.0;
        m_dPressYPercent = event->localPos().y() / height() * 100.0;
    } else if (event->button() == Qt::LeftButton) {
        m_ptLastGlobalMouse = event->screenPos().toPoint();
    }
    QWidget::mousePressEvent(event);
}

// Reports the step since the last event, not the distance from the press. Screen positions are
// used because local ones shift as the window follows the mouse: going from (500, 20) to (507, 18)
// emits (7, -2).
void Titlebar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressedInside) {
        const QPoint current = event->screenPos().toPoint();
        const QPoint displacement = current - m_ptLastGlobalMouse;
        m_ptLastGlobalMouse = current;
        emit movePosition(displacement);
    }
    QWidget::mouseMoveEvent(event);
}

void Titlebar::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressedInside = false;
    QWidget::mouseReleaseEvent(event);
}

// Asks for normal when maximised and for maximised otherwise; m_nWindowMode changes only when
// setWindowButton() is called. The base handler is not called, as it would run mousePressEvent()
// and start a drag.
void Titlebar::mouseDoubleClickEvent(QMouseEvent *)
{
    emit clicked(m_nWindowMode == 2 ? 0 : 2);
}

bool Titlebar::event(QEvent *event)
{
    // The fill follows the window's activation, which repaints nothing by itself while the
    // palette's active and inactive groups are the same.
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        update();
        break;
    default:
        break;
    }
    // The event has to go on to the base class, which dispatches it to the paint, mouse and resize
    // handlers.
    return PixmapWidget::event(event);
}

// The fill goes over what the base class painted, and the border over the fill. A cloned bar stops
// after the fill. The border covers the left, top and right sides and leaves the lower edge open.
void Titlebar::paintEvent(QPaintEvent *event)
{
    PixmapWidget::paintEvent(event);
    QPainter painter(this);
    painter.setOpacity(m_dOpacity);
    m_paintRect = rect();
    const QColor fill = window()->isActiveWindow() ? m_activeColor : m_inactiveColor;
    if (fill.isValid())
        painter.fillRect(m_paintRect, fill);
    if (m_bCloned)
        return;
    const QColor border = borderColorOf(0);
    if (!border.isValid())
        return;
    painter.setPen(QPen(border, borderWidth()));
    const QRect r = m_paintRect;
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace UI
