// tbl_devices: one row per registered device and per channel of a recorder.
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"

#include "Basis/Common/StoredPassword.h"
#include "Device/DeviceInfo.h"

#include <QSet>
#include <QThread>

#include <thread>

namespace Database {

namespace {

// The columns in table order. The device's own index is given by the database and its unique key
// only at insertion; the sequence of a new row is computed by the INSERT itself.
const char *const kColumns[] = {
    "device_index",
    "parent_device_index",
    "device_channel",
    "device_max_channel",
    "device_type",
    "device_name",
    "model_name",
    "model_type",
    "shape_type",
    "protocol_type",
    "address",
    "mac_address",
    "zero_conf_address",
    "id",
    "password",
    "stream_url_xml",
    "event_enable",
    "audio_enable",
    "ptz_enable",
    "ssl_enable",
    "stream_port",
    "setup_port",
    "webserver_port",
    "onvif_url",
    "onvif_ptz",
    "enable_zovero",
    "zovero_id",
    "zovero_password",
    "info_xml",
    "high_stream",
    "low_stream",
    "xdi_protocol_id",
    "xdi_model_id",
    "manufacture_id",
    "config_options",
    "ptz_options",
    "firmware",
    "unique_key",
    "search_port",
    "sequence",
    "support_fisheye",
    "fisheye_lens_model",
    "fisheye_lens_model_code",
    "config_txt",
    "enable_p2p",
    "p2p_peer_id",
    "device_max_monitor",
    "web_auth_mode",
    "api_auth_mode",
    "http_mode",
    "http_port",
    "https_port",
};

const QString &insertStatement()
{
    static const QString text = [] {
        QStringList names;
        QStringList values;
        for (const char *column : kColumns) {
            const QString name = QLatin1String(column);
            if (name == QLatin1String("device_index") || name == QLatin1String("sequence"))
                continue;
            names << name;
            values << QLatin1Char(':') + name;
        }
        names << QStringLiteral("sequence");
        values << QStringLiteral("( SELECT COALESCE( COUNT(*), 0 ) FROM tbl_devices ) + 1");
        return QStringLiteral("INSERT INTO tbl_devices ( %1 ) VALUES ( %2 );")
            .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }();
    return text;
}

const QString &updateStatement()
{
    static const QString text = [] {
        QStringList sets;
        for (const char *column : kColumns) {
            const QString name = QLatin1String(column);
            if (name == QLatin1String("device_index") || name == QLatin1String("unique_key"))
                continue;
            sets << name + QStringLiteral(" = :") + name;
        }
        return QStringLiteral("UPDATE tbl_devices SET %1 WHERE device_index = :device_index;")
            .arg(sets.join(QStringLiteral(", ")));
    }();
    return text;
}

const QString kSelectCount = QStringLiteral("SELECT COUNT(*) AS cnt from tbl_devices");
const QString kSelectAll = QStringLiteral("SELECT * FROM tbl_devices WHERE 1 = 1;");
const QString kSelectOne = QStringLiteral("SELECT * FROM tbl_devices WHERE device_index = :device_index;");
const QString kDeleteOne = QStringLiteral("DELETE FROM tbl_devices WHERE device_index = :device_index;");
const QString kDeleteAll = QStringLiteral("DELETE FROM tbl_devices WHERE 1 = 1;");
const QString kUpdateCatalogueIds
    = QStringLiteral("UPDATE tbl_devices SET xdi_protocol_id = :xdi_protocol_id, xdi_model_id = :xdi_model_id, "
                     "manufacture_id = :manufacture_id WHERE device_index = :device_index;");

// The name-service password is enciphered like the login password; an empty one stays empty, so
// that "no password" is still visible in the file.
QString storedZoveroPassword(const QString &password)
{
    return password.isEmpty() ? QStringLiteral("") : EncryptStrBySEED(password); // empty text, not NULL
}

// Rows written by older versions hold the name-service password in clear text, which does not
// decipher: such a text is taken as it is.
QString zoveroPasswordFromStore(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    const QString plain = DecryptStrBySEED(stored);
    return plain.isEmpty() ? stored : plain;
}

// Binds every column but the index, the unique key and the sequence.
void bindCommonColumns(QSqlQuery &query, const DEVICE_INFO &device, bool eventEnable)
{
    auto bind = [&query](const char *column, const QVariant &value) {
        query.bindValue(QLatin1Char(':') + QLatin1String(column), value);
    };
    auto u32 = [](quint32 value) { return QVariant(value); };
    bind("parent_device_index", QVariant(qlonglong(device.GetParentDeviceIndex())));
    bind("device_channel", u32(quint32(device.GetDeviceChannel())));
    bind("device_max_channel", u32(device.GetDeviceMaxChannel()));
    bind("device_type", DeviceType2String(device.GetDeviceType()));
    bind("device_name", device.GetDeviceName(true));
    bind("model_name", device.GetModelName());
    bind("model_type", device.GetModelType());
    bind("shape_type", device.GetDeviceShapeType());
    bind("protocol_type", u32(device.GetProtocolType()));
    bind("address", device.GetAddress());
    bind("mac_address", device.GetMACAddress());
    bind("zero_conf_address", device.GetZeroConfAddress());
    bind("id", device.GetLoginID());
    bind("password", EncryptStrBySEED(device.GetLoginPassword()));
    bind("stream_url_xml", device.GetStreamUrlXml());
    bind("event_enable", eventEnable);
    bind("audio_enable", device.GetEnableAudio());
    bind("ptz_enable", device.IsSupportPtz());
    bind("ssl_enable", device.GetEnableSSL());
    bind("stream_port", u32(device.GetStreamPort()));
    bind("setup_port", u32(device.GetSetupPort()));
    bind("webserver_port", u32(device.GetWebPort()));
    bind("onvif_url", device.GetOnvifServiceUri());
    bind("onvif_ptz", device.GetOnvifPtzUri());
    bind("enable_zovero", device.GetEnableZovero());
    bind("zovero_id", device.GetZoveroID());
    bind("zovero_password", storedZoveroPassword(device.GetZoveroPassword()));
    bind("info_xml", device.GetInfoXml());
    bind("high_stream", u32(device.GetHighStream()));
    bind("low_stream", u32(device.GetLowStream()));
    bind("xdi_protocol_id", QVariant(qlonglong(device.GetXDIProtocolID())));
    bind("xdi_model_id", QVariant(qlonglong(device.GetXDIModelID())));
    bind("manufacture_id", QVariant(qlonglong(device.GetManufactureID())));
    bind("config_options", device.optionsText);
    bind("ptz_options", device.ptzOptionsText);
    bind("firmware", device.GetFirmwareVersion());
    bind("search_port", u32(device.GetSearchPort()));
    bind("support_fisheye", device.IsSupportFishEyeLens());
    bind("fisheye_lens_model", device.GetFishEyeLensModel());
    bind("fisheye_lens_model_code", device.GetFishEyeLensModelCode());
    bind("config_txt", device.GetConfigTxt());
    bind("enable_p2p", device.GetEnableP2P());
    bind("p2p_peer_id", device.GetPeerID());
    bind("device_max_monitor", u32(device.GetDeviceMaxMonitor()));
    bind("web_auth_mode", device.webAuthMode);
    bind("api_auth_mode", device.apiAuthMode);
    bind("http_mode", u32(device.GetHttpMode()));
    bind("http_port", u32(device.GetHTTPPort()));
    bind("https_port", u32(device.GetHTTPSPort()));
}

// Fills a record from the current row, column by column by name. NULL reads as 0, false or empty.
void fillDevice(const CLedgerixBinding &binding, QSqlQuery &query, DEVICE_INFO &device)
{
    auto value = [&](const char *column) { return binding.value(query, QLatin1String(column)); };
    auto toInt = [&](const char *column) { return value(column).toInt(); };
    auto toText = [&](const char *column) { return value(column).toString(); };
    auto toBool = [&](const char *column) { return value(column).toBool(); };

    device.SetDeviceIndex(toInt("device_index"));
    device.SetParentDeviceIndex(toInt("parent_device_index"));
    device.SetDeviceChannel(toInt("device_channel"));
    device.SetDeviceMaxChannel(toInt("device_max_channel"));
    device.SetDeviceType(String2DeviceType(toText("device_type")));
    device.SetDeviceName(toText("device_name"));
    device.SetModelName(toText("model_name"));
    device.SetModelType(toText("model_type"));
    device.SetDeviceShapeType(toText("shape_type"));
    device.SetProtocolType(toInt("protocol_type"));
    device.SetAddress(toText("address"));
    device.SetMACAddress(toText("mac_address"));
    device.SetZeroConfAddress(toText("zero_conf_address"));
    device.SetLoginID(toText("id"));
    device.SetLoginPassword(DecryptStrBySEED(toText("password")));
    device.SetStreamUrlXml(toText("stream_url_xml"));
    // A row that never had the flag written keeps events on, as every device had them before the
    // flag was stored.
    const QVariant eventEnable = value("event_enable");
    device.SetEnableEvent(eventEnable.isNull() ? true : eventEnable.toBool());
    device.SetEnableAudio(toBool("audio_enable"));
    device.SetSupportPtz(toBool("ptz_enable"));
    device.SetEnableSSL(toBool("ssl_enable"));
    device.SetStreamPort(toInt("stream_port"));
    // The table keeps one media port, and every registration sets it from the RTSP port: read
    // back the same way, or Setup would find every camera registered in this run changed and
    // reconnect it at the next Save.
    if (device.GetStreamPort() > 0)
        device.SetRTSPPort(device.GetStreamPort());
    device.SetSetupPort(toInt("setup_port"));
    device.SetOnvifServiceUri(toText("onvif_url"));
    device.SetOnvifPtzUri(toText("onvif_ptz"));
    device.SetEnableZovero(toBool("enable_zovero"));
    device.SetZoveroID(toText("zovero_id"));
    device.SetZoveroPassword(zoveroPasswordFromStore(toText("zovero_password")));
    device.SetInfoXml(toText("info_xml"));
    device.LoadInfoXml();
    device.SetHighStream(toInt("high_stream"));
    device.SetLowStream(toInt("low_stream"));
    device.SetXDIProtocolID(toInt("xdi_protocol_id"));
    device.SetXDIModelID(toInt("xdi_model_id"));
    device.SetManufactureID(toInt("manufacture_id"));
    device.SetOptions(toText("config_options"));
    device.SetPtzOptions(toText("ptz_options"));
    device.SetFirmwareVersion(toText("firmware"));
    device.SetUniqueKey(toText("unique_key"));
    device.SetSearchPort(value("search_port").toUInt());
    device.SetSequence(toInt("sequence"));
    device.SetSupportFishEyeLens(toBool("support_fisheye"));
    device.SetFishEyeLensModel(toText("fisheye_lens_model"));
    device.SetFishEyeLensModelCode(toInt("fisheye_lens_model_code"));
    device.SetConfigTxt(toText("config_txt"));
    device.SetEnableP2P(toBool("enable_p2p"));
    device.SetPeerID(toText("p2p_peer_id"));
    device.SetDeviceMaxMonitor(toInt("device_max_monitor"));
    device.webAuthMode = toInt("web_auth_mode");
    device.apiAuthMode = toInt("api_auth_mode");
    device.SetHttpMode(toInt("http_mode"));
    device.SetHTTPPort(toInt("http_port"));
    device.SetHTTPSPort(toInt("https_port"));
    // webserver_port is not read: the record's ports come from http_port and https_port.
}

} // namespace

bool QConfigDatabase::insertDeviceRow(DEVICE_INFO &device, bool eventEnable)
{
    // The key is given before anything can fail, so that even a failed insert leaves it in the record.
    device.SetUniqueKey(TableSupport::NewUniqueKey());
    qint64 rowId = 0;
    const bool ok = insertRow(
        insertStatement(),
        [&device, eventEnable](QSqlQuery &query) {
            bindCommonColumns(query, device, eventEnable);
            query.bindValue(QStringLiteral(":unique_key"), device.GetUniqueKey());
        },
        &rowId);
    if (!ok)
        return false;
    device.SetDeviceIndex(qint32(rowId));
    device.SetSequence(quint32(qint32(rowId)));
    return true;
}

bool QConfigDatabase::updateDeviceRow(DEVICE_INFO &device)
{
    return m_binding.execute(updateStatement(), [&device](QSqlQuery &query) {
        bindCommonColumns(query, device, device.GetEnableEvent());
        query.bindValue(QStringLiteral(":sequence"), QVariant(quint32(device.GetSequence())));
        query.bindValue(QStringLiteral(":device_index"), QVariant(qlonglong(device.GetDeviceIndex())));
    });
}

bool QConfigDatabase::insertTblDevices(QSharedPointer<DEVICE_INFO> device)
{
    CTransactionScope transaction(m_binding);
    if (!device || !transaction.isActive())
        return false;
    if (!insertDeviceRow(*device, device->GetEnableEvent()))
        return false;
    return transaction.commit();
}

bool QConfigDatabase::insertTblDevices(QList<QSharedPointer<DEVICE_INFO>> devices)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    bool wrote = false;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        if (!device)
            continue;
        if (!insertDeviceRow(*device, device->GetEnableEvent()))
            return false; // the scope rolls every row of the call back
        wrote = true;
        // One level of channels, right behind their recorder, pointing at its new index.
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
            if (!child)
                continue;
            child->SetParentDeviceIndex(device->GetDeviceIndex());
            if (!insertDeviceRow(*child, child->GetEnableEvent()))
                return false;
        }
    }
    return wrote && transaction.commit(); // an empty list keeps nothing and reports false
}

