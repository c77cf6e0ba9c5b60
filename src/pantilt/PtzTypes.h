#pragma once

#include <QString>

// The connection record of every PTZ controller, passed by value. The defaults are those of a
// newly registered device speaking HTTP CGI over plain TCP.
struct _PTZ_CONNECT_PARAM
{
    QString strAddress;
    QString strProxyAddress;
    QString strProxyUser;
    QString strProxyPassword;
    QString strUser;
    QString strPassword;
    // A whole "Authorization: Basic ...\r\n" line or empty; built by SetBase64String.
    QString strAuthorization;
    QString strBaseUrl;
    QString strOnvifServiceUri;
    QString strOnvifProfileToken;
    // Capability words separated by single spaces: "PTZ", "M_PTZ", "BUILTIN_PTZ", "SMART_FOCUS".
    QString strPtzType;
    bool bSmartFocus = false;
    bool bPtzEnabled = false;
    qint32 nReserved1 = 0;
    qint32 nPort = 80;
    qint32 nProxyPort = 80;
    qint32 nConnectTimeout = 7000;
    qint32 nKeepAliveInterval = 15000;
    qint32 nChannel = 1;
    qint32 nProtocol = 998;
    qint32 nSerialPort = 1;
    qint32 nBaudRate = 9600;
    qint32 nDataBits = 8;
    qint32 nParity = 0;
    qint32 nStopBits = 1;
    qint32 nPanSpeed = 0;
    qint32 nTiltSpeed = 0;
    qint32 nReserved2 = 0;
    bool bReserved = false;
};

// Protocol codes of nProtocol that select a network controller; the serial protocol numbers
// (0, 1, 100, 150, 200, 300, 500, 600) select none in the facade.
enum PtzProtocolCode {
    PTZ_PROTOCOL_CGI = 998,
    PTZ_PROTOCOL_CGI_TLS = 999,
    PTZ_PROTOCOL_ONVIF = 1000,
};

enum PANTILT_VERSION {
    PANTILT_V1 = 1,
    PANTILT_V2 = 2,
    PANTILT_ONVIF = 10,
};

// PTZ actions; the values are fixed, callers pass them as integers.
enum _EnumPtzAction {
    PTZ_STOP = 0,
    PTZ_TILT_UP = 1,
    PTZ_TILT_DOWN = 2,
    PTZ_PAN_LEFT = 3,
    PTZ_PAN_RIGHT = 4,
    PTZ_FOCUS_FAR = 5,
    PTZ_FOCUS_NEAR = 6,
    PTZ_ZOOM_TELE = 7,
    PTZ_ZOOM_WIDE = 8,
    PTZ_IRIS_OPEN = 9,
    PTZ_IRIS_CLOSE = 10,
    PTZ_PRESET_GOTO = 11,
    PTZ_PRESET_SAVE = 12,
    PTZ_AUTO_SCAN = 13,
    PTZ_TOUR = 14,
    PTZ_PATTERN = 15,
    PTZ_MENU_CAMERA = 16,
    PTZ_HOME = 17,
    PTZ_MENU_PRESET = 18,
    PTZ_MENU_AUTO_SCAN = 19,
    PTZ_MENU_TOUR = 20,
    PTZ_MENU_PATTERN = 21,
    PTZ_MENU_ESCAPE = 22,
    PTZ_CONTROL_KEY = 23,
    PTZ_MOVE_UP_LEFT = 24,
    PTZ_MOVE_DOWN_LEFT = 25,
    PTZ_MOVE_UP_RIGHT = 26,
    PTZ_MOVE_DOWN_RIGHT = 27,
    PTZ_SERIAL_ONLY = 28,
    PTZ_MENU_ALARM = 29,
    PTZ_FOCUS_STOP = 30,
    PTZ_ZOOM_STOP = 31,
    PTZ_IRIS_STOP = 32,
    PTZ_ENTER = 33,
    PTZ_MENU_LEFT = 34,
    PTZ_MENU_RIGHT = 35,
    PTZ_MENU_UP = 36,
    PTZ_MENU_DOWN = 37,
    PTZ_MENU_STOP = 38,
    PTZ_MENU_ENTER = 39,
    PTZ_SHORTCUT_ON = 40,
    PTZ_SHORTCUT_OFF = 41,
    PTZ_SMART_FOCUS = 42,
    PTZ_AF_MODE_0 = 43,
    PTZ_AF_MODE_1 = 44,
    PTZ_WIPER_ON = 45,
    PTZ_WIPER_OFF = 46,
    PTZ_WASHER_ON = 47,
    PTZ_WASHER_OFF = 48,
    PTZ_OUTPUT_COMMAND = 49,
};
