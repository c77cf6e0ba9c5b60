// tbl_eventpolicy: which event, raised by which devices, triggers which action on which targets,
// and in which weekly hours. The value maps and the schedule are stored as QDataStream bytes.
#include "ConfigDatabase.h"
#include "ConfigTableSupport.h"

#include "Policy/EventPolicyStruct.h"

#include <QDataStream>

namespace Database {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_eventpolicy ( eventin_type, eventin_values, eventin_device_list, eventout_type, "
    "eventout_values, eventout_device_list, event_schedule, unique_key ) VALUES ( :eventin_type, :eventin_values, "
    ":eventin_device_list, :eventout_type, :eventout_values, :eventout_device_list, :event_schedule, :unique_key "
    ");");
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_eventpolicy SET eventin_type = :eventin_type, eventin_values = :eventin_values, "
    "eventin_device_list = :eventin_device_list, eventout_type = :eventout_type, eventout_values = "
    ":eventout_values, eventout_device_list = :eventout_device_list, event_schedule = :event_schedule WHERE "
    "event_policy_index = :event_policy_index;");
const QString kSelectAll = QStringLiteral("SELECT * FROM tbl_eventpolicy WHERE 1 = 1");
const QString kDeleteOne
    = QStringLiteral("DELETE FROM tbl_eventpolicy WHERE event_policy_index = :event_policy_index;");
const QString kDeleteAll = QStringLiteral("DELETE FROM tbl_eventpolicy WHERE 1 = 1;");

// Written with QDataStream's defaults (big-endian): a 32-bit count, then the entries from the
// greatest key down. A fresh array each time, so no bytes of an older, longer form stay behind.
template<typename Map>
QByteArray encode(const Map &map)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << map;
    return bytes;
}

// The stored bytes come from a file that may have been restored from elsewhere, so every count is
// checked against the bytes that are left before anything is allocated for it. Bytes behind the
// counted entries are ignored; anything short or malformed gives an empty map.
QMap<QString, QString> decodeValues(const QByteArray &bytes)
{
    QMap<QString, QString> values;
    if (bytes.isEmpty())
        return values;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    // Each entry holds at least two 32-bit string lengths.
    if (in.status() != QDataStream::Ok || count > quint32(bytes.size()) / 8)
        return values;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QString value;
        in >> key >> value; // strings are read in bounded steps and fail at the end of the bytes
        if (in.status() != QDataStream::Ok)
            return {};
        values.insert(key, value);
    }
    return values;
}

QMap<int, QList<bool>> decodeSchedule(const QByteArray &bytes)
{
    QMap<int, QList<bool>> schedule;
    if (bytes.isEmpty())
        return schedule;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    // Each entry holds at least its key and its flag count.
    if (in.status() != QDataStream::Ok || count > quint32(bytes.size()) / 8)
        return schedule;
    for (quint32 i = 0; i < count; ++i) {
        qint32 weekday = 0;
        quint32 flagCount = 0;
        in >> weekday >> flagCount;
        if (in.status() != QDataStream::Ok || flagCount > quint32(in.device()->bytesAvailable()))
            return {};
        QList<bool> flags;
        flags.reserve(int(flagCount));
        for (quint32 hour = 0; hour < flagCount; ++hour) {
            qint8 flag = 0;
            in >> flag;
            flags << (flag != 0);
        }
        if (in.status() != QDataStream::Ok)
            return {};
        schedule.insert(weekday, flags);
    }
    return schedule;
}

QString deviceListText(const QList<TySpDeviceInfo> &devices)
{
    QString text;
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(device->GetDeviceIndex());
    }
    return text;
}

// Brings the record's stored forms up to date with its maps and devices. A device-list text that
// is already set is kept as the record holds it.
void prepareStoredForms(tagEventPolicyStruct &policy)
{
    policy.eventin_values_blob = encode(policy.eventin_values);
    policy.eventout_values_blob = encode(policy.eventout_values);
    policy.event_schedule.blob = encode(policy.event_schedule.day_hours);
    if (policy.eventin_device_list.isEmpty())
        policy.eventin_device_list = deviceListText(policy.eventin_devices);
    if (policy.eventout_device_list.isEmpty())
        policy.eventout_device_list = deviceListText(policy.eventout_devices);
}

