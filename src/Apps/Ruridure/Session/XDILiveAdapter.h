/*
 * Declares the typed calls through which a session drives the live half of its device plug-in:
 * connection, streams, channel status, PTZ and settings. CXDILiveNames supplies the names,
 * CXDIRelayFamily the shared base, and CXDILiveAdapter adds a method per operation. Frames do not
 * come back through these methods: they reach CXDILiveStream::OnXDIStream, which drops a frame
 * whose handle is 0 or differs from this adapter's GetHandle().
 */
#pragma once

#include "XDIAdapterBase.h"

#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"

#include <list>
#include <string>
#include <vector>

struct CXDILiveNames
{
    // The adapter class is still incomplete here, because its base needs this struct first.
    XDI_HANDLER_EXPORTS(XDILIVE, XDI_LIVE_HANDLER_TYPE, CXDILiveAdapter)
    XDI_RELAY_EXPORTS(XDILIVE)
};

// The live family of a device-protocol plug-in (the XDILIVE_ exports), for one plug-in object
// of kind 0. Structured arguments go as the record's XML text; the PTZ and trigger records go
// by address. The exported signatures are the declarations of Framework/XDILiveFunctions.h.
class CXDILiveAdapter : public CXDIRelayFamily<CXDILiveNames>
{
public:
    int GetKind() override { return 0; }

    bool Connect(QString address, int port, int webPort, bool ssl, int webAuthType, int apiAuthType, QString user,
                 QString password, QString modelParam, unsigned int oemCode, bool isAsync, int asyncWaitTime,
                 QString ptzType, QString streamUri1, QString streamUri2, QString protocol);
    void Disconnect();
    bool IsConnected();
    // No stream handle comes back: the pair of type and channel identifies the stream in
    // CloseStream and IsStreamOpened too.
    bool OpenStream(XDI_STREAM_DATA_TYPE type, int channel, QString url1, QString url2, QString protocol);
    void CloseStream(XDI_STREAM_DATA_TYPE type, int channel);
    void CloseStreamAll(XDI_STREAM_DATA_TYPE type);
    bool IsStreamOpened(XDI_STREAM_DATA_TYPE type, int channel);
    bool GetChannelStatus(XDI_CHANNEL_TYPE channelType, int maxChannel, std::list<int> *requested,
                          XDI_CHANNEL_STATUS_TYPE statusType, std::list<CXDIChannelStatus> *answer);
    bool GetChannelStatus(XDI_CHANNEL_TYPE channelType, int maxChannel, XDI_CHANNEL_STATUS_TYPE statusType,
                          std::list<CXDIChannelStatus> *answer);

    // The plug-in's PTZ results are not read.
    void ControlPanTilt(XDI_PTZ_DIRECTION_TYPE direction, int panSpeed, int tiltSpeed, XDI_LENS_DIRECTION_TYPE zoom,
                        XDI_LENS_DIRECTION_TYPE focus, XDI_LENS_DIRECTION_TYPE iris, int channel);
    void MovePreset(int preset, int channel);
    void SetPreset(int preset, int channel);
    void ToggleTour(XDI_PTZ_TOUR_TYPE tour, int number, bool on, int channel);
    void ToggleAux(int number, bool on, int channel);
    void ToggleLight(bool on, int channel);
    void ToggleWiper(bool on, int channel);
    void ToggleRelay(int relay, bool on, int channel);
    // Not guarded.
    void DoManualTrigger(int first, int second);

    // Plain forwarders: arguments passed on unchanged, the plug-in's result returned unchanged.
    void SetStreamType(XDI_LIVE_STREAM_TYPE type);
    void SetViewLayout(int tiles);
    void SetEventChannel(unsigned long channels);
    // The pointer is the plug-in's own, not a copy, so how long the text stays valid is up to the
    // plug-in.
    const wchar_t *GetStreamName(int channel);
    bool SetMicData(char *data, int length);
    // CXDILiveStream::Stop passes false after it has released its stream lock, since the call may
    // take time, and only if that stop ended a running capture.
    bool EnableAudioTwoWay(bool on);
    int SetChannel(int channel, bool a, bool b, bool c);
    int RemoveChannel(int channel);
    int RemoveAllChannel();
    bool GetCameraConfig(int channel, bool &a, QString &text, bool &b);
    int RequestVCAMeta(int a, int b);
    void Cam_Pause(std::list<int> channels);
    void Cam_Resume(std::list<int> channels);
    int SetDivisionControl(XDI_CMD_DIVISON_CTRL command, int a, int b, int c, int d, int e,
                           const std::vector<unsigned int> &values);
    int SetChannelConfig(unsigned short a, const std::vector<_XDI_CHANNEL_CONFIG> &configs, unsigned int b, int c,
                         int d);
    // The string and vector cross into the plug-in as C++ objects, so both sides must agree on
    // their layout and heap.
    int GetPath(const std::string &key, std::vector<_XDI_PATH> &path);
    int GetSatelliteState(_XDI_SATELLITE_STATE &state);
    int GetAlarmCount(int &inputs, int &outputs);

private:
    // Takes the record by its base type, so different PTZ records can share this one path.
    void PtzAction(const char *operation, _XDIPTZBASE *record);
};
