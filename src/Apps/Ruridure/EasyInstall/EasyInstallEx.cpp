#include "EasyInstallEx.h"
#include "EasyInstallLog.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Conversion/DeviceConverter.h"

#include <exception>

namespace {

PX_DEVICE_TYPE kindBySdkType(int type)
{
    switch (type) {
    case DISCOVERY_DEV_CAMERA:
        return PX_DEVICE_VAROD_SDK_CAMERA;
    case DISCOVERY_DEV_NVR:
        return PX_DEVICE_VAROD_SDK_NVR;
    case DISCOVERY_DEV_DVR:
        return PX_DEVICE_DOROZE_SDK_DVR;
    case DISCOVERY_DEV_HYBRID:
        return PX_DEVICE_DOROZE_SDK_HYBRID;
    case DISCOVERY_DEV_NAS:
        return PX_DEVICE_DOROZE_SDK_NAS;
    case DISCOVERY_DEV_MATRIX:
        return PX_DEVICE_DOROZE_SDK_MATRIX;
    case DISCOVERY_DEV_ENCODER:
        return PX_DEVICE_DOROZE_SDK_ENCODER;
    case DISCOVERY_DEV_SATELLITE:
        return PX_DEVICE_DOROZE_SDK_SATELLITE;
    case DISCOVERY_DEV_DECODER:
        return PX_DEVICE_DOROZE_SDK_DECODER;
    default:
        return PX_DEVICE_UNKNOWN;
    }
}

TySpDeviceInfo makeChild(DEVICE_INFO &parent, int number, const QString &pattern, PX_DEVICE_TYPE kind)
{
    TySpDeviceInfo child(new DEVICE_INFO());
    DEVICE_INFO::CopyEssentialData(parent, *child);
    child->childDevices.clear();
    child->SetProtocolType(3);
    child->SetDeviceChannel(number);
    const QString name = pattern.arg(number + 1, 2, 10, QLatin1Char('0'));
    child->SetModelName(name);
    child->SetDeviceName(name);
    child->SetDeviceType(kind);
    child->SetStreamUrlXml(QString());
    child->SetProfileName(QString());
    child->SetOptions(parent.optionsText);
    child->SetPtzOptions(parent.ptzOptionsText);
    DEVICE_INFO::setDevicePtzInfo(*child);
    child->SetSupportFishEyeLens(parent.IsSupportFishEyeLens());
    child->SetFishEyeLensModel(parent.GetFishEyeLensModel());
    child->SetFishEyeLensModelCode(parent.GetFishEyeLensModelCode());
    return child;
}

} // namespace

QEasyInstallEx::QEasyInstallEx(QObject *parent) : QEasyInstall(parent) {}

bool QEasyInstallEx::isNotSupportPTI(const QString &modelName)
{
    return modelName.contains(QLatin1String("RSK-"));
}

int QEasyInstallEx::codecId(const QString &codec)
{
    return CDeviceConverter::CodecId(codec);
}

void QEasyInstallEx::insertDiscoveryItem(QSharedPointer<_DEVICE_INFO_T> record)
{
    using DevFinderRecords::FieldText;
    if (!record || isTimeOver() || !isRunning())
        return;
    const quint64 runId = currentRun();

    if (QGlobalConfig *config = QGlobalConfig::GetInstance()) {
        const QString model = QString::fromUtf8(FieldText(record->modelName));
        if (NVModelDefineUtilV2::_MODEL_INFO *defined = config->GetModelDefineUtil()->GetModelInfo(model))
            DevFinderRecords::CopyText(record->modelType, defined->m_strSeries.toLatin1());
    }

    TySpDeviceInfo device(new DEVICE_INFO());
    device->discoveryVendor = record->vendor;
    device->SetDeviceType(PX_DEVICE_UNKNOWN);
    device->SetModelName(QString::fromUtf8(FieldText(record->modelName)));
    device->SetDeviceName(QString::fromUtf8(FieldText(record->deviceName)));
    device->SetDeviceNameFromServer(QString::fromUtf8(FieldText(record->deviceName)));
    device->SetAddress(QString::fromUtf8(FieldText(record->ipAddress)));
    const QString mac = QString::fromUtf8(FieldText(record->macAddress));
    device->SetMACAddress(mac);
    device->SetFirmwareVersion(QString::fromUtf8(FieldText(record->firmwareVersion)));
    device->SetEnableSSL(record->enableSsl != 0);
    device->SetSetupPort(record->enableSsl ? record->sslPort : record->webPort);
    device->SetStreamPort(record->rtspPort);
    device->SetRTSPPort(record->rtspPort);
    device->SetHTTPPort(record->webPort);
    device->SetHTTPSPort(record->sslPort);
    device->SetHttpMode(record->webMode);
    device->SetZeroConfAddress(QString::fromUtf8(FieldText(record->zeroConfAddress)));

    if (!markSeen(mac, record->vendor))
        return;
    if (!startLoginTask(record))
        qCDebug(lcEasyInstall) << "no login task for" << mac;
    emitForRun(runId, [&] { emit signalDiscoveryDevice(device); });
}

