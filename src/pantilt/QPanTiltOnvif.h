#pragma once

#include "PTZInterface.h"
#include "PanTiltExport.h"

class Onvif;

// The velocity of a speed index: 1 to 7 give 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8; anything else 1.0.
PANTILT_EXPORT float GetOnvifSpeed(int speed);

// PTZ through the ONVIF client: continuous moves, zooms and stops on the stored profile token.
// The device's answer counts: a refused move is reported and not taken as the last action, so
// repeating it sends it again; a stop always goes out, whatever went before, so that a failed
// stop never holds back the next one while the camera moves.
class PANTILT_EXPORT QPanTiltOnvif : public PTZInterface
{
    Q_OBJECT
public:
    explicit QPanTiltOnvif(QObject *parent = nullptr);
    ~QPanTiltOnvif() override;

    bool Connect(_PTZ_CONNECT_PARAM param, bool reuse) override;
    void Disconnect() override;
    // Always false, so that the facade's keep-alive never reaches this controller.
    bool IsConnected() override { return false; }
    int DoPtzControl(_EnumPtzAction &action, int value) override;
    int DoKeepAlive() override { return 0; }
    // "move", "zoom" or "stop": 0, the ONVIF result code, or -1 without a client.
    int DoPtzControl(const char *kind, float pan, float tilt, float zoom);

private:
    Onvif *m_pOnvif = nullptr; // owned
    int m_nLastAction = 0;
};
