/*
 * Builds device records from what discovery reads, and tests whether a device accepts a login.
 * convertDeviceInfo settles the model type first, because kind, catalogue ids and login page
 * follow from it, then copies ports and login, adds children or stream profiles, and copies the
 * options last. takeDeviceInfo does the same copying into an existing record but leaves children
 * to its caller. The login checks split by kind: ONVIF and SDK devices go through the discovery
 * facade or pass unread, and the others get an HTTP request to their model type's page. The model
 * definitions are loaded at the first call that needs them.
 */
#include "Conversion/DeviceConverter.h"

#include "Conversion/InstallLog.h"

#include "Basis/Common/HttpRequest.h"
#include "Device/ModelTypeIds.h"
#include "Device/NVModelDefineUtilV2.h"
#include "devfinder/DevFinder.h"
#include "devfinder/DeviceInfo.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

const int kMaxChildren = 256; // more channels than any device of the maker has

// Pads to at least two digits and never cuts: 3 gives "03", 128 gives "128".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

CDeviceConverter::CDeviceConverter(DevFinder *finder, NVModelDefineUtilV2 *models)
    : CDeviceConverter(finder, models, Options())
{ }

// Nothing is loaded here; models() does that on first use, so setModelListPath can still be called
// after construction.
CDeviceConverter::CDeviceConverter(DevFinder *finder, NVModelDefineUtilV2 *models, const Options &options)
    : m_pDevFinder(finder)
    , m_pModels(models)
    , m_options(options)
{ }

// Defined here because the header only forward-declares NVModelDefineUtilV2, and the unique_ptr
// needs the full type to delete it.
CDeviceConverter::~CDeviceConverter() = default;

// Gives a loaded reader or null, so callers need no IsLoaded test of their own. m_pModels never
// owns: it points to the caller's reader or into m_ownModels.
NVModelDefineUtilV2 *CDeviceConverter::models()
{
    if (!m_pModels) {
        m_ownModels = std::make_unique<NVModelDefineUtilV2>();
        m_pModels = m_ownModels.get();
    }
    // Tested on each call: a failed load is tried again the next time, and a borrowed reader that
    // is not loaded yet gets loaded here too. Once loading has succeeded, a new model list path
    // has no effect.
    if (!m_pModels->IsLoaded()) {
        const QString path = m_strModelListPath.isEmpty()
            ? QCoreApplication::applicationDirPath() + QLatin1String("/ModelList.xml")
            : m_strModelListPath;
        if (!m_pModels->Initialize(path)) {
            qCWarning(lcInstall) << "model definitions not loaded:" << m_pModels->GetLastError();
            return nullptr;
        }
    }
    return m_pModels;
}

// Joins two sources: kind and ids come from CModelTypeIds, the login page from the names compared
// here. A name that is not compared leaves loginPath empty, even when the type is known.
CDeviceConverter::ModelTypeEntry CDeviceConverter::ModelTypeTable(const QString &modelType)
{
    const CModelTypeIds ids = CModelTypeIds::Of(modelType);
    ModelTypeEntry entry;
    entry.known = ids.known;
    entry.kind = ids.kind;
    entry.modelId = ids.modelId;
    entry.protocolId = ids.protocolId;
    if (modelType == QLatin1String("KbModel") || modelType == QLatin1String("KaModel")
        || modelType == QLatin1String("KaModel2") || modelType == QLatin1String("KaModel3"))
        entry.loginPath = QStringLiteral("/system/network.php");
    else if (modelType == QLatin1String("KcModel"))
        entry.loginPath = QStringLiteral("/admin/network.html");
    else if (modelType == QLatin1String("KdModel"))
        entry.loginPath = QStringLiteral("/setup.php?setup_code=1040100");
    else if (modelType == QLatin1String("KdModel2"))
        entry.loginPath = QStringLiteral("/setup.cgi?setup_code=1040100");
    return entry;
}

