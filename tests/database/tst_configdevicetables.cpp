// The device and device-group tables of the configuration database, checked through the table
// operations and, independently, through the real sqlite3 client.
#include "Basis/Common/StoredPassword.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "TableTestTools.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using Database::QConfigDatabase;

namespace {

// A camera with every stored field away from its default.
TySpDeviceInfo makeCamera(const QString &name, int salt = 0)
{
    TySpDeviceInfo device(new DEVICE_INFO());
    device->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    device->SetDeviceName(name);
    // The salt moves only the channel, the model name and the last part of the address: salt 7
    // gives channel 10, model MX-7 and 192.0.2.17. The other fields are equal for all cameras, so
    // records in a list differ where a mix-up of rows would show.
    device->SetDeviceChannel(3 + salt);
    device->SetDeviceMaxChannel(16);
    device->SetModelName(QStringLiteral("MX-%1").arg(salt));
    device->SetModelType(QStringLiteral("BULLET"));
    device->SetDeviceShapeType(QStringLiteral("DOME"));
    device->SetProtocolType(2);
    device->SetAddress(QStringLiteral("192.0.2.%1").arg(10 + salt));
    device->SetMACAddress(QStringLiteral("00:11:22:33:44:55"));
    device->SetZeroConfAddress(QStringLiteral("169.254.0.7"));
    device->SetLoginID(QStringLiteral("operator"));
    // The single and the double quote are there on purpose: a password placed in a statement
    // without binding or escaping would break it.
    device->SetLoginPassword(QStringLiteral("s3cret'\""));
    device->SetStreamUrlXml(QStringLiteral("<Streams/>"));
    device->SetEnableEvent(true);
    device->SetEnableAudio(true);
    device->SetEnableSSL(true);
    // As every registration sets them: the RTSP port is the stream port.
    device->SetRTSPPort(8554);
    device->SetStreamPort(8554);
    device->SetSetupPort(9000);
    device->SetOnvifServiceUri(QStringLiteral("http://192.0.2.10/onvif/device_service"));
    device->SetOnvifPtzUri(QStringLiteral("http://192.0.2.10/onvif/ptz"));
    device->SetEnableZovero(true);
    device->SetZoveroID(QStringLiteral("zv-1"));
    device->SetZoveroPassword(QStringLiteral("zovero-pw"));
    // compareStoredFields expects an angle of 90 from this text, so the two must change together.
    device->SetInfoXml(QStringLiteral("<Info><Rotation angle=\"90\"/></Info>"));
    device->SetHighStream(1);
    device->SetLowStream(3);
    device->SetXDIProtocolID(4);
    device->SetXDIModelID(1234);
    device->SetManufactureID(7);
    // MANUAL_TRIGGER is what makes IsSupportManualTrigger answer true after the read, which
    // compareStoredFields checks.
    device->SetOptions(QStringLiteral("WIPER MANUAL_TRIGGER"));
    device->SetPtzOptions(QStringLiteral("ptz-opt"));
    device->SetFirmwareVersion(QStringLiteral("2.1.0"));
    device->SetSearchPort(5001);
    device->SetSupportFishEyeLens(true);
    device->SetFishEyeLensModel(QStringLiteral("IMV1-1/3"));
    // A negative code, like the -1 of apiAuthMode below, shows that signed values survive the
    // round trip.
    device->SetFishEyeLensModelCode(-5);
    // Two key=value lines in one text, so the read must keep the line break for GetConfigValue to
    // find fw.
    device->SetConfigTxt(QStringLiteral("model=MX\nfw=2.1.0"));
    device->SetEnableP2P(true);
    device->SetPeerID(QStringLiteral("peer-9"));
    device->SetDeviceMaxMonitor(2);
    device->webAuthMode = 1;
    device->apiAuthMode = -1;
    device->SetHttpMode(1);
    device->SetHTTPPort(8080);
    device->SetHTTPSPort(8443);
    return device;
}

// Gives a null pointer when no record has the index, so a lookup does not depend on the order in
// which rows were read.
TySpDeviceInfo findByIndex(const QList<TySpDeviceInfo> &devices, qint64 index)
{
    for (const TySpDeviceInfo &device : devices) {
        if (device->GetDeviceIndex() == index)
            return device;
    }
    return {};
}

// Compares every stored field of two records.
void compareStoredFields(const DEVICE_INFO &read, const DEVICE_INFO &written)
{
    // The sequence is not among the compared fields, because the stored one can differ from the
    // one set on the record; tests that depend on it check it themselves.
    QCOMPARE(read.GetDeviceIndex(), written.GetDeviceIndex());
    QCOMPARE(read.GetParentDeviceIndex(), written.GetParentDeviceIndex());
    QCOMPARE(read.GetDeviceChannel(), written.GetDeviceChannel());
    QCOMPARE(read.GetDeviceMaxChannel(), written.GetDeviceMaxChannel());
    QCOMPARE(read.GetDeviceType(), written.GetDeviceType());
    QCOMPARE(read.GetDeviceName(), written.GetDeviceName());
    QCOMPARE(read.GetModelName(), written.GetModelName());
    QCOMPARE(read.GetModelType(), written.GetModelType());
    QCOMPARE(read.GetDeviceShapeType(), written.GetDeviceShapeType());
    QCOMPARE(read.GetProtocolType(), written.GetProtocolType());
    QCOMPARE(read.GetAddress(), written.GetAddress());
    QCOMPARE(read.GetMACAddress(), written.GetMACAddress());
    QCOMPARE(read.GetZeroConfAddress(), written.GetZeroConfAddress());
    QCOMPARE(read.GetLoginID(), written.GetLoginID());
    QCOMPARE(read.GetLoginPassword(), written.GetLoginPassword());
    QCOMPARE(read.GetStreamUrlXml(), written.GetStreamUrlXml());
    QCOMPARE(read.GetEnableEvent(), written.GetEnableEvent());
    QCOMPARE(read.GetEnableAudio(), written.GetEnableAudio());
    QCOMPARE(read.GetEnableSSL(), written.GetEnableSSL());
    QCOMPARE(read.GetStreamPort(), written.GetStreamPort());
    // Not a column of its own: read back from the stream port, so that Setup's copy of a camera
    // registered in this run equals the live record.
    QCOMPARE(read.GetRTSPPort(), written.GetRTSPPort());
    QCOMPARE(read.GetSetupPort(), written.GetSetupPort());
    QCOMPARE(read.GetOnvifServiceUri(), written.GetOnvifServiceUri());
    QCOMPARE(read.GetOnvifPtzUri(), written.GetOnvifPtzUri());
    QCOMPARE(read.GetEnableZovero(), written.GetEnableZovero());
    QCOMPARE(read.GetZoveroID(), written.GetZoveroID());
    QCOMPARE(read.GetZoveroPassword(), written.GetZoveroPassword());
    QCOMPARE(read.GetInfoXml(), written.GetInfoXml());
    // Compared with a fixed value, as are the manual trigger and the fw entry further down: these
    // are parsed from stored texts, so the check proves that the read parses them again. For the
    // same reason only records from makeCamera fit this function.
    QCOMPARE(read.GetAngle(), 90.0f);
    QCOMPARE(read.GetHighStream(), written.GetHighStream());
    QCOMPARE(read.GetLowStream(), written.GetLowStream());
    QCOMPARE(read.GetXDIProtocolID(), written.GetXDIProtocolID());
    QCOMPARE(read.GetXDIModelID(), written.GetXDIModelID());
    QCOMPARE(read.GetManufactureID(), written.GetManufactureID());
    QCOMPARE(read.optionsText, written.optionsText);
    QVERIFY(read.IsSupportManualTrigger());
    QCOMPARE(read.ptzOptionsText, written.ptzOptionsText);
    QCOMPARE(read.GetFirmwareVersion(), written.GetFirmwareVersion());
    // An update does not write the key, so a caller comparing after an update must first put the
    // stored key into its expected record.
    QCOMPARE(read.GetUniqueKey(), written.GetUniqueKey());
    QCOMPARE(read.GetSearchPort(), written.GetSearchPort());
    QCOMPARE(read.IsSupportFishEyeLens(), written.IsSupportFishEyeLens());
    QCOMPARE(read.GetFishEyeLensModel(), written.GetFishEyeLensModel());
    QCOMPARE(read.GetFishEyeLensModelCode(), written.GetFishEyeLensModelCode());
    QCOMPARE(read.GetConfigTxt(), written.GetConfigTxt());
    QCOMPARE(read.GetConfigValue(QStringLiteral("fw")), QStringLiteral("2.1.0"));
    QCOMPARE(read.GetEnableP2P(), written.GetEnableP2P());
    QCOMPARE(read.GetPeerID(), written.GetPeerID());
    QCOMPARE(read.GetDeviceMaxMonitor(), written.GetDeviceMaxMonitor());
    QCOMPARE(read.webAuthMode, written.webAuthMode);
    QCOMPARE(read.apiAuthMode, written.apiAuthMode);
    QCOMPARE(read.GetHttpMode(), written.GetHttpMode());
    QCOMPARE(read.GetHTTPPort(), written.GetHTTPPort());
    QCOMPARE(read.GetHTTPSPort(), written.GetHTTPSPort());
}

} // namespace