void bindPolicyColumns(QSqlQuery &query, const tagEventPolicyStruct &policy)
{
    const QSql::ParamType binary = QSql::ParamType(QSql::In | QSql::Binary);
    query.bindValue(QStringLiteral(":eventin_type"), policy.eventin_type);
    query.bindValue(QStringLiteral(":eventin_values"), policy.eventin_values_blob, binary);
    query.bindValue(QStringLiteral(":eventin_device_list"), policy.eventin_device_list);
    query.bindValue(QStringLiteral(":eventout_type"), policy.eventout_type);
    query.bindValue(QStringLiteral(":eventout_values"), policy.eventout_values_blob, binary);
    query.bindValue(QStringLiteral(":eventout_device_list"), policy.eventout_device_list);
    query.bindValue(QStringLiteral(":event_schedule"), policy.event_schedule.blob, binary);
}

} // namespace

bool QConfigDatabase::insertTblEventPolicy(QSharedPointer<tagEventPolicyStruct> policy)
{
    CTransactionScope transaction(m_binding);
    if (!policy || !transaction.isActive())
        return false;
    policy->unique_key = TableSupport::NewUniqueKey();
    qint64 rowId = 0;
    const bool ok = insertRow(
        kInsert,
        [&policy](QSqlQuery &query) {
            // Runs once the statement is prepared.
            prepareStoredForms(*policy);
            bindPolicyColumns(query, *policy);
            query.bindValue(QStringLiteral(":unique_key"), policy->unique_key);
        },
        &rowId);
    if (!ok)
        return false;
    policy->event_policy_index = qint32(rowId);
    return transaction.commit();
}

bool QConfigDatabase::updateTblEventPolicy(QSharedPointer<tagEventPolicyStruct> policy)
{
    if (!policy)
        return false;
    prepareStoredForms(*policy);
    return m_binding.guardedWrite(kUpdate, [&policy](QSqlQuery &query) {
        bindPolicyColumns(query, *policy);
        query.bindValue(QStringLiteral(":event_policy_index"), policy->event_policy_index);
    });
}

bool QConfigDatabase::selectTblEventPolicy(QList<QSharedPointer<tagEventPolicyStruct>> &policies)
{
    policies.clear();
    QList<TySpEventPolicy> rows;
    const bool ok = m_binding.read(kSelectAll, nullptr, [&](QSqlQuery &query) {
        auto value = [&](const char *column) { return m_binding.value(query, QLatin1String(column)); };
        TySpEventPolicy policy(new tagEventPolicyStruct());
        policy->event_policy_index = value("event_policy_index").toInt();
        policy->eventin_type = eEventInType(value("eventin_type").toInt());
        policy->eventin_values_blob = value("eventin_values").toByteArray();
        policy->eventin_device_list = value("eventin_device_list").toString();
        policy->eventout_type = eEventOutType(value("eventout_type").toInt());
        policy->eventout_values_blob = value("eventout_values").toByteArray();
        policy->eventout_device_list = value("eventout_device_list").toString();
        policy->event_schedule.blob = value("event_schedule").toByteArray();
        policy->unique_key = value("unique_key").toString();
        // A row without schedule bytes gets an empty schedule, not the all-hours one of a new record.
        policy->eventin_values = decodeValues(policy->eventin_values_blob);
        policy->eventout_values = decodeValues(policy->eventout_values_blob);
        policy->event_schedule.day_hours = decodeSchedule(policy->event_schedule.blob);
        rows << policy;
    });
    if (ok)
        policies = rows;
    return ok;
}

bool QConfigDatabase::deleteTblEventPolicy(int policyIndex)
{
    return m_binding.guardedWrite(kDeleteOne, [policyIndex](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":event_policy_index"), policyIndex);
    });
}

bool QConfigDatabase::deleteAllTblEventPolicy()
{
    return m_binding.guardedWrite(kDeleteAll, nullptr);
}

} // namespace Database
