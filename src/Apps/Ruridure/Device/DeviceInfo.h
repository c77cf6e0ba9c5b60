#pragma once

#include "Basis/Common/XdiFwUpgradeReason.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceStreamInfo.h"
#include "Device/DeviceType.h"
#include "Device/OnEventInfo.h"
#include "Device/PxDeviceEventInfo.h"
#include "Device/RecordInfo.h"
#include "Device/TreeCameraStatus.h"

#include <QBitArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class DEVICE_INFO;
using TySpDeviceInfo = QSharedPointer<DEVICE_INFO>;

// Pairing of a fisheye camera with a PTZ camera.
struct _FISHEYE_PTZ_INFO
{
    bool bUsed = false;
    int nParam[6] = {0, 0, 0, 0, 0, 0};
    QString strBuddyGuid; // GUID of the paired camera
};

// The record of one registered device, or of one channel (camera or monitor output) under a
// holder device. It is a data holder: apart from a few derived answers (name fallback, port
// choice, PTZ support) and its texts, operations store and return values. It does no I/O and holds
// no lock; the configuration hub's locks guard the lists that hold records, and fields that plug-in
// threads write are their writers' concern.
//
// Created with new, without parent, and handed to a TySpDeviceInfo at once. The signals are emitted
// by other subsystems on the record, never by the record itself.
class DEVICE_INFO : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DEVICE_INFO)

