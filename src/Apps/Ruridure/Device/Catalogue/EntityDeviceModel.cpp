#include "Device/Catalogue/EntityDeviceModel.h"

#include "Basis/Common/SerializationInfo.h"
#include "Device/Catalogue/IDataStore.h"

CEntityDeviceModelBase::CEntityDeviceModelBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityDeviceModelBase::~CEntityDeviceModelBase() = default;

QString CEntityDeviceModelBase::ListElementName()
{
    return QStringLiteral("DeviceModels");
}

QString CEntityDeviceModelBase::ElementName()
{
    return QStringLiteral("DeviceModel");
}

void CEntityDeviceModelBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityDeviceModelBase *>(other))
        CEntityDeviceModelBase::operator=(*same);
}

bool CEntityDeviceModelBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_deviceModelID, value);
    case PropertyKey + 1:
        return MatchText(m_name, value);
    case PropertyKey + 2:
        return MatchInt64(m_manufactureID, value);
    case PropertyKey + 3:
        return MatchInt64(m_protocolID, value);
    case PropertyKey + 4:
        return MatchInt64(m_deviceTypeID, value);
    case PropertyKey + 5:
        return MatchInt64(m_modelTypeID, value);
    case PropertyKey + 6:
        return MatchInt32(m_maxVideo, value);
    case PropertyKey + 7:
        return MatchInt32(m_maxAudio, value);
    case PropertyKey + 8:
        return MatchInt32(m_maxSensor, value);
    case PropertyKey + 9:
        return MatchInt32(m_maxRelay, value);
    case PropertyKey + 10:
        return MatchInt32(m_mainPort, value);
    case PropertyKey + 11:
        return MatchInt32(m_streamPort1, value);
    case PropertyKey + 12:
        return MatchInt32(m_streamPortType1, value);
    case PropertyKey + 13:
        return MatchInt32(m_streamPort2, value);
    case PropertyKey + 14:
        return MatchInt32(m_streamPortType2, value);
    case PropertyKey + 15:
        return MatchInt32(m_streamPort3, value);
    case PropertyKey + 16:
        return MatchInt32(m_streamPortType3, value);
    case PropertyKey + 17:
        return MatchInt32(m_setupPort, value);
    case PropertyKey + 18:
        return MatchInt32(m_httpPort, value);
    case PropertyKey + 19:
        return MatchInt32(m_httpsPort, value);
    case PropertyKey + 20:
        return MatchFlag(m_useWebPort, value);
    case PropertyKey + 21:
        return MatchInt32(m_protocolType, value);
    case PropertyKey + 22:
        return MatchFlag(m_useProtocolType, value);
    case PropertyKey + 23:
        return MatchText(m_loginID, value);
    case PropertyKey + 24:
        return MatchText(m_password, value);
    case PropertyKey + 25:
        return MatchText(m_webSubUR, value);
    case PropertyKey + 26:
        return MatchFlag(m_usePTZ, value);
    case PropertyKey + 27:
        return MatchFlag(m_useSearch, value);
    case PropertyKey + 28:
        return MatchFlag(m_useSetup, value);
    case PropertyKey + 29:
        return MatchInt32(m_exportMethod, value);
    case PropertyKey + 30:
        return MatchText(m_connectionParam, value);
    default:
        return false;
    }
}

void CEntityDeviceModelBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityDeviceModelBase::GetKey() const
{
    return GetDeviceModelID();
}

void CEntityDeviceModelBase::SetKey(qint64 key)
{
    SetDeviceModelID(key);
}

qint64 CEntityDeviceModelBase::GetDeviceModelID() const
{
    return m_deviceModelID;
}

void CEntityDeviceModelBase::SetDeviceModelID(qint64 value)
{
    if (m_deviceModelID != value)
        m_deviceModelID = value;
}

QString CEntityDeviceModelBase::GetName() const
{
    return m_name;
}

void CEntityDeviceModelBase::SetName(const QString &value)
{
    if (m_name != value)
        m_name = value;
}

qint64 CEntityDeviceModelBase::GetManufactureID() const
{
    return m_manufactureID;
}

void CEntityDeviceModelBase::SetManufactureID(qint64 value)
{
    if (m_manufactureID != value)
        m_manufactureID = value;
}

qint64 CEntityDeviceModelBase::GetProtocolID() const
{
    return m_protocolID;
}

void CEntityDeviceModelBase::SetProtocolID(qint64 value)
{
    if (m_protocolID != value)
        m_protocolID = value;
}

