// The skeleton plug-in's entry file: the whole exported interface of a device-protocol plug-in,
// every family function forwarding to the object behind its handle (truth values as int, 0 or
// 1, which is how the program reads them). Handles are checked
// against the plug-in's table of live objects: a bad one answers the failure value.

#include "SkeletonObjects.h"

#include "Framework/XDIDecoder.h"
#include "Framework/XDIEncoder.h"
#include "Framework/XDIExport.h"
#include "Framework/XDILiveFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <list>
#include <string>
#include <vector>

class QWidget;

namespace {

CXDIBase *makeObject(unsigned int kind)
{
    switch (kind) {
    case XDI_KIND_LIVE:
        return new CSkeletonLive;
    case XDI_KIND_SEARCH:
        return new CSkeletonSearch;
    case XDI_KIND_DECODER:
        return new CXDIDecoder;
    case XDI_KIND_EXPORT:
        return new CSkeletonExport;
    case XDI_KIND_SETUP:
        return new CSkeletonSetup;
    case XDI_KIND_ENCODER:
        return new CXDIEncoder;
    default:
        return nullptr;
    }
}

std::shared_ptr<CSkeletonLive> live(unsigned long long handle, const char *caller)
{
    return XDIObject<CSkeletonLive>(handle, XDI_KIND_LIVE, caller);
}

std::shared_ptr<CSkeletonSearch> search(unsigned long long handle, const char *caller)
{
    return XDIObject<CSkeletonSearch>(handle, XDI_KIND_SEARCH, caller);
}

std::shared_ptr<CSkeletonExport> exporter(unsigned long long handle, const char *caller)
{
    return XDIObject<CSkeletonExport>(handle, XDI_KIND_EXPORT, caller);
}

std::shared_ptr<CSkeletonSetup> setup(unsigned long long handle, const char *caller)
{
    return XDIObject<CSkeletonSetup>(handle, XDI_KIND_SETUP, caller);
}

// One line for a PTZ record, by its action kind.
QString ptzLine(const char *call, const _XDIPTZBASE *action)
{
    if (!action)
        return QStringLiteral("%1 null").arg(QLatin1String(call));
    QString line = QStringLiteral("%1 ch=%2 ").arg(QLatin1String(call)).arg(action->channel);
    switch (action->actionType) {
    case XDI_PTZ_ACTION_PANTILT: {
        const auto *move = static_cast<const _XDIPTZPANTILT *>(action);
        return line
            + QStringLiteral("pantilt dir=%1 zoom=%2 focus=%3 iris=%4 pan=%5 tilt=%6")
                  .arg(move->direction)
                  .arg(move->zoom)
                  .arg(move->focus)
                  .arg(move->iris)
                  .arg(move->panSpeed)
                  .arg(move->tiltSpeed);
    }
    case XDI_PTZ_ACTION_PRESET: {
        const auto *preset = static_cast<const _XDIPTZPRESET *>(action);
        return line + QStringLiteral("preset action=%1 preset=%2").arg(preset->presetAction).arg(preset->preset);
    }
    case XDI_PTZ_ACTION_TOUR: {
        const auto *tour = static_cast<const _XDIPTZTOUR *>(action);
        return line + QStringLiteral("tour type=%1 tour=%2 on=%3").arg(tour->tourType).arg(tour->tour).arg(tour->on);
    }
    case XDI_PTZ_ACTION_AUX: {
        const auto *aux = static_cast<const _XDIPTZAUX *>(action);
        return line + QStringLiteral("aux kind=%1 aux=%2 on=%3").arg(aux->auxKind).arg(aux->aux).arg(aux->on);
    }
    default:
        return line + QStringLiteral("type=%1").arg(action->actionType);
    }
}

} // namespace

#ifndef SKELETON_PROTOCOL_ID
#define SKELETON_PROTOCOL_ID 1
#endif

XDI_DECLARE_LIFECYCLE_EXPORTS(SKELETON_PROTOCOL_ID, makeObject)
XDI_DECLARE_HANDLER_EXPORTS(XDILIVE_, XDI_KIND_LIVE)
XDI_DECLARE_HANDLER_EXPORTS(XDISEARCH_, XDI_KIND_SEARCH)
XDI_DECLARE_HANDLER_EXPORTS(XDIEXPORT_, XDI_KIND_EXPORT)
XDI_DECLARE_HANDLER_EXPORTS(XDISETUP_, XDI_KIND_SETUP)
#include "Framework/XDIDecoderExports.inc"
#include "Framework/XDIEncoderExports.inc"

