// The event-policy table of the configuration database and the stored form of its byte columns.
#include "Policy/EventPolicyStruct.h"
#include "TableTestTools.h"

#include <QDataStream>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

using Database::QConfigDatabase;

namespace {

TySpDeviceInfo deviceWithIndex(qint64 index)
{
    TySpDeviceInfo device(new DEVICE_INFO());
    device->SetDeviceIndex(index);
    return device;
}

// A policy whose fields differ enough to show up in comparisons. Both device list texts stay
// empty, so insert has to build them: the input devices give "3,7", and the empty output list
// gives an empty text.
TySpEventPolicy makePolicy()
{
    TySpEventPolicy policy(new tagEventPolicyStruct());
    policy->eventin_type = eEventInType(3);
    policy->eventin_values.insert(QStringLiteral("TRIGGER"), QStringLiteral("2"));
    policy->eventin_values.insert(QStringLiteral("NOTE"), QStringLiteral("it's \"on\""));
    policy->eventout_type = eEventOutType(5);
    policy->eventout_values.insert(QStringLiteral("PRESET"), QStringLiteral("7"));
    policy->eventin_devices << deviceWithIndex(3) << deviceWithIndex(7);
    // One hour of one weekday is switched off, so a schedule read back can be told from the
    // all-hours default.
    policy->event_schedule.day_hours[6][23] = false;
    return policy;
}

QByteArray hexOf(const QByteArray &bytes)
{
    return bytes.toHex().toUpper();
}

} // namespace

// init() replaces the fixture before each test and each data row, so row numbers start at 1 again
// and a query without WHERE sees just the rows of the running test. file() and db() dereference
// the fixture and are valid only after init().
class tst_ConfigEventPolicyTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseTestSettings(m_settingsDir, "tst_configeventpolicytable"); }
    void init()
    {
        m_fixture.reset(new CTableFixture());
        QVERIFY(m_fixture->open());
    }

    void policiesAreWrittenReadChangedAndDeleted();
    void byteColumnsHoldTheDataStreamForm();
    void soundParametersAreStoredAsHandBuiltBytes();
    void deviceListTextIsBuiltOnlyWhenEmpty();
    void damagedByteColumnsReadAsEmpty_data();
    void damagedByteColumnsReadAsEmpty();

private:
    QString file() const { return m_fixture->file; }
    QConfigDatabase &db() { return *m_fixture->db; }

    QTemporaryDir m_settingsDir;
    QScopedPointer<CTableFixture> m_fixture;
};

void tst_ConfigEventPolicyTable::policiesAreWrittenReadChangedAndDeleted()
{
    // The list starts with an entry, so the empty result proves that select clears it and does not
    // append.
    QList<TySpEventPolicy> read {makePolicy()};
    QVERIFY(db().selectTblEventPolicy(read));
    QVERIFY(read.isEmpty());

    TySpEventPolicy policy = makePolicy();
    QVERIFY(db().insertTblEventPolicy(policy));
    // Insert writes the new row number and key back into the caller's policy. 38 characters is the
    // length of a UUID text in braces.
    QCOMPARE(policy->event_policy_index, 1);
    QCOMPARE(policy->unique_key.size(), 38);
    QVERIFY(db().insertTblEventPolicy(makePolicy()));

    QVERIFY(db().selectTblEventPolicy(read));
    QCOMPARE(read.size(), 2);
    // This refers to the object held by read[0], so it may be used only until the next select
    // refills the list.
    const tagEventPolicyStruct &stored = *read[0];
    QCOMPARE(stored.event_policy_index, 1);
    QCOMPARE(stored.unique_key, policy->unique_key);
    QCOMPARE(stored.eventin_type, 3);
    QCOMPARE(stored.eventin_values, policy->eventin_values);
    QCOMPARE(stored.eventin_device_list, QStringLiteral("3,7"));
    QCOMPARE(stored.eventout_type, 5);
    QCOMPARE(stored.eventout_values, policy->eventout_values);
    QCOMPARE(stored.eventout_device_list, QString()); // no targets
    QCOMPARE(stored.event_schedule.day_hours, policy->event_schedule.day_hours);
    QVERIFY(!stored.event_schedule.day_hours[6][23] && stored.event_schedule.day_hours[6][22]);

    policy->eventout_type = eEventOutType(9);
    policy->eventout_values.clear();
    // The text must be empty for the new device to count, because a list text that is already
    // there is kept as it is. Update then writes the built "12" back into the policy.
    policy->eventin_device_list.clear();
    policy->eventin_devices = {deviceWithIndex(12)};
    policy->event_schedule.day_hours.clear();
    // Update leaves the stored key alone, so this text must not reach the row.
    policy->unique_key = QStringLiteral("{not-written}");
    QVERIFY(db().updateTblEventPolicy(policy));
    QCOMPARE(policy->eventin_device_list, QStringLiteral("12"));
    QVERIFY(db().selectTblEventPolicy(read));
    QCOMPARE(read[0]->eventout_type, 9);
    QVERIFY(read[0]->eventout_values.isEmpty());
    QCOMPARE(read[0]->eventin_device_list, QStringLiteral("12"));
    QVERIFY(read[0]->event_schedule.day_hours.isEmpty()); // an empty stored schedule, not the all-hours default
    QVERIFY(read[0]->unique_key != policy->unique_key);

    policy->event_policy_index = 40; // no such row: nothing changes, and that is no failure
    QVERIFY(db().updateTblEventPolicy(policy));
    QVERIFY(db().deleteTblEventPolicy(1));
    QVERIFY(db().deleteTblEventPolicy(99));
    QVERIFY(db().selectTblEventPolicy(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0]->event_policy_index, 2);
    QVERIFY(db().deleteAllTblEventPolicy());
    QVERIFY(db().selectTblEventPolicy(read));
    QVERIFY(read.isEmpty());
    QVERIFY(!db().insertTblEventPolicy(TySpEventPolicy()));
}