// Qt Test calls init() before each test function and before each data row, so every case starts
// with a fixture of its own. The literal row indexes in the tests (first insert 1, next 2) depend
// on that: a database shared between cases would shift them.
class tst_ConfigDeviceTables : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all cases, so the test settings are in place before the first fixture is
    // opened.
    void initTestCase() { UseTestSettings(m_settingsDir, "tst_configdevicetables"); }
    void init()
    {
        // The new fixture is built before reset() deletes the one of the previous case, so for a
        // moment both exist.
        m_fixture.reset(new CTableFixture());
        // A failed check in init() makes Qt Test skip the test function, so no case runs on a
        // database that did not open.
        QVERIFY(m_fixture->open());
    }

    void recorderWithChannelsIsStoredAndReadBackWithParentLinks();
    void listInsertThatFailsKeepsNothing();
    void outerTransactionKeepsAllOrNothing();
    void eventEnableIsStoredAndReadBack_data();
    void eventEnableIsStoredAndReadBack();
    void zoveroPasswordIsEncipheredAndClearRowsStillRead();
    void updatesRewriteEveryColumnButTheKey();
    void listUpdateThatFailsKeepsNothing();
    void insertAfterDeletionRepeatsASequence();
    void indexListReadGivesEachNamedRowOnceInTextOrder();
    void rowsOfOlderVersionsReadAsDefaults();
    void deletesRemoveRows();

    void groupRowsAreWrittenReadChangedAndDeleted();
    void groupListInsertResolvesParentsWithinTheList();
    void groupListInsertThatFailsKeepsNothing();

