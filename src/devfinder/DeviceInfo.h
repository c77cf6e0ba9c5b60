#pragma once

#include "devfinder/DevFinderExport.h"
#include "devfinder/DevFinderTypes.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

// What the system knows about one device after reading its parameters. A searcher's
// GetDeviceInfo creates and fills it, and the caller owns it. For the maker's devices it is
// filled from the device's configuration text (key=value lines); the ONVIF and SDK searchers set
// the fields directly. Plain data: one thread at a time.
class DEVFINDER_EXPORT QDeviceInfo
{
public:
    explicit QDeviceInfo(QObject *parent = nullptr);
    ~QDeviceInfo();

    // Parses a configuration text; parsing never fails (always true).
    bool readDeviceInfo(QByteArray data);
    // Applies the sections to the current parameter map again.
    bool setDeviceInfo();
    void setUserAuthentication(QString loginId, QString password);
    void setModelType(_DISCOVERY_DEV_TYPE type);
    void setVersion(int version);
    void SetStringModelType(const QString &text);
    QString GetStringModelType() const;
    // Stores a copy under the low 8 bits of `key`, only when that key is not there yet.
    void setStreamInfo(unsigned short key, _STREAMINFO info);
    bool getStreamInfo(unsigned char key, _STREAMINFO &info) const;
    QString getParamValueToString(QString key, QString fallback) const;
    // The value as a decimal integer (0 when not a number), or `fallback` when the key is absent.
    int getParamValueToNumber(QString key, int fallback) const;

    void setDeviceInfoCommonSection();
    void setDeviceInfoCamera();
    void setDeviceInfoNVR();

    // The MAC text with ":" between byte pairs; empty unless every pair is hexadecimal.
    static QString MacFromText(const QString &text);

    QString address;
    QString zeroConfAddress;
    QString deviceName;
    QString modelName;
    QString loginId;
    QString loginPassword;
    QString macText;
    QString macAddress;
    QString fisheyeLens;
    int32_t fisheyeLensCode = 0;
    QString ptzOption;
    QString options;
    QString firmwareVersion;
    QString vendorText;
    QString modelTypeText;
    uint32_t vaType = 0;
    QString vaOption;
    uint16_t streamPort = 554;
    uint16_t webPort = 80;
    uint16_t sslPort = 443;
    uint16_t webMode = 2;
    _DEVICE_VENDOR vendor = DEVICE_VENDOR_DOROZE;
    _DISCOVERY_DEV_TYPE modelType = DISCOVERY_DEV_CAMERA;
    QMap<uint8_t, _STREAMINFO> streams;
    bool enableSsl = false;
    bool supportPtz = false;
    bool supportFishEye = false;
    bool supportWiper = false;
    bool supportWasher = false;
    int32_t version = 0;
    int32_t maxChannel = 0;
    int32_t maxMonitor = 0;
    int32_t streamsPerChannel = 0;
    QMap<QString, QVariant> params;
    QString configText;
    int32_t webAuthMode = 0;
    int32_t apiAuthMode = 0;
};

// Held by item cells of the device lists (not owned); registered under the name "QDeviceInfo*".
Q_DECLARE_METATYPE(QDeviceInfo *)