// Kinds without a case of their own, including those that have no children, fall to
// PX_DEVICE_DOROZE_NVR_CAM, so a new recorder kind with its own channel kind needs a case here.
PX_DEVICE_TYPE CDeviceConverter::ChildKind(PX_DEVICE_TYPE parent)
{
    switch (parent) {
    case PX_DEVICE_NVR:
    case PX_DEVICE_DVR:
        return PX_DEVICE_CHILD_CAMERA;
    case PX_DEVICE_IDIS:
        return PX_DEVICE_IDIS_NVR_CAM;
    case PX_DEVICE_3R_RECODER:
        return PX_DEVICE_3R_RECODER_CAM;
    case PX_DEVICE_VAROD_SDK_NVR:
    case PX_DEVICE_DOROZE_SDK_DVR:
    case PX_DEVICE_DOROZE_SDK_HYBRID:
    case PX_DEVICE_DOROZE_SDK_MATRIX:
    case PX_DEVICE_DOROZE_SDK_SATELLITE:
    case PX_DEVICE_DOROZE_SDK_DECODER:
    case PX_DEVICE_DOROZE_SDK_NAS:
    case PX_DEVICE_DOROZE_SDK_ENCODER:
        return PX_DEVICE_VAROD_SDK_NVR_CAM;
    default:
        return PX_DEVICE_DOROZE_NVR_CAM;
    }
}

// A case-sensitive search within the text: "H264 High" gives 3, while "h264" and "H.264" give 0.
int CDeviceConverter::CodecId(const QString &codec)
{
    if (codec.contains(QLatin1String("H264")))
        return 3;
    if (codec.contains(QLatin1String("H265")))
        return 4;
    if (codec.contains(QLatin1String("MJPEG")))
        return 1;
    if (codec.contains(QLatin1String("MPEG4")))
        return 2;
    return 0;
}

// Tries the sources from most to least specific and stops at the first that answers. Only a null
// record gives an empty QString outright; otherwise the last resort is "KaModel3".
QString CDeviceConverter::modelTypeOf(QDeviceInfo *info, bool useOnvifText)
{
    if (!info)
        return QString();
    // Definitions that cannot be loaded are treated like a model name they do not hold: the choice
    // passes to the record's own data.
    if (NVModelDefineUtilV2 *definitions = models()) {
        if (const NVModelDefineUtilV2::_MODEL_INFO *model = definitions->GetModelInfo(info->modelName))
            return model->m_strModelType;
    }
    if (useOnvifText && info->vendor == DEVICE_VENDOR_ONVIF)
        return info->modelTypeText;
    const QString parameter = info->getParamValueToString(QStringLiteral("model_type"), QString());
    if (parameter == QLatin1String("KeNVR"))
        return QStringLiteral("KdModel2");
    if (parameter == QLatin1String("N1") || parameter == QLatin1String("N2"))
        return QStringLiteral("KdModel");
    return QStringLiteral("KaModel3");
}

// Must run after copyParameters, which blanks the stream XML that this method writes.
void CDeviceConverter::copyStreams(DEVICE_INFO &device, const QDeviceInfo &info) const
{
    device.RemoveAllStreamInfo();
    const int count = info.streams.size();
    // Keys are passed as unsigned char, so the loop ends at 255; key 256 would wrap round to 0 and
    // add the first stream again.
    for (int key = 0; key < count && key < 256; ++key) {
        _STREAMINFO stream;
        if (!info.getStreamInfo(static_cast<unsigned char>(key), stream))
            continue;
        _DEVICE_STREAM_INFO profile;
        // A null QString is replaced by an empty, non-null one, so the profile's URL and
        // resolution are never null.
        profile.strUrl = stream.uri.isNull() ? QStringLiteral("") : stream.uri;
        profile.strResolution = stream.resolution.isNull() ? QStringLiteral("") : stream.resolution;
        profile.strCodecName = stream.codec;
        profile.nFps = stream.fps;
        profile.nBitrate = stream.bitrate;
        profile.nGop = stream.gop;
        profile.nStreamID = stream.streamIndex;
        profile.nChannelID = stream.channel;
        profile.nCodecID = CodecId(stream.codec);
        device.AddStreamInfo(profile, m_options.chooseStreams);
    }
    // The XML is made from the record itself, so it has to wait until the last profile is added.
    device.SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(device));
}

