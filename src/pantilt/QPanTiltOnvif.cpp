#include "QPanTiltOnvif.h"

#include "onvif/Onvif.h"

#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcPanTiltOnvif, "ruridure.pantilt.onvif", QtWarningMsg)

float GetOnvifSpeed(int speed)
{
    static const float kSpeeds[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f};
    return (speed >= 1 && speed <= 7) ? kSpeeds[speed - 1] : 1.0f;
}

QPanTiltOnvif::QPanTiltOnvif(QObject *parent)
    : PTZInterface(parent)
    , m_pOnvif(Onvif::createNew(this, nullptr, ONVIF_OPTION_DISCOVERY | ONVIF_OPTION_DEVICE))
{ }

QPanTiltOnvif::~QPanTiltOnvif()
{
    delete m_pOnvif;
    m_pOnvif = nullptr;
}

bool QPanTiltOnvif::Connect(_PTZ_CONNECT_PARAM param, bool reuse)
{
    if (!reuse)
        SetConnectInfo(param);
    if (!m_pOnvif)
        return false;
    _ONVIF_CONNECT_T connect;
    connect.strServiceUrl = m_param.strOnvifServiceUri;
    connect.strUser = m_param.strUser;
    connect.strPassword = m_param.strPassword;
    connect.strProxyAddress = m_param.strProxyAddress;
    connect.nProxyPort = quint16(m_param.nProxyPort);
    connect.strProxyUser = m_param.strProxyUser;
    connect.strProxyPassword = m_param.strProxyPassword;
    return m_pOnvif->Open(connect) != 0;
}

void QPanTiltOnvif::Disconnect()
{
    if (m_pOnvif)
        m_pOnvif->Close();
}

int QPanTiltOnvif::DoPtzControl(const char *kind, float pan, float tilt, float zoom)
{
    if (!m_pOnvif || !kind)
        return -1;
    int result = 0;
    if (std::strcmp(kind, "move") == 0)
        result = m_pOnvif->PTZMove(m_param.strOnvifProfileToken, pan, tilt, 0);
    else if (std::strcmp(kind, "zoom") == 0)
        result = m_pOnvif->PTZMove(m_param.strOnvifProfileToken, 0, 0, zoom);
    else if (std::strcmp(kind, "stop") == 0)
        result = m_pOnvif->PTZStop(m_param.strOnvifProfileToken);
    if (result != 0)
        qCWarning(lcPanTiltOnvif) << "PTZ" << kind << "refused with code" << result;
    return result;
}

int QPanTiltOnvif::DoPtzControl(_EnumPtzAction &action, int)
{
    const int a = int(action);
    const bool stop = a == 0 || (a >= 16 && a <= 23) || a >= 28 || a < 0;
    if (a == m_nLastAction && !stop)
        return 0;
    const float pan = GetOnvifSpeed(m_param.nPanSpeed);
    const float tilt = GetOnvifSpeed(m_param.nTiltSpeed);
    int result = 0;
    switch (a) {
    case 1:
        result = DoPtzControl("move", 0, tilt, 0);
        break;
    case 2:
        result = DoPtzControl("move", 0, -tilt, 0);
        break;
    case 3:
        result = DoPtzControl("move", -pan, 0, 0);
        break;
    case 4:
        result = DoPtzControl("move", pan, 0, 0);
        break;
    case 7:
        result = DoPtzControl("zoom", 0, 0, 0.2f);
        break;
    case 8:
        result = DoPtzControl("zoom", 0, 0, -0.2f);
        break;
    case 24:
        result = DoPtzControl("move", -1, 1, 0);
        break;
    case 25:
        result = DoPtzControl("move", -1, -1, 0);
        break;
    case 26:
        result = DoPtzControl("move", 1, 1, 0);
        break;
    case 27:
        result = DoPtzControl("move", 1, -1, 0);
        break;
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        break;
    default:
        result = DoPtzControl("stop", 0, 0, 0);
        break;
    }
    if (result == 0)
        m_nLastAction = a;
    return result;
}