TySpDeviceInfo QEasyInstallEx::makeDeviceRecord(const QDeviceInfo &info, quint32 oemCode)
{
    int maxChannel = info.maxChannel;
    if ((oemCode >> 24) == 0x0D) {
        // This run searched ONVIF instead of the device SDK: a broadcast recorder is taken as it is.
        if (info.vendor == DEVICE_VENDOR_DOROZE && maxChannel > 32)
            maxChannel = 32;
    } else if (info.vendor == DEVICE_VENDOR_DOROZE) {
        // Such devices are reached through the device SDK.
        if (maxChannel > 32 || isNotSupportPTI(info.modelName))
            return {};
    } else if (info.vendor == DEVICE_VENDOR_SDK) {
        if (!(maxChannel > 32 || info.modelType == DISCOVERY_DEV_DECODER))
            return {};
    }

    TySpDeviceInfo device(new DEVICE_INFO());
    device->discoveryVendor = info.vendor;
    device->SetProtocolType(3);
    device->SetDeviceChannel(0);
    device->SetModelName(info.modelName);
    device->SetModelType(info.modelTypeText);
    device->SetDeviceName(info.deviceName);
    device->SetAddress(info.address);
    device->SetMACAddress(info.macAddress);
    device->SetLoginID(info.loginId);
    device->SetLoginPassword(info.loginPassword);
    device->SetHTTPPort(info.webPort);
    device->SetHTTPSPort(info.sslPort);
    device->SetRTSPPort(info.streamPort);
    device->SetSetupPort(info.enableSsl ? info.sslPort : info.webPort);
    device->SetStreamPort(info.streamPort);
    device->SetSupportPtz(info.supportPtz);
    device->SetEnableSSL(info.enableSsl);
    device->webAuthMode = info.webAuthMode;
    device->apiAuthMode = info.apiAuthMode;
    device->SetEnableEvent(true);
    device->SetEnableAudio(true);
    device->SetZeroConfAddress(info.zeroConfAddress);
    device->SetDeviceMaxChannel(maxChannel == 0 ? 1 : maxChannel);
    device->SetDeviceMaxMonitor(info.maxMonitor);
    device->SetOptions(info.options);
    device->SetPtzOptions(info.ptzOption);
    device->SetFirmwareVersion(info.firmwareVersion);
    DEVICE_INFO::setDevicePtzInfo(*device);
    device->SetSupportFishEyeLens(info.supportFishEye);
    device->SetFishEyeLensModel(info.fisheyeLens);
    device->SetFishEyeLensModelCode(info.fisheyeLensCode);
    device->SetConfigTxt(info.configText);
    device->SetSupportWiper(info.supportWiper);
    device->SetSupportWasher(info.supportWasher);

    if (info.vendor == DEVICE_VENDOR_SDK) {
        const PX_DEVICE_TYPE kind = kindBySdkType(info.modelType);
        device->SetDeviceType(kind);
        if (kind != PX_DEVICE_UNKNOWN) {
            device->SetModelType(kind == PX_DEVICE_VAROD_SDK_CAMERA ? QStringLiteral("KaModel3")
                                                                    : QStringLiteral("KaModel2"));
            device->SetXDIModelID(11);
            device->SetXDIProtocolID(6);
        }
    } else {
        // The conversion's model-type table; a type outside it keeps kind 0.
        const CDeviceConverter::ModelTypeEntry entry = CDeviceConverter::ModelTypeTable(device->GetModelType());
        device->SetDeviceType(entry.known ? entry.kind : PX_DEVICE_UNKNOWN);
        if (entry.known) {
            device->SetXDIModelID(entry.modelId);
            device->SetXDIProtocolID(entry.protocolId);
        }
    }
    device->SetManufactureID(1);

    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (HasChildDevice(kind)) {
        const PX_DEVICE_TYPE channelKind = CDeviceConverter::ChildKind(kind);
        const int channels = int(device->GetDeviceMaxChannel());
        for (int c = 0; c < channels; ++c)
            device->childDevices.append(makeChild(*device, c, QStringLiteral("Cam %1"), channelKind));
        if (kind == PX_DEVICE_DOROZE_SDK_DECODER) {
            for (int m = 0; m < info.maxMonitor; ++m)
                device->childDevices.append(
                    makeChild(*device, m, QStringLiteral("Monitor %1"), PX_DEVICE_DOROZE_SDK_MONITOR));
        }
    } else {
        device->RemoveAllStreamInfo();
        const int count = info.streams.size();
        for (int i = 0; i < count; ++i) {
            _STREAMINFO stream;
            if (!info.getStreamInfo(uchar(i), stream))
                continue;
            _DEVICE_STREAM_INFO profile;
            profile.strUrl = stream.uri;
            profile.strResolution = stream.resolution;
            profile.strCodecName = stream.codec;
            profile.nCodecID = codecId(stream.codec);
            profile.nFps = stream.fps;
            profile.nBitrate = stream.bitrate;
            profile.nGop = stream.gop;
            profile.nStreamID = stream.streamIndex;
            profile.nChannelID = stream.channel;
            device->AddStreamInfo(profile, true);
        }
        device->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*device));
    }
    return device;
}

void QEasyInstallEx::insertDeviceInfoItem(QSharedPointer<QDeviceInfo> info)
{
    if (!info)
        return;
    try {
        if (TySpDeviceInfo device = makeDeviceRecord(*info, oemCode()))
            emit signalGetDeviceInfo(device);
    } catch (const std::exception &error) {
        qCDebug(lcEasyInstall) << error.what();
    }
}