// The order of steps matters: vendor overrides come before the HasChildDevice test, which reads
// the kind, and GUID, ports, login and channel count come before AddChildDevice, which copies them
// into each child.
TySpDeviceInfo CDeviceConverter::convertDeviceInfo(QDeviceInfo *info)
{
    if (!info || !models())
        return TySpDeviceInfo();
    TySpDeviceInfo device(new DEVICE_INFO());

    const QString modelType = modelTypeOf(info, true);
    const ModelTypeEntry entry = ModelTypeTable(modelType);
    // A model type outside the table is accepted only with exactly one channel. An unknown
    // recorder with 16 channels is refused, and so is a record that reports 0. The test comes
    // before the SDK override, so it holds for SDK records as well.
    if (!entry.known && info->maxChannel != 1) {
        qCDebug(lcInstall) << "unsupported model type" << modelType << "with" << info->maxChannel << "channels";
        return TySpDeviceInfo();
    }
    device->SetModelType(modelType);
    device->SetDeviceType(entry.kind);
    device->SetXDIModelID(entry.modelId);
    device->SetXDIProtocolID(entry.protocolId);
    // For SDK records the reported device type decides the kind, and fixed catalogue ids replace
    // those of the table.
    if (info->vendor == DEVICE_VENDOR_SDK) {
        device->SetDeviceType(cvtDeviceType(info->modelType, DEVICE_VENDOR_SDK));
        device->SetXDIModelID(CModelTypeIds::kSdkModelId);
        device->SetXDIProtocolID(CModelTypeIds::kSdkProtocolId);
    }
    device->SetManufactureID(CModelTypeIds::kManufactureId);

    device->SetAddress(info->address);
    device->SetProtocolType(3);
    // Set before the children are made, since each stores this GUID as its parent link.
    device->SetGuid(QUuid::createUuid().toString());
    copyParameters(*device, *info);
    if (HasChildDevice(device->GetDeviceType()))
        AddChildDevice(device);
    else
        copyStreams(*device, *info);
    // Children already exist at this point, so they carry the options of a record that had none
    // yet.
    copyOptions(*device, *info);
    device->vaType = info->vaType;
    device->vaOption = info->vaOption;
    return device;
}

// Leaves GUID, address, protocol type and manufacturer alone, which lets takeDeviceInfo use it on
// a record that already has its identity.
void CDeviceConverter::copyParameters(DEVICE_INFO &device, const QDeviceInfo &info)
{
    device.SetDeviceName(info.deviceName);
    device.SetHTTPPort(info.webPort);
    device.SetHTTPSPort(info.sslPort);
    device.SetHttpMode(info.webMode);
    device.SetEnableSSL(info.enableSsl);
    device.webAuthMode = info.webAuthMode;
    device.apiAuthMode = info.apiAuthMode;
    // The setup port follows the scheme in use: with web port 80 and SSL port 443 it is 443 when
    // SSL is on, else 80.
    device.SetSetupPort(info.enableSsl ? info.sslPort : info.webPort);
    device.SetRTSPPort(info.streamPort);
    device.SetStreamPort(info.streamPort);
    device.SetLoginID(info.loginId);
    device.SetLoginPassword(info.loginPassword);

    device.SetModelName(info.modelName);
    // The address already in final form wins; the raw text is converted only when that one is
    // empty.
    device.SetMACAddress(info.macAddress.isEmpty() ? convertMacName(info.macText) : info.macAddress);
    device.SetFirmwareVersion(info.firmwareVersion);
    device.SetStreamUrlXml(QString());
    // Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295 channels.
    device.SetDeviceMaxChannel(static_cast<unsigned>(qMax(0, info.maxChannel)));
    device.SetDeviceMaxMonitor(static_cast<unsigned>(qMax(0, info.maxMonitor)));
}

void CDeviceConverter::copyOptions(DEVICE_INFO &device, const QDeviceInfo &info)
{
    device.SetOptions(info.options);
    device.SetPtzOptions(info.ptzOption);
    DEVICE_INFO::setDevicePtzInfo(device);
    device.SetSupportFishEyeLens(info.supportFishEye);
    device.SetFishEyeLensModel(info.fisheyeLens);
    device.SetFishEyeLensModelCode(info.fisheyeLensCode);
    device.SetSupportWiper(info.supportWiper);
    device.SetSupportWasher(info.supportWasher);
    device.SetConfigTxt(info.configText);
}