qint64 CEntityDeviceModelBase::GetDeviceTypeID() const
{
    return m_deviceTypeID;
}

void CEntityDeviceModelBase::SetDeviceTypeID(qint64 value)
{
    if (m_deviceTypeID != value)
        m_deviceTypeID = value;
}

qint64 CEntityDeviceModelBase::GetModelTypeID() const
{
    return m_modelTypeID;
}

void CEntityDeviceModelBase::SetModelTypeID(qint64 value)
{
    if (m_modelTypeID != value)
        m_modelTypeID = value;
}

qint32 CEntityDeviceModelBase::GetMaxVideo() const
{
    return m_maxVideo;
}

void CEntityDeviceModelBase::SetMaxVideo(qint32 value)
{
    if (m_maxVideo != value)
        m_maxVideo = value;
}

qint32 CEntityDeviceModelBase::GetMaxAudio() const
{
    return m_maxAudio;
}

void CEntityDeviceModelBase::SetMaxAudio(qint32 value)
{
    if (m_maxAudio != value)
        m_maxAudio = value;
}

qint32 CEntityDeviceModelBase::GetMaxSensor() const
{
    return m_maxSensor;
}

void CEntityDeviceModelBase::SetMaxSensor(qint32 value)
{
    if (m_maxSensor != value)
        m_maxSensor = value;
}

qint32 CEntityDeviceModelBase::GetMaxRelay() const
{
    return m_maxRelay;
}

void CEntityDeviceModelBase::SetMaxRelay(qint32 value)
{
    if (m_maxRelay != value)
        m_maxRelay = value;
}

qint32 CEntityDeviceModelBase::GetMainPort() const
{
    return m_mainPort;
}

void CEntityDeviceModelBase::SetMainPort(qint32 value)
{
    if (m_mainPort != value)
        m_mainPort = value;
}

qint32 CEntityDeviceModelBase::GetStreamPort1() const
{
    return m_streamPort1;
}

void CEntityDeviceModelBase::SetStreamPort1(qint32 value)
{
    if (m_streamPort1 != value)
        m_streamPort1 = value;
}

qint32 CEntityDeviceModelBase::GetStreamPortType1() const
{
    return m_streamPortType1;
}

void CEntityDeviceModelBase::SetStreamPortType1(qint32 value)
{
    if (m_streamPortType1 != value)
        m_streamPortType1 = value;
}

qint32 CEntityDeviceModelBase::GetStreamPort2() const
{
    return m_streamPort2;
}

void CEntityDeviceModelBase::SetStreamPort2(qint32 value)
{
    if (m_streamPort2 != value)
        m_streamPort2 = value;
}

qint32 CEntityDeviceModelBase::GetStreamPortType2() const
{
    return m_streamPortType2;
}

void CEntityDeviceModelBase::SetStreamPortType2(qint32 value)
{
    if (m_streamPortType2 != value)
        m_streamPortType2 = value;
}

qint32 CEntityDeviceModelBase::GetStreamPort3() const
{
    return m_streamPort3;
}

void CEntityDeviceModelBase::SetStreamPort3(qint32 value)
{
    if (m_streamPort3 != value)
        m_streamPort3 = value;
}

qint32 CEntityDeviceModelBase::GetStreamPortType3() const
{
    return m_streamPortType3;
}

void CEntityDeviceModelBase::SetStreamPortType3(qint32 value)
{
    if (m_streamPortType3 != value)
        m_streamPortType3 = value;
}

qint32 CEntityDeviceModelBase::GetSetupPort() const
{
    return m_setupPort;
}

void CEntityDeviceModelBase::SetSetupPort(qint32 value)
{
    if (m_setupPort != value)
        m_setupPort = value;
}

qint32 CEntityDeviceModelBase::GetHttpPort() const
{
    return m_httpPort;
}

void CEntityDeviceModelBase::SetHttpPort(qint32 value)
{
    if (m_httpPort != value)
        m_httpPort = value;
}

qint32 CEntityDeviceModelBase::GetHttpsPort() const
{
    return m_httpsPort;
}

void CEntityDeviceModelBase::SetHttpsPort(qint32 value)
{
    if (m_httpsPort != value)
        m_httpsPort = value;
}

bool CEntityDeviceModelBase::GetUseWebPort() const
{
    return m_useWebPort;
}

void CEntityDeviceModelBase::SetUseWebPort(bool value)
{
    if (m_useWebPort != value)
        m_useWebPort = value;
}

qint32 CEntityDeviceModelBase::GetProtocolType() const
{
    return m_protocolType;
}