// The stored bytes, read by the real client, are what QDataStream writes for the maps.
void tst_ConfigEventPolicyTable::byteColumnsHoldTheDataStreamForm()
{
    TySpEventPolicy policy = makePolicy();
    policy->eventout_values.clear();
    policy->event_schedule.blob = QByteArray(1000, 'x'); // a longer older form leaves nothing behind
    QVERIFY(db().insertTblEventPolicy(policy));

    // The 14 bytes cut out here are the count 7, the key 7, the flag count 0x18 = 24 and the first
    // two flags of one byte each.
    SQL_OUTPUT(rows, file(),
               "SELECT typeof(event_schedule), length(event_schedule), hex(substr(event_schedule, 1, 14)), "
               "hex(eventout_values), hex(eventin_values) FROM tbl_eventpolicy;");
    QByteArray expectedIn;
    {
        // The count and the texts are streamed one by one, so the expectation does not rest on the
        // map's own operator. TRIGGER goes before NOTE because the greater key is written first.
        QDataStream out(&expectedIn, QIODevice::WriteOnly);
        out << quint32(2) << QStringLiteral("TRIGGER") << QStringLiteral("2") << QStringLiteral("NOTE")
            << QStringLiteral("it's \"on\"");
    }
    // 4 + 7 x (4 + 4 + 24) bytes, weekday 7 first, all its hours on.
    QCOMPARE(rows, QStringLiteral("blob|228|0000000700000007000000180101|00000000|") + hexOf(expectedIn));
    QCOMPARE(policy->event_schedule.blob.size(), 228);
}

// Written out by hand: a count of 2, the greater key first, each text as a byte length and its
// UTF-16 code units big-endian; an empty (not null) text has length 0.
void tst_ConfigEventPolicyTable::soundParametersAreStoredAsHandBuiltBytes()
{
    TySpEventPolicy policy(new tagEventPolicyStruct());
    policy->eventout_type = EVENTOUT_SOUND;
    // QDataStream writes a null QString as the length 0xFFFFFFFF, so this text has to be empty but
    // not null.
    policy->eventout_values.insert(QStringLiteral("SOUND_TYPE"), QStringLiteral(""));
    policy->eventout_values.insert(QStringLiteral("SOUND_PATH"), QStringLiteral("/t.wav"));
    QVERIFY(db().insertTblEventPolicy(policy));
    // For ASCII text only: a character becomes a zero byte and its code, so "S" gives 00 53.
    const auto utf16 = [](const char *text) {
        QByteArray bytes;
        for (const char *c = text; *c; ++c)
            bytes += '\0' + QByteArray(1, *c);
        return bytes;
    };
    // 0x14 is 20 bytes for the ten characters of each key, and 0x0c is 12 bytes for the six of
    // "/t.wav". SOUND_TYPE leads because T sorts after P.
    const QByteArray expected = QByteArray::fromHex("00000002") + QByteArray::fromHex("00000014") + utf16("SOUND_TYPE")
        + QByteArray::fromHex("00000000") + QByteArray::fromHex("00000014") + utf16("SOUND_PATH")
        + QByteArray::fromHex("0000000c") + utf16("/t.wav");
    SQL_OUTPUT(stored, file(), "SELECT hex(eventout_values) FROM tbl_eventpolicy;");
    QCOMPARE(stored, QString::fromLatin1(hexOf(expected)));
    QList<TySpEventPolicy> read;
    QVERIFY(db().selectTblEventPolicy(read));
    QCOMPARE(read.value(0)->eventout_values, policy->eventout_values);
}