// Unlike convertDeviceInfo this refuses nothing: with an unknown model type the record gets the
// new type name but keeps its kind and ids, unless the SDK branch sets them.
void CDeviceConverter::takeDeviceInfo(DEVICE_INFO &device, const QDeviceInfo &info)
{
    // The cast only meets the signature of modelTypeOf, which assigns nothing to the record.
    QDeviceInfo &read = const_cast<QDeviceInfo &>(info);
    const QString modelType = modelTypeOf(&read, true);
    const ModelTypeEntry entry = ModelTypeTable(modelType);
    device.SetModelType(modelType);
    if (entry.known) {
        device.SetDeviceType(entry.kind);
        device.SetXDIModelID(entry.modelId);
        device.SetXDIProtocolID(entry.protocolId);
    }
    if (info.vendor == DEVICE_VENDOR_SDK) {
        device.SetDeviceType(cvtDeviceType(info.modelType, DEVICE_VENDOR_SDK));
        device.SetXDIModelID(CModelTypeIds::kSdkModelId);
        device.SetXDIProtocolID(CModelTypeIds::kSdkProtocolId);
    }
    copyParameters(device, info);
    copyOptions(device, info);
    // Old children and streams go in any case, so a record whose kind changes between recorder and
    // single camera keeps nothing of its former kind.
    device.childDevices.clear();
    device.RemoveAllStreamInfo();
    if (!HasChildDevice(device.GetDeviceType()))
        copyStreams(device, info);
}

// Makes a child as a snapshot of the parent: later changes to the parent's address, ports or login
// do not reach it. It gets a GUID of its own and refers to the parent by GUID.
TySpDeviceInfo CDeviceConverter::newChild(const DEVICE_INFO &parent, PX_DEVICE_TYPE kind, const QString &name,
                                          int channel) const
{
    TySpDeviceInfo child(new DEVICE_INFO());
    child->SetModelType(parent.GetModelType());
    child->SetDeviceType(kind);
    child->SetModelName(name);
    child->SetDeviceName(name);
    child->SetAddress(parent.GetAddress());
    child->SetHTTPPort(parent.GetHTTPPort());
    child->SetHTTPSPort(parent.GetHTTPSPort());
    child->SetHttpMode(parent.GetHttpMode());
    if (m_options.childrenTakeSetupPorts) {
        child->SetSearchPort(parent.GetSearchPort());
        child->SetSetupPort(parent.GetSetupPort());
    }
    child->webAuthMode = parent.webAuthMode;
    child->apiAuthMode = parent.apiAuthMode;
    child->SetRTSPPort(parent.GetRTSPPort());
    child->SetStreamPort(parent.GetStreamPort());
    child->SetEnableSSL(parent.GetEnableSSL());
    child->SetProtocolType(parent.GetProtocolType());
    child->SetLoginID(parent.GetLoginID());
    child->SetLoginPassword(parent.GetLoginPassword());
    child->SetGuid(QUuid::createUuid().toString());
    child->SetMACAddress(parent.GetMACAddress());
    child->SetFirmwareVersion(parent.GetFirmwareVersion());
    child->SetStreamUrlXml(QString());
    child->SetDeviceChannel(channel);
    child->SetParentGuid(parent.GetGuid());
    child->SetDeviceMaxChannel(parent.GetDeviceMaxChannel());
    child->SetManufactureID(parent.GetManufactureID());
    child->SetOptions(parent.optionsText);
    child->SetPtzOptions(parent.ptzOptionsText);
    DEVICE_INFO::setDevicePtzInfo(*child);
    child->SetSupportFishEyeLens(parent.IsSupportFishEyeLens());
    child->SetFishEyeLensModel(parent.GetFishEyeLensModel());
    child->SetFishEyeLensModelCode(parent.GetFishEyeLensModelCode());
    return child;
}

