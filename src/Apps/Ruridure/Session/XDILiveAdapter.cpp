#include "XDILiveAdapter.h"

#include "Basis/Common/XmlSerializer.h"

namespace {

const char kFormat[] = "[CXDILiveAdapter::%s] ERROR - Unexpected Exception\n";

enum Key {
    KeyRegister = 100,
    KeyUnregister = 101,
    KeyUnregisterAll = 102,
    KeyConnect = 110,
    KeyDisconnect,
    KeyIsConnected,
    KeyOpenStream,
    KeyCloseStream,
    KeyCloseStreamAll,
    KeyIsStreamOpened,
    KeyGetChannelStatus,
    KeyDoPTZAction,
    KeySetPTZAction,
    KeyToggleRelay,
    KeyDoManualTrigger,
    KeySetStreamType,
    KeySetViewLayout,
    KeySetEventChannel,
    KeyIsSupportLocrly,
    KeySetSupportLocrly,
    KeyGetLocrlyAddress,
    KeyIsEnableP2P,
    KeySetP2PInfo,
    KeyGetStreamName,
    KeySetMicData,
    KeyEnableAudioTwoWay,
    KeySetChannel,
    KeyRemoveChannel,
    KeyRemoveAllChannel,
    KeyGetCameraConfig,
    KeyRequestVCAMeta,
    KeyPause,
    KeyResume,
    KeySetDivisionControl,
    KeySetChannelConfig,
    KeyGetPath,
    KeyGetSatelliteState,
    KeyGetAlarmCount,
};

} // namespace

void CXDILiveAdapter::RegisterHandler(XDI_LIVE_HANDLER_TYPE type, void *function, void *context)
{
    GuardedVoid<int, void *, void *>(kFormat, "RegisterHandler", KeyRegister, "XDILIVE_RegisterHandler", int(type),
                                     function, context);
}

void CXDILiveAdapter::UnregisterHandler(XDI_LIVE_HANDLER_TYPE type, void *function, void *context)
{
    GuardedVoid<int, void *, void *>(kFormat, "UnregisterHandler", KeyUnregister, "XDILIVE_UnregisterHandler",
                                     int(type), function, context);
}

void CXDILiveAdapter::UnregisterAllHandlers(XDI_LIVE_HANDLER_TYPE type)
{
    GuardedVoid<int>(kFormat, "UnregisterAllHandlers", KeyUnregisterAll, "XDILIVE_UnregisterAllHandlers", int(type));
}

bool CXDILiveAdapter::Connect(QString address, int port, int webPort, bool ssl, int webAuthType, int apiAuthType,
                              QString user, QString password, QString modelParam, unsigned int oemCode, bool isAsync,
                              int asyncWaitTime, QString ptzType, QString streamUri1, QString streamUri2,
                              QString protocol)
{
    if (!IsReady())
        return false;
    CXDILiveConnParam param;
    param.Address = address;
    param.Port = port;
    param.Webport = webPort;
    param.https_port = webPort;
    param.SSL = ssl;
    param.WebAuthType = webAuthType;
    param.ApiAuthType = apiAuthType;
    param.User = user;
    param.Password = password;
    param.ModelParam = modelParam;
    param.OemCode = int(oemCode);
    param.IsAsync = isAsync;
    if (asyncWaitTime > 0)
        param.AsyncWaitTime = asyncWaitTime;
    param.PtzType = ptzType;
    param.StreamUri1 = streamUri1;
    param.StreamUri2 = streamUri2;
    param.Protocol = protocol;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<int, const QString *>(kFormat, "Connect", KeyConnect, "XDILIVE_Connect", 0, &xml) != 0;
}

void CXDILiveAdapter::Disconnect()
{
    GuardedVoid<>(kFormat, "Disconnect", KeyDisconnect, "XDILIVE_Disconnect");
}

bool CXDILiveAdapter::IsConnected()
{
    return Guarded<int>(kFormat, "IsConnected", KeyIsConnected, "XDILIVE_IsConnected", 0) != 0;
}

