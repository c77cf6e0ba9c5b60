#include "RztSetupCmdManager.h"

#include "DevProto3Log.h"
#include "RztSetupWire.h"

#include <QFileInfo>

using namespace rzt;

namespace {

constexpr uint32_t kSetupPurpose = 127;
constexpr uint32_t kReceived = 1;

} // namespace

CRztSetupCmdManager::CRztSetupCmdManager(QXDIFWUpgradeStatusCallback *callback)
    : CRztConnection(QStringLiteral("setup"))
    , m_callback(callback)
{ }

CRztSetupCmdManager::~CRztSetupCmdManager()
{
    m_password.fill('\0');
    std::lock_guard<std::mutex> lock(m_uploadLock);
    CloseFileLocked();
}

void CRztSetupCmdManager::Report(const Reports &reports)
{
    QXDIFWUpgradeStatusCallback *const callback = m_callback;
    if (!callback)
        return;
    for (const auto &report : reports) {
        callback->OnStatus(XDI_FWUPGRADE_REASON_TYPE(report.first));
        if (report.second >= 0)
            callback->OnProgress(report.second);
    }
}

void CRztSetupCmdManager::Status(int status)
{
    Report({{status, -1}});
}

bool CRztSetupCmdManager::Connect(QString address, int port, QString user, QString password, int loginKind,
                                  int authOption)
{
    m_address = address;
    m_port = port;
    m_user = user.toUtf8();
    m_password = password.toUtf8();
    m_loginKind = loginKind;
    m_authOption = authOption;
    if (port <= 0 || address.isEmpty()) {
        qCWarning(lcDp3Net).noquote() << Name() << "has no recorder address or port";
        return false;
    }
    m_loginAccepted = false;
    Open(address, port);
    return true;
}

void CRztSetupCmdManager::Disconnect()
{
    Close();
    ResetLoginForm();
    qCInfo(lcDp3Net, "Setup DisConnect OK.\n");
    std::lock_guard<std::mutex> lock(m_uploadLock);
    CloseFileLocked();
}

QByteArray CRztSetupCmdManager::LoginRequest()
{
    const uint32_t word44 = m_loginKind == 3 ? 0 : 1;
    return LoginByRule({m_user, m_password, kSetupPurpose, m_oemCode, word44}, m_loginKind, m_address);
}

bool CRztSetupCmdManager::OnLoginAnswer(const uint8_t *header)
{
    const LoginAnswer answer = ParseLoginAnswer(header);
    if (answer.accepted) {
        m_state = kLoggedIn;
        m_loginAccepted = true;
        SetAnswered();
        return true;
    }
    m_loginAccepted = false;
    if (FallBackToPlain(answer, m_address, lcDp3Net())) {
        // The plain login's answer ends the wait.
        Connect(m_address, m_port, QString::fromUtf8(m_user), QString::fromUtf8(m_password), m_loginKind, m_authOption);
        return false;
    }
    if (SentLoginForm() != LoginForm::Plain)
        Status(XDI_FWUPGRADE_REASON_LOGIN_REFUSED);
    OnError(std::make_error_code(std::errc::permission_denied));
    return false;
}

void CRztSetupCmdManager::OnFailed(const std::error_code &error)
{
    qCInfo(lcDp3Net).noquote() << Name() << "error" << m_address << ":" << QString::fromStdString(error.message());
    ResetLoginForm();
    {
        std::lock_guard<std::mutex> lock(m_uploadLock);
        CloseFileLocked();
    }
}

void CRztSetupCmdManager::OnFailedReport(const std::error_code &)
{
    // Without the state lock: the observer's handlers may close any object.
    Status(XDI_FWUPGRADE_REASON_DISCONNECTED);
}

void CRztSetupCmdManager::CloseFileLocked()
{
    if (m_file.isOpen())
        m_file.close();
    m_step = Step::Idle;
}

bool CRztSetupCmdManager::UpgradeFirmware(QWidget *, unsigned int value, QString path)
{
    std::lock_guard<std::mutex> lock(m_uploadLock);
    m_value = value;
    m_path = path;
    m_fileName = QFileInfo(path).fileName();
    if (m_fileName.isEmpty())
        return false;
    CloseFileLocked();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDp3Net).noquote() << Name() << "cannot open the firmware file" << path;
        return false;
    }
    m_fileSize = m_file.size();
    m_chunkSize = 0;
    m_sequence = 0;
    m_sent = 0;
    if (!IsLoggedIn()) {
        CloseFileLocked();
        return false;
    }
    // A request the closing socket drops ends the upload through the failure path.
    async_request_command(UpgradePacket(kUpgReqInfo));
    m_step = Step::Info;
    return true;
}