// Appends without clearing, so a second call on the same parent doubles the list. Kind, channel
// count, GUID, ports and login of the parent must be final before the call.
bool CDeviceConverter::AddChildDevice(TySpDeviceInfo parent)
{
    if (!parent)
        return false;
    const PX_DEVICE_TYPE childKind = ChildKind(parent->GetDeviceType());
    // Names count from 1 and channels from 0: a parent with 4 channels gets "Cam 01" to "Cam 04"
    // on channels 0 to 3.
    for (int c = 0; c < int(parent->GetDeviceMaxChannel()) && c < kMaxChildren; ++c)
        parent->childDevices.append(newChild(*parent, childKind, QStringLiteral("Cam ") + twoDigits(c + 1), c));
    if (parent->GetDeviceType() == PX_DEVICE_DOROZE_SDK_DECODER) {
        // Monitor numbers start again at 0, so in a decoder's list a child is identified by kind
        // and number together, not by number alone.
        for (int m = 0; m < int(parent->GetDeviceMaxMonitor()) && m < kMaxChildren; ++m)
            parent->childDevices.append(
                newChild(*parent, PX_DEVICE_DOROZE_SDK_MONITOR, QStringLiteral("Monitor ") + twoDigits(m + 1), m));
    }
    return true;
}

// Sends one POST with an empty body and maps the outcome to a login code. A request that cannot
// start and one without a response code both count as no answer, and status then stays 0.
int CDeviceConverter::HttpLoginCheck(const QString &address, bool enableSsl, unsigned httpPort, unsigned httpsPort,
                                     const QString &loginId, const QString &password, const QString &path,
                                     unsigned long long timeoutMs, int *status)
{
    if (status)
        *status = 0;
    if (address.isEmpty())
        return LoginNoAnswer;
    // Declared before the request object, which is given its address, and therefore destroyed
    // after it.
    _CONNECTION_INFO_T connection;
    connection.address = address;
    connection.enableSsl = enableSsl;
    connection.webPort = static_cast<unsigned short>(httpPort);
    connection.sslPort = static_cast<unsigned short>(httpsPort);
    connection.loginId = loginId;
    connection.loginPassword = password;
    // Over plain HTTP only a Digest challenge is answered: a Basic one would carry the password in
    // the clear, and its 401 says nothing about the account.
    QHttpRequest http(nullptr, QHttpRequest::HTTP_REQUEST_FLAG_POST | QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC,
                      timeoutMs);
    http.setConnectInfo(&connection);
    int code = 0;
    QString reason;
    if (!http.startHttpRequest(path, QString()) || !http.GetResponseCode(code, reason))
        return LoginNoAnswer;
    if (status)
        *status = code;
    if (code == 200)
        return LoginAccepted;
    // A 401 means a refused login only if the password was really offered; when Basic was
    // withheld, the account remains untested.
    if (code == 401)
        return http.plainBasicWithheld() ? LoginNotSentInClear : LoginRefused;
    // Any other status, such as 404 or 500, says nothing about the login; the caller can read the
    // number through status.
    return LoginOtherStatus;
}

// Kind decides the route. The ONVIF and SDK tests come first because those devices have no login
// page in the table.
int CDeviceConverter::checkLogin(TySpDeviceInfo device)
{
    if (!device)
        return LoginNoAnswer;
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (IsOnvifDevice(kind))
        return checkOnvifLogin(device);
    if (IsSdKDevice(kind))
        return m_options.readDiscoveryKinds ? checkSdkLogin(device) : LoginAccepted;
    if (device->GetAddress().isEmpty())
        return LoginNoAnswer;
    const ModelTypeEntry entry = ModelTypeTable(device->GetModelType());
    // Only logged: the request is still sent, with the path the table gave, which is empty for a
    // type it does not name.
    if (!entry.known)
        qCDebug(lcInstall) << "invalid model type" << device->GetAddress() << device->GetModelName();
    return HttpLoginCheck(device->GetAddress(), device->GetEnableSSL(), device->GetHTTPPort(), device->GetHTTPSPort(),
                          device->GetLoginID(), device->GetLoginPassword(), entry.loginPath, m_options.loginTimeoutMs);
}