extern "C" {

// --- Live family -------------------------------------------------------------------------------

XDI_EXPORT int XDILIVE_Connect(unsigned long long handle, const QString &xml)
{
    SkeletonRecord(QStringLiteral("Connect ") + xml);
    const auto object = live(handle, __func__);
    return object && object->Connect(xml);
}

XDI_EXPORT void XDILIVE_Disconnect(unsigned long long handle)
{
    if (const auto object = live(handle, __func__))
        object->Disconnect();
}

XDI_EXPORT int XDILIVE_IsConnected(unsigned long long handle)
{
    const auto object = live(handle, __func__);
    return object && object->IsConnected();
}

XDI_EXPORT int XDILIVE_OpenStream(unsigned long long handle, const QString &xml)
{
    SkeletonRecord(QStringLiteral("OpenStream ") + xml);
    const auto object = live(handle, __func__);
    return object && object->OpenStream(xml);
}

XDI_EXPORT void XDILIVE_CloseStream(unsigned long long handle, const QString &xml)
{
    SkeletonRecord(QStringLiteral("CloseStream ") + xml);
    if (const auto object = live(handle, __func__))
        object->CloseStream(xml);
}

XDI_EXPORT void XDILIVE_CloseStreamAll(unsigned long long handle, const QString &xml)
{
    if (const auto object = live(handle, __func__))
        object->CloseStreamAll(xml);
}

XDI_EXPORT int XDILIVE_IsStreamOpened(unsigned long long handle, const QString &xml)
{
    const auto object = live(handle, __func__);
    return object && object->IsStreamOpened(xml);
}

XDI_EXPORT int XDILIVE_DoPTZAction(unsigned long long handle, _XDIPTZBASE *action)
{
    SkeletonRecord(ptzLine("DoPTZAction", action));
    const auto object = live(handle, __func__);
    return object ? object->DoPTZAction(action) : 0;
}

XDI_EXPORT void XDILIVE_DoPTZActions(unsigned long long handle, _XDIPTZACTIONS *actions)
{
    if (const auto object = live(handle, __func__))
        object->DoPTZActions(actions);
}

XDI_EXPORT int XDILIVE_SetPTZAction(unsigned long long handle, _XDIPTZBASE *action)
{
    SkeletonRecord(ptzLine("SetPTZAction", action));
    const auto object = live(handle, __func__);
    return object ? object->SetPTZAction(action) : 0;
}

XDI_EXPORT int XDILIVE_ToggleRelay(unsigned long long handle, const QString &xml)
{
    SkeletonRecord(QStringLiteral("ToggleRelay ") + xml);
    const auto object = live(handle, __func__);
    return object && object->ToggleRelay(xml);
}

XDI_EXPORT int XDILIVE_GetChannelStatus(unsigned long long handle, const QString &xml, QString *result)
{
    SkeletonRecord(QStringLiteral("GetChannelStatus ") + xml);
    const auto object = live(handle, __func__);
    return object && object->GetChannelStatus(xml, result);
}

XDI_EXPORT unsigned int *XDILIVE_GetStreamName(unsigned long long handle, unsigned long long channel)
{
    const auto object = live(handle, __func__);
    return object ? object->GetStreamName(channel) : nullptr;
}

XDI_EXPORT int XDILIVE_ToggleManualRecording(unsigned long long handle, const QString &xml)
{
    const auto object = live(handle, __func__);
    return object && object->ToggleManualRecording(xml);
}

XDI_EXPORT void XDILIVE_SetViewLayout(unsigned long long handle, int value)
{
    if (const auto object = live(handle, __func__))
        object->SetViewLayout(value);
}

XDI_EXPORT void XDILIVE_SetStreamType(unsigned long long handle, XDI_LIVE_STREAM_TYPE type)
{
    if (const auto object = live(handle, __func__))
        object->SetStreamType(type);
}

XDI_EXPORT void XDILIVE_SetEventChannel(unsigned long long handle, unsigned long long channels)
{
    SkeletonRecord(QStringLiteral("SetEventChannel %1").arg(channels));
    live(handle, __func__);
}

XDI_EXPORT int XDILIVE_IsSupportLocrly(unsigned long long handle)
{
    live(handle, __func__);
    return false;
}

XDI_EXPORT void XDILIVE_SetSupportLocrly(unsigned long long handle, int, const QString &, const QString &,
                                         const QString &)
{
    live(handle, __func__);
}

XDI_EXPORT int XDILIVE_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    if (live(handle, __func__))
        address.clear();
    return 0;
}

