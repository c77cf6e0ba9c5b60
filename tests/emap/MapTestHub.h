#pragma once

// The map tests share this: the process's hub on a configuration database in a temporary data
// folder, skinned (its pictures registered), with the administrator logged in (SkinnedHub), and record makers.
#include "SkinnedHub.h"

#include "Device/DeviceInfo.h"
#include "EMap/MapRecords.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace MapTest {

using SkinnedHub::run;
using SkinnedHub::setUpHub;

inline TySpDeviceInfo makeCamera(const QString &name, bool ptz)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    device->SetDeviceName(name);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetMACAddress(QStringLiteral("00:11:22:33:44:55"));
    if (ptz)
        device->SetOptPTZ(true);
    return device;
}

// A picture of width x height: left half #e0c020, right half #203040, as PNG bytes.
inline QByteArray twoHalves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(0xe0, 0xc0, 0x20));
    painter.fillRect(width / 2, 0, width - width / 2, height, QColor(0x20, 0x30, 0x40));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline tySpMap storeMap(const QString &name, const QByteArray &picture)
{
    tySpMap map(new _st_map);
    map->_name = name;
    map->_filename = name + QStringLiteral(".png");
    map->_filedata = picture;
    return QGlobalConfig::GetInstance()->UpsertMap(map, true) ? map : tySpMap();
}

inline QString databasePath()
{
    return QGlobalConfig::GetInstance()->GetWorkDir() + QStringLiteral("/configDatabase.db3");
}

inline QString sql(const QString &statement)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), databasePath(), statement});
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(sqlite.readAllStandardError());
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Runs xmllint --xpath on a document; the answer's text, or the failure.
inline QString xpath(const QString &document, const QString &expression)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, QStringLiteral("-")});
    lint.write(document.toUtf8());
    lint.closeWriteChannel();
    if (!lint.waitForFinished(30000) || lint.exitCode() != 0)
        return QStringLiteral("xmllint failed: ") + QString::fromUtf8(lint.readAllStandardError());
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

// The event pop-ups set to stay 7 s, and cameras P (PTZ), Q and R stored in the hub; false when
// one was not stored.
inline bool storeCameras(TySpDeviceInfo *p, TySpDeviceInfo *q, TySpDeviceInfo *r)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    _PREFERENCE_DATA preferences = hub->GetPreferenceData();
    preferences.event_alert_sec = 7;
    hub->StorePreferenceData(preferences);
    *p = makeCamera(QStringLiteral("P"), true);
    *q = makeCamera(QStringLiteral("Q"), false);
    *r = makeCamera(QStringLiteral("R"), false);
    for (TySpDeviceInfo *device : {p, q, r}) {
        if (!hub->CreateDevice(*device, true, false))
            return false;
    }
    return true;
}

} // namespace MapTest