// Works on a discovery record before conversion. Here SDK records pass without any contact, and
// ONVIF records are read whatever readDiscoveryKinds says.
int CDeviceConverter::checkLogin(QDeviceInfo *info)
{
    if (!info || info->address.isEmpty())
        return LoginNoAnswer;
    if (info->vendor == DEVICE_VENDOR_SDK)
        return LoginAccepted;
    if (info->vendor == DEVICE_VENDOR_ONVIF)
        return checkOnvifLogin(info);
    const ModelTypeEntry entry = ModelTypeTable(modelTypeOf(info, false));
    return HttpLoginCheck(info->address, info->enableSsl, info->webPort, info->sslPort, info->loginId,
                          info->loginPassword, entry.loginPath, m_options.loginTimeoutMs);
}

// Uses its own limit of 3000 ms, not Options::loginTimeoutMs.
int CDeviceConverter::checkOnvifLogin(QDeviceInfo *info)
{
    if (!info || !m_pDevFinder)
        return LoginNoAnswer;
    _CONNECTION_INFO_T connection;
    connection.address = info->address;
    // Only the port of the scheme in use is filled in; the other keeps the structure's default.
    if (info->enableSsl)
        connection.sslPort = info->sslPort;
    else
        connection.webPort = info->webPort;
    connection.loginId = info->loginId;
    connection.loginPassword = info->loginPassword;
    connection.enableSsl = info->enableSsl;
    _RT_DEVICEINFO result;
    // The returned record belongs to this method, which needs only the error code and so deletes
    // it at once; deleting null does nothing.
    delete m_pDevFinder->GetDeviceInfo(&connection, DEVICE_VENDOR_ONVIF, 3000, result);
    return result.errorCode;
}

int CDeviceConverter::readLogin(_CONNECTION_INFO_T &connection, unsigned short kind)
{
    if (!m_pDevFinder)
        return LoginNoAnswer;
    _RT_DEVICEINFO result;
    // Preset so that a read which leaves the code untouched counts as no answer rather than as an
    // accepted login.
    result.errorCode = LoginNoAnswer;
    delete m_pDevFinder->GetDeviceInfo(&connection, kind, m_options.loginTimeoutMs, result);
    return result.errorCode;
}

// The option is tested before the record, so with readDiscoveryKinds off nothing is contacted.
int CDeviceConverter::checkOnvifLogin(TySpDeviceInfo device)
{
    if (!m_options.readDiscoveryKinds)
        return LoginAccepted;
    if (!device || device->GetAddress().isEmpty())
        return LoginNoAnswer;
    _CONNECTION_INFO_T connection;
    connection.address = device->GetAddress();
    if (device->GetEnableSSL())
        connection.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    else
        connection.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    connection.loginId = device->GetLoginID();
    connection.loginPassword = device->GetLoginPassword();
    connection.macAddress = device->GetMACAddress();
    connection.enableSsl = device->GetEnableSSL();
    return readLogin(connection, DEVICE_VENDOR_ONVIF);
}

// Does not look at readDiscoveryKinds; checkLogin tests it beforehand, so a direct call goes to
// the facade in either case.
int CDeviceConverter::checkSdkLogin(TySpDeviceInfo device)
{
    if (!device || device->GetAddress().isEmpty())
        return LoginNoAnswer;
    _CONNECTION_INFO_T connection;
    connection.address = device->GetAddress();
    connection.zeroConfAddress = device->GetZeroConfAddress();
    // The SDK searcher reaches the device on its stream port, carried in the web port field.
    connection.webPort = static_cast<unsigned short>(device->GetStreamPort());
    connection.loginId = device->GetLoginID();
    connection.loginPassword = device->GetLoginPassword();
    connection.macAddress = device->GetMACAddress();
    connection.enableSsl = device->GetEnableSSL();
    return readLogin(connection, DEVICE_VENDOR_SDK);
}

QString CDeviceConverter::convertMacName(QString text)
{
    // The library's rule: a text that is not hexadecimal pairs gives no address at all.
    return QDeviceInfo::MacFromText(text);
}

// Matches anywhere in the name, in capitals only: "rsk-" gives false.
bool CDeviceConverter::isNotSupportPTI(const QString &modelName)
{
    return modelName.contains(QLatin1String("RSK-")) || modelName.contains(QLatin1String("RSV-"));
}