XDI_EXPORT int XDILIVE_SetMicData(unsigned long long handle, char *data, int length)
{
    const auto object = live(handle, __func__);
    return object && object->SetMicData(data, length);
}

XDI_EXPORT int XDILIVE_EnableAudioTwoWay(unsigned long long handle, int on)
{
    const auto object = live(handle, __func__);
    return object && object->EnableAudioTwoWay(on);
}

XDI_EXPORT int XDILIVE_GetCameraConfig(unsigned long long handle, int, bool &, QString &, bool &)
{
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_GetEventLogCount(unsigned long long handle, int, int, QDateTime, QDateTime, int)
{
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_GetEventLog(unsigned long long handle, int, int, int, QDateTime, QDateTime, int, QString &)
{
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_GetSystemLogCount(unsigned long long handle, int, QDateTime, QDateTime, int)
{
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_GetSystemLog(unsigned long long handle, int, int, QDateTime, QDateTime, int, QString &)
{
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_IsEnableP2P(unsigned long long handle)
{
    live(handle, __func__);
    return false;
}

XDI_EXPORT void XDILIVE_SetP2PInfo(unsigned long long handle, bool on, QString a, QString b, QString c)
{
    SkeletonRecord(QStringLiteral("SetP2PInfo %1 %2|%3|%4").arg(on).arg(a, b, c));
    live(handle, __func__);
}

XDI_EXPORT int XDILIVE_SetChannel(unsigned long long handle, int channel, bool shown, bool second, bool)
{
    SkeletonRecord(QStringLiteral("SetChannel ch=%1 shown=%2 second=%3").arg(channel).arg(shown).arg(second));
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_RemoveChannel(unsigned long long handle, int channel)
{
    SkeletonRecord(QStringLiteral("RemoveChannel %1").arg(channel));
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_RemoveAllChannel(unsigned long long handle)
{
    SkeletonRecord(QStringLiteral("RemoveAllChannel"));
    live(handle, __func__);
    return 0;
}

XDI_EXPORT int XDILIVE_SetDivisionControl(unsigned long long handle, XDI_CMD_DIVISON_CTRL command, int a, int b, int c,
                                          int d, int e, const std::vector<unsigned int> &values)
{
    QStringList list;
    for (unsigned int value : values)
        list << QString::number(value);
    SkeletonRecord(QStringLiteral("SetDivisionControl %1 %2 %3 %4 %5 %6 values=%7")
                       .arg(int(command))
                       .arg(a)
                       .arg(b)
                       .arg(c)
                       .arg(d)
                       .arg(e)
                       .arg(list.join(QLatin1Char(','))));
    live(handle, __func__);
    return false;
}

// What a decoder would receive: the arguments, then each record as hex on a line of its own.
// The answer is true unless SKELETON_CHANNEL_CONFIG_ANSWER is "0", so that a refusing decoder
// can be played.
XDI_EXPORT int XDILIVE_SetChannelConfig(unsigned long long handle, unsigned short a,
                                        const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b, int c, int d)
{
    QString line
        = QStringLiteral("SetChannelConfig %1 %2 %3 %4 records=%5").arg(a).arg(b).arg(c).arg(d).arg(configs.size());
    for (const _XDI_CHANNEL_CONFIG &config : configs)
        line += QLatin1Char('\n')
            + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(&config), int(sizeof(config))).toHex());
    SkeletonRecord(line);
    if (!live(handle, __func__))
        return false;
    return qEnvironmentVariable("SKELETON_CHANNEL_CONFIG_ANSWER") != QLatin1String("0");
}

// A decoder's storage is the folder SKELETON_STORAGE names: "ls\t/mmc/a/" lists its folder
// mmc/a, folders first flagged as folders, each in name order. Each command is logged as it came;
// without the folder, or for any other command, nothing is listed.
XDI_EXPORT int XDILIVE_GetPath(unsigned long long handle, const std::string &key, std::vector<_XDI_PATH> &path)
{
    SkeletonRecord(QStringLiteral("GetPath ") + QString::fromStdString(key));
    if (!live(handle, __func__))
        return false;
    const QString root = qEnvironmentVariable("SKELETON_STORAGE");
    const QString command = QString::fromStdString(key);
    if (root.isEmpty() || !command.startsWith(QLatin1String("ls\t/")) || command.contains(QLatin1String("..")))
        return false;
    const QDir folder(root + command.mid(3));
    if (!folder.exists())
        return false;
    for (const QFileInfo &entry :
         folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::DirsFirst | QDir::Name)) {
        _XDI_PATH item;
        item.name = entry.fileName();
        item.folder = entry.isDir();
        item.file = !entry.isDir();
        path.push_back(item);
    }
    return true;
}

namespace {

// A fixture file named by the environment, read whole when it holds exactly `size` bytes; any
// other length is refused, so that a stale fixture cannot fill a record partly.
bool readFixture(const char *variable, void *record, qint64 size)
{
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != size) {
        SkeletonRecord(QStringLiteral("fixture refused %1").arg(QLatin1String(variable)));
        return false;
    }
    return file.read(static_cast<char *>(record), size) == size;
}

} // namespace

// From the SKELETON_SATELLITE_STATE fixture (the record's bytes) when it names one; otherwise
// every channel slot titled "Decoder <n>", the last one filled to its end without a zero byte,
// so that a reader shows whether it keeps within the record and within each slot.
XDI_EXPORT int XDILIVE_GetSatelliteState(unsigned long long handle, _XDI_SATELLITE_STATE &state)
{
    if (!live(handle, __func__))
        return false;
    if (!qEnvironmentVariableIsEmpty("SKELETON_SATELLITE_STATE"))
        return readFixture("SKELETON_SATELLITE_STATE", &state, qint64(sizeof(state)));
    for (int i = 0; i < _XDI_SATELLITE_STATE::MaxChannels; ++i) {
        const QByteArray title = "Decoder " + QByteArray::number(i);
        std::memset(state.titles[i], 0, sizeof(state.titles[i]));
        std::memcpy(state.titles[i], title.constData(), size_t(title.size()));
    }
    std::memset(state.titles[_XDI_SATELLITE_STATE::MaxChannels - 1], 'Z', sizeof(state.titles[0]));
    return true;
}

// From the SKELETON_ALARM_COUNT fixture (two 32-bit little-endian numbers: inputs, outputs)
// when it names one; otherwise none of either.
XDI_EXPORT int XDILIVE_GetAlarmCount(unsigned long long handle, int &inputs, int &outputs)
{
    SkeletonRecord(QStringLiteral("GetAlarmCount"));
    if (!live(handle, __func__))
        return false;
    inputs = 0;
    outputs = 0;
    if (qEnvironmentVariableIsEmpty("SKELETON_ALARM_COUNT"))
        return true;
    unsigned char bytes[8] = {};
    if (!readFixture("SKELETON_ALARM_COUNT", bytes, sizeof(bytes)))
        return false;
    inputs = int(qFromLittleEndian<qint32>(bytes));
    outputs = int(qFromLittleEndian<qint32>(bytes + 4));
    return true;
}

XDI_EXPORT int XDILIVE_RequestVCAMeta(unsigned long long handle, int, int)
{
    live(handle, __func__);
    return false;
}

XDI_EXPORT void XDILIVE_Pause(unsigned long long handle, std::list<int>)
{
    live(handle, __func__);
}

XDI_EXPORT void XDILIVE_Resume(unsigned long long handle, std::list<int>)
{
    live(handle, __func__);
}

XDI_EXPORT int XDILIVE_DoManualTrigger(unsigned long long handle, _XDITRIGGERBASE *trigger)
{
    if (trigger)
        SkeletonRecord(QStringLiteral("DoManualTrigger %1 %2").arg(trigger->value1).arg(trigger->value2));
    const auto object = live(handle, __func__);
    return object ? object->DoManualTrigger(trigger) : 0;
}

// --- Search and playback family ----------------------------------------------------------------

XDI_EXPORT int XDISEARCH_Connect(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object && object->Connect(xml);
}

XDI_EXPORT void XDISEARCH_Disconnect(unsigned long long handle)
{
    if (const auto object = search(handle, __func__))
        object->Disconnect();
}

XDI_EXPORT int XDISEARCH_IsConnected(unsigned long long handle)
{
    const auto object = search(handle, __func__);
    return object && object->IsConnected();
}

XDI_EXPORT int XDISEARCH_OpenStream(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object && object->OpenStream(xml);
}

XDI_EXPORT void XDISEARCH_CloseStream(unsigned long long handle, const QString &xml)
{
    if (const auto object = search(handle, __func__))
        object->CloseStream(xml);
}

XDI_EXPORT void XDISEARCH_CloseStreamAll(unsigned long long handle, const QString &xml)
{
    if (const auto object = search(handle, __func__))
        object->CloseStreamAll(xml);
}

XDI_EXPORT int XDISEARCH_IsStreamOpened(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object && object->IsStreamOpened(xml);
}

XDI_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long handle, const QString &xml, QString *result)
{
    const auto object = search(handle, __func__);
    return object && object->GetRecordStatus(xml, result);
}

XDI_EXPORT int XDISEARCH_GetOverlappedInfo(unsigned long long handle, const QString &xml, QString *result)
{
    const auto object = search(handle, __func__);
    return object && object->GetOverlappedInfo(xml, result);
}

XDI_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object && object->SelectOverlappedSection(xml);
}

XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long handle, const QString &xml)
{
    if (const auto object = search(handle, __func__))
        object->DoPlayback(xml);
}

