#pragma once

#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"

#include <QString>

#include <memory>

struct _CONNECTION_INFO_T;
class DevFinder;
class NVModelDefineUtilV2;
class QDeviceInfo;

// Turns what discovery and a parameter read give into device records ready to be registered, and
// checks whether a device accepts a record's login. The Device Search window, the add-device
// wizard, manual registration and easy install use this one class; their differences are Options.
//
// GUI thread (or one thread at a time): the login check blocks in a local event loop for up to the
// timeout. No password reaches a log line.
class CDeviceConverter
{
public:
    struct Options
    {
        // Added stream profiles also pick the high and low stream (DEVICE_INFO::AddStreamInfo).
        bool chooseStreams = true;
        // The login check's HTTP time limit.
        unsigned long long loginTimeoutMs = 3000;
        // Child channels take the parent's search and setup ports (else a new record's defaults).
        bool childrenTakeSetupPorts = true;
        // ONVIF and SDK records are checked by a read through the discovery facade. Off, they pass
        // at once: the Device Search window and the wizard have just read them that way.
        bool readDiscoveryKinds = false;
    };

    // One row of the model-type table.
    struct ModelTypeEntry
    {
        bool known = false; // false: a model type outside the table
        PX_DEVICE_TYPE kind = PX_DEVICE_DOROZE_CAMERA;
        int modelId = 6;
        int protocolId = 1;
        QString loginPath; // empty for ONVIF and for unknown model types
    };

    // Login check results, the parameter read's codes. LoginNotSentInClear: the device asks for the
    // password only by Basic over plain HTTP, so it was not sent and the login is unchecked.
    enum : int {
        LoginAccepted = 0,
        LoginNoAnswer = 102,
        LoginRefused = 103,
        LoginOtherStatus = 109,
        LoginNotSentInClear = 110,
    };

    // `models` is borrowed and may be null: the converter then keeps a reader of its own that loads
    // ModelList.xml beside the program once. `finder` (borrowed, may be null) serves the ONVIF check.
    explicit CDeviceConverter(DevFinder *finder = nullptr, NVModelDefineUtilV2 *models = nullptr);
    CDeviceConverter(DevFinder *finder, NVModelDefineUtilV2 *models, const Options &options);
    ~CDeviceConverter();

    CDeviceConverter(const CDeviceConverter &) = delete;
    CDeviceConverter &operator=(const CDeviceConverter &) = delete;

    void setDevFinder(DevFinder *finder) { m_pDevFinder = finder; }
    DevFinder *devFinder() const { return m_pDevFinder; }
    const Options &options() const { return m_options; }
    void setOptions(const Options &options) { m_options = options; }
    // The model-definitions file the own reader loads (tests point it elsewhere).
    void setModelListPath(const QString &path) { m_strModelListPath = path; }

    // A new record, or null when the model definitions cannot be loaded or the model type is
    // unsupported. Reads `info` and does not free it.
    TySpDeviceInfo convertDeviceInfo(QDeviceInfo *info);
    // Writes what a parameter read says about a device into an existing record: model type, kind
    // and catalogue ids (an unsupported model type keeps the record's kind), name, ports, login,
    // identity texts, stream profiles of a single device, options. Identity keys (GUID, address,
    // protocol type, manufacturer) stay the record's own; a holder's children are left to the
    // caller, whose channel count may still change (its list is emptied).
    void takeDeviceInfo(DEVICE_INFO &device, const QDeviceInfo &info);
    // Appends the channel (and a decoder's monitor) records; false for a null parent.
    bool AddChildDevice(TySpDeviceInfo parent);

    int checkLogin(TySpDeviceInfo device);
    int checkLogin(QDeviceInfo *info);
    int checkOnvifLogin(QDeviceInfo *info);
    // An ONVIF device record: read through the facade with Options::readDiscoveryKinds, else 0
    // (its login was read through discovery already).
    int checkOnvifLogin(TySpDeviceInfo device);
    // An SDK device record, read through the facade's SDK searcher (its stream port as the port).
    int checkSdkLogin(TySpDeviceInfo device);

    // The model type of a parameter record: the model definitions' entry for its model name, else
    // (with `useOnvifText`, for an ONVIF record) its model-type text, else by "model_type".
    // Loads the model definitions when needed; null text when they cannot be loaded.
    QString modelTypeOf(QDeviceInfo *info, bool useOnvifText);
    // Kind, catalogue ids and login page of a model type.
    static ModelTypeEntry ModelTypeTable(const QString &modelType);
    // The kind every child of a parent kind gets (a decoder's monitors are told apart by the caller).
    static PX_DEVICE_TYPE ChildKind(PX_DEVICE_TYPE parent);
    // Replaces `device`'s stream profiles by `info`'s, in key order, and writes their XML.
    void copyStreams(DEVICE_INFO &device, const QDeviceInfo &info) const;
    // 3 H.264, 4 H.265, 1 MJPEG, 2 MPEG4, else 0.
    static int CodecId(const QString &codec);

    // 001A2B3C4D5E gives 00:1A:2B:3C:4D:5E; a text that is not hexadecimal pairs gives an empty
    // text, never a half-made address.
    static QString convertMacName(QString text);
    // True when the model name holds "RSK-" or "RSV-".
    static bool isNotSupportPTI(const QString &modelName);

    // The HTTP login check of one connection; shared by both checkLogin forms. `status`, when
    // given, receives the answer's HTTP status (0 without an answer), for a message that says
    // more than the result does.
    static int HttpLoginCheck(const QString &address, bool enableSsl, unsigned httpPort, unsigned httpsPort,
                              const QString &loginId, const QString &password, const QString &path,
                              unsigned long long timeoutMs, int *status = nullptr);

private:
    NVModelDefineUtilV2 *models();
    // The copies shared by convertDeviceInfo and takeDeviceInfo: identity, ports and login, then
    // (after the children, which are made without them) options, PTZ and fisheye data.
    void copyParameters(DEVICE_INFO &device, const QDeviceInfo &info);
    void copyOptions(DEVICE_INFO &device, const QDeviceInfo &info);
    // One read through the facade; its status word, 102 without a facade.
    int readLogin(_CONNECTION_INFO_T &connection, unsigned short kind);
    TySpDeviceInfo newChild(const DEVICE_INFO &parent, PX_DEVICE_TYPE kind, const QString &name, int channel) const;

    DevFinder *m_pDevFinder = nullptr;
    NVModelDefineUtilV2 *m_pModels = nullptr; // borrowed, or m_ownModels
    std::unique_ptr<NVModelDefineUtilV2> m_ownModels;
    QString m_strModelListPath;
    Options m_options;
};
