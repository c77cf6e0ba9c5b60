#include "EasyInstallLogin.h"
#include "EasyInstallLog.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>

namespace UI {

QEasyInstallLogin::QEasyInstallLogin(QWidget *parent, eType mode) : QBaseDialog(parent), m_eType(mode)
{
    init();
}

QEasyInstallLogin::~QEasyInstallLogin() = default;

void QEasyInstallLogin::init()
{
    makeTitleWidget();
    if (m_eType == eStart) {
        makeContentWidget();
        makeBottomWidget();
    } else {
        makeContentWidgetEx();
        makeBottomWidgetEx();
    }
    // Return in either field acts as OK.
    connect(m_pIdEdit, &QLineEdit::returnPressed, this, &QEasyInstallLogin::slotClickedBtnOk);
    connect(m_pPasswordEdit, &QLineEdit::returnPressed, this, &QEasyInstallLogin::slotClickedBtnOk);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QEasyInstallLogin::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QEasyInstallLogin::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QEasyInstallLogin::slotClickedBtnCancel);
    if (m_eType == eRetry) {
        connect(m_pBtnPrev, &QOrviaButton::clicked, this, &QEasyInstallLogin::slotClickedBtnPrev);
        connect(m_pBtnNext, &QOrviaButton::clicked, this, &QEasyInstallLogin::slotClickedBtnNext);
    }
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QLabel *QEasyInstallLogin::makeLabel(const QString &text, int minimumWidth)
{
    auto *label = new QLabel(text, m_pContentWidget);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(37) : nullptr)
        label->setFont(*font);
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(8) : nullptr) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    label->setFixedHeight(28);
    label->setMinimumWidth(minimumWidth);
    return label;
}

QOrviaLineEdit *QEasyInstallLogin::makeEditor(int minimumWidth, bool password)
{
    QOrviaLineEdit *editor = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    editor->setFixedHeight(28);
    editor->setMinimumWidth(minimumWidth);
    if (password)
        editor->setEchoMode(QLineEdit::Password);
    return editor;
}

void QEasyInstallLogin::makeTitleWidget()
{
    m_pTitleLabel = new QOrviaLabel(tr("Smart Discovery"), m_pTitleWidget, QOrviaLabel::eLabelAttr_None);
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(15) : nullptr)
        m_pTitleLabel->SetTextColor(*colour);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(35) : nullptr)
        m_pTitleLabel->setFont(*font);
    m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
    m_pTitleLabel->setMinimumWidth(255);
    m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addStretch(1);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QEasyInstallLogin::makeContentWidget()
{
    addLoginRows(0, 208);
}

void QEasyInstallLogin::makeContentWidgetEx()
{
    m_pContentLayout->addWidget(makeLabel(tr("Device"), 68), 0, 0);
    m_pDeviceLabel = makeLabel(QStringLiteral("TEST"), 300);
    m_pContentLayout->addWidget(m_pDeviceLabel, 0, 1);
    m_pContentLayout->addItem(new QSpacerItem(1, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
    addLoginRows(2, 300);
}

void QEasyInstallLogin::addLoginRows(int firstRow, int width)
{
    m_pIdEdit = makeEditor(width, false);
    m_pPasswordEdit = makeEditor(width, true);
    m_pContentLayout->addWidget(makeLabel(tr("Login ID"), 68), firstRow, 0);
    m_pContentLayout->addWidget(m_pIdEdit, firstRow, 1);
    m_pContentLayout->addItem(new QSpacerItem(1, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), firstRow + 1, 0);
    m_pContentLayout->addWidget(makeLabel(tr("Password"), 68), firstRow + 2, 0);
    m_pContentLayout->addWidget(m_pPasswordEdit, firstRow + 2, 1);
    m_pContentLayout->addItem(new QSpacerItem(1, 4, QSizePolicy::Fixed, QSizePolicy::Fixed), firstRow + 3, 0);
    m_pErrorLabel = new QOrviaLabel(QString(), m_pContentWidget, QOrviaLabel::eLabelAttr_None);
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(13) : nullptr)
        m_pErrorLabel->SetTextColor(*colour);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(37) : nullptr)
        m_pErrorLabel->setFont(*font);
    m_pErrorLabel->setContentsMargins(0, 0, 0, 0);
    m_pErrorLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_pErrorLabel->setFixedHeight(22);
    m_pErrorLabel->setMinimumWidth(width);
    m_pContentLayout->addWidget(m_pErrorLabel, firstRow + 4, 1);
}