XDI_EXPORT int XDISEARCH_QueryEventCount(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object && object->QueryEventCount(xml);
}

XDI_EXPORT int XDISEARCH_QueryEvents(unsigned long long handle, const QString &xml, QString *result)
{
    const auto object = search(handle, __func__);
    return object && object->QueryEvents(xml, result);
}

XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &xml)
{
    const auto object = search(handle, __func__);
    return object ? object->CalcExportDataSize(xml) : 0;
}

XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long handle, const QString &, int &count)
{
    if (!search(handle, __func__))
        return false;
    count = 0;
    return true;
}

XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long handle, const QString &, QString &result)
{
    if (!search(handle, __func__))
        return false;
    result.clear();
    return true;
}

XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long handle, const QString &xml, int &count)
{
    const auto object = search(handle, __func__);
    if (!object)
        return false;
    count = object->TextInCount(xml);
    return true;
}

XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long handle, const QString &xml, QString &result)
{
    const auto object = search(handle, __func__);
    if (!object)
        return false;
    result = object->TextInPage(xml);
    return true;
}

XDI_EXPORT int XDISEARCH_GetVAEventCount(unsigned long long handle, const QString &xml, int &count)
{
    return XDISEARCH_GetEventCount(handle, xml, count);
}

XDI_EXPORT int XDISEARCH_GetVAEvents(unsigned long long handle, const QString &xml, QString &result)
{
    return XDISEARCH_GetEvents(handle, xml, result);
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int, QDateTime, unsigned long long, int)
{
    search(handle, __func__);
    return false;
}