private:
    // The path handed to the sqlite3 client, which reads the file without going through the table
    // operations under test.
    QString file() const { return m_fixture->file; }
    // Valid only after init() has built the fixture, and only until the next case replaces it.
    QConfigDatabase &db() { return *m_fixture->db; }

    // Declared before the fixture and therefore destroyed after it: the directory is removed only
    // when the last database is gone.
    QTemporaryDir m_settingsDir;
    QScopedPointer<CTableFixture> m_fixture;
};

void tst_ConfigDeviceTables::recorderWithChannelsIsStoredAndReadBackWithParentLinks()
{
    TySpDeviceInfo recorder = makeCamera(QStringLiteral("Recorder"));
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    for (int channel = 1; channel <= 2; ++channel) {
        // The channel number doubles as the salt, so the children carry device channels 4 and 5
        // while the recorder has 3.
        TySpDeviceInfo child = makeCamera(QStringLiteral("Channel %1").arg(channel), channel);
        child->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        recorder->childDevices << child;
    }
    TySpDeviceInfo camera = makeCamera(QStringLiteral("Lobby"), 7);

    // Two entries go in and four rows come out, since the children are written along with their
    // recorder.
    QVERIFY(db().insertTblDevices(QList<TySpDeviceInfo> {recorder, camera}));
    // The order is parent, its children, then the next entry. The recorder has to come first
    // because its row index becomes the parent index of the channels.
    QCOMPARE(recorder->GetDeviceIndex(), 1);
    QCOMPARE(recorder->childDevices[0]->GetDeviceIndex(), 2);
    QCOMPARE(recorder->childDevices[1]->GetDeviceIndex(), 3);
    QCOMPARE(camera->GetDeviceIndex(), 4);
    QCOMPARE(camera->GetSequence(), 4u);
    // makeCamera sets no unique key; the insert gives the record one.
    QCOMPARE(recorder->GetUniqueKey().size(), 38);

    // Read with the client so that the column contents are checked apart from the read code, where
    // an error mirrored in the write code would go unseen.
    SQL_OUTPUT(rows, file(),
               "SELECT device_index, parent_device_index, device_type, device_name, sequence, http_mode, http_port, "
               "https_port, webserver_port FROM tbl_devices ORDER BY device_index;");
    // Both channels name row 1 as their parent, while the top-level devices have 0. The last
    // column shows that webserver_port receives the HTTPS port, 8443, for these cameras.
    QCOMPARE(rows,
             QStringLiteral("1|0|DOROZE_NVR|Recorder|1|1|8080|8443|8443\n"
                            "2|1|DOROZE_NVR_CAM|Channel 1|2|1|8080|8443|8443\n"
                            "3|1|DOROZE_NVR_CAM|Channel 2|3|1|8080|8443|8443\n"
                            "4|0|ONVIF_CAMERA|Lobby|4|1|8080|8443|8443"));
    // The column must not hold the clear password, yet must decipher to exactly what was set,
    // quotes included.
    SQL_OUTPUT(password, file(), "SELECT password FROM tbl_devices WHERE device_index = 1;");
    QVERIFY(password != recorder->GetLoginPassword());
    QCOMPARE(DecryptStrBySEED(password), recorder->GetLoginPassword());

    QList<TySpDeviceInfo> read;
    QVERIFY(db().selectTblDevices(read));
    QCOMPARE(read.size(), 4);
    for (const TySpDeviceInfo &written : {recorder, recorder->childDevices[0], recorder->childDevices[1], camera}) {
        const TySpDeviceInfo stored = findByIndex(read, written->GetDeviceIndex());
        QVERIFY(stored);
        QVERIFY(stored->GetGuid().isEmpty()); // the hub gives run-time identities
        // A record read here belongs to the thread that asked for it.
        QCOMPARE(stored->thread(), QThread::currentThread());
        compareStoredFields(*stored, *written);
        // A failed QCOMPARE returns only from compareStoredFields, not from this function, so
        // without this check the loop would go on to the next record.
        if (QTest::currentTestFailed())
            return;
    }
}