bool CXDILiveAdapter::OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QString url1, QString url2, QString protocol)
{
    if (!IsReady())
        return false;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = channel;
    param.Protocol = protocol;
    if (!url1.isEmpty())
        param.URL1 = url1;
    if (!url2.isEmpty())
        param.URL2 = url2;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<int, const QString *>(kFormat, "OpenStream", KeyOpenStream, "XDILIVE_OpenStream", 0, &xml) != 0;
}

void CXDILiveAdapter::CloseStream(XDI_STREAM_DATA_TYPE type, int channel)
{
    if (!IsReady())
        return;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = channel;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<const QString *>(kFormat, "CloseStream", KeyCloseStream, "XDILIVE_CloseStream", &xml);
}

void CXDILiveAdapter::CloseStreamAll(XDI_STREAM_DATA_TYPE type)
{
    if (!IsReady())
        return;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = -1;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<const QString *>(kFormat, "CloseStreamAll", KeyCloseStreamAll, "XDILIVE_CloseStreamAll", &xml);
}

bool CXDILiveAdapter::IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel)
{
    if (!IsReady())
        return false;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = channel;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<int, const QString *>(kFormat, "IsStreamOpened", KeyIsStreamOpened, "XDILIVE_IsStreamOpened", 0,
                                         &xml)
        != 0;
}

bool CXDILiveAdapter::GetChannelStatus(XDI_CHANNEL_TYPE channelType, int maxChannel, std::list<int> *requested,
                                       XDI_CHANNEL_STATUS_TYPE statusType, std::list<CXDIChannelStatus> *answer)
{
    if (!IsReady() || !answer)
        return false;
    CXDIChannelStatusParam param;
    param.ChannelType = int(channelType);
    param.MaxChannel = maxChannel;
    param.StatusType = int(statusType);
    if (requested)
        param.ReqChannels = *requested;
    const QString xml = CXmlSerializer::ToXml(&param);
    QString reply;
    const int result = Guarded<int, const QString *, QString *>(kFormat, "GetChannelStatus", KeyGetChannelStatus,
                                                                "XDILIVE_GetChannelStatus", 0, &xml, &reply);
    if (result < 1)
        return false;
    answer->clear();
    CXDIChannelStatusParam read;
    if (!CXmlSerializer::FromXml(reply, &read))
        return false;
    for (const CXDIChannelStatus &item : read.StatusItems) {
        CXDIChannelStatus copy;
        copy.CopyFrom(item);
        answer->push_back(copy);
    }
    return true;
}

bool CXDILiveAdapter::GetChannelStatus(XDI_CHANNEL_TYPE channelType, int maxChannel, XDI_CHANNEL_STATUS_TYPE statusType,
                                       std::list<CXDIChannelStatus> *answer)
{
    return GetChannelStatus(channelType, maxChannel, nullptr, statusType, answer);
}

void CXDILiveAdapter::PtzAction(const char *operation, _XDIPTZBASE *record)
{
    record->result = 0;
    GuardedVoid<_XDIPTZBASE *>(kFormat, operation, KeyDoPTZAction, "XDILIVE_DoPTZAction", record);
}

void CXDILiveAdapter::ControlPanTilt(XDI_PTZ_DIRECTION_TYPE direction, int panSpeed, int tiltSpeed,
                                     XDI_LENS_DIRECTION_TYPE zoom, XDI_LENS_DIRECTION_TYPE focus,
                                     XDI_LENS_DIRECTION_TYPE iris, int channel)
{
    _XDIPTZPANTILT record;
    record.channel = channel;
    record.direction = int(direction);
    record.zoom = int(zoom);
    record.focus = int(focus);
    record.iris = int(iris);
    record.panSpeed = panSpeed;
    record.tiltSpeed = tiltSpeed;
    PtzAction("ControlPanTilt", &record);
}