// A given text wins: "3" is stored although the devices are 3 and 7. The output text is built from
// its devices, and the null one between 21 and 22 is skipped without leaving an empty item.
void tst_ConfigEventPolicyTable::deviceListTextIsBuiltOnlyWhenEmpty()
{
    TySpEventPolicy policy = makePolicy();
    policy->eventin_device_list = QStringLiteral("3");
    policy->eventout_devices << deviceWithIndex(21) << TySpDeviceInfo() << deviceWithIndex(22);
    QVERIFY(db().insertTblEventPolicy(policy));
    SQL_OUTPUT(lists, file(), "SELECT eventin_device_list || '|' || eventout_device_list FROM tbl_eventpolicy;");
    QCOMPARE(lists, QStringLiteral("3|21,22"));
}

// Each row gives two column values as SQL text and the number of entries that must be read from
// them. A damaged map gives no entries, while surplus bytes at the end are not damage.
void tst_ConfigEventPolicyTable::damagedByteColumnsReadAsEmpty_data()
{
    QTest::addColumn<QString>("scheduleHex"); // the stored event_schedule, as an SQL literal
    QTest::addColumn<QString>("valuesHex"); // the stored eventin_values
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<int>("values");

    // Count 1, weekday 3, two flags, the first on and the second off.
    const QString oneDay = QStringLiteral("X'00000001' || X'00000003' || X'00000002' || X'0100'");
    // One entry with a two-byte key 0041 and a two-byte text 0042, so "A" maps to "B".
    QTest::newRow("well formed") << oneDay << "X'00000001000000020041000000020042'" << 1 << 1;
    QTest::newRow("bytes behind the counted entries") << oneDay + " || X'DEADBEEF'"
                                                      << "X'00000001000000020041000000020042FFFF'" << 1 << 1;
    QTest::newRow("NULL") << "NULL"
                          << "NULL" << 0 << 0;
    // The schedule announces 0x18 = 24 flags and stops there; the map announces a key of two bytes
    // and has one.
    QTest::newRow("ends early") << "X'000000010000000300000018'"
                                << "X'000000010000000200'" << 0 << 0;
    QTest::newRow("huge entry count") << "X'7FFFFFFF00000001'"
                                      << "X'FFFFFFFF00000000'" << 0 << 0;
    // 7FFFFFFE is even, so it is the missing bytes and not an odd length that make this key
    // unreadable.
    QTest::newRow("huge flag count") << "X'00000001000000037FFFFFFF01'"
                                     << "X'000000017FFFFFFE0041'" << 0 << 0;
    // Three bytes cannot hold whole UTF-16 units. The schedule beside it is well formed and still
    // gives its weekday, so each column is judged by itself.
    QTest::newRow("odd string length") << oneDay << "X'00000001000000030041000000020042'" << 1 << 0;
}

// A restored database may hold anything in these columns: every length is checked before it is used.
void tst_ConfigEventPolicyTable::damagedByteColumnsReadAsEmpty()
{
    QFETCH(QString, scheduleHex);
    QFETCH(QString, valuesHex);
    QFETCH(int, weekdays);
    QFETCH(int, values);
    QString ignored;
    // The sqlite3 client writes the row, because insert would store well-formed bytes. The values
    // fill %1 and the schedule %2, in the order of the column list.
    SQLITE_CLI(file(),
               QStringLiteral("INSERT INTO tbl_eventpolicy ( eventin_type, eventin_values, event_schedule ) VALUES ( "
                              "1, %1, %2 );")
                   .arg(valuesHex, scheduleHex),
               &ignored);
    QList<TySpEventPolicy> read;
    // Damage in a byte column does not fail the select: the row still comes back, with an empty
    // map for that column.
    QVERIFY(db().selectTblEventPolicy(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0]->event_schedule.day_hours.size(), weekdays);
    QCOMPARE(read[0]->eventin_values.size(), values);
    if (weekdays)
        QCOMPARE(read[0]->event_schedule.day_hours.value(3), QList<bool>({true, false}));
    if (values)
        QCOMPARE(read[0]->eventin_values.value(QStringLiteral("A")), QStringLiteral("B"));
}

QTEST_GUILESS_MAIN(tst_ConfigEventPolicyTable)
#include "tst_configeventpolicytable.moc"