// A trigger makes the third row fail in the database itself.
void tst_ConfigDeviceTables::listInsertThatFailsKeepsNothing()
{
    QString ignored;
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE INSERT ON tbl_devices WHEN NEW.device_name = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);
    const QList<TySpDeviceInfo> devices {makeCamera("one"), makeCamera("two"), makeCamera("bad"), makeCamera("four")};
    // Two rows are already written when the third is refused, so the count of 0 below can only
    // come from a rollback of the whole list.
    QVERIFY(!db().insertTblDevices(devices));

    SQL_OUTPUT(count, file(), "SELECT count(*) FROM tbl_devices;");
    QCOMPARE(count, QStringLiteral("0"));
    QCOMPARE(devices[0]->GetDeviceIndex(), 1); // the records keep what was already set on them
    QCOMPARE(devices[1]->GetDeviceIndex(), 2);
    // The failed record has a key but no index: the key is set before the row is written, the
    // index only after the write succeeded.
    QCOMPARE(devices[2]->GetDeviceIndex(), 0);
    QCOMPARE(devices[2]->GetUniqueKey().size(), 38);
    // The insert stops at the first failure, so the fourth record is never touched.
    QVERIFY(devices[3]->GetUniqueKey().isEmpty());

    // An empty list, a list holding just a null record and a single refused record all count as
    // failures, unlike an update or delete that matches no row.
    QVERIFY(!db().insertTblDevices(QList<TySpDeviceInfo>()));
    QVERIFY(!db().insertTblDevices(QList<TySpDeviceInfo> {TySpDeviceInfo()}));
    QVERIFY(!db().insertTblDevices(makeCamera("bad")));
    // SQL_OUTPUT declares the variable it fills, whereas SQLITE_CLI writes into one that exists; a
    // repeated query in the same scope therefore uses the latter.
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_devices;", &count);
    QCOMPARE(count, QStringLiteral("0"));
}

// Writes of several operations inside one outer transaction: all kept when each succeeded, none
// when one failed, though the operations before it reported success; writes after it go on.
void tst_ConfigDeviceTables::outerTransactionKeepsAllOrNothing()
{
    QString ignored;
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE INSERT ON tbl_devices WHEN NEW.device_name = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);
    {
        // The braces set the lifetime of the transaction: leaving the block destroys the object,
        // and whatever was not committed is rolled back.
        QConfigDatabase::COuterTransaction outer(&db());
        QVERIFY(outer.isActive());
        QVERIFY(db().insertTblDevices(makeCamera("one")));
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO());
        group->strName = QStringLiteral("hall");
        // A second table takes part, so the test covers the transaction as a whole and not just
        // one kind of write.
        QVERIFY(db().insertTblDeviceGroups(group));
        // This one failure decides the fate of the whole transaction, including the insert after
        // it that reports success.
        QVERIFY(!db().insertTblDevices(makeCamera("bad")));
        QVERIFY(db().insertTblDevices(makeCamera("three")));
        // A second one does not begin while this one is open.
        QVERIFY(!QConfigDatabase::COuterTransaction(&db()).isActive());
        // The commit reports the earlier failure, so a caller that ignored the result of a single
        // operation still learns that nothing was kept.
        QVERIFY(!outer.commit());
    }
    // Both counts come back as one text, devices before groups, so a leftover row in either table
    // changes it.
    SQL_OUTPUT(count, file(),
               "SELECT (SELECT count(*) FROM tbl_devices) || ',' || (SELECT count(*) FROM "
               "tbl_device_groups);");
    QCOMPARE(count, QStringLiteral("0,0"));
    {
        // The failure above must not carry over: a new outer transaction starts with a clean
        // state.
        QConfigDatabase::COuterTransaction outer(&db());
        QVERIFY(db().insertTblDevices(makeCamera("one")));
        QVERIFY(db().insertTblDevices(makeCamera("two")));
        // Nothing reaches the file before the commit.
        SQLITE_CLI(file(), "SELECT count(*) FROM tbl_devices;", &count);
        // The client has a connection of its own and sees committed rows only, although both
        // inserts have already reported success.
        QCOMPARE(count, QStringLiteral("0"));
        QVERIFY(outer.commit());
    }
    SQLITE_CLI(file(), "SELECT group_concat(device_name) FROM tbl_devices;", &count);
    QCOMPARE(count, QStringLiteral("one,two"));
    {
        // Left without a commit: rolled back.
        QConfigDatabase::COuterTransaction outer(&db());
        // The delete succeeds inside the transaction; its effect is lost when the block ends, so
        // both names are still there below.
        QVERIFY(db().deleteTblDevices(1));
    }
    SQLITE_CLI(file(), "SELECT group_concat(device_name) FROM tbl_devices;", &count);
    QCOMPARE(count, QStringLiteral("one,two"));
    // Each operation commits on its own again.
    QVERIFY(db().insertTblDevices(makeCamera("three")));
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_devices;", &count);
    QCOMPARE(count, QStringLiteral("3"));
}

