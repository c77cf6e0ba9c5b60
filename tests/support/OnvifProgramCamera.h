#pragma once

// The stored record of an ONVIF camera made of the tests' ONVIF device (tests/onvif, its device
// service on `onvifPort`) and the tests' RTSP server (on `rtspPort`), for the real program's
// configuration database, with events on. Stored from the test after useProgramSettings(driver)
// (ProgramConfigFile.h), its password is under the key of the driver's home. The test links
// database_core.
//
//     useProgramSettings(driver);
//     db.insertTblDevices(OnvifProgramCamera("lobby", onvif.port(), rtsp.port(), "admin", "secret"));
#include "Device/DeviceInfo.h"

#include <QString>

inline TySpDeviceInfo OnvifProgramCamera(const QString &name, quint16 onvifPort, quint16 rtspPort, const QString &user,
                                         const QString &password)
{
    // The catalogue's ONVIF camera model, served by the camera plug-in.
    constexpr int kOnvifCameraModel = 9;
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetXDIModelID(kOnvifCameraModel);
    camera->SetDeviceName(name);
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(onvifPort));
    camera->SetStreamPort(unsigned(rtspPort));
    camera->SetEnableSSL(false);
    camera->SetLoginID(user);
    camera->SetLoginPassword(password);
    camera->SetProtocolType(2);
    camera->SetSequence(0);
    camera->SetEnableEvent(true);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(rtspPort);
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/jpeg").arg(rtspPort);
    camera->streamProfiles.insert(0, high);
    camera->streamProfiles.insert(1, low);
    camera->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*camera));
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    return camera;
}