bool QConfigDatabase::selectTblDevices(QList<QSharedPointer<DEVICE_INFO>> &devices)
{
    devices.clear();
    int count = -1;
    if (!m_binding.read(kSelectCount, nullptr,
                        [&](QSqlQuery &query) { count = m_binding.value(query, QStringLiteral("cnt")).toInt(); }))
        return false;
    if (count < 0)
        return true;

    // The records are built while the database runs the statement. They are made on the builder
    // thread, so each is handed to the calling thread, where it is used from now on.
    devices.reserve(count);
    QThread *const owner = QThread::currentThread();
    std::thread builder([&devices, count, owner] {
        for (int i = 0; i < count; ++i) {
            auto *device = new DEVICE_INFO();
            device->moveToThread(owner);
            devices.append(TySpDeviceInfo(device));
        }
    });

    int filled = 0;
    bool builderJoined = false;
    const bool ok = m_binding.read(kSelectAll, nullptr, [&](QSqlQuery &query) {
        if (!builderJoined) {
            builder.join();
            builderJoined = true;
        }
        if (filled < count)
            fillDevice(m_binding, query, *devices[filled++]);
    });
    if (!builderJoined)
        builder.join();
    if (!ok) {
        // Records that no row filled would pass for devices with default values.
        devices.clear();
        return false;
    }
    // Rows can be fewer than counted when another program deleted some in between.
    while (devices.size() > filled)
        devices.removeLast();
    return true;
}