void CXDILiveAdapter::MovePreset(int preset, int channel)
{
    _XDIPTZPRESET record;
    record.channel = channel;
    record.presetAction = 1;
    record.preset = preset;
    PtzAction("MovePreset", &record);
}

void CXDILiveAdapter::SetPreset(int preset, int channel)
{
    _XDIPTZPRESET record;
    record.channel = channel;
    record.presetAction = 2;
    record.preset = preset;
    record.result = 0;
    GuardedVoid<_XDIPTZBASE *>(kFormat, "SetPreset", KeySetPTZAction, "XDILIVE_SetPTZAction",
                               static_cast<_XDIPTZBASE *>(&record));
}

void CXDILiveAdapter::ToggleTour(XDI_PTZ_TOUR_TYPE tour, int number, bool on, int channel)
{
    _XDIPTZTOUR record;
    record.channel = channel;
    record.tourType = int(tour);
    record.tour = number;
    record.on = on ? 1 : 0;
    PtzAction("ToggleTour", &record);
}

void CXDILiveAdapter::ToggleAux(int number, bool on, int channel)
{
    _XDIPTZAUX record;
    record.channel = channel;
    record.auxKind = 0;
    record.aux = number;
    record.on = on ? 1 : 0;
    PtzAction("ToggleAux", &record);
}

void CXDILiveAdapter::ToggleLight(bool on, int channel)
{
    _XDIPTZAUX record;
    record.channel = channel;
    record.auxKind = 2;
    record.aux = 0;
    record.on = on ? 1 : 0;
    PtzAction("ToggleLight", &record);
}

void CXDILiveAdapter::ToggleWiper(bool on, int channel)
{
    _XDIPTZAUX record;
    record.channel = channel;
    record.auxKind = 1;
    record.aux = 0;
    record.on = on ? 1 : 0;
    PtzAction("ToogleWiper", &record);
}

void CXDILiveAdapter::ToggleRelay(int relay, bool on, int channel)
{
    if (!IsReady())
        return;
    CXDILiveRelayParam param;
    param.Channel = channel;
    param.Relay = relay;
    param.On = on;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<const QString *>(kFormat, "ToggleRelay", KeyToggleRelay, "XDILIVE_ToggleRelay", &xml);
}

void CXDILiveAdapter::DoManualTrigger(int first, int second)
{
    _XDITRIGGERBASE record;
    record.value1 = first;
    record.value2 = second;
    record.result = 0;
    PlainVoid<_XDITRIGGERBASE *>(KeyDoManualTrigger, "XDILIVE_DoManualTrigger", &record);
}

void CXDILiveAdapter::SetStreamType(XDI_LIVE_STREAM_TYPE type)
{
    PlainVoid<int>(KeySetStreamType, "XDILIVE_SetStreamType", int(type));
}

void CXDILiveAdapter::SetViewLayout(int tiles)
{
    const bool many = tiles < 1 || tiles > 4;
    PlainVoid<bool>(KeySetViewLayout, "XDILIVE_SetViewLayout", many);
}

void CXDILiveAdapter::SetEventChannel(unsigned long channels)
{
    PlainVoid<unsigned long>(KeySetEventChannel, "XDILIVE_SetEventChannel", channels);
}

bool CXDILiveAdapter::IsSupportLocrly()
{
    return Plain<int>(KeyIsSupportLocrly, "XDILIVE_IsSupportLocrly", 0) != 0;
}

void CXDILiveAdapter::SetSupportLocrly(bool on, QString a, QString b, QString c)
{
    PlainVoid<bool, const QString *, const QString *, const QString *>(KeySetSupportLocrly, "XDILIVE_SetSupportLocrly",
                                                                       on, &a, &b, &c);
}

int CXDILiveAdapter::GetLocrlyAddress(QString &address)
{
    return Plain<int, QString *>(KeyGetLocrlyAddress, "XDILIVE_GetLocrlyAddress", 0, &address);
}