void tst_ConfigDeviceTables::eventEnableIsStoredAndReadBack_data()
{
    // The single and the list insert are separate overloads, so each is tried with both states of
    // the flag. Each row runs on a new database, which is why the index text 1 fits in all four.
    QTest::addColumn<bool>("asList");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("single, off") << false << false;
    QTest::newRow("single, on") << false << true;
    QTest::newRow("list, off") << true << false;
    QTest::newRow("list, on") << true << true;
}

void tst_ConfigDeviceTables::eventEnableIsStoredAndReadBack()
{
    QFETCH(bool, asList);
    QFETCH(bool, enabled);
    TySpDeviceInfo device = makeCamera("cam");
    // makeCamera switches events on, so the off cases depend on this call.
    device->SetEnableEvent(enabled);
    QVERIFY(asList ? db().insertTblDevices(QList<TySpDeviceInfo> {device}) : db().insertTblDevices(device));

    SQL_OUTPUT(stored, file(), "SELECT event_enable FROM tbl_devices;");
    // Off has to be stored as an explicit 0, because a row in which the column was never written
    // reads as on.
    QCOMPARE(stored, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    QList<TySpDeviceInfo> read;
    QVERIFY(db().selectTblDevices(read));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0]->GetEnableEvent(), enabled);
    // The flag also reaches the first event entry of the record, not just the getter.
    QCOMPARE(read[0]->eventInfos[0].IsEnabled(), enabled);
    // The read by index list is checked as well; it replaces the contents of the list filled by
    // the full read.
    QVERIFY(db().selectTblDevices(read, QStringLiteral("1")));
    QCOMPARE(read[0]->GetEnableEvent(), enabled);
}

void tst_ConfigDeviceTables::zoveroPasswordIsEncipheredAndClearRowsStillRead()
{
    TySpDeviceInfo withPassword = makeCamera("with");
    TySpDeviceInfo without = makeCamera("without");
    without->SetZoveroPassword(QString());
    QVERIFY(db().insertTblDevices(QList<TySpDeviceInfo> {withPassword, without}));

    // quote() prints an empty text as two quotes and a NULL as the word NULL, which plain output
    // would not tell apart.
    SQL_OUTPUT(stored, file(), "SELECT quote(zovero_password) FROM tbl_devices ORDER BY device_index;");
    const QStringList columns = stored.split('\n');
    QCOMPARE(columns.size(), 2);
    // Searching for a part of the clear text also catches a password that is stored only partly
    // enciphered.
    QVERIFY(!columns[0].contains(QStringLiteral("zovero")));
    // The first and last characters are the quotes added by quote(), so they are cut off before
    // deciphering.
    QCOMPARE(DecryptStrBySEED(columns[0].mid(1, columns[0].size() - 2)), QStringLiteral("zovero-pw"));
    QCOMPARE(columns[1], QStringLiteral("''")); // "no password" stays visible as an empty text

    // A row written in clear text by an older version.
    SQLITE_CLI(file(), "INSERT INTO tbl_devices ( device_name, zovero_password ) VALUES ( 'old', 'plain-pw' );",
               &stored);
    QList<TySpDeviceInfo> read;
    QVERIFY(db().selectTblDevices(read));
    // The three forms a stored value can take: enciphered text is deciphered, empty text stays
    // empty, and clear text is returned unchanged.
    QCOMPARE(findByIndex(read, 1)->GetZoveroPassword(), QStringLiteral("zovero-pw"));
    QCOMPARE(findByIndex(read, 2)->GetZoveroPassword(), QString());
    QCOMPARE(findByIndex(read, 3)->GetZoveroPassword(), QStringLiteral("plain-pw"));
}

