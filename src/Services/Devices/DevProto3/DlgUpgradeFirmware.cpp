#include "DlgUpgradeFirmware.h"

#include "RztSetupUIThread.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDisconnected = 4;

QString TitleText()
{
    return CDlgUpgradeFirmware::tr("Firmware upgrade message");
}

QString UpgradeText()
{
    return CDlgUpgradeFirmware::tr("Upgrade");
}

QString DoneText()
{
    return CDlgUpgradeFirmware::tr("OK");
}

QString FailureText(int status)
{
    switch (status) {
    case 1:
        return CDlgUpgradeFirmware::tr("Upgrade Fail : Not Support Upgrade");
    case 2:
        return CDlgUpgradeFirmware::tr("Upgrade Fail : Invalid Version");
    case 3:
        return CDlgUpgradeFirmware::tr("Upgrade Fail : Not Enough Space");
    case 4:
        return CDlgUpgradeFirmware::tr("Upgrade Fail : Disconnect");
    default:
        return QString();
    }
}

} // namespace

CDlgUpgradeFirmware::CDlgUpgradeFirmware(CRztSetupUIThread *session)
    : m_session(session)
{
    // The queued signals carry their words by this name.
    qRegisterMetaType<quintptr>("quintptr");
    setFixedSize(460, 130);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(UpgradeText(), this);
    auto *grid = new QGridLayout(group);
    m_pathEdit = new QLineEdit(group);
    m_findButton = new QPushButton(QStringLiteral("..."), group);
    m_progress = new QProgressBar(group);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    grid->addWidget(m_pathEdit, 0, 0);
    grid->addWidget(m_findButton, 0, 1);
    grid->addWidget(m_progress, 1, 0);
    grid->setColumnStretch(0, 80);
    grid->setColumnStretch(1, 20);

    m_buttons = new QDialogButtonBox(this);
    m_upgradeButton = m_buttons->addButton(UpgradeText(), QDialogButtonBox::AcceptRole);
    m_buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_buttons);

    connect(m_findButton, &QPushButton::clicked, this, &CDlgUpgradeFirmware::OnBnClickedFind);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CDlgUpgradeFirmware::OnBnClickedUpgrade);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &CDlgUpgradeFirmware::sendsignalUpgradeFirmwareProgress, this,
            &CDlgUpgradeFirmware::OnUpgradeFirmwareProgress);
    connect(this, &CDlgUpgradeFirmware::postsignalUpgradeFirmwareProgress, this,
            &CDlgUpgradeFirmware::OnUpgradeFirmwareProgress, Qt::QueuedConnection);
    connect(this, &CDlgUpgradeFirmware::sendsignalUpgradeFirmwareResult, this,
            &CDlgUpgradeFirmware::OnUpgradeFirmwareResult);
    connect(this, &CDlgUpgradeFirmware::postsignalUpgradeFirmwareResult, this,
            &CDlgUpgradeFirmware::OnUpgradeFirmwareResult, Qt::QueuedConnection);
}

CDlgUpgradeFirmware::~CDlgUpgradeFirmware()
{
    if (m_session)
        m_session->Disconnect();
}

void CDlgUpgradeFirmware::OnBnClickedFind()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Select Firmware file"), QString(),
                                                      tr("img files (*.img);; imgAll files (*.*)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    m_path = path;
    m_statusText = tr("Ready");
    m_pathEdit->setText(path);
    m_upgradeButton->setEnabled(true);
    m_upgradeButton->setText(UpgradeText());
}

void CDlgUpgradeFirmware::OnBnClickedUpgrade()
{
    if (m_upgradeButton->text() == DoneText()) {
        reject();
        return;
    }
    if (m_path.isEmpty() || !m_session)
        return;
    if (!m_session->IsConnected())
        m_session->Reconnect();
    if (m_session->UpgradeFirmware(window(), 0, m_path)) {
        m_findButton->setEnabled(false);
        m_upgradeButton->setEnabled(false);
        return;
    }
    m_upgradeButton->setEnabled(false);
    m_statusText = FailureText(kDisconnected);
    emit postsignalUpgradeFirmwareResult(kDisconnected, 0);
    m_session->Disconnect();
}

void CDlgUpgradeFirmware::EndWith(int status)
{
    emit postsignalUpgradeFirmwareResult(quintptr(status), 0);
    m_findButton->setEnabled(true);
    if (m_session)
        m_session->Disconnect();
}

void CDlgUpgradeFirmware::OnUpgradeFirmwareProgress(quintptr wParam, quintptr)
{
    if (!wParam)
        return;
    const auto *record = reinterpret_cast<const ProgressRecord *>(wParam);
    const int status = record->status;
    if (status == 0) {
        m_progress->setValue(record->percent);
        if (record->percent != 100)
            return;
        emit postsignalUpgradeFirmwareResult(0, 0);
        m_findButton->setEnabled(true);
        m_upgradeButton->setEnabled(true);
        m_statusText = tr("Complete");
        if (m_session)
            m_session->Disconnect();
        return;
    }
    const QString text = FailureText(status);
    if (!text.isEmpty())
        m_statusText = text;
    EndWith(status);
}

void CDlgUpgradeFirmware::OnUpgradeFirmwareResult(quintptr wParam, quintptr)
{
    if (wParam != 0) {
        QMessageBox::critical(this, TitleText(), m_statusText, QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, TitleText(), tr("Upgrade Success"), QMessageBox::Ok);
    box.setWindowFlags(box.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
    m_upgradeButton->setText(DoneText());
}
