#pragma once

// A decoder that is not there: the test catalogue maps its model to the skeleton plug-in, whose
// device is a media file; its two monitors (4 split windows each) are its children and share its
// session. Beside it a camera reached directly and an SDK recorder with two channels. What the
// skeleton was asked is read back from its call log.
#include "SessionTestSupport.h"

#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

#include <QApplication>
#include <QTimer>
#include <QtEndian>

#include <functional>

struct DecoderDevices
{
    TySpDeviceInfo decoder;
    TySpDeviceInfo monitor1;
    TySpDeviceInfo monitor2;
    TySpDeviceInfo camera;
    TySpDeviceInfo recorder;
    TySpDeviceInfo channel1;
    TySpDeviceInfo channel2;
    CXDIManage *session = nullptr; // the decoder's
    CXDIManage *recorderSession = nullptr;
};

inline TySpDeviceInfo makeRecord(PX_DEVICE_TYPE kind, const QString &name, qint64 index, const QString &address)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetXDIModelID(100);
    device->SetDeviceName(name);
    device->SetDeviceIndex(index);
    device->SetGuid(QGlobalConfig::CreateGUID());
    device->SetUniqueKey(QStringLiteral("key-") + name);
    device->SetAddress(address);
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    return device;
}

inline void attachChild(const TySpDeviceInfo &parent, const TySpDeviceInfo &child, int channel)
{
    child->SetParentGuid(parent->GetGuid());
    child->SetParentDeviceIndex(parent->GetDeviceIndex());
    child->SetDeviceChannel(channel);
    parent->childDevices.append(child);
}

// Stores the devices in the hub and binds the decoder's and the recorder's sessions to the
// skeleton (the decoder connected to `media`). The records of the configuration database are
// written too when `db` is set.
inline bool makeDecoderDevices(QGlobalConfig *hub, const QString &media, DecoderDevices &d, bool db = false)
{
    d.decoder = makeRecord(PX_DEVICE_DOROZE_SDK_DECODER, QStringLiteral("Decoder"), 10, media);
    d.decoder->SetDeviceMaxChannel(2);
    // The maker's devices are asked for their configuration over HTTP before they connect,
    // unless it is known: the skeleton's decoder has no web server.
    d.decoder->SetConfigTxt(QStringLiteral("model=decoder\n"));
    d.monitor1 = makeRecord(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("Monitor 1"), 11, media);
    d.monitor2 = makeRecord(PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("Monitor 2"), 12, media);
    d.monitor1->SetDeviceMaxChannel(4);
    d.monitor2->SetDeviceMaxChannel(4);
    attachChild(d.decoder, d.monitor1, 0);
    attachChild(d.decoder, d.monitor2, 1);

    d.camera = makeRecord(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Door"), 20, QStringLiteral("127.0.0.1"));
    d.camera->SetStreamPort(8554);
    d.camera->SetHTTPPort(8080);
    d.camera->SetEnableSSL(false);
    d.camera->SetLoginID(QStringLiteral("viewer"));
    d.camera->SetLoginPassword(QStringLiteral("door-pw"));
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:8554/high");
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:8554/low");
    d.camera->streamProfiles.insert(0, high);
    d.camera->streamProfiles.insert(1, low);
    d.camera->SetHighStream(0);
    d.camera->SetLowStream(1);

    d.recorder = makeRecord(PX_DEVICE_VAROD_SDK_NVR, QStringLiteral("Recorder"), 30, QStringLiteral("127.0.0.1"));
    d.recorder->SetDeviceMaxChannel(2);
    d.recorder->SetConfigTxt(QStringLiteral("model=recorder\n"));
    d.channel1 = makeRecord(PX_DEVICE_VAROD_SDK_NVR_CAM, QStringLiteral("Yard"), 31, QStringLiteral("127.0.0.1"));
    d.channel2 = makeRecord(PX_DEVICE_VAROD_SDK_NVR_CAM, QStringLiteral("Gate"), 32, QStringLiteral("127.0.0.1"));
    for (const TySpDeviceInfo &channel : {d.channel1, d.channel2}) {
        channel->SetStreamPort(9000);
        channel->SetHTTPPort(8081);
        channel->SetEnableSSL(false);
    }
    attachChild(d.recorder, d.channel1, 1);
    attachChild(d.recorder, d.channel2, 2);

    for (TySpDeviceInfo device : {d.decoder, d.monitor1, d.monitor2, d.camera, d.recorder, d.channel1, d.channel2})
        if (!hub->CreateDevice(device, db, false))
            return false;

    CXDIManager *registry = GetXDIManager();
    d.session = registry->Add(PX_DEVICE_DOROZE_SDK_DECODER, d.decoder->GetGuid(), 100, false);
    d.recorderSession = registry->Add(PX_DEVICE_VAROD_SDK_NVR, d.recorder->GetGuid(), 100, false);
    if (!d.session || !d.recorderSession)
        return false;
    for (const TySpDeviceInfo &device : {d.decoder, d.monitor1, d.monitor2})
        device->SetManagerID(unsigned(d.session->GetManagerID()));
    for (const TySpDeviceInfo &device : {d.recorder, d.channel1, d.channel2})
        device->SetManagerID(unsigned(d.recorderSession->GetManagerID()));
    return d.session->Connect(media, 0, 0, QStringLiteral("admin"), QStringLiteral("secret"), LIVE_PROTOCOL_DEFAULT,
                              false);
}

// Runs `act` on the next modal widget of type T once it is shown (polled from the event loop
// that the modal's exec() turns).
template<class T>
void onNextModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        T *widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!widget || !widget->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(widget);
    });
    timer->start();
}

// The records of a logged SetChannelConfig call, one 368-byte block each.
inline QList<QByteArray> channelRecords(const QString &call)
{
    QList<QByteArray> records;
    const QStringList lines = call.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i)
        records << QByteArray::fromHex(lines.at(i).toLatin1());
    return records;
}

inline quint16 recordU16(const QByteArray &record, int offset)
{
    return qFromLittleEndian<quint16>(record.constData() + offset);
}

inline qint32 recordI32(const QByteArray &record, int offset)
{
    return qFromLittleEndian<qint32>(record.constData() + offset);
}

inline QByteArray recordText(const QByteArray &record, int offset, int size)
{
    const QByteArray field = record.mid(offset, size);
    const int zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}