public:
    // Number of per-event-kind settings, indexed by event kind.
    static constexpr int EVENT_INFO_COUNT = 12;

    DEVICE_INFO();
    ~DEVICE_INFO() override;

    // The account a new record starts with: the devices' factory account, which the application
    // sets from its settings at start-up. Records made before a change keep their values.
    static void SetDefaultAccount(const QString &loginID, const QString &password);
    static QString GetDefaultLoginID();
    static QString GetDefaultLoginPassword();

    // Identity and placement.
    QString GetGuid() const { return m_strGuid; }
    void SetGuid(const QString &guid) { m_strGuid = guid; }
    QString GetParentGuid() const { return m_strParentGuid; }
    void SetParentGuid(const QString &guid) { m_strParentGuid = guid; }
    qint64 GetDeviceIndex() const { return m_nDeviceIndex; }
    void SetDeviceIndex(long long index) { m_nDeviceIndex = index; }
    qint64 GetParentDeviceIndex() const { return m_nParentDeviceIndex; }
    void SetParentDeviceIndex(long long index) { m_nParentDeviceIndex = index; }
    int GetDeviceChannel() const { return m_nChannel; }
    void SetDeviceChannel(int channel) { m_nChannel = channel; }
    PX_DEVICE_TYPE GetDeviceType() const { return m_eDeviceType; }
    void SetDeviceType(PX_DEVICE_TYPE type) { m_eDeviceType = type; }

    // Names. With fallback: the operator's name, else the name the device reports, else "Camera".
    QString GetDeviceName(bool fallback = false) const;
    bool SetDeviceName(const QString &name); // true when the stored name changed
    QString GetModelName() const { return m_strModelName; }
    void SetModelName(const QString &name) { m_strModelName = name; }
    QString GetModelType() const { return m_strModelType; }
    void SetModelType(const QString &type) { m_strModelType = type; }
    QString GetDeviceShapeType() const { return m_strShapeType; }
    void SetDeviceShapeType(const QString &type) { m_strShapeType = type; }
    QString GetDeviceNameFromServer() const { return m_strServerName; }
    void SetDeviceNameFromServer(const QString &name) { m_strServerName = name; }

    // Connection.
    unsigned int GetProtocolType() const { return m_nProtocolType; } // 1 UDP, 2 TCP, 3 HTTP
    void SetProtocolType(unsigned int type) { m_nProtocolType = type; }
    QString GetAddress() const { return m_strAddress; }
    void SetAddress(const QString &address) { m_strAddress = address; }
    QString GetMACAddress() const { return m_strMacAddress; }
    void SetMACAddress(const QString &mac) { m_strMacAddress = mac; }
    QString GetLoginID() const { return m_strLoginID; }
    void SetLoginID(const QString &id) { m_strLoginID = id; }
    QString GetLoginPassword() const { return m_strLoginPassword; }
    void SetLoginPassword(const QString &password) { m_strLoginPassword = password; }
    QString GetStreamUrlXml() const { return m_strStreamUrlXml; }
    void SetStreamUrlXml(const QString &xml) { m_strStreamUrlXml = xml; }
    bool GetEnableAudio() const { return m_bEnableAudio; }
    void SetEnableAudio(bool enable) { m_bEnableAudio = enable; }
    void SetSupportPtz(bool support) { m_bSupportPtz = support; }
    bool GetEnableSSL() const { return m_bEnableSSL; }
    void SetEnableSSL(bool enable) { m_bEnableSSL = enable; }
    unsigned int GetStreamPort() const { return m_nStreamPort; }
    void SetStreamPort(unsigned int port) { m_nStreamPort = port; }
    unsigned int GetSetupPort() const { return m_nSetupPort; }
    void SetSetupPort(unsigned int port) { m_nSetupPort = port; }
    QString GetOnvifServiceUri() const { return m_strOnvifServiceUri; }
    void SetOnvifServiceUri(const QString &uri) { m_strOnvifServiceUri = uri; }
    QString GetOnvifPtzUri() const { return m_strOnvifPtzUri; }
    void SetOnvifPtzUri(const QString &uri) { m_strOnvifPtzUri = uri; }
    QString GetOnvifPtzToken() const { return m_strOnvifPtzToken; }
    void SetOnvifPtzToken(const QString &token) { m_strOnvifPtzToken = token; }
    QString GetZoveroID() const { return m_strZoveroID; }
    void SetZoveroID(const QString &id) { m_strZoveroID = id; }
    QString GetZoveroPassword() const { return m_strZoveroPassword; }
    void SetZoveroPassword(const QString &password) { m_strZoveroPassword = password; }
    QString GetInfoXml() const { return m_strInfoXml; }
    void SetInfoXml(const QString &xml) { m_strInfoXml = xml; }
    QString GetZeroConfAddress() const { return m_strZeroConfAddress; }
    void SetZeroConfAddress(const QString &address) { m_strZeroConfAddress = address; }
    unsigned int GetHighStream() const { return m_nHighStream; }
    void SetHighStream(unsigned int key) { m_nHighStream = key; }
    unsigned int GetLowStream() const { return m_nLowStream; }
    void SetLowStream(unsigned int key) { m_nLowStream = key; }
    bool GetEnableZovero() const { return m_bEnableZovero; }
    void SetEnableZovero(bool enable) { m_bEnableZovero = enable; }
    unsigned int GetDeviceMaxChannel() const { return m_nMaxChannel; }
    void SetDeviceMaxChannel(unsigned int count) { m_nMaxChannel = count; }
    unsigned int GetDeviceMaxMonitor() const { return m_nMaxMonitor; }
    void SetDeviceMaxMonitor(unsigned int count) { m_nMaxMonitor = count; }

    // Catalogue and storage.
    qint64 GetXDIModelID() const { return m_nXDIModelID; }
    void SetXDIModelID(long long id) { m_nXDIModelID = id; }
    qint64 GetXDIProtocolID() const { return m_nXDIProtocolID; }
    void SetXDIProtocolID(long long id) { m_nXDIProtocolID = id; }
    qint64 GetManufactureID() const { return m_nManufactureID; }
    void SetManufactureID(long long id) { m_nManufactureID = id; }
    QString GetUniqueKey() const { return m_strUniqueKey; }
    void SetUniqueKey(QString key) { m_strUniqueKey = key; }
    unsigned int GetSequence() const { return m_nSequence; }
    void SetSequence(unsigned int sequence) { m_nSequence = sequence; }
    bool GetEnableP2P() const { return m_bEnableP2P; }
    void SetEnableP2P(bool enable) { m_bEnableP2P = enable; }
    QString GetPeerID() const { return m_strPeerID; }
    void SetPeerID(const QString &id) { m_strPeerID = id; }

    // The device's key=value configuration text.
    QString GetConfigTxt() const { return m_strConfigTxt; }
    void SetConfigTxt(QString text);
    QString GetConfigValue(QString const &key) const; // null when the key is absent

    unsigned int GetKeyID() const { return m_nKeyID; }
    void SetKeyID(unsigned int id) { m_nKeyID = id; }
    QString GetProfileName() const { return m_strProfileName; }
    void SetProfileName(const QString &name) { m_strProfileName = name; }
    QString GetCUstomerModel() const { return m_strCustomerModel; }
    void SetCustomerModel(const QString &model) { m_strCustomerModel = model; }
    QString GetURL() const { return m_strURL; }
    void SetURL(const QString &url) { m_strURL = url; }
    unsigned int GetRTSPPort() const { return m_nRTSPPort; }
    void SetRTSPPort(unsigned int port) { m_nRTSPPort = port; }
    unsigned int GetHTTPPort() const { return m_nHTTPPort; }
    void SetHTTPPort(unsigned int port) { m_nHTTPPort = port; }
    unsigned int GetHTTPSPort() const { return m_nHTTPSPort; }
    void SetHTTPSPort(unsigned int port) { m_nHTTPSPort = port; }
    unsigned int GetSearchPort() const { return m_nSearchPort; } // 0: not set
    void SetSearchPort(unsigned int port) { m_nSearchPort = port; }
    unsigned int GetMetaPort() const { return m_nMetaPort; }
    void SetMetaPort(unsigned int port) { m_nMetaPort = port; }
    QString GetDescription() const { return m_strDescription; }
    void SetDescription(const QString &text) { m_strDescription = text; }
    QString GetFirmwareVersion() const { return m_strFirmwareVersion; }
    void SetFirmwareVersion(const QString &version) { m_strFirmwareVersion = version; }

    // Relay service.
    bool IsSupportLocrly() const { return m_bSupportLocrly; }
    void SetSupportLocrly(bool support) { m_bSupportLocrly = support; }
    QString GetLocrlyDomain() const { return m_strLocrlyDomain; }
    void SetLocrlyDomain(const QString &domain) { m_strLocrlyDomain = domain; }
    QString GetLocrlyWebPageDomain() const { return m_strLocrlyWebPageDomain; }
    void SetLocrlyWebPageDomain(const QString &domain) { m_strLocrlyWebPageDomain = domain; }
    QString GetLocrlyUserID() const { return m_strLocrlyUserID; }
    void SetLocrlyUserID(const QString &id) { m_strLocrlyUserID = id; }
    QString GetLocrlyUserPW() const { return m_strLocrlyUserPW; }
    void SetLocrlyUserPW(const QString &password) { m_strLocrlyUserPW = password; }

    // Ports chosen by kind and SSL.
    unsigned int GetWebPort() const;
    unsigned int GetPort() const;
    unsigned int SafeGetSearchPort() const;

    // Stream profiles, keyed 0..n-1.
    void AddStreamInfo(_DEVICE_STREAM_INFO info, bool adjustStreamChoice);
    void UpdateStreamInfo(int key, _DEVICE_STREAM_INFO info);
    bool RemoveStreamInfo(int key);
    void RemoveAllStreamInfo() { streamProfiles.clear(); }
    bool GetStreamInfo(int key, _DEVICE_STREAM_INFO &info) const;
    int GetStreamInfoCount() const { return streamProfiles.size(); }
    qint64 GetLastUpdateStream() const { return m_nLastUpdateStream; }
    void UpdateStream();

    // Groups, keyed by group GUID.
    void AddGroup(QSharedPointer<_DEVICE_GROUP_INFO> group);
    bool RemoveGroup(const QString &guid);
    void RemoveAllGroup() { deviceGroups.clear(); }
    QSharedPointer<_DEVICE_GROUP_INFO> GetGroup(const QString &guid) const;
    QList<QSharedPointer<_DEVICE_GROUP_INFO>> GetAllGroup() const; // ascending group index

    // Run-time state.
    unsigned int GetManagerID() const { return m_nManagerID; } // 0xFFFFFFFF: no session
    void SetManagerID(unsigned int id) { m_nManagerID = id; }
    bool IsNewDevice() const { return m_bNewDevice; }
    void SetNewDevice(bool isNew) { m_bNewDevice = isNew; }
    unsigned int GetPlaybackKRSId() const { return m_nPlaybackKRSId; }
    void SetPlaybackKRSId(unsigned int id) { m_nPlaybackKRSId = id; }
    bool IsPlaybackKRSAssigned() const { return m_nPlaybackKRSId != 0xFFFFFFFFu; }
    void ResetPlaybackKRS() { m_nPlaybackKRSId = 0xFFFFFFFFu; }
    QString GetMessageText() const { return m_strMessageText; }
    void SetMessageText(QString const *text);

    // Recording settings (memory only).
    int GetRec_Year() const { return m_nRecYear; }
    void SetRec_Year(int year) { m_nRecYear = year; }
    QBitArray GetRec_idxMonth() const { return m_recIdxMonth; }
    void SetRec_idxMonth(unsigned char *data, unsigned long bits) { resetBitmap(m_recIdxMonth, data, bits); }
    void ResetRec_idxMonth() { m_recIdxMonth.clear(); }
    QBitArray GetRec_idxDay() const { return m_recIdxDay; }
    void SetRec_idxDay(unsigned char *data, unsigned long bits) { resetBitmap(m_recIdxDay, data, bits); }
    void ResetRec_idxDay() { m_recIdxDay.clear(); }
    QBitArray GetRec_idxHour() const { return m_recIdxHour; }
    void SetRec_idxHour(unsigned char *data, unsigned long bits) { resetBitmap(m_recIdxHour, data, bits); }
    void ResetRec_idxHour() { m_recIdxHour.clear(); }
    QBitArray GetRec_idxMin() const { return m_recIdxMin; }
    void SetRec_idxMin(unsigned char *data, unsigned long bits) { resetBitmap(m_recIdxMin, data, bits); }
    void ResetRec_idxMin() { m_recIdxMin.clear(); }
    QBitArray GetRec_idxDupMin() const { return m_recIdxDupMin; }
    void SetRec_idxDupMin(unsigned char *data, unsigned long bits) { resetBitmap(m_recIdxDupMin, data, bits); }
    void ResetRec_idxDupMin() { m_recIdxDupMin.clear(); }

    TREE_CAMERA_STATUS GetDeviceStatus() const { return m_eTreeStatus; }
    void SetDeviceStatus(TREE_CAMERA_STATUS status) { m_eTreeStatus = status; }
    quint64 GetStreamStauts() const { return m_nStreamStatus; }
    void SetStreamStatus(unsigned long status) { m_nStreamStatus = status; }
    bool GetRecordStatus() const { return m_bRecordStatus; }
    void SetRecordStatus(bool recording) { m_bRecordStatus = recording; }

    _RECORD_INFO GetRecordInfo() const { return recordInfo(); }
    void SetRecordInfo(_RECORD_INFO &info) { writableRecordInfo() = info; }
    QString GetRecordID() const { return recordInfo().strRecordID; }
    void SetReocrdID(QString const *id);
    int GetPreRecordTime() const { return recordInfo().nPreRecordTime; }
    void SetPreRecordTime(int seconds) { writableRecordInfo().nPreRecordTime = seconds; }
    int GetPostRecordTime() const { return recordInfo().nPostRecordTime; }
    void SetPostRecordTime(int seconds); // never below 10
    bool IsRecordOverwrite() const { return recordInfo().bOverwrite; }
    void SetEnableRecordOverwrite(bool enable) { writableRecordInfo().bOverwrite = enable; }
    bool IsRecordAudio() const { return recordInfo().bRecordAudio; }
    void SetEnableRecordAudio(bool enable) { writableRecordInfo().bRecordAudio = enable; }

    // Weekly schedule, day 0..6 and hour 0..23. Writes outside the grid change nothing and reads
    // outside it give an entry's initial values.
    void SetScheduleID(int day, int hour, QString const *id);
    void SetScheduleEvent(int day, int hour, unsigned char event);
    void SetScheduleRecordAudio(int day, int hour, bool audio);
    void SetScheduleName(int day, int hour, QString const *name); // cut to 31 code points
    void SetScheduleReset(int day, int hour);
    QString GetScheduleID(int day, int hour) const;
    quint8 GetScheduleEvent(int day, int hour) const;
    bool IsScheduleRecordAudio(int day, int hour) const;
    QString GetScheduleName(int day, int hour) const;

    _RECORD_SPECIAL_INF0 GetSpRecordInfo() const { return m_spRecordInfo; }
    void SetSpRecordInfo(_RECORD_SPECIAL_INF0 &info) { m_spRecordInfo = info; }
    bool IsSpRecord() const { return m_spRecordInfo.bEnabled; }
    void SetEnableSpRecord(bool enable) { m_spRecordInfo.bEnabled = enable; }
    int GetSpPreRecordTime() const { return m_spRecordInfo.nPreRecordTime; }
    void SetSpPreRecordTime(int seconds) { m_spRecordInfo.nPreRecordTime = seconds; }
    int GetSpPostRecordTime() const { return m_spRecordInfo.nPostRecordTime; }
    void SetSpPostRecordTime(int seconds) { m_spRecordInfo.nPostRecordTime = seconds; }
    void AddSpRecordDay(std::wstring const &key, _RECORD_SPECIAL_DAY day);
    void RemoveSpRecordDay(std::wstring const &key);
    bool GetSpRecordDay(std::wstring const &key, _RECORD_SPECIAL_DAY &day) const;
    _RECORD_SPECIAL_DAY *GetSpRecordDay(std::wstring const &key); // valid until the days change
    void GetSpRecordDayMap(QMap<std::wstring, _RECORD_SPECIAL_DAY> &days) const;

    // PTZ. The three option flags decide support; the stored support flag is kept for storage
    // only and answers no query.
    bool GetOptBuiltinPTZ() const { return m_bOptBuiltinPTZ; }
    void SetOptBuiltinPTZ(bool set);
    bool GetOptPTZ() const { return m_bOptPTZ; }
    void SetOptPTZ(bool set);
    bool GetOptMPTZ() const { return m_bOptMPTZ; }
    void SetOptMPTZ(bool set);
    bool GetOptSmartFocus() const { return m_bOptSmartFocus; }
    void SetOptSmartFocus(bool set) { m_bOptSmartFocus = set; }
    bool IsSupportPtz() const { return m_bOptBuiltinPTZ || m_bOptPTZ || m_bOptMPTZ; }
    bool IsSupportMPtz() const { return m_bOptMPTZ; }
    bool IsSupportRS485() const { return !m_bOptBuiltinPTZ && m_bOptMPTZ && m_bOptPTZ; }
    void Reset(); // clears PTZ support and the three option flags

    bool IsErrorConnect() const { return m_bErrorConnect; }
    void SetErrorConnect(bool error) { m_bErrorConnect = error; }
    bool IsNoDevice() const { return m_bNoDevice; }
    void SetNoDevice(bool noDevice) { m_bNoDevice = noDevice; }

    // Filter bits of live and playback video.
    unsigned int GetVideoFilter() const { return m_nVideoFilter; }
    void SetVideoFilter(unsigned int bits) { m_nVideoFilter = bits; }
    void AddVideoFilter(unsigned int bits) { m_nVideoFilter |= bits; }
    void RemoveVideoFilter(unsigned int bits) { m_nVideoFilter &= ~bits; }
    bool CheckVideoFilter(unsigned int bits) const { return (m_nVideoFilter & bits) != 0; }
    unsigned int GetPBVideoFilter() const { return m_nPBVideoFilter; }
    void SetPBVideoFilter(unsigned int bits) { m_nPBVideoFilter = bits; }
    void AddPBVideoFilter(unsigned int bits) { m_nPBVideoFilter |= bits; }
    void RemovePBVideoFilter(unsigned int bits) { m_nPBVideoFilter &= ~bits; }
    bool CheckPBVideoFilter(unsigned int bits) const { return (m_nPBVideoFilter & bits) != 0; }

    bool IsSupportSDCard() const { return m_bSupportSDCard; }
    void SetSupportSDCard(bool support) { m_bSupportSDCard = support; }
    bool IsSupportFishEyeLens() const { return m_bSupportFishEyeLens; }
    void SetSupportFishEyeLens(bool support) { m_bSupportFishEyeLens = support; }
    QString GetFishEyeLensModel() const { return m_strFishEyeLensModel; }
    void SetFishEyeLensModel(const QString &model) { m_strFishEyeLensModel = model; }
    int GetFishEyeLensModelCode() const { return m_nFishEyeLensModelCode; }
    void SetFishEyeLensModelCode(int const &code) { m_nFishEyeLensModelCode = code; }
    // Video analytics of the device (0 none); learned from the device, not stored.
    int GetVideoAnalytics() const { return m_nVideoAnalytics; }
    void SetVideoAnalytics(int value) { m_nVideoAnalytics = value; }
    QString GetBuddyDevice() const { return m_strBuddyDevice; }
    void SetBuddyDevice(const QString &guid) { m_strBuddyDevice = guid; }

    // Option texts; see the texts' operations.
    void SetPtzOptions(QString text) { ptzOptionsText = text; }
    void SetOptions(QString text);
    bool IsSupportManualTrigger() const;

    bool IsTempDevice() const { return m_bTempDevice; }
    void SetTempDevice(bool temp) { m_bTempDevice = temp; }

    // Events of this device are handled; also sets the enable flag of every event setting.
    bool GetEnableEvent() const { return m_bEnableEvent; }
    void SetEnableEvent(bool enable);

    int GetChildDeviceCount() const { return childDevices.size(); }

    float GetAngle() const { return m_fAngle; }
    void SetAngle(float degrees) { m_fAngle = degrees; }

    unsigned int GetHttpMode() const { return m_nHttpMode; }
    void SetHttpMode(unsigned int mode) { m_nHttpMode = mode; }
    bool IsSupportWiper() const { return m_bSupportWiper; }
    void SetSupportWiper(bool support) { m_bSupportWiper = support; }
    bool IsSupportWasher() const { return m_bSupportWasher; }
    void SetSupportWasher(bool support) { m_bSupportWasher = support; }
    bool IsEnabledFisheyeWithPTZ() const { return m_bEnableFisheyeWithPTZ; }
    void SetEnableFisheyeWithPTZ(bool enable) { m_bEnableFisheyeWithPTZ = enable; }
    bool IsUsedFisheyeWithPTZ() const { return m_fisheyePtz.bUsed; }
    _FISHEYE_PTZ_INFO *GetFisheyePTZInfo() { return &m_fisheyePtz; }
    QString GetFisheyeBuddyDevice() const { return m_fisheyePtz.strBuddyGuid; }

    bool isStatusSignal() const { return m_bVideoSignal; }
    void setDiveceSignal(bool signal) { m_bVideoSignal = signal; }

    // Kind questions.
    bool IsDorozeCamera() const { return !HasChildDevice(m_eDeviceType); }
    bool isDependOnKrs() const;

    // The texts: stream profile XML, info XML (rotation).
    static QString StreamDataToXml(DEVICE_INFO &device);
    static void StreamDataFromXml(DEVICE_INFO &device, QString xml);
    QString MakeInfoXml() const;
    void LoadInfoXml();
    static void setDevicePtzInfo(DEVICE_INFO &device);

    // Copies between records (source, then target); none emits a signal.
    static void CopyEssentialData(DEVICE_INFO &source, DEVICE_INFO &target);
    static void CopyDeviceData(DEVICE_INFO &source, DEVICE_INFO &target);
    static void CopyDeviceDataUsingSetup(DEVICE_INFO &source, DEVICE_INFO &target);

    // Whether `other` already reaches the device `device` names: the same address, or the same
    // zero-configuration address, with the same setup or stream port (an RTSP camera's setup port
    // is not its own: only its stream port counts, and two RTSP cameras clash only on the same
    // stream path as well). Every path that puts a device
    // into a device list asks this, since two records on one device would fight over it. Callers
    // leave out the record itself and recorder channels (which share their recorder's point).
    enum ConnectionClash { NoClash = 0, SameAddressAndPort = 2, SameZeroConfAndPort = 3 };
    static ConnectionClash ConnectionPointClash(const DEVICE_INFO &device, const DEVICE_INFO &other);