bool CXDILiveAdapter::IsEnableP2P()
{
    return Plain<int>(KeyIsEnableP2P, "XDILIVE_IsEnableP2P", 0) != 0;
}

void CXDILiveAdapter::SetP2PInfo(bool on, QString a, QString b, QString c)
{
    PlainVoid<bool, const QString *, const QString *, const QString *>(KeySetP2PInfo, "XDILIVE_SetP2PInfo", on, &a, &b,
                                                                       &c);
}

const wchar_t *CXDILiveAdapter::GetStreamName(int channel)
{
    return Plain<const wchar_t *, int>(KeyGetStreamName, "XDILIVE_GetStreamName", nullptr, channel);
}

bool CXDILiveAdapter::SetMicData(char *data, int length)
{
    return Plain<int, char *, int>(KeySetMicData, "XDILIVE_SetMicData", 0, data, length) != 0;
}

bool CXDILiveAdapter::EnableAudioTwoWay(bool on)
{
    return Plain<int, bool>(KeyEnableAudioTwoWay, "XDILIVE_EnableAudioTwoWay", 0, on) != 0;
}

int CXDILiveAdapter::SetChannel(int channel, bool a, bool b, bool c)
{
    return Plain<int, int, bool, bool, bool>(KeySetChannel, "XDILIVE_SetChannel", 0, channel, a, b, c);
}

int CXDILiveAdapter::RemoveChannel(int channel)
{
    return Plain<int, int>(KeyRemoveChannel, "XDILIVE_RemoveChannel", 0, channel);
}

int CXDILiveAdapter::RemoveAllChannel()
{
    return Plain<int>(KeyRemoveAllChannel, "XDILIVE_RemoveAllChannel", 0);
}

bool CXDILiveAdapter::GetCameraConfig(int channel, bool &a, QString &text, bool &b)
{
    return Plain<int, int, bool *, QString *, bool *>(KeyGetCameraConfig, "XDILIVE_GetCameraConfig", 0, channel, &a,
                                                      &text, &b)
        != 0;
}

int CXDILiveAdapter::RequestVCAMeta(int a, int b)
{
    return Plain<int, int, int>(KeyRequestVCAMeta, "XDILIVE_RequestVCAMeta", 0, a, b);
}

void CXDILiveAdapter::Cam_Pause(std::list<int> channels)
{
    PlainVoid<std::list<int> *>(KeyPause, "XDILIVE_Pause", &channels);
}

void CXDILiveAdapter::Cam_Resume(std::list<int> channels)
{
    PlainVoid<std::list<int> *>(KeyResume, "XDILIVE_Resume", &channels);
}

int CXDILiveAdapter::SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                                        const std::vector<unsigned int> &values)
{
    return Plain<int, int, int, int, int, int, int, const std::vector<unsigned int> *>(
        KeySetDivisionControl, "XDILIVE_SetDivisionControl", 0, int(command), a, b, c, d, e, &values);
}

int CXDILiveAdapter::SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b,
                                      int c, int d)
{
    return Plain<int, unsigned short, const std::vector<_XDI_CHANNEL_CONFIG> *, unsigned int, int, int>(
        KeySetChannelConfig, "XDILIVE_SetChannelConfig", 0, a, &configs, b, c, d);
}

int CXDILiveAdapter::GetPath(const std::string &key, std::vector<_XDI_PATH> &path)
{
    return Plain<int, const std::string *, std::vector<_XDI_PATH> *>(KeyGetPath, "XDILIVE_GetPath", 0, &key, &path);
}

int CXDILiveAdapter::GetSatelliteState(_XDI_SATELLITE_STATE &state)
{
    return Plain<int, _XDI_SATELLITE_STATE *>(KeyGetSatelliteState, "XDILIVE_GetSatelliteState", 0, &state);
}

int CXDILiveAdapter::GetAlarmCount(int &inputs, int &outputs)
{
    return Plain<int, int *, int *>(KeyGetAlarmCount, "XDILIVE_GetAlarmCount", 0, &inputs, &outputs);
}
