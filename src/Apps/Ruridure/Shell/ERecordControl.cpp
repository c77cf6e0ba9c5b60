#include "ERecordControl.h"

#include "ERecordManager.h"
#include "Playback/XDIRecManage.h"
#include "Playback/XDIRecordStream.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Session/XDIManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QStorageInfo>

#include <atomic>

Q_LOGGING_CATEGORY(lcERecord, "ruridure.shell.erecord", QtInfoMsg)

namespace {

qint64 StorageFreeBytes(const QString &folder)
{
    QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

std::atomic<ERecordControl::FreeSpaceProbe> g_freeSpace {&StorageFreeBytes};

// What a start that lost its place at registration opened: its stream, and the recording session
// when no other recording uses it (as the registry's Remove does).
void TakeBack(const QSharedPointer<CXDIRecManage> &recording, const QString &guid)
{
    recording->RecordStop(guid);
    recording->DisconnectStream(guid);
    if (recording->GetStreamCount() <= 0)
        recording->Disconnect();
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("Ruridure", text);
}

} // namespace

namespace ERecordControl {

void SetFreeSpaceProbe(FreeSpaceProbe probe)
{
    g_freeSpace = probe ? probe : &StorageFreeBytes;
}

qint64 FreeSpace(const QString &folder)
{
    if (folder.isEmpty())
        return -1;
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qCWarning(lcERecord).noquote() << "cannot create the recording folder" << folder;
    return g_freeSpace.load()(folder);
}

bool AddERecord(TySpDeviceInfo device, bool notify, IERecordErrorSink *sink, CXDIManager *sessions)
{
    if (!device || !sessions)
        return false;
    CERecordManager *registry = GetERecordManager();
    auto refuseAtLimit = [&] {
        qCDebug(lcERecord).noquote() << "Emergency Record Failed - MAX Record Count" << device->GetDeviceName(true);
        if (notify && sink)
            sink->ERecordError(4, device->GetGuid(), QString());
        return false;
    };
    // A first look, so that nothing is connected for a start that cannot be kept; the place is
    // taken only by the registration below, which checks again in the same step. At least, not
    // equal: nothing else stops a registry that got past the limit another way.
    if (registry->GetRecordCount() >= kMaxRecordCount)
        return refuseAtLimit();
    QGlobalConfig *config = sessions->GetGlobalConfig();
    // The event worker starts recordings too, while the GUI thread may store new preferences.
    const _PREFERENCE_DATA preference = config ? config->GetPreferenceData() : _PREFERENCE_DATA();
    const QString folder = preference.record_path;
    if (FreeSpace(folder) <= kMinFreeBytes) {
        qCDebug(lcERecord).noquote() << "Emergency Record Failed - Not enough size" << device->GetDeviceName(true);
        if (notify && sink)
            sink->ERecordError(2, device->GetGuid(), folder);
        return false;
    }
    // Held, not borrowed: a logout on the GUI thread deletes every live session
    // (QGlobalConfig::DisconnectDevices) while this thread waits in the recording's connect.
    const QSharedPointer<CXDIManage> live = sessions->GetSharedPtr(int(device->GetManagerID()));
    if (!live)
        return false;

    QSharedPointer<CXDIRecManage> recording = registry->Find(live->GetManagerID());
    if (!recording) {
        recording.reset(new CXDIRecManage(live->GetManagerID(), live->GetDeviceType(), live->GetDeviceKey(),
                                          live->GetModelID(), config));
        recording->Connect(device->GetAddress(), int(device->GetStreamPort()), int(device->GetWebPort()),
                           device->GetLoginID(), device->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, true);
    }
    const QString guid = device->GetGuid();
    const int channel = int(device->GetDeviceChannel());
    QSharedPointer<CXDILiveStream> stream(new CXDIRecordStream(recording.data(),
                                                               static_cast<unsigned long long>(channel), guid,
                                                               static_cast<unsigned long long>(live->GetProtocolID())));
    const QGlobalConfig *recordingConfig = recording->GetGlobalConfig();
    const bool second = !recordingConfig || recordingConfig->GetPreferenceData().record_stream != 1;
    recording->SetStreamType(XDI_LIVE_STREAM_TYPE(second ? 1 : 0));
    if (recording->ConnectRelayStream(guid, 7, nullptr, &stream))
        recording->SetChannel(channel, true, second, true);

    switch (registry->AddWithinLimit(guid, recording, kMaxRecordCount)) {
    case CERecordManager::AddResult::Added:
        return true;
    case CERecordManager::AddResult::AlreadyRegistered:
        // Another start of this device came first; it keeps its recording, this one's stream goes.
        if (registry->Find(guid) != recording)
            TakeBack(recording, guid);
        return true;
    case CERecordManager::AddResult::LimitReached:
        TakeBack(recording, guid);
        return refuseAtLimit();
    }
    return false;
}

void ReactToError(int code, const QString &deviceId, const QString &text, const QString &loginUser,
                  const std::function<void(const QString &)> &showBox)
{
    CERecordManager *registry = GetERecordManager();
    const QString deviceName = registry->GetDeviceName(deviceId);
    auto log = [&](const QString &entry) {
        if (Database::QActiveLogDatabase *activity = Database::QActiveLogDatabase::GetInstance())
            activity->addDeviceLog(DEVICE_LOG_EMERGENCY_RECORD_STOP, deviceName, loginUser, entry);
    };
    // A report the program raises on its own: logged, so that it is not lost with a box nobody
    // read, and shown.
    auto report = [&](const QString &message) {
        log(message);
        if (showBox)
            showBox(message);
    };
    switch (code) {
    case 1:
        report(Tr(QT_TRANSLATE_NOOP("Ruridure", "Failed to create recording file.[%1]")).arg(text));
        break;
    case 2:
        report(Tr(QT_TRANSLATE_NOOP("Ruridure",
                                    "Not enough space to record. You need free space of minimum 100Mbytes.[%1]"))
                   .arg(text));
        break;
    case 3:
        log(Tr(QT_TRANSLATE_NOOP("Ruridure", "Abnormally device is disconnected.[%1]")).arg(text));
        break;
    case 4:
        report(Tr(QT_TRANSLATE_NOOP("Ruridure", "Emergency record is supported up to 16 channels.")));
        break;
    case 5:
        log(Tr(QT_TRANSLATE_NOOP("Ruridure", "The device is exited due to timeout.")));
        break;
    case 6:
        log(text);
        break;
    default:
        break;
    }
    registry->Remove(deviceId);
}

} // namespace ERecordControl