bool CRztSetupCmdManager::SendChunkLocked()
{
    const qint64 wanted = std::min<qint64>(m_chunkSize, m_fileSize - m_sent);
    const QByteArray bytes = wanted > 0 ? m_file.read(wanted) : QByteArray();
    if (bytes.size() != wanted) {
        qCWarning(lcDp3Net).noquote() << Name() << "the firmware file read short at" << m_sent;
        return false;
    }
    m_sent += bytes.size();
    async_request_command(UpgradeChunk(bytes, ++m_sequence));
    return true;
}

void CRztSetupCmdManager::OnHeaderOnly(const uint8_t *packet)
{
    if (ReadU32(packet + 8) != kFirmware)
        return;
    const uint32_t code = ReadU32(packet + 12);
    Reports reports;
    {
        std::lock_guard<std::mutex> lock(m_uploadLock);
        // Nothing of a running upload: an answer out of its time is not ours.
        if (m_step == Step::Idle)
            return;
        const auto fail = [&](int status, int progress) {
            CloseFileLocked();
            reports.emplace_back(status, progress);
        };
        switch (code) {
        case kUpgAckInfo:
            if (m_step != Step::Info)
                return;
            async_request_command(UpgradeFileName(m_fileName));
            m_step = Step::Name;
            reports.emplace_back(XDI_FWUPGRADE_REASON_OK, 5);
            break;
        case kUpgFileName: {
            if (m_step != Step::Name)
                return;
            const uint32_t result = ReadU32(packet + 52);
            if (result != kSmallChunkAnswer && result != kLargeChunkAnswer) {
                // Refused with the recorder's reason; the file stays open until Disconnect. Its code
                // goes on as the device's own, apart from ours: its 0 would read as the step's
                // success, its 4 as a lost connection. A code too large to carry is an answer
                // outside the exchange.
                qCWarning(lcDp3Net).noquote()
                    << Name() << "the recorder refused the firmware file's name with" << result;
                m_step = Step::Idle;
                reports.emplace_back(result <= kXdiFwUpgradeMaxDeviceCode ? int(XdiFwUpgradeDeviceRefusal(result))
                                                                          : int(XDI_FWUPGRADE_REASON_NOT_SUPPORTED),
                                     10);
                break;
            }
            m_chunkSize = result == kSmallChunkAnswer ? kSmallChunk : kLargeChunk;
            async_request_command(UpgradePacket(kUpgReqSize, uint32_t(m_fileSize)));
            m_step = Step::Size;
            reports.emplace_back(XDI_FWUPGRADE_REASON_OK, 10);
            break;
        }
        case kUpgAckSize:
            if (m_step != Step::Size)
                return;
            if (ReadU32(packet + 40) != uint32_t(m_fileSize)) {
                fail(XDI_FWUPGRADE_REASON_NOT_ENOUGH_SPACE, -1);
                break;
            }
            if (!SendChunkLocked()) {
                fail(XDI_FWUPGRADE_REASON_FILE_UNREADABLE, -1);
                break;
            }
            m_step = Step::Data;
            reports.emplace_back(XDI_FWUPGRADE_REASON_OK, 20);
            break;
        case kUpgAckData:
            if (m_step != Step::Data || ReadU32(packet + 52) != kReceived)
                return;
            if (m_sent >= m_fileSize) {
                CloseFileLocked();
                async_request_command(UpgradePacket(kUpgReqEnd, 0, 1));
                m_step = Step::End;
                reports.emplace_back(XDI_FWUPGRADE_REASON_OK, 90);
                break;
            }
            if (!SendChunkLocked()) {
                fail(XDI_FWUPGRADE_REASON_FILE_UNREADABLE, -1);
                break;
            }
            reports.emplace_back(XDI_FWUPGRADE_REASON_OK, int(20.0 + 70.0 * double(m_sent) / double(m_fileSize)));
            break;
        case kUpgAckEnd:
            if (m_step != Step::End)
                return;
            m_step = Step::Idle;
            reports.emplace_back(XDI_FWUPGRADE_REASON_OK, 100);
            break;
        default:
            fail(XDI_FWUPGRADE_REASON_NOT_SUPPORTED, 0);
            break;
        }
    }
    if (!reports.empty())
        Deliver([&] { Report(reports); });
}