bool QConfigDatabase::selectTblDevices(QList<QSharedPointer<DEVICE_INFO>> &devices, const QString &indexList)
{
    devices.clear();
    QList<qint64> indexes;
    QSet<qint64> requested;
    for (const QString &part : indexList.split(QLatin1Char(','))) {
        bool isNumber = false;
        const qint64 index = part.trimmed().toLongLong(&isNumber, 10);
        if (isNumber && !requested.contains(index)) {
            requested.insert(index);
            indexes << index;
        }
    }
    QList<TySpDeviceInfo> found;
    for (qint64 index : qAsConst(indexes)) {
        const bool ok = m_binding.read(
            kSelectOne,
            [index](QSqlQuery &query) { query.bindValue(QStringLiteral(":device_index"), QVariant(qlonglong(index))); },
            [&](QSqlQuery &query) {
                TySpDeviceInfo device(new DEVICE_INFO());
                fillDevice(m_binding, query, *device);
                found << device;
            });
        if (!ok)
            return false;
    }
    devices = found;
    return true;
}

bool QConfigDatabase::updateTblDevices(QSharedPointer<DEVICE_INFO> device)
{
    CTransactionScope transaction(m_binding);
    if (!device || !transaction.isActive())
        return false;
    return updateDeviceRow(*device) && transaction.commit();
}

