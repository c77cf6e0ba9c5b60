#pragma once

// The map tests share this: the process's hub on a configuration database in a temporary data
// folder, skinned (its pictures registered), with the administrator logged in (SkinnedHub), and record makers.
#include "SkinnedHub.h"

#include "Device/DeviceInfo.h"
#include "EMap/MapItemDocument.h"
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

// A camera item of device at pos on map, stored through the hub (16.8 px icon, 25.2 px square);
// null when the hub refused it.
inline tySpMapItem storeCameraItem(const tySpMap &map, const QString &key, const TySpDeviceInfo &device, QPointF pos,
                                   const QString &groupKey = QString())
{
    using namespace MapItemDocument;
    QDomDocument document = Parse(DefaultCameraDocument(), CameraRoot());
    QDomElement position = GetDomElementByPath(document, QStringLiteral("cam/pos"));
    position.setAttribute(QStringLiteral("x"), Number(pos.x()));
    position.setAttribute(QStringLiteral("y"), Number(pos.y()));
    position.setAttribute(QStringLiteral("width"), Number(16.8));
    position.setAttribute(QStringLiteral("height"), Number(16.8));
    QDomElement rect = GetDomElementByPath(document, QStringLiteral("cam/bg/rect"));
    rect.setAttribute(QStringLiteral("width"), Number(25.2));
    rect.setAttribute(QStringLiteral("height"), Number(25.2));
    ReplaceText(GetDomElementByPath(document, QStringLiteral("cam/device")), device->GetUniqueKey());
    tySpMapItem item(new _st_map_item);
    item->_key = key;
    item->_map_key = map->_key;
    item->_type = 1;
    item->_name = device->GetDeviceName();
    item->_group_key = groupKey;
    item->_ext_info = Serialise(document);
    return QGlobalConfig::GetInstance()->UpsertMapItem(item, true) ? item : tySpMapItem();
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
