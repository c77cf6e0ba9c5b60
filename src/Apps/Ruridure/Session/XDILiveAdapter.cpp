#include "XDILiveAdapter.h"

#include "Basis/Common/XmlSerializer.h"

namespace {

const char *const kFormat = CXDILiveNames::Format;

enum Key {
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

bool CXDILiveAdapter::Connect(QString address, int port, int webPort, bool ssl, int webAuthType, int apiAuthType,
                              QString user, QString password, QString modelParam, unsigned int oemCode, bool isAsync,
                              int asyncWaitTime, QString ptzType, QString streamUri1, QString streamUri2,
                              QString protocol)
{
    if (!IsReady())
        return false;
    CXDILiveConnParam param;
    SetConnection(param, address, port, ssl, webAuthType, apiAuthType, user, password, modelParam, int(oemCode),
                  isAsync, asyncWaitTime);
    param.Webport = webPort;
    param.https_port = webPort;
    param.PtzType = ptzType;
    param.StreamUri1 = streamUri1;
    param.StreamUri2 = streamUri2;
    param.Protocol = protocol;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDILIVE_Connect_t>(kFormat, "Connect", KeyConnect, "XDILIVE_Connect", 0, xml) != 0;
}

void CXDILiveAdapter::Disconnect()
{
    GuardedVoid<XDILIVE_Disconnect_t>(kFormat, "Disconnect", KeyDisconnect, "XDILIVE_Disconnect");
}

bool CXDILiveAdapter::IsConnected()
{
    return Guarded<XDILIVE_IsConnected_t>(kFormat, "IsConnected", KeyIsConnected, "XDILIVE_IsConnected", 0) != 0;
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
    return Guarded<XDILIVE_OpenStream_t>(kFormat, "OpenStream", KeyOpenStream, "XDILIVE_OpenStream", 0, xml) != 0;
}

void CXDILiveAdapter::CloseStream(XDI_STREAM_DATA_TYPE type, int channel)
{
    if (!IsReady())
        return;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = channel;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<XDILIVE_CloseStream_t>(kFormat, "CloseStream", KeyCloseStream, "XDILIVE_CloseStream", xml);
}

void CXDILiveAdapter::CloseStreamAll(XDI_STREAM_DATA_TYPE type)
{
    if (!IsReady())
        return;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = -1;
    const QString xml = CXmlSerializer::ToXml(&param);
    GuardedVoid<XDILIVE_CloseStreamAll_t>(kFormat, "CloseStreamAll", KeyCloseStreamAll, "XDILIVE_CloseStreamAll", xml);
}

bool CXDILiveAdapter::IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel)
{
    if (!IsReady())
        return false;
    CXDILiveStreamParam param;
    param.StreamDataType = int(type);
    param.Channel = channel;
    const QString xml = CXmlSerializer::ToXml(&param);
    return Guarded<XDILIVE_IsStreamOpened_t>(kFormat, "IsStreamOpened", KeyIsStreamOpened, "XDILIVE_IsStreamOpened", 0,
                                             xml)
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
    const int result = Guarded<XDILIVE_GetChannelStatus_t>(kFormat, "GetChannelStatus", KeyGetChannelStatus,
                                                           "XDILIVE_GetChannelStatus", 0, xml, &reply);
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
    GuardedVoid<XDILIVE_DoPTZAction_t>(kFormat, operation, KeyDoPTZAction, "XDILIVE_DoPTZAction", record);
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
    GuardedVoid<XDILIVE_SetPTZAction_t>(kFormat, "SetPreset", KeySetPTZAction, "XDILIVE_SetPTZAction",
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
    GuardedVoid<XDILIVE_ToggleRelay_t>(kFormat, "ToggleRelay", KeyToggleRelay, "XDILIVE_ToggleRelay", xml);
}

void CXDILiveAdapter::DoManualTrigger(int first, int second)
{
    _XDITRIGGERBASE record;
    record.value1 = first;
    record.value2 = second;
    record.result = 0;
    PlainVoid<XDILIVE_DoManualTrigger_t>(KeyDoManualTrigger, "XDILIVE_DoManualTrigger", &record);
}

void CXDILiveAdapter::SetStreamType(XDI_LIVE_STREAM_TYPE type)
{
    PlainVoid<XDILIVE_SetStreamType_t>(KeySetStreamType, "XDILIVE_SetStreamType", type);
}

void CXDILiveAdapter::SetViewLayout(int tiles)
{
    const bool many = tiles < 1 || tiles > 4;
    PlainVoid<XDILIVE_SetViewLayout_t>(KeySetViewLayout, "XDILIVE_SetViewLayout", many);
}

void CXDILiveAdapter::SetEventChannel(unsigned long channels)
{
    PlainVoid<XDILIVE_SetEventChannel_t>(KeySetEventChannel, "XDILIVE_SetEventChannel", channels);
}

const wchar_t *CXDILiveAdapter::GetStreamName(int channel)
{
    // UCS-4 text: wchar_t is 32 bits wide here.
    static_assert(sizeof(wchar_t) == sizeof(unsigned int), "wchar_t holds one UCS-4 character");
    return reinterpret_cast<const wchar_t *>(
        Plain<XDILIVE_GetStreamName_t>(KeyGetStreamName, "XDILIVE_GetStreamName", nullptr, channel));
}

bool CXDILiveAdapter::SetMicData(char *data, int length)
{
    return Plain<XDILIVE_SetMicData_t>(KeySetMicData, "XDILIVE_SetMicData", 0, data, length) != 0;
}

bool CXDILiveAdapter::EnableAudioTwoWay(bool on)
{
    return Plain<XDILIVE_EnableAudioTwoWay_t>(KeyEnableAudioTwoWay, "XDILIVE_EnableAudioTwoWay", 0, on) != 0;
}

int CXDILiveAdapter::SetChannel(int channel, bool a, bool b, bool c)
{
    return Plain<XDILIVE_SetChannel_t>(KeySetChannel, "XDILIVE_SetChannel", 0, channel, a, b, c);
}

int CXDILiveAdapter::RemoveChannel(int channel)
{
    return Plain<XDILIVE_RemoveChannel_t>(KeyRemoveChannel, "XDILIVE_RemoveChannel", 0, channel);
}

int CXDILiveAdapter::RemoveAllChannel()
{
    return Plain<XDILIVE_RemoveAllChannel_t>(KeyRemoveAllChannel, "XDILIVE_RemoveAllChannel", 0);
}

bool CXDILiveAdapter::GetCameraConfig(int channel, bool &a, QString &text, bool &b)
{
    return Plain<XDILIVE_GetCameraConfig_t>(KeyGetCameraConfig, "XDILIVE_GetCameraConfig", 0, channel, a, text, b) != 0;
}

int CXDILiveAdapter::RequestVCAMeta(int a, int b)
{
    return Plain<XDILIVE_RequestVCAMeta_t>(KeyRequestVCAMeta, "XDILIVE_RequestVCAMeta", 0, a, b);
}

void CXDILiveAdapter::Cam_Pause(std::list<int> channels)
{
    PlainVoid<XDILIVE_Pause_t>(KeyPause, "XDILIVE_Pause", channels);
}

void CXDILiveAdapter::Cam_Resume(std::list<int> channels)
{
    PlainVoid<XDILIVE_Resume_t>(KeyResume, "XDILIVE_Resume", channels);
}

int CXDILiveAdapter::SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                                        const std::vector<unsigned int> &values)
{
    return Plain<XDILIVE_SetDivisionControl_t>(KeySetDivisionControl, "XDILIVE_SetDivisionControl", 0, command, a, b, c,
                                               d, e, values);
}

int CXDILiveAdapter::SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b,
                                      int c, int d)
{
    return Plain<XDILIVE_SetChannelConfig_t>(KeySetChannelConfig, "XDILIVE_SetChannelConfig", 0, a, configs, b, c, d);
}

int CXDILiveAdapter::GetPath(const std::string &key, std::vector<_XDI_PATH> &path)
{
    return Plain<XDILIVE_GetPath_t>(KeyGetPath, "XDILIVE_GetPath", 0, key, path);
}

int CXDILiveAdapter::GetSatelliteState(_XDI_SATELLITE_STATE &state)
{
    return Plain<XDILIVE_GetSatelliteState_t>(KeyGetSatelliteState, "XDILIVE_GetSatelliteState", 0, state);
}

int CXDILiveAdapter::GetAlarmCount(int &inputs, int &outputs)
{
    return Plain<XDILIVE_GetAlarmCount_t>(KeyGetAlarmCount, "XDILIVE_GetAlarmCount", 0, inputs, outputs);
}