bool QConfigDatabase::updateTblDevices(QList<QSharedPointer<DEVICE_INFO>> devices)
{
    CTransactionScope transaction(m_binding);
    if (!transaction.isActive())
        return false;
    bool wrote = false;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        if (!device)
            continue;
        if (!updateDeviceRow(*device))
            return false;
        wrote = true;
    }
    return wrote && transaction.commit();
}

bool QConfigDatabase::updateTblDevicesCatalogueIds(int deviceIndex, qint64 protocolId, qint64 modelId,
                                                   qint64 manufactureId)
{
    return m_binding.guardedWrite(kUpdateCatalogueIds, [=](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":xdi_protocol_id"), QVariant(qlonglong(protocolId)));
        query.bindValue(QStringLiteral(":xdi_model_id"), QVariant(qlonglong(modelId)));
        query.bindValue(QStringLiteral(":manufacture_id"), QVariant(qlonglong(manufactureId)));
        query.bindValue(QStringLiteral(":device_index"), deviceIndex);
    });
}

bool QConfigDatabase::deleteTblDevices(int deviceIndex)
{
    return m_binding.guardedWrite(
        kDeleteOne, [deviceIndex](QSqlQuery &query) { query.bindValue(QStringLiteral(":device_index"), deviceIndex); });
}

bool QConfigDatabase::deleteAllTblDevices()
{
    return m_binding.guardedWrite(kDeleteAll, nullptr);
}

} // namespace Database
