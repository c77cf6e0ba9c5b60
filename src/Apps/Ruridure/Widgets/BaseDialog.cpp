#include "BaseDialog.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace UI {

QBaseDialog::QBaseDialog(QWidget *parent)
    : QSkinDialog(parent, QString(), {})
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    init();
    installEventFilter(this);
    setMinimumSize(316, 142);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

QBaseDialog::~QBaseDialog() = default;

QColor QBaseDialog::definedColor(int id) const
{
    // A dialog built before the skin is stored gets unset colours (it paints transparent) rather
    // than reading through a null skin.
    QColor *color = m_pSkin ? m_pSkin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

void QBaseDialog::init()
{
    m_pSkin = UI::CurrentSkin();
    if (!m_pSkin)
        qCWarning(lcWidgets) << "base dialog built without a skin: its colours stay unset";
    setColors(definedColor(9));
    setBorderWidth(1);
    setBorderColor(definedColor(4));
    if (!m_pMainLayout) {
        m_pMainLayout = new QVBoxLayout;
        m_pMainLayout->setContentsMargins(0, 0, 0, 0);
        m_pMainLayout->setSpacing(0);
    }
    createLayout();
    setLayout(m_pMainLayout);
}

QOrviaLabel *QBaseDialog::makeLabel(const QString &text, int colorId, int fontId, QWidget *parent)
{
    auto *label = new QOrviaLabel(text, parent, QOrviaLabel::eLabelAttr_None);
    using Skin = GUI_SKIN::CSkinEntry;
    if (QColor *color = m_pSkin ? m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(colorId)) : nullptr)
        label->SetTextColor(*color);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(Skin::FONT_ID(fontId)) : nullptr)
        label->SetFont(font);
    return label;
}

void QBaseDialog::makeTitleStrip(const QString &title)
{
    if (!m_pTitleLabel) {
        m_pTitleLabel = makeLabel(title, 15, 35, m_pTitleWidget);
        m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
        m_pTitleLabel->setMinimumWidth(255);
    }
    if (!m_pBtnClose)
        m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QBaseDialog::makeOkCancelButtons(const QString &okText, const QString &cancelText, bool expanding)
{
    const auto button = [this, expanding](const QString &text) {
        QOrviaButton *made = CreateOrviaButton(1, QSize(-1, -1), text, 68, eImgType_ButtonImage, m_pBottomWidget);
        if (expanding)
            made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        made->setFixedHeight(34);
        return made;
    };
    if (!m_pBtnOk)
        m_pBtnOk = button(okText);
    if (!m_pBtnCancel)
        m_pBtnCancel = button(cancelText);
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void QBaseDialog::createLayout()
{
    if (!m_pTitleWidget) {
        m_pTitleWidget = new PixmapWidget(this, QString());
        m_pTitleLayout = new QHBoxLayout(m_pTitleWidget);
        m_pTitleLayout->setContentsMargins(1, 1, 1, 0);
        m_pTitleLayout->setSpacing(0);
        // Inset so that the dialog's border stays visible around the strip.
        m_pTitleWidget->setBGRectAdjusted(1, 1, -1, 0);
        m_pTitleWidget->setColors(definedColor(11));
        m_pTitleWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pTitleWidget->setFixedHeight(43);
    }
    if (!m_pContentWidget) {
        m_pContentWidget = new QWidget(this);
        m_pContentLayout = new QGridLayout(m_pContentWidget);
        m_pContentLayout->setContentsMargins(20, 16, 20, 16);
        m_pContentLayout->setSpacing(0);
        m_pContentWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pContentWidget->setMinimumHeight(48);
    }
    if (!m_pBottomWidget) {
        m_pBottomWidget = new QWidget(this);
        m_pBottomLayout = new QHBoxLayout(m_pBottomWidget);
        m_pBottomLayout->setContentsMargins(0, 0, 20, 0);
        m_pBottomLayout->setSpacing(0);
        m_pBottomWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pBottomWidget->setFixedHeight(50);
    }
    if (!m_pBottomSpacer) {
        m_pBottomSpacer = new QSpacerItem(20, 1, QSizePolicy::Preferred, QSizePolicy::Minimum);
        m_pBottomLayout->addItem(m_pBottomSpacer);
    }
    if (!m_pLine) {
        m_pLine = CreateHLineFrame(definedColor(5), 1);
        m_pLine->setParent(this);
    }
    m_pMainLayout->addWidget(m_pTitleWidget);
    m_pMainLayout->addWidget(m_pContentWidget);
    m_pMainLayout->addWidget(m_pLine);
    m_pMainLayout->addWidget(m_pBottomWidget);
}

void QBaseDialog::setId(const QString &id)
{
    if (m_pIdEdit)
        m_pIdEdit->setText(id);
}

void QBaseDialog::setPassword(const QString &password)
{
    if (m_pPasswordEdit)
        m_pPasswordEdit->setText(password);
}

void QBaseDialog::setTitleText(const QString &text)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setText(text);
}

void QBaseDialog::setErrorMessage(const QString &message)
{
    if (m_pErrorLabel)
        m_pErrorLabel->setText(message);
}

void QBaseDialog::setAllBtnEnable(bool bEnable)
{
    for (QOrviaButton *button : {m_pBtnClose, m_pBtnOk, m_pBtnCancel})
        if (button)
            button->setEnabled(bEnable);
}

bool QBaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

void QBaseDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    const QRect strip = m_pTitleWidget ? QRect(QPoint(0, 0), m_pTitleWidget->size()) : QRect();
    m_bMoving = strip.contains(pos);
    if (m_bMoving)
        m_ptPress = pos;
}

void QBaseDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bMoving)
        move(event->screenPos().toPoint() - m_ptPress);
}

void QBaseDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    case Qt::Key_Escape:
        emit signalKeyPressEsc();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void QBaseDialog::paintEvent(QPaintEvent *event)
{
    QSkinDialog::paintEvent(event);
}

} // namespace UI