void tst_ConfigDeviceTables::updatesRewriteEveryColumnButTheKey()
{
    TySpDeviceInfo device = makeCamera("before");
    QVERIFY(db().insertTblDevices(device));
    // Kept from the insert, since the record used for the update carries another key.
    const QString key = device->GetUniqueKey();

    TySpDeviceInfo changed = makeCamera("after", 5);
    // The index chooses the row to rewrite; without it the new record would not refer to the
    // inserted one.
    changed->SetDeviceIndex(device->GetDeviceIndex());
    // No row 9 exists; the parent index is stored as given, without a check that the parent is
    // there.
    changed->SetParentDeviceIndex(9);
    changed->SetSequence(42);
    changed->SetEnableEvent(false);
    changed->SetUniqueKey(QStringLiteral("{not-written}"));
    QVERIFY(db().updateTblDevices(changed));
    // The placeholder key must not have reached the row, so the expected record gets back the key
    // from the insert before the comparison.
    changed->SetUniqueKey(key);

    QList<TySpDeviceInfo> read;
    QVERIFY(db().selectTblDevices(read));
    QCOMPARE(read.size(), 1);
    compareStoredFields(*read[0], *changed);
    QCOMPARE(read[0]->GetSequence(), 42u);

    changed->SetDeviceIndex(99); // no such row: nothing changes, and that is no failure
    QVERIFY(db().updateTblDevices(changed));
}

void tst_ConfigDeviceTables::listUpdateThatFailsKeepsNothing()
{
    const QList<TySpDeviceInfo> devices {makeCamera("one"), makeCamera("two"), makeCamera("three")};
    QVERIFY(db().insertTblDevices(devices));
    QString ignored;
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_devices WHEN NEW.device_name = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);
    devices[0]->SetDeviceName("first");
    devices[1]->SetDeviceName("bad");
    devices[2]->SetDeviceName("third");
    // The first row was already changed when the second was refused, and the names below show that
    // change undone too.
    QVERIFY(!db().updateTblDevices(devices));
    SQL_OUTPUT(names, file(), "SELECT group_concat(device_name) FROM tbl_devices;");
    QCOMPARE(names, QStringLiteral("one,two,three"));

    // The records keep the new names after the failed call, so correcting the refused one is
    // enough for the same list to go through.
    devices[1]->SetDeviceName("second");
    QVERIFY(db().updateTblDevices(devices));
    SQLITE_CLI(file(), "SELECT group_concat(device_name) FROM tbl_devices;", &names);
    QCOMPARE(names, QStringLiteral("first,second,third"));
    // As with inserts, an empty list is reported as a failure.
    QVERIFY(!db().updateTblDevices(QList<TySpDeviceInfo>()));
}

void tst_ConfigDeviceTables::insertAfterDeletionRepeatsASequence()
{
    for (const char *name : {"a", "b", "c"})
        QVERIFY(db().insertTblDevices(makeCamera(name)));
    QVERIFY(db().deleteTblDevices(2));
    TySpDeviceInfo device = makeCamera("d");
    QVERIFY(db().insertTblDevices(device));
    QCOMPARE(device->GetDeviceIndex(), 4);
    // The record takes its row index, 4, as its sequence, while the row stores the number of rows
    // present plus one. With rows 1 and 3 left after the delete that is 2 + 1 = 3, the value row 3
    // already has, so stored sequences are not unique.
    QCOMPARE(device->GetSequence(), 4u);
    SQL_OUTPUT(rows, file(), "SELECT device_index || ':' || sequence FROM tbl_devices ORDER BY device_index;");
    QCOMPARE(rows, QStringLiteral("1:1\n3:3\n4:3"));
}

