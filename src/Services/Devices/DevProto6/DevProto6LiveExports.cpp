// The live family's relay, recording, Locrly, audio, P2P and device configuration functions (its
// handler, connection, stream, PTZ, status and event-channel exports are the framework's, in the
// entry file). Each forwards to the live object of its handle; a handle that is not one gives the
// function's failure value. Relay, manual recording and trigger functions stay present but send
// nothing; pause, resume, metadata and manual trigger are not exported, so the program offers
// none of them.

#include "XDILive.h"

#include "Framework/XDIExport.h"
#include "Framework/XDILiveFunctions.h"

namespace {

std::shared_ptr<CXDILive> live(unsigned long long handle, const char *caller)
{
    return XDIObject<CXDILive>(handle, XDI_KIND_LIVE, caller);
}

} // namespace

XDI_DECLARE_P2P_EXPORTS(XDILIVE_, live)

extern "C" {

XDI_EXPORT int XDILIVE_ToggleRelay(unsigned long long handle, const QString &relay)
{
    const auto object = live(handle, __func__);
    return object && object->ToggleRelay(relay);
}

XDI_EXPORT int XDILIVE_ToggleManualRecording(unsigned long long handle, const QString &recording)
{
    const auto object = live(handle, __func__);
    return object && object->ToggleManualRecording(recording);
}

XDI_EXPORT void XDILIVE_SetSupportLocrly(unsigned long long handle, int enable, const QString &address,
                                         const QString &id, const QString &)
{
    if (const auto object = live(handle, __func__))
        object->SetSupportLocrly(enable, address, id);
}

XDI_EXPORT int XDILIVE_GetLocrlyAddress(unsigned long long handle, QString &address)
{
    const auto object = live(handle, __func__);
    if (!object)
        return 0;
    address = object->GetLocrlyAddress();
    return 1;
}

XDI_EXPORT int XDILIVE_SetMicData(unsigned long long handle, char *data, int length)
{
    const auto object = live(handle, __func__);
    return object ? object->SetMicData(data, length) : 0;
}

XDI_EXPORT int XDILIVE_EnableAudioTwoWay(unsigned long long handle, int on)
{
    const auto object = live(handle, __func__);
    return object ? object->EnableAudioTwoWay(on) : 0;
}

XDI_EXPORT int XDILIVE_GetCameraConfig(unsigned long long, int, bool &, QString &, bool &)
{
    return 0;
}

XDI_EXPORT int XDILIVE_GetEventLogCount(unsigned long long, int, int, QDateTime, QDateTime, int)
{
    return 0;
}

XDI_EXPORT int XDILIVE_GetEventLog(unsigned long long, int, int, int, QDateTime, QDateTime, int, QString &)
{
    return 0;
}

XDI_EXPORT int XDILIVE_GetSystemLogCount(unsigned long long, int, QDateTime, QDateTime, int)
{
    return 0;
}

XDI_EXPORT int XDILIVE_GetSystemLog(unsigned long long, int, int, QDateTime, QDateTime, int, QString &)
{
    return 0;
}

XDI_EXPORT int XDILIVE_SetDivisionControl(unsigned long long handle, XDI_CMD_DIVISON_CTRL command, int a, int b, int c,
                                          int d, int e, const std::vector<unsigned int> &values)
{
    const auto object = live(handle, __func__);
    return object ? object->SetDivisionControl(command, a, b, c, d, e, values) : 0;
}

XDI_EXPORT int XDILIVE_SetChannelConfig(unsigned long long handle, unsigned short a,
                                        const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b, int c, int d)
{
    const auto object = live(handle, __func__);
    return object ? object->SetChannelConfig(a, configs, b, c, d) : 0;
}

XDI_EXPORT int XDILIVE_GetPath(unsigned long long handle, const std::string &key, std::vector<_XDI_PATH> &path)
{
    const auto object = live(handle, __func__);
    return object && object->GetPath(key, path);
}

XDI_EXPORT int XDILIVE_GetAlarmCount(unsigned long long handle, int &inputs, int &outputs)
{
    const auto object = live(handle, __func__);
    return object && object->GetAlarmCount(inputs, outputs);
}

} // extern "C"