void QEasyInstallLogin::makeBottomWidget()
{
    m_pBtnOk = CreateOrviaButton(1, QSize(-1, -1), tr("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
    m_pBtnCancel = CreateOrviaButton(1, QSize(-1, -1), tr("Cancel"), 68, eImgType_ButtonImage, m_pBottomWidget);
    for (QOrviaButton *button : {m_pBtnOk, m_pBtnCancel}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(34);
    }
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void QEasyInstallLogin::makeBottomWidgetEx()
{
    m_pBtnPrev = CreateOrviaButton(6, QSize(34, 34), QString(), 70, eImgType_ButtonImage, m_pBottomWidget);
    m_pBtnNext = CreateOrviaButton(6, QSize(34, 34), QString(), 69, eImgType_ButtonImage, m_pBottomWidget);
    m_pBottomLayout->addWidget(m_pBtnPrev);
    m_pBottomLayout->addSpacing(4);
    m_pBottomLayout->addWidget(m_pBtnNext);
    m_pBottomLayout->addSpacing(16);
    makeBottomWidget();
}

QString QEasyInstallLogin::errorText(int code)
{
    switch (code) {
    case DEVFINDER_OTHER_DEVICE:
        return tr("Invalid Device Address");
    case DEVFINDER_LOGIN_REFUSED:
        return tr("Invalid User ID or Password");
    case DEVFINDER_NO_ANSWER:
        return tr("Device Connect Failed");
    default:
        return QString();
    }
}

QString QEasyInstallLogin::deviceText() const
{
    return m_pDeviceLabel ? m_pDeviceLabel->text() : QString();
}

QString QEasyInstallLogin::errorText() const
{
    return m_pErrorLabel ? m_pErrorLabel->text() : QString();
}

void QEasyInstallLogin::setDeviceList(QList<TySpDeviceInfo> devices)
{
    if (m_eType != eRetry)
        return;
    if (devices.size() == 1) {
        m_pBtnPrev->hide();
        m_pBtnNext->hide();
    }
    m_devices = devices;
    m_nIndex = 0;
    m_pBtnPrev->setEnabled(false);
    showDevice(0);
    update();
}

void QEasyInstallLogin::showDevice(int index)
{
    if (index < 0 || index >= m_devices.size())
        return;
    const TySpDeviceInfo &device = m_devices.at(index);
    setDeviceName(device->GetDeviceName(), device->GetAddress(), device->GetZeroConfAddress());
    _RT_DEVICEINFO code;
    code.errorCode = device->loginErrorCode;
    setErrorCode(code);
    qCDebug(lcEasyInstall).noquote() << "retry dialog shows" << deviceText() << "|" << errorText();
}

void QEasyInstallLogin::setDeviceName(const QString &name, const QString &address, const QString &zeroConfAddress)
{
    if (!m_pDeviceLabel)
        return;
    if (zeroConfAddress.isEmpty() || zeroConfAddress == address)
        m_pDeviceLabel->setText(QStringLiteral("%1 - %2").arg(name, address));
    else
        m_pDeviceLabel->setText(QStringLiteral("%1 - %2, %3").arg(name, zeroConfAddress, address));
}

void QEasyInstallLogin::setErrorCode(_RT_DEVICEINFO code)
{
    setErrorMessage(errorText(code.errorCode));
}

void QEasyInstallLogin::setAllBtnStatus(bool enable)
{
    if (m_pBtnPrev)
        m_pBtnPrev->setEnabled(enable);
    if (m_pBtnNext)
        m_pBtnNext->setEnabled(enable);
    setAllBtnEnable(enable);
}

void QEasyInstallLogin::adjustPrevNextBtnStatus()
{
    if (!m_pBtnPrev || !m_pBtnNext)
        return;
    if (m_nIndex <= 0) {
        m_pBtnPrev->setEnabled(false);
        m_pBtnNext->setEnabled(true);
    } else {
        m_pBtnPrev->setEnabled(true);
        m_pBtnNext->setEnabled(m_nIndex < m_devices.size() - 1);
    }
}

void QEasyInstallLogin::removeDeviceInfo(TySpDeviceInfo device)
{
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices.at(i).data() == device.data()) {
            m_devices.removeAt(i);
            break;
        }
    }
    if (m_nIndex >= m_devices.size())
        m_nIndex = m_devices.size() - 1;
    if (m_devices.isEmpty()) {
        done(1);
        return;
    }
    if (m_nIndex >= 0) {
        showDevice(m_nIndex);
        adjustPrevNextBtnStatus();
    }
}

void QEasyInstallLogin::showEvent(QShowEvent *event)
{
    if (m_pIdEdit && m_pIdEdit->isVisible())
        m_pIdEdit->setFocus(Qt::OtherFocusReason);
    QBaseDialog::showEvent(event);
}

void QEasyInstallLogin::slotClickedBtnOk()
{
    const QString id = m_pIdEdit->text();
    const QString password = m_pPasswordEdit->text();
    if (id.isEmpty() || password.isEmpty()) {
        setErrorMessage(tr("Please Insert your ID or Password."));
        return;
    }
    if (m_eType == eStart) {
        emit signalStartEasyInstall(id, password);
        done(1);
        return;
    }
    if (m_devices.isEmpty()) {
        done(1);
        return;
    }
    if (m_pBtnPrev)
        m_pBtnPrev->setEnabled(false);
    if (m_pBtnNext)
        m_pBtnNext->setEnabled(false);
    setAllBtnEnable(false);
    if (m_nIndex >= 0 && m_nIndex < m_devices.size())
        emit signalTryDeviceLogin(m_devices.at(m_nIndex), id, password);
}

void QEasyInstallLogin::slotClickedBtnPrev()
{
    if (m_nIndex > 0) {
        --m_nIndex;
        showDevice(m_nIndex);
    }
    adjustPrevNextBtnStatus();
}

void QEasyInstallLogin::slotClickedBtnNext()
{
    if (m_nIndex < m_devices.size() - 1) {
        ++m_nIndex;
        showDevice(m_nIndex);
    }
    adjustPrevNextBtnStatus();
}

void QEasyInstallLogin::slotClickedBtnClose()
{
    done(0);
}

void QEasyInstallLogin::slotClickedBtnCancel()
{
    done(0);
}

} // namespace UI