void tst_ConfigDeviceTables::indexListReadGivesEachNamedRowOnceInTextOrder()
{
    for (const char *name : {"a", "b", "c", "d", "e"})
        QVERIFY(db().insertTblDevices(makeCamera(name)));
    // Leaves only b in row 2 and e in row 5, so the text below names both existing and missing
    // rows.
    QVERIFY(db().deleteTblDevices(1));
    QVERIFY(db().deleteTblDevices(3));
    QVERIFY(db().deleteTblDevices(4));

    QList<TySpDeviceInfo> read {makeCamera("stale")};
    // The full list gives 5 and 2 only: the second 5 is a repeat, 9 has no row, and neither x nor
    // the last entry adds a row or makes the read fail. The order follows the text, so e comes
    // before b, and the stale record is gone.
    QVERIFY(db().selectTblDevices(read, QStringLiteral("5,2,5,9,x,2 OR 1=1")));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0]->GetDeviceName(), QStringLiteral("e"));
    QCOMPARE(read[1]->GetDeviceName(), QStringLiteral("b"));
    // The index-list read fills the same fields as the full read.
    QCOMPARE(read[0]->GetZeroConfAddress(), QStringLiteral("169.254.0.7"));
    QVERIFY(read[0]->GetEnableZovero());

    // An empty text selects nothing, not everything, and still counts as success.
    QVERIFY(db().selectTblDevices(read, QString()));
    QVERIFY(read.isEmpty());
}

void tst_ConfigDeviceTables::rowsOfOlderVersionsReadAsDefaults()
{
    // Starting with a stale record shows that reading an empty table clears the list and does not
    // merely add nothing to it.
    QList<TySpDeviceInfo> read {makeCamera("stale")};
    QVERIFY(db().selectTblDevices(read));
    QVERIFY(read.isEmpty());

    QString ignored;
    // Only two columns are filled, which leaves the rest as a row never written by the current
    // insert would have them.
    SQLITE_CLI(file(), "INSERT INTO tbl_devices ( device_name, device_type ) VALUES ( 'bare', 'NO_SUCH_KIND' );",
               &ignored);
    QVERIFY(db().selectTblDevices(read));
    QCOMPARE(read.size(), 1);
    const DEVICE_INFO &device = *read[0];
    // A type name that is not known does not make the read fail or drop the row; the device is
    // kept with the unknown type.
    QCOMPARE(device.GetDeviceType(), PX_DEVICE_UNKNOWN);
    QCOMPARE(device.GetHTTPPort(), 0u);
    QCOMPARE(device.GetRTSPPort(), 554u); // no stream port stored: the default
    QCOMPARE(device.GetSequence(), 0u);
    QVERIFY(!device.IsSupportFishEyeLens());
    QVERIFY(device.GetLoginPassword().isEmpty());
    QVERIFY(device.GetEnableEvent()); // never written: events stay on, as they always were
}

void tst_ConfigDeviceTables::deletesRemoveRows()
{
    for (const char *name : {"a", "b", "c"})
        QVERIFY(db().insertTblDevices(makeCamera(name)));
    QVERIFY(db().deleteTblDevices(2));
    // Deleting an index that has no row is a success, so the result does not tell whether anything
    // was removed.
    QVERIFY(db().deleteTblDevices(77));
    SQL_OUTPUT(names, file(), "SELECT group_concat(device_name) FROM tbl_devices;");
    QCOMPARE(names, QStringLiteral("a,c"));
    QVERIFY(db().deleteAllTblDevices());
    SQLITE_CLI(file(), "SELECT count(*) FROM tbl_devices;", &names);
    QCOMPARE(names, QStringLiteral("0"));
}

namespace {

// The GUIDs matter only for list inserts, which find the parent of a group by them; in the rows
// the link is a numeric index. The device list is plain text.
TySpDeviceGroupInfo makeGroup(const QString &name, const QString &guid, const QString &parentGuid = QString())
{
    TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO());
    group->strName = name;
    group->strGuid = guid;
    group->strParentGuid = parentGuid;
    group->strDeviceList = QStringLiteral("1,2");
    return group;
}

} // namespace

