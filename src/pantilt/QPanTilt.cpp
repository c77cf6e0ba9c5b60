#include "QPanTilt.h"

#include "PTZInterface.h"
#include "QPanTiltOnvif.h"
#include "QPanTiltV2.h"

#include <QTimer>

QPanTilt::QPanTilt(QObject *parent, PANTILT_VERSION version)
    : QObject(parent)
    , m_version(version)
    , m_timer(std::make_shared<QTimer>())
{
    connect(m_timer.get(), &QTimer::timeout, this, &QPanTilt::OnKeepAliveSlot);
}

QPanTilt::~QPanTilt()
{
    DestroyPtzInterface();
}

QPanTilt *QPanTilt::createNew(QObject *parent, PANTILT_VERSION version)
{
    return new QPanTilt(parent, version);
}

PTZInterface *QPanTilt::CreatePtzInterface(PANTILT_VERSION version)
{
    switch (version) {
    case PANTILT_V1:
    case PANTILT_V2:
        return new QPanTiltV2(this);
    case PANTILT_ONVIF:
        return new QPanTiltOnvif(this);
    default:
        return nullptr;
    }
}

bool QPanTilt::InitializePtz(_PTZ_CONNECT_PARAM param)
{
    DestroyPtzInterface();
    if (param.nProtocol == PTZ_PROTOCOL_CGI || param.nProtocol == PTZ_PROTOCOL_CGI_TLS) {
        m_version = PANTILT_V2;
        m_pPtz = new QPanTiltV2(this);
    } else if (param.nProtocol == PTZ_PROTOCOL_ONVIF) {
        m_version = PANTILT_ONVIF;
        m_pPtz = new QPanTiltOnvif(this);
    }
    m_bInitialized = true;
    return true;
}

void QPanTilt::DestroyPtzInterface()
{
    if (!m_pPtz)
        return;
    m_bInitialized = false;
    if (m_pPtz->IsConnected())
        m_pPtz->Disconnect();
    delete m_pPtz;
    m_pPtz = nullptr;
}

bool QPanTilt::Connect(_PTZ_CONNECT_PARAM param, bool reuse)
{
    if (!m_pPtz)
        return false;
    const int interval = reuse ? m_pPtz->connectInfo().nKeepAliveInterval : param.nKeepAliveInterval;
    if (!m_pPtz->Connect(param, reuse))
        return false;
    m_nKeepAliveInterval = interval;
    m_timer->start(m_nKeepAliveInterval);
    return true;
}

void QPanTilt::Disconnect()
{
    if (m_pPtz)
        m_pPtz->Disconnect();
}

bool QPanTilt::Reconnect()
{
    if (!m_pPtz)
        return false;
    m_pPtz->Disconnect();
    if (!m_pPtz->Connect(_PTZ_CONNECT_PARAM(), true))
        return false;
    // The interval the caller chose, not the record default.
    m_timer->start(m_pPtz->connectInfo().nKeepAliveInterval);
    return true;
}

bool QPanTilt::IsConnected()
{
    return m_pPtz && m_pPtz->IsConnected();
}

void QPanTilt::SetPanSpeed(int speed)
{
    if (m_pPtz)
        m_pPtz->SetPanSpeed(speed);
}

void QPanTilt::SetTiltSpeed(int speed)
{
    if (m_pPtz)
        m_pPtz->SetTiltSpeed(speed);
}

int QPanTilt::DoPtzControl(_EnumPtzAction &action, int value)
{
    return m_pPtz ? m_pPtz->DoPtzControl(action, value) : -1;
}

void QPanTilt::OnKeepAliveSlot()
{
    if (m_pPtz && m_pPtz->IsConnected())
        m_pPtz->DoKeepAlive();
}