signals:
    void sigEventOccur(PXDEVICE_EVENT_INFO_T const &event); // named by its registered meta type
    void signalUpdate();
    void signalFWUpdateProgress(QString sGuid, uint nProgress);
    void signalFWUpdateStatus(QString sGuid, XDI_FWUPGRADE_REASON_TYPE eFWUpgradeReason);

private:
    enum CopyPart : unsigned {
        CopyIdentity = 0x1, // GUID, parent GUID, child list, maximum channel, unique key
        CopyCatalogueIds = 0x2,
        CopyChannel = 0x4,
    };
    static void copyData(DEVICE_INFO &source, DEVICE_INFO &target, unsigned parts);
    static void resetBitmap(QBitArray &bitmap, unsigned char *data, unsigned long bits);
    // The recording settings as they are, or their initial values while nothing was written.
    const _RECORD_INFO &recordInfo() const;
    _RECORD_INFO &writableRecordInfo();

    QString m_strGuid;
    QString m_strParentGuid;
    qint64 m_nDeviceIndex = 0;
    qint64 m_nParentDeviceIndex = 0;
    int m_nChannel = 0;
    PX_DEVICE_TYPE m_eDeviceType = PX_DEVICE_DOROZE_CAMERA;
    QString m_strDeviceName;
    QString m_strModelName;
    QString m_strModelType;
    QString m_strShapeType;
    quint32 m_nProtocolType = 3;
    QString m_strAddress;
    QString m_strMacAddress;
    QString m_strLoginID;
    QString m_strLoginPassword;
    QString m_strStreamUrlXml;
    bool m_bEnableAudio = false;
    bool m_bSupportPtz = false;
    bool m_bEnableSSL = false;
    quint32 m_nStreamPort = 554;
    quint32 m_nSetupPort = 5;
    QString m_strOnvifServiceUri;
    QString m_strOnvifPtzUri;
    QString m_strOnvifPtzToken;
    QString m_strZoveroID;
    QString m_strZoveroPassword;
    QString m_strInfoXml;
    QString m_strZeroConfAddress;
    quint32 m_nHighStream = 0;
    quint32 m_nLowStream = 2;
    bool m_bEnableZovero = false;
    quint32 m_nMaxChannel = 0;
    quint32 m_nMaxMonitor = 0;
    qint64 m_nXDIModelID = 0;
    qint64 m_nXDIProtocolID = 0;
    qint64 m_nManufactureID = 0;
    QString m_strUniqueKey;
    quint32 m_nSequence = 0;
    bool m_bEnableP2P = false;
    QString m_strPeerID;
    QString m_strConfigTxt;
    quint32 m_nKeyID = 0xFFFFFFFFu;
    QString m_strProfileName;
    QString m_strCustomerModel;
    QString m_strServerName;
    QString m_strURL;
    quint32 m_nRTSPPort = 554;
    quint32 m_nHTTPPort = 80;
    quint32 m_nHTTPSPort = 443;
    quint32 m_nSearchPort = 0;
    quint32 m_nMetaPort = 2006;
    QString m_strDescription;
    QString m_strFirmwareVersion;
    bool m_bSupportLocrly = false;
    QString m_strLocrlyDomain;
    QString m_strLocrlyWebPageDomain;
    QString m_strLocrlyUserID;
    QString m_strLocrlyUserPW;
    quint32 m_nManagerID = 0xFFFFFFFFu;
    bool m_bNewDevice = false;
    quint32 m_nPlaybackKRSId = 0xFFFFFFFFu;
    QString m_strMessageText;
    int m_nRecYear = 0;
    QBitArray m_recIdxMonth = QBitArray(12);
    QBitArray m_recIdxDay = QBitArray(31);
    QBitArray m_recIdxHour = QBitArray(24);
    QBitArray m_recIdxMin = QBitArray(60);
    QBitArray m_recIdxDupMin = QBitArray(60);
    TREE_CAMERA_STATUS m_eTreeStatus = TREE_CAMERA_DISCONNECTED;
    quint64 m_nStreamStatus = 0;
    bool m_bRecordStatus = false;
    // The weekly schedule makes the recording settings some 24 KB, and most records never get any:
    // start-up reads thousands of records, so the settings are made on their first write.
    std::unique_ptr<_RECORD_INFO> m_recordInfo;
    _RECORD_SPECIAL_INF0 m_spRecordInfo;
    bool m_bOptBuiltinPTZ = false;
    bool m_bOptPTZ = false;
    bool m_bOptMPTZ = false;
    bool m_bOptSmartFocus = false;
    qint64 m_nLastUpdateStream = 0;
    bool m_bErrorConnect = false;
    bool m_bNoDevice = false;
    quint32 m_nVideoFilter = 0;
    quint32 m_nPBVideoFilter = 0;
    bool m_bSupportSDCard = false;
    bool m_bSupportFishEyeLens = false;
    QString m_strFishEyeLensModel;
    int m_nVideoAnalytics = 0;
    int m_nFishEyeLensModelCode = 0;
    QString m_strBuddyDevice;
    bool m_bTempDevice = false;
    bool m_bEnableEvent = false;
    float m_fAngle = 0.0f;
    quint32 m_nHttpMode = 2;
    bool m_bSupportWiper = false;
    bool m_bSupportWasher = false;
    bool m_bEnableFisheyeWithPTZ = false;
    _FISHEYE_PTZ_INFO m_fisheyePtz;
    bool m_bVideoSignal = false;

public:
    // Read and written directly by their users.
    QMap<QString, QString> configValues; // parsed from the configuration text
    QMap<int, _DEVICE_STREAM_INFO> streamProfiles; // keyed 0..n-1
    QMap<QString, QSharedPointer<_DEVICE_GROUP_INFO>> deviceGroups; // keyed by group GUID
    QString ptzOptionsText;
    QString optionsText;
    QStringList optionWords; // the option list text split into words
    _ON_EVENT_INFO eventInfos[EVENT_INFO_COUNT]; // indexed by event kind
    QList<TySpDeviceInfo> childDevices; // channel records of a holder device, in channel order
    int webAuthMode = 0;
    int apiAuthMode = 0;
    unsigned int vaType = 0; // the video-analytics kind the device reports
    QString vaOption; // and its option text
    int discoveryVendor = -1; // _DEVICE_VENDOR of the discovery that found it; -1 none
    int loginErrorCode = 0; // result of the last easy-install login attempt
};
