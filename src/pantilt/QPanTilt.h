#pragma once

#include "PanTiltExport.h"
#include "PtzTypes.h"

#include <QObject>

#include <memory>

class PTZInterface;
class QTimer;

// The facade: owns at most one controller, chosen by the record's protocol code, and ticks its
// keep-alive while it is connected.
class PANTILT_EXPORT QPanTilt : public QObject
{
    Q_OBJECT
public:
    QPanTilt(QObject *parent, PANTILT_VERSION version);
    ~QPanTilt() override;

    static QPanTilt *createNew(QObject *parent, PANTILT_VERSION version);
    // A new controller, parented to the facade but not installed; the caller owns it.
    PTZInterface *CreatePtzInterface(PANTILT_VERSION version);
    bool InitializePtz(_PTZ_CONNECT_PARAM param);
    void DestroyPtzInterface();
    bool Connect(_PTZ_CONNECT_PARAM param, bool reuse);
    void Disconnect();
    bool Reconnect();
    bool IsConnected();
    void SetPanSpeed(int speed);
    void SetTiltSpeed(int speed);
    int DoPtzControl(_EnumPtzAction &action, int value);

    PTZInterface *controller() const { return m_pPtz; }
    PANTILT_VERSION version() const { return m_version; }
    bool isInitialized() const { return m_bInitialized; }
    // The keep-alive timer, for callers that watch it (and tests).
    QTimer *keepAliveTimer() const { return m_timer.get(); }

public slots:
    void OnKeepAliveSlot();

private:
    PTZInterface *m_pPtz = nullptr;
    PANTILT_VERSION m_version;
    bool m_bInitialized = false;
    // The interval of the last successful Connect, which Reconnect keeps.
    int m_nKeepAliveInterval = 15000;
    std::shared_ptr<QTimer> m_timer;
};