void tst_ConfigDeviceTables::groupRowsAreWrittenReadChangedAndDeleted()
{
    TySpDeviceGroupInfo first = makeGroup("Ground floor", "{g1}");
    QVERIFY(db().insertTblDeviceGroups(first));
    QCOMPARE(first->nIndex, 1);
    QCOMPARE(first->nSequence, 1);
    TySpDeviceGroupInfo second = makeGroup("Outside", "{g2}");
    QVERIFY(db().insertTblDeviceGroups(second));
    // Leaves one row, so that row index and count differ for the next insert.
    QVERIFY(db().deleteTblDeviceGroups(1));
    TySpDeviceGroupInfo third = makeGroup("Roof", "{g3}");
    QVERIFY(db().insertTblDeviceGroups(third));
    QCOMPARE(third->nSequence, 3); // the record carries the row id, the row the count plus one
    SQL_OUTPUT(rows, file(),
               "SELECT device_group_index, parent_device_group_index, device_group_name, device_list, sequence, "
               "length(unique_key) FROM tbl_device_groups ORDER BY device_group_index;");
    // Roof is row 3, but one row was left when it was inserted, so it stores 1 + 1 = 2, the same
    // sequence as Outside. A parent index of 0 marks a group at the top.
    QCOMPARE(rows, QStringLiteral("2|0|Outside|1,2|2|38\n3|0|Roof|1,2|2|38"));

    third->nParentIndex = 2;
    third->strName = QStringLiteral("Roof's edge");
    third->strDeviceList = QStringLiteral("7");
    // An update writes the sequence as it stands in the record, unlike an insert, which works out
    // its own.
    third->nSequence = 9;
    QVERIFY(db().updateTblDeviceGroups(third));

    QList<TySpDeviceGroupInfo> read;
    QVERIFY(db().selectTblDeviceGroups(read));
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1]->nIndex, 3);
    QCOMPARE(read[1]->nParentIndex, 2);
    QCOMPARE(read[1]->strName, QStringLiteral("Roof's edge"));
    QCOMPARE(read[1]->strDeviceList, QStringLiteral("7"));
    QCOMPARE(read[1]->nSequence, 9);
    // The key given by the insert is still there after the update.
    QCOMPARE(read[1]->strUniqueKey, third->strUniqueKey);

    QVERIFY(db().deleteAllTblDeviceGroups());
    QVERIFY(db().selectTblDeviceGroups(read));
    QVERIFY(read.isEmpty());
    QVERIFY(!db().insertTblDeviceGroups(TySpDeviceGroupInfo()));
}

void tst_ConfigDeviceTables::groupListInsertResolvesParentsWithinTheList()
{
    // At this point the parent has no row of its own yet, so the child gets the index the parent
    // record holds from before the call, 40.
    TySpDeviceGroupInfo childFirst = makeGroup("child first", "{c1}", "{p}");
    TySpDeviceGroupInfo parent = makeGroup("parent", "{p}");
    parent->nIndex = 40; // an index from before the call
    // Listed after its parent, so it gets the index the parent was just given: 2, because child
    // first took row 1 and the null entry took none.
    TySpDeviceGroupInfo childAfter = makeGroup("child after", "{c2}", "{p}");
    TySpDeviceGroupInfo orphan = makeGroup("orphan", "{c3}", "{elsewhere}");
    // No entry in the list has the GUID it names, so the 12 is replaced by 0, in the row and in
    // the record alike.
    orphan->nParentIndex = 12;
    QVERIFY(db().insertTblDeviceGroups(
        QList<TySpDeviceGroupInfo> {childFirst, TySpDeviceGroupInfo(), parent, childAfter, orphan}));
    SQL_OUTPUT(rows, file(),
               "SELECT device_group_name || ':' || parent_device_group_index FROM tbl_device_groups ORDER BY "
               "device_group_index;");
    QCOMPARE(rows, QStringLiteral("child first:40\nparent:0\nchild after:2\norphan:0"));
    QCOMPARE(orphan->nParentIndex, 0);

    // Null entries are skipped next to real groups, but a list with nothing else in it is a
    // failure.
    QVERIFY(!db().insertTblDeviceGroups(QList<TySpDeviceGroupInfo> {TySpDeviceGroupInfo()}));
}

void tst_ConfigDeviceTables::groupListInsertThatFailsKeepsNothing()
{
    QString ignored;
    SQLITE_CLI(file(),
               "CREATE TRIGGER refuse BEFORE INSERT ON tbl_device_groups WHEN NEW.device_group_name = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
               &ignored);
    // The refused group comes last, so two rows are already written when the insert fails.
    const QList<TySpDeviceGroupInfo> groups {makeGroup("one", "{1}"), makeGroup("two", "{2}"), makeGroup("bad", "{3}")};
    QVERIFY(!db().insertTblDeviceGroups(groups));
    SQL_OUTPUT(count, file(), "SELECT count(*) FROM tbl_device_groups;");
    QCOMPARE(count, QStringLiteral("0"));
    // The rollback empties the table but not the records: an index on a record after a failed call
    // does not mean that the row exists.
    QCOMPARE(groups[1]->nIndex, 2);
}

// Runs under a QCoreApplication, so no display is needed. The include below brings in the
// meta-object code of the test class, which is required because a class with Q_OBJECT is defined
// in a source file.
QTEST_GUILESS_MAIN(tst_ConfigDeviceTables)
#include "tst_configdevicetables.moc"