XDI_EXPORT void XDISEARCH_SetViewLayout(unsigned long long handle, int)
{
    search(handle, __func__);
}

XDI_EXPORT void XDISEARCH_SetStreamType(unsigned long long handle, XDI_PLAYBACK_STREAM_TYPE)
{
    search(handle, __func__);
}

XDI_EXPORT int XDISEARCH_IsSupportLocrly(unsigned long long handle)
{
    search(handle, __func__);
    return false;
}

XDI_EXPORT void XDISEARCH_SetSupportLocrly(unsigned long long handle, bool, const QString &, const QString &,
                                           const QString &)
{
    search(handle, __func__);
}

XDI_EXPORT int XDISEARCH_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    if (search(handle, __func__))
        address.clear();
    return 0;
}

XDI_EXPORT int XDISEARCH_IsEnableP2P(unsigned long long handle)
{
    search(handle, __func__);
    return false;
}

XDI_EXPORT void XDISEARCH_SetP2PInfo(unsigned long long handle, bool, QString, QString, QString)
{
    search(handle, __func__);
}

XDI_EXPORT void XDISEARCH_SetChannelChange(unsigned long long handle, std::list<int>)
{
    search(handle, __func__);
}

XDI_EXPORT int XDISEARCH_SetChannelEnable(unsigned long long handle, int)
{
    search(handle, __func__);
    return 0;
}

XDI_EXPORT int XDISEARCH_SetChannelDisable(unsigned long long handle, int)
{
    search(handle, __func__);
    return 0;
}

XDI_EXPORT void XDISEARCH_SetDXAULoginInfo(unsigned long long handle, QString, QString)
{
    search(handle, __func__);
}

// --- Export family -----------------------------------------------------------------------------

XDI_EXPORT int XDIEXPORT_Connect(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object && object->Connect(xml);
}