void CEntityDeviceModelBase::SetProtocolType(qint32 value)
{
    if (m_protocolType != value)
        m_protocolType = value;
}

bool CEntityDeviceModelBase::GetUseProtocolType() const
{
    return m_useProtocolType;
}

void CEntityDeviceModelBase::SetUseProtocolType(bool value)
{
    if (m_useProtocolType != value)
        m_useProtocolType = value;
}

QString CEntityDeviceModelBase::GetLoginID() const
{
    return m_loginID;
}

void CEntityDeviceModelBase::SetLoginID(const QString &value)
{
    if (m_loginID != value)
        m_loginID = value;
}

QString CEntityDeviceModelBase::GetPassword() const
{
    return m_password;
}

void CEntityDeviceModelBase::SetPassword(const QString &value)
{
    if (m_password != value)
        m_password = value;
}

QString CEntityDeviceModelBase::GetWebSubUR() const
{
    return m_webSubUR;
}

void CEntityDeviceModelBase::SetWebSubUR(const QString &value)
{
    if (m_webSubUR != value)
        m_webSubUR = value;
}

bool CEntityDeviceModelBase::GetUsePTZ() const
{
    return m_usePTZ;
}

void CEntityDeviceModelBase::SetUsePTZ(bool value)
{
    if (m_usePTZ != value)
        m_usePTZ = value;
}

bool CEntityDeviceModelBase::GetUseSearch() const
{
    return m_useSearch;
}

void CEntityDeviceModelBase::SetUseSearch(bool value)
{
    if (m_useSearch != value)
        m_useSearch = value;
}

bool CEntityDeviceModelBase::GetUseSetup() const
{
    return m_useSetup;
}

void CEntityDeviceModelBase::SetUseSetup(bool value)
{
    if (m_useSetup != value)
        m_useSetup = value;
}

qint32 CEntityDeviceModelBase::GetExportMethod() const
{
    return m_exportMethod;
}

void CEntityDeviceModelBase::SetExportMethod(qint32 value)
{
    if (m_exportMethod != value)
        m_exportMethod = value;
}

QString CEntityDeviceModelBase::GetConnectionParam() const
{
    return m_connectionParam;
}

void CEntityDeviceModelBase::SetConnectionParam(const QString &value)
{
    if (m_connectionParam != value)
        m_connectionParam = value;
}

void CEntityDeviceModelBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("DeviceModelID"), m_deviceModelID);
    values->SetString(QStringLiteral("Name"), m_name);
    values->SetInt64(QStringLiteral("ManufactureID"), m_manufactureID);
    values->SetInt64(QStringLiteral("ProtocolID"), m_protocolID);
    values->SetInt64(QStringLiteral("DeviceTypeID"), m_deviceTypeID);
    values->SetInt64(QStringLiteral("ModelTypeID"), m_modelTypeID);
    values->SetInt(QStringLiteral("MaxVideo"), m_maxVideo);
    values->SetInt(QStringLiteral("MaxAudio"), m_maxAudio);
    values->SetInt(QStringLiteral("MaxSensor"), m_maxSensor);
    values->SetInt(QStringLiteral("MaxRelay"), m_maxRelay);
    values->SetInt(QStringLiteral("MainPort"), m_mainPort);
    values->SetInt(QStringLiteral("StreamPort1"), m_streamPort1);
    values->SetInt(QStringLiteral("StreamPortType1"), m_streamPortType1);
    values->SetInt(QStringLiteral("StreamPort2"), m_streamPort2);
    values->SetInt(QStringLiteral("StreamPortType2"), m_streamPortType2);
    values->SetInt(QStringLiteral("StreamPort3"), m_streamPort3);
    values->SetInt(QStringLiteral("StreamPortType3"), m_streamPortType3);
    values->SetInt(QStringLiteral("SetupPort"), m_setupPort);
    values->SetInt(QStringLiteral("HttpPort"), m_httpPort);
    values->SetInt(QStringLiteral("HttpsPort"), m_httpsPort);
    values->SetBool(QStringLiteral("UseWebPort"), m_useWebPort);
    values->SetInt(QStringLiteral("ProtocolType"), m_protocolType);
    values->SetBool(QStringLiteral("UseProtocolType"), m_useProtocolType);
    values->SetString(QStringLiteral("LoginID"), m_loginID);
    values->SetString(QStringLiteral("Password"), m_password);
    values->SetString(QStringLiteral("WebSubUR"), m_webSubUR);
    values->SetBool(QStringLiteral("UsePTZ"), m_usePTZ);
    values->SetBool(QStringLiteral("UseSearch"), m_useSearch);
    values->SetBool(QStringLiteral("UseSetup"), m_useSetup);
    values->SetInt(QStringLiteral("ExportMethod"), m_exportMethod);
    values->SetString(QStringLiteral("ConnectionParam"), m_connectionParam);
}

void CEntityDeviceModelBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_deviceModelID = values->GetInt64(QStringLiteral("DeviceModelID"), 0);
    m_name = values->GetString(QStringLiteral("Name"));
    m_manufactureID = values->GetInt64(QStringLiteral("ManufactureID"), 0);
    m_protocolID = values->GetInt64(QStringLiteral("ProtocolID"), 0);
    m_deviceTypeID = values->GetInt64(QStringLiteral("DeviceTypeID"), 0);
    m_modelTypeID = values->GetInt64(QStringLiteral("ModelTypeID"), 0);
    m_maxVideo = values->GetInt(QStringLiteral("MaxVideo"), 0);
    m_maxAudio = values->GetInt(QStringLiteral("MaxAudio"), 0);
    m_maxSensor = values->GetInt(QStringLiteral("MaxSensor"), 0);
    m_maxRelay = values->GetInt(QStringLiteral("MaxRelay"), 0);
    m_mainPort = values->GetInt(QStringLiteral("MainPort"), 0);
    m_streamPort1 = values->GetInt(QStringLiteral("StreamPort1"), 0);
    m_streamPortType1 = values->GetInt(QStringLiteral("StreamPortType1"), 0);
    m_streamPort2 = values->GetInt(QStringLiteral("StreamPort2"), 0);
    m_streamPortType2 = values->GetInt(QStringLiteral("StreamPortType2"), 0);
    m_streamPort3 = values->GetInt(QStringLiteral("StreamPort3"), 0);
    m_streamPortType3 = values->GetInt(QStringLiteral("StreamPortType3"), 0);
    m_setupPort = values->GetInt(QStringLiteral("SetupPort"), 0);
    m_httpPort = values->GetInt(QStringLiteral("HttpPort"), 0);
    m_httpsPort = values->GetInt(QStringLiteral("HttpsPort"), 0);
    m_useWebPort = values->GetBool(QStringLiteral("UseWebPort"), 0) != 0;
    m_protocolType = values->GetInt(QStringLiteral("ProtocolType"), 0);
    m_useProtocolType = values->GetBool(QStringLiteral("UseProtocolType"), 0) != 0;
    m_loginID = values->GetString(QStringLiteral("LoginID"));
    m_password = values->GetString(QStringLiteral("Password"));
    m_webSubUR = values->GetString(QStringLiteral("WebSubUR"));
    m_usePTZ = values->GetBool(QStringLiteral("UsePTZ"), 0) != 0;
    m_useSearch = values->GetBool(QStringLiteral("UseSearch"), 0) != 0;
    m_useSetup = values->GetBool(QStringLiteral("UseSetup"), 0) != 0;
    m_exportMethod = values->GetInt(QStringLiteral("ExportMethod"), 0);
    m_connectionParam = values->GetString(QStringLiteral("ConnectionParam"));
}

void CEntityDeviceModelBase::Reset()
{
    m_deviceModelID = 0;
    m_name.clear();
    m_manufactureID = 0;
    m_protocolID = 0;
    m_deviceTypeID = 0;
    m_modelTypeID = 0;
    m_maxVideo = 0;
    m_maxAudio = 0;
    m_maxSensor = 0;
    m_maxRelay = 0;
    m_mainPort = 0;
    m_streamPort1 = 0;
    m_streamPortType1 = 0;
    m_streamPort2 = 0;
    m_streamPortType2 = 0;
    m_streamPort3 = 0;
    m_streamPortType3 = 0;
    m_setupPort = 0;
    m_httpPort = 0;
    m_httpsPort = 0;
    m_useWebPort = false;
    m_protocolType = 0;
    m_useProtocolType = false;
    m_loginID.clear();
    m_password.clear();
    m_webSubUR.clear();
    m_usePTZ = false;
    m_useSearch = false;
    m_useSetup = false;
    m_exportMethod = 0;
    m_connectionParam.clear();
}

CEntityProtocol CEntityDeviceModel::GetProtocol() const
{
    CEntityProtocol protocol;
    if (IDataStore *store = GetDataStore())
        store->GetEntity(CatalogueKind::Protocol, GetProtocolID(), &protocol);
    return protocol;
}