XDI_EXPORT void XDIEXPORT_Disconnect(unsigned long long handle)
{
    if (const auto object = exporter(handle, __func__))
        object->Disconnect();
}

XDI_EXPORT int XDIEXPORT_IsConnected(unsigned long long handle)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsConnected();
}

XDI_EXPORT int XDIEXPORT_OpenStream(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object && object->OpenStream(xml);
}

XDI_EXPORT int XDIEXPORT_OpenStreamEx(unsigned long long handle, const QString &xml, std::list<int>)
{
    const auto object = exporter(handle, __func__);
    return object && object->OpenStream(xml);
}

XDI_EXPORT void XDIEXPORT_CloseStream(unsigned long long handle, const QString &xml)
{
    if (const auto object = exporter(handle, __func__))
        object->CloseStream(xml);
}

XDI_EXPORT void XDIEXPORT_CloseStreamAll(unsigned long long handle, const QString &xml)
{
    if (const auto object = exporter(handle, __func__))
        object->CloseStreamAll(xml);
}

XDI_EXPORT int XDIEXPORT_IsStreamOpened(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsStreamOpened(xml);
}

XDI_EXPORT int XDIEXPORT_Start(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object && object->Start(xml);
}

XDI_EXPORT void XDIEXPORT_Stop(unsigned long long handle)
{
    if (const auto object = exporter(handle, __func__))
        object->Stop();
}

XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long handle)
{
    const auto object = exporter(handle, __func__);
    return object && object->IsStarted();
}

XDI_EXPORT unsigned long long XDIEXPORT_CalcDataSize(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object ? object->CalcDataSize(xml) : 0;
}

XDI_EXPORT unsigned long long XDIEXPORT_CalcExportDataSize(unsigned long long handle, const QString &xml)
{
    const auto object = exporter(handle, __func__);
    return object ? object->CalcExportDataSize(xml) : 0;
}

XDI_EXPORT int XDIEXPORT_IsSupportLocrly(unsigned long long handle)
{
    exporter(handle, __func__);
    return false;
}

XDI_EXPORT void XDIEXPORT_SetSupportLocrly(unsigned long long handle, int, const QString &, const QString &,
                                           const QString &)
{
    exporter(handle, __func__);
}

XDI_EXPORT int XDIEXPORT_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    if (exporter(handle, __func__))
        address.clear();
    return 0;
}

XDI_EXPORT int XDIEXPORT_IsEnableP2P(unsigned long long handle)
{
    exporter(handle, __func__);
    return false;
}

XDI_EXPORT void XDIEXPORT_SetP2PInfo(unsigned long long handle, bool, QString, QString, QString)
{
    exporter(handle, __func__);
}

XDI_EXPORT void XDIEXPORT_SetDXAULoginInfo(unsigned long long handle, QString, QString)
{
    exporter(handle, __func__);
}

// --- Setup family ------------------------------------------------------------------------------

XDI_EXPORT int XDISETUP_Connect(unsigned long long handle, const QString &xml)
{
    const auto object = setup(handle, __func__);
    return object && object->Connect(xml);
}

XDI_EXPORT int XDISETUP_Connect2(unsigned long long handle, const QString &address, unsigned int, const QString &,
                                 const QString &)
{
    const auto object = setup(handle, __func__);
    return object && object->Connect(address);
}

XDI_EXPORT void XDISETUP_Disconnect(unsigned long long handle)
{
    if (const auto object = setup(handle, __func__))
        object->Disconnect();
}

XDI_EXPORT int XDISETUP_IsConnected(unsigned long long handle)
{
    const auto object = setup(handle, __func__);
    return object && object->IsConnected();
}

XDI_EXPORT int XDISETUP_ShowSetup(unsigned long long handle)
{
    const auto object = setup(handle, __func__);
    return object && object->ShowSetup();
}

XDI_EXPORT int XDISETUP_OpenSetup(unsigned long long handle, const QString &)
{
    setup(handle, __func__);
    return false;
}

XDI_EXPORT int XDISETUP_UpgradeFirmware(unsigned long long handle)
{
    setup(handle, __func__);
    return false;
}

XDI_EXPORT int XDISETUP_UpgradeFirmware2(unsigned long long handle, QWidget *, unsigned int, const QString &path)
{
    const auto object = setup(handle, __func__);
    return object && object->UpgradeFirmware(path);
}

} // extern "C"
