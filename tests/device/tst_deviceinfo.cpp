/*
 * Exercises the device record DEVICE_INFO with Qt Test: its starting values and fallbacks, its
 * stream profiles and groups, the copies between records, its signals, the texts it reads and
 * writes, and its recording settings. A test builds its own records, changes them through setters
 * or static helpers and compares what the getters then return, so the expected values here spell
 * out the behaviour other code may depend on. Table-driven tests take their rows from the slot of
 * the same name ending in _data. State shared between tests is small: the default login account,
 * which is static and put back after use, and the meta-types registered before the first test.
 */
#include "Device/DeviceInfo.h"

#include <QDomDocument>
#include <QProcess>
#include <QThread>
#include <QBitArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Hands the new record straight to the smart pointer, so no test has to delete it. Used where a
// record is passed on as a pointer: as a child device, and as the sender in the thread test.
TySpDeviceInfo newDevice()
{
    return TySpDeviceInfo(new DEVICE_INFO);
}

// Sets codec and URL and leaves the other fields at their defaults. Without a URL the profile
// carries a null string, which is enough for tests that look at keys and counts.
_DEVICE_STREAM_INFO profile(int codec, const QString &url = QString())
{
    _DEVICE_STREAM_INFO info;
    info.nCodecID = codec;
    info.strUrl = url;
    return info;
}

// The two values set here are the ones AddGroup and GetAllGroup are tested on: the guid identifies
// a group, the index decides its place in the list.
TySpDeviceGroupInfo group(const QString &guid, qint64 index)
{
    TySpDeviceGroupInfo g(new _DEVICE_GROUP_INFO);
    g->strGuid = guid;
    g->nIndex = index;
    return g;
}

// Runs xmllint on the text; under CI a missing xmllint fails instead of skipping.
bool xmlIsWellFormed(const QString &text, QString *error)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    // writtenTextsAreWellFormedXml compares this error text word for word to tell a missing tool
    // from a malformed document, so a change of wording has to be made in both places.
    if (!lint.waitForStarted(5000)) {
        *error = QStringLiteral("xmllint did not start");
        return false;
    }
    lint.write(text.toUtf8());
    // The lone dash makes xmllint read standard input. Closing the channel gives it the end of
    // input; without that it would go on waiting for more text until the timeout below.
    lint.closeWriteChannel();
    lint.waitForFinished(10000);
    *error = QString::fromLocal8Bit(lint.readAllStandardError());
    // Both conditions are needed: the exit code has a meaning after a normal exit alone, and
    // xmllint reports a parse error through a non-zero code.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data is
// not a test of its own: it runs before its namesake, which is then called once for each row and
// picks up the columns by name with QFETCH.
class tst_DeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Record.
    void newRecordHoldsInitialValues();
    void nameFallsBackToServerNameThenCamera();
    void webPortFollowsSsl();
    void searchPortFallsBackByKind_data();
    void searchPortFallsBackByKind();
    void ptzSupportComesFromOptionFlagsOnly();
    void addStreamInfoAdjustsStreamChoice();
    void removedProfileKeyIsReusedByNextAdd();
    void groupsKeyedByGuidAndSortedByIndex();
    void enableEventReachesAllTwelveSettings();
    void eventSettingActionsAreOffAtMinusOne();
    void newGroupIsTopLevel();
    void essentialCopyCarriesIdentityAndDerivesPtz();
    void deviceCopyLeavesCatalogueIds();
    void setupCopyLeavesIdentityUntouched();
    void signalsCarryTheirRecordsAcrossThreads();

    // Texts.
    void streamXmlOfEmptyRecord();
    void streamProfilesRoundTrip();
    void streamXmlReadsDefaultsAndLowBits_data();
    void streamXmlReadsDefaultsAndLowBits();
    void streamXmlEmptyKeepsProfilesGarbageRemovesThem();
    void writtenTextsAreWellFormedXml();
    void infoXmlWritesAngle_data();
    void infoXmlWritesAngle();
    void infoXmlReadsRotation_data();
    void infoXmlReadsRotation();
    void configTextSplitsLinesAtFirstEquals_data();
    void configTextSplitsLinesAtFirstEquals();
    void configTextReplacesEarlierKeys();
    void optionWordsSetFeatures();
    void emptyOptionTextKeepsWords();
    void ptzFlagsDerivedFromOptionsAndKind_data();
    void ptzFlagsDerivedFromOptionsAndKind();

    // Recording settings.
    void postRecordTimeNeverBelowTen();
    void bitmapsTakeSizeAndPointerState();
    void scheduleNameKeepsAtMost31CodePoints_data();
    void scheduleNameKeepsAtMost31CodePoints();
    void scheduleOutsideGridIsIgnored();
    void scheduleResetTouchesOneEntry();
    void specialDaysReplaceByKey();
};

// Qt Test calls a slot of this name once, ahead of the tests. Besides the queued connections, the
// QSignalSpy objects depend on the registration, since they keep each argument in a QVariant.
void tst_DeviceInfo::initTestCase()
{
    // The application shell registers these at start-up; queued signals need them.
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    qRegisterMetaType<XDI_FWUPGRADE_REASON_TYPE>("XDI_FWUPGRADE_REASON_TYPE");
}

// Initial values matter to other tests as well: search port 0 means unset and triggers the
// fallback in searchPortFallsBackByKind, and the port 80 expected there is the HTTP port seen
// here. The u suffixes are needed because QCOMPARE wants both sides to have the same type.
void tst_DeviceInfo::newRecordHoldsInitialValues()
{
    DEVICE_INFO device;
    QCOMPARE(device.GetDeviceType(), PX_DEVICE_DOROZE_CAMERA);
    QCOMPARE(device.GetProtocolType(), 3u);
    QCOMPARE(device.GetStreamPort(), 554u);
    QCOMPARE(device.GetSetupPort(), 5u);
    QCOMPARE(device.GetRTSPPort(), 554u);
    QCOMPARE(device.GetHTTPPort(), 80u);
    QCOMPARE(device.GetHTTPSPort(), 443u);
    QCOMPARE(device.GetSearchPort(), 0u);
    QCOMPARE(device.GetMetaPort(), 2006u);
    QCOMPARE(device.GetHighStream(), 0u);
    QCOMPARE(device.GetLowStream(), 2u);
    QCOMPARE(device.GetHttpMode(), 2u);
    QCOMPARE(device.GetKeyID(), 0xFFFFFFFFu);
    QCOMPARE(device.GetManagerID(), 0xFFFFFFFFu);
    QVERIFY(!device.IsPlaybackKRSAssigned());
    QCOMPARE(device.discoveryVendor, -1);
    QCOMPARE(device.GetLoginID(), DEVICE_INFO::GetDefaultLoginID());
    QCOMPARE(device.GetLoginPassword(), DEVICE_INFO::GetDefaultLoginPassword());
    // Checks for null and not just for empty: a config key that is absent gives a null string,
    // while a key present without a value gives an empty one that is not null.
    QVERIFY(device.GetGuid().isNull());
    QVERIFY(device.GetConfigValue(QStringLiteral("anything")).isNull());
    QCOMPARE(device.GetPostRecordTime(), 10);
    QCOMPARE(device.GetRec_idxMonth().size(), 12);
    QCOMPARE(device.GetRec_idxDupMin().count(true), 0);

    // A changed default account reaches only records made afterwards.
    const QString id = DEVICE_INFO::GetDefaultLoginID();
    const QString password = DEVICE_INFO::GetDefaultLoginPassword();
    // The default account is static and so shared by all records in the process. It is put back
    // before the next check because a failing QCOMPARE leaves the function at once, which would
    // hand the changed account to the tests that follow.
    DEVICE_INFO::SetDefaultAccount(QStringLiteral("oper1"), QStringLiteral("pass1"));
    DEVICE_INFO later;
    DEVICE_INFO::SetDefaultAccount(id, password);
    QCOMPARE(later.GetLoginID(), QStringLiteral("oper1"));
    QCOMPARE(later.GetLoginPassword(), QStringLiteral("pass1"));
    QCOMPARE(device.GetLoginID(), id);
}

// The argument switches the fallback on. With true the order is own name, name from the server,
// then the fixed word Camera; with false the own name comes back even when empty. SetDeviceName
// returns whether the name changed, so setting Lobby a second time gives false.
void tst_DeviceInfo::nameFallsBackToServerNameThenCamera()
{
    DEVICE_INFO device;
    QCOMPARE(device.GetDeviceName(true), QStringLiteral("Camera"));
    QVERIFY(device.GetDeviceName(false).isEmpty());
    device.SetDeviceNameFromServer(QStringLiteral("Lobby-Srv"));
    QCOMPARE(device.GetDeviceName(true), QStringLiteral("Lobby-Srv"));
    QVERIFY(device.SetDeviceName(QStringLiteral("Lobby")));
    QVERIFY(!device.SetDeviceName(QStringLiteral("Lobby")));
    QCOMPARE(device.GetDeviceName(true), QStringLiteral("Lobby"));
}

// The web port is not stored on its own: it is the HTTP port, or the HTTPS port once SSL is
// enabled, so switching SSL moves a fresh record from 80 to 443.
void tst_DeviceInfo::webPortFollowsSsl()
{
    DEVICE_INFO device;
    QCOMPARE(device.GetWebPort(), 80u);
    device.SetEnableSSL(true);
    QCOMPARE(device.GetWebPort(), 443u);
}

// A search port other than 0 is returned as it is, whatever the kind. With 0 the kind decides: 554
// for a recorder and 80 otherwise. The value 99 names no enumerator and shows that an unknown kind
// takes the camera's branch.
void tst_DeviceInfo::searchPortFallsBackByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("searchPort");
    QTest::addColumn<uint>("expected");

    QTest::newRow("camera, unset") << int(PX_DEVICE_DOROZE_CAMERA) << 0u << 80u;
    QTest::newRow("recorder, unset") << int(PX_DEVICE_NVR) << 0u << 554u;
    QTest::newRow("camera, set") << int(PX_DEVICE_DOROZE_CAMERA) << 8000u << 8000u;
    QTest::newRow("recorder, set") << int(PX_DEVICE_NVR) << 8000u << 8000u;
    QTest::newRow("outside the enumeration") << 99 << 0u << 80u;
}

void tst_DeviceInfo::searchPortFallsBackByKind()
{
    QFETCH(int, kind);
    QFETCH(uint, searchPort);
    QFETCH(uint, expected);
    DEVICE_INFO device;
    device.SetDeviceType(PX_DEVICE_TYPE(kind));
    device.SetSearchPort(searchPort);
    QCOMPARE(device.SafeGetSearchPort(), expected);
    // The two predicates must stay exact opposites, also for the unknown kind 99; otherwise a
    // device could count as both a camera and a parent of child devices, or as neither.
    QCOMPARE(device.IsDorozeCamera(), !HasChildDevice(PX_DEVICE_TYPE(kind)));
}

// SetSupportPtz has no influence on IsSupportPtz, which reads the three option flags for built-in,
// plain and M_PTZ. RS-485 support is on with the latter two set and goes off as soon as the
// built-in flag joins them.
void tst_DeviceInfo::ptzSupportComesFromOptionFlagsOnly()
{
    DEVICE_INFO device;
    device.SetSupportPtz(true);
    QVERIFY(!device.IsSupportPtz());

    device.SetOptMPTZ(true);
    device.SetOptPTZ(true);
    QVERIFY(device.IsSupportPtz());
    QVERIFY(device.IsSupportRS485());
    device.SetOptBuiltinPTZ(true);
    QVERIFY(!device.IsSupportRS485());

    device.SetOptSmartFocus(true);
    // Reset clears the flags behind IsSupportPtz but leaves smart focus as it was, so it is not a
    // return to the state of a new record.
    device.Reset();
    QVERIFY(!device.IsSupportPtz());
    QVERIFY(device.GetOptSmartFocus());
}

// With true as second argument, adding a profile also moves the stream choice. The high stream 5
// points past the single profile and falls back to 0, and the low stream follows the newest
// profile: 0, 1, then 2. With false the fourth profile is stored and the low stream stays at 2.
void tst_DeviceInfo::addStreamInfoAdjustsStreamChoice()
{
    DEVICE_INFO device;
    device.SetHighStream(5);
    device.AddStreamInfo(profile(3), true);
    QCOMPARE(device.GetHighStream(), 0u);
    QCOMPARE(device.GetLowStream(), 0u);
    device.AddStreamInfo(profile(3), true);
    QCOMPARE(device.GetLowStream(), 1u);
    device.AddStreamInfo(profile(1), true);
    QCOMPARE(device.GetLowStream(), 2u);
    device.AddStreamInfo(profile(3), false);
    QCOMPARE(device.GetLowStream(), 2u);
    QCOMPARE(device.GetStreamInfoCount(), 4);
}

// The new profile's key equals the number of profiles held at that moment. After key 0 is removed,
// keys 1 and 2 remain, so the next profile is stored under 2 and takes the place of the one that
// had it; key 0 stays free and the count stays at 2.
void tst_DeviceInfo::removedProfileKeyIsReusedByNextAdd()
{
    DEVICE_INFO device;
    for (int i = 0; i < 3; ++i)
        device.AddStreamInfo(profile(3, QStringLiteral("rtsp://h/%1").arg(i)), false);
    QVERIFY(device.RemoveStreamInfo(0));
    QVERIFY(!device.RemoveStreamInfo(0));
    QCOMPARE(device.streamProfiles.keys(), QList<int>({1, 2}));

    device.AddStreamInfo(profile(4, QStringLiteral("rtsp://h/new")), false);
    QCOMPARE(device.streamProfiles.keys(), QList<int>({1, 2}));
    _DEVICE_STREAM_INFO info;
    QVERIFY(device.GetStreamInfo(2, info));
    QCOMPARE(info.strUrl, QStringLiteral("rtsp://h/new"));

    // A lookup that fails must leave the caller's struct alone. The marker text set here would be
    // lost if GetStreamInfo cleared its output first.
    info.strUrl = QStringLiteral("unchanged");
    QVERIFY(!device.GetStreamInfo(0, info));
    QCOMPARE(info.strUrl, QStringLiteral("unchanged"));
    // Updating a key that does not exist is ignored and does not add a profile, hence the count of
    // 2 afterwards.
    device.UpdateStreamInfo(0, profile(1));
    QCOMPARE(device.GetStreamInfoCount(), 2);
}

// The first group with a guid wins: the second {g5} with index 99 is dropped, as is the null
// pointer. Groups added with indexes 5, 1 and 3 come back as 1, 3, 5, so the list order comes from
// nIndex and not from the order of adding.
void tst_DeviceInfo::groupsKeyedByGuidAndSortedByIndex()
{
    DEVICE_INFO device;
    const TySpDeviceGroupInfo first = group(QStringLiteral("{g5}"), 5);
    device.AddGroup(first);
    device.AddGroup(group(QStringLiteral("{g5}"), 99));
    device.AddGroup(group(QStringLiteral("{g1}"), 1));
    device.AddGroup(group(QStringLiteral("{g3}"), 3));
    device.AddGroup(TySpDeviceGroupInfo());
    QCOMPARE(device.GetGroup(QStringLiteral("{g5}")), first);
    QVERIFY(device.GetGroup(QStringLiteral("{none}")).isNull());

    QList<qint64> order;
    for (const TySpDeviceGroupInfo &g : device.GetAllGroup())
        order << g->nIndex;
    QCOMPARE(order, QList<qint64>({1, 3, 5}));

    QVERIFY(device.RemoveGroup(QStringLiteral("{g1}")));
    QVERIFY(!device.RemoveGroup(QStringLiteral("{g1}")));
    QCOMPARE(device.GetAllGroup().size(), 2);
}

// IsChanged compares the enabled state with the remembered old one. Entry 3 is given an old state
// of true beforehand, so enabling everything leaves it unchanged, while the other eleven go from
// false to true and report a change.
void tst_DeviceInfo::enableEventReachesAllTwelveSettings()
{
    DEVICE_INFO device;
    device.eventInfos[3].SetOldEnalbe(true);
    device.SetEnableEvent(true);
    QVERIFY(device.GetEnableEvent());
    for (int i = 0; i < DEVICE_INFO::EVENT_INFO_COUNT; ++i) {
        // The index is passed as the failure message because QVERIFY alone would not say which of
        // the settings was missed.
        QVERIFY2(device.eventInfos[i].IsEnabled(), qPrintable(QString::number(i)));
        QCOMPARE(device.eventInfos[i].IsChanged(), i != 3);
    }
    device.SetEnableEvent(false);
    for (const _ON_EVENT_INFO &info : device.eventInfos)
        QVERIFY(!info.IsEnabled());
}

// The value -1 alone switches an action off. 0 is a valid preset and counts as on, and so does -2,
// so a test for less than zero or for zero would not match this rule.
void tst_DeviceInfo::eventSettingActionsAreOffAtMinusOne()
{
    DEVICE_INFO device;
    // Taken by reference so that the setters work on the record's own entry and not on a copy.
    _ON_EVENT_INFO &motion = device.eventInfos[0];
    QVERIFY(!motion.IsEnabledPreset());
    QVERIFY(!motion.IsEnabledRecord());
    motion.SetPreset(0);
    QVERIFY(motion.IsEnabledPreset());
    motion.SetTrigger(-1);
    QVERIFY(!motion.IsEnabledTrigger());
    motion.SetTrigger(-2);
    QVERIFY(motion.IsEnabledTrigger());
}

void tst_DeviceInfo::newGroupIsTopLevel()
{
    const _DEVICE_GROUP_INFO g;
    QCOMPARE(g.nParentIndex, qint64(0));
    QVERIFY(g.strParentGuid.isEmpty());
    QVERIFY(g.lstDevices.isEmpty());
    QVERIFY(g.lstChildGroups.isEmpty());
    QCOMPARE(g.nSequence, 0);
}

// Checks which fields CopyEssentialData carries over. The target's own device index 42 must
// survive although the source has 7, and the sequence stays at 0, whereas the guids, channel,
// catalogue ids, texts, events, profiles and children arrive.
void tst_DeviceInfo::essentialCopyCarriesIdentityAndDerivesPtz()
{
    DEVICE_INFO source;
    source.SetGuid(QStringLiteral("{src}"));
    source.SetParentGuid(QStringLiteral("{parent}"));
    source.SetDeviceIndex(7);
    source.SetDeviceChannel(3);
    source.SetDeviceNameFromServer(QStringLiteral("Reported"));
    source.SetXDIModelID(11);
    source.SetManufactureID(4);
    source.SetUniqueKey(QStringLiteral("{key}"));
    source.SetOptions(QStringLiteral("M_PTZ PTZ WIPER"));
    source.SetConfigTxt(QStringLiteral("total_manual_trigger=2"));
    source.SetEnableEvent(true);
    source.AddStreamInfo(profile(3), true);
    source.childDevices << newDevice();
    source.SetSequence(9);

    DEVICE_INFO target;
    target.SetDeviceIndex(42);
    DEVICE_INFO::CopyEssentialData(source, target);
    QCOMPARE(target.GetGuid(), QStringLiteral("{src}"));
    QCOMPARE(target.GetParentGuid(), QStringLiteral("{parent}"));
    QCOMPARE(target.GetDeviceChannel(), 3);
    QCOMPARE(target.GetDeviceIndex(), qint64(42));
    QCOMPARE(target.GetDeviceName(false), QStringLiteral("Reported"));
    QCOMPARE(target.GetXDIModelID(), qint64(11));
    QCOMPARE(target.GetManufactureID(), qint64(4));
    QCOMPARE(target.GetUniqueKey(), QStringLiteral("{key}"));
    QCOMPARE(target.GetConfigValue(QStringLiteral("total_manual_trigger")), QStringLiteral("2"));
    QVERIFY(target.eventInfos[11].IsEnabled());
    QCOMPARE(target.GetStreamInfoCount(), 1);
    QCOMPARE(target.childDevices.size(), 1);
    // Compares pointers: both child lists refer to the same child object afterwards, so a change
    // made through one record is seen through the other.
    QCOMPARE(target.childDevices.first(), source.childDevices.first());
    // Follows from the copied option text: M_PTZ and PTZ switch their flags on and no word asks
    // for built-in PTZ, which together means RS-485 support.
    QVERIFY(target.IsSupportRS485());
    QVERIFY(target.IsSupportWiper());
    QCOMPARE(target.GetSequence(), 0u); // not among the copied fields
}

// Differs from CopyEssentialData in the catalogue ids: the model id 11 and protocol id 12 of the
// source are left out and the target keeps its 0, although the guid is copied.
void tst_DeviceInfo::deviceCopyLeavesCatalogueIds()
{
    DEVICE_INFO source;
    source.SetXDIModelID(11);
    source.SetXDIProtocolID(12);
    source.SetGuid(QStringLiteral("{src}"));
    DEVICE_INFO target;
    DEVICE_INFO::CopyDeviceData(source, target);
    QCOMPARE(target.GetXDIModelID(), qint64(0));
    QCOMPARE(target.GetXDIProtocolID(), qint64(0));
    QCOMPARE(target.GetGuid(), QStringLiteral("{src}"));
}

// A setup copy takes over settings such as address and kind but leaves the target its place in the
// system. Fields with a value on both sides show that the target's value wins; fields set in the
// source alone, such as the parent guid and the children, show that nothing slips in.
void tst_DeviceInfo::setupCopyLeavesIdentityUntouched()
{
    DEVICE_INFO source;
    source.SetGuid(QStringLiteral("{src}"));
    source.SetParentGuid(QStringLiteral("{src-parent}"));
    source.SetDeviceIndex(7);
    source.SetParentDeviceIndex(8);
    source.SetDeviceChannel(3);
    source.SetDeviceMaxChannel(16);
    source.SetDeviceMaxMonitor(4);
    source.SetUniqueKey(QStringLiteral("{src-key}"));
    source.SetXDIModelID(11);
    source.childDevices << newDevice();
    source.SetAddress(QStringLiteral("192.0.2.10"));
    source.SetDeviceType(PX_DEVICE_NVR);

    DEVICE_INFO target;
    target.SetGuid(QStringLiteral("{dst}"));
    target.SetDeviceIndex(70);
    target.SetDeviceChannel(1);
    target.SetDeviceMaxChannel(8);
    target.SetUniqueKey(QStringLiteral("{dst-key}"));
    // The source has no token, so a plain copy of this field would wipe the value. The check below
    // proves that it is left alone.
    target.SetOnvifPtzToken(QStringLiteral("token"));
    DEVICE_INFO::CopyDeviceDataUsingSetup(source, target);

    QCOMPARE(target.GetGuid(), QStringLiteral("{dst}"));
    QVERIFY(target.GetParentGuid().isNull());
    QCOMPARE(target.GetDeviceIndex(), qint64(70));
    QCOMPARE(target.GetParentDeviceIndex(), qint64(0));
    QCOMPARE(target.GetDeviceChannel(), 1);
    QCOMPARE(target.GetDeviceMaxChannel(), 8u);
    QCOMPARE(target.GetUniqueKey(), QStringLiteral("{dst-key}"));
    QCOMPARE(target.GetXDIModelID(), qint64(0));
    QVERIFY(target.childDevices.isEmpty());
    QCOMPARE(target.GetOnvifPtzToken(), QStringLiteral("token"));
    // The monitor limit does travel, unlike the channel limit checked above, which keeps the
    // target's 8 against the source's 16.
    QCOMPARE(target.GetDeviceMaxMonitor(), 4u);
    QCOMPARE(target.GetAddress(), QStringLiteral("192.0.2.10"));
    // A recorder's PTZ flags are derived after the kind arrived.
    QVERIFY(target.GetOptPTZ());
}

void tst_DeviceInfo::signalsCarryTheirRecordsAcrossThreads()
{
    const TySpDeviceInfo device = newDevice();
    device->SetGuid(QStringLiteral("{dev}"));
    QSignalSpy events(device.data(), &DEVICE_INFO::sigEventOccur);
    QSignalSpy progress(device.data(), &DEVICE_INFO::signalFWUpdateProgress);
    QSignalSpy status(device.data(), &DEVICE_INFO::signalFWUpdateStatus);
    QSignalSpy updates(device.data(), &DEVICE_INFO::signalUpdate);

    // Sessions emit these from plug-in threads; receivers on the GUI thread get them queued.
    QList<_PXDEVICE_EVENT_INFO_T> received;
    QList<XDI_FWUPGRADE_REASON_TYPE> reasons;
    // Belongs to the test's own thread, and that decides where the queued lambdas run; the thread
    // that emits plays no part in it.
    QObject receiver;
    connect(
        device.data(), &DEVICE_INFO::sigEventOccur, &receiver,
        [&](const _PXDEVICE_EVENT_INFO_T &e) {
            // A failing comparison in here leaves the lambda and not the test. The event is then
            // not appended, so the wait for one received event further down fails too.
            QCOMPARE(QThread::currentThread(), receiver.thread());
            received << e;
        },
        Qt::QueuedConnection);
    connect(
        device.data(), &DEVICE_INFO::signalFWUpdateStatus, &receiver,
        [&](QString, XDI_FWUPGRADE_REASON_TYPE reason) { reasons << reason; }, Qt::QueuedConnection);

    // The lambda holds its own copy of the pointer, which keeps the record alive for as long as
    // the thread may emit from it.
    QThread *worker = QThread::create([device] {
        _PXDEVICE_EVENT_INFO_T event;
        event.nType = 6;
        event.strUniqueKey = QStringLiteral("{unique}");
        event.nValue = 1;
        emit device->sigEventOccur(event);
        emit device->signalFWUpdateProgress(device->GetGuid(), 40);
        emit device->signalFWUpdateStatus(device->GetGuid(), XDI_FWUPGRADE_REASON_LOGIN_REFUSED);
        emit device->signalUpdate();
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;

    // wait() blocks without handling events, so the queued calls are still pending at this point.
    // QTRY_COMPARE runs the event loop until they have been delivered; a plain QCOMPARE would find
    // empty lists.
    QTRY_COMPARE(received.size(), 1);
    QTRY_COMPARE(reasons.size(), 1);
    QCOMPARE(received.first().nType, 6);
    QCOMPARE(received.first().strUniqueKey, QStringLiteral("{unique}"));
    // The worker never sets the channel, so this is the field's default of -1 arriving intact with
    // the copied event.
    QCOMPARE(received.first().nChannel, -1);
    QCOMPARE(reasons.first(), XDI_FWUPGRADE_REASON_LOGIN_REFUSED);

    // QSignalSpy connects directly and records in the thread that emits. Its lists are therefore
    // complete once the worker has ended, need no event loop, and are read after wait() for that
    // reason.
    QCOMPARE(events.size(), 1);
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().at(0).toString(), QStringLiteral("{dev}"));
    QCOMPARE(progress.first().at(1).toUInt(), 40u);
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().at(1).value<XDI_FWUPGRADE_REASON_TYPE>(), XDI_FWUPGRADE_REASON_LOGIN_REFUSED);
    QCOMPARE(updates.size(), 1);
}

void tst_DeviceInfo::streamXmlOfEmptyRecord()
{
    DEVICE_INFO device;
    const QString xml = DEVICE_INFO::StreamDataToXml(device);
    // The declaration is written as the devices' own files have it; attribute order is not fixed.
    QVERIFY2(xml.startsWith(QStringLiteral("<?xml version = \"1.0\" encoding =\"utf-8\"?>\n<channel ")),
             qPrintable(xml));
    // Parsed and not compared as text beyond the fixed beginning. A record without profiles still
    // gives a complete root element with exactly the two attributes id and name and nothing inside
    // it.
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("channel"));
    QCOMPARE(root.attributes().count(), 2);
    QCOMPARE(root.attribute(QStringLiteral("id")), QStringLiteral("1"));
    QCOMPARE(root.attribute(QStringLiteral("name")), QStringLiteral("ch1"));
    QVERIFY(!root.hasChildNodes());
}

// Follows two profiles through writing and reading. The ampersand in the first URL would break the
// text if it were not escaped. The channel id 5 does not survive: the root is written with id 1,
// and reading gives a profile the id of the root.
void tst_DeviceInfo::streamProfilesRoundTrip()
{
    DEVICE_INFO source;
    _DEVICE_STREAM_INFO info;
    info.strUrl = QStringLiteral("rtsp://192.0.2.7:554/h264?ch=1&sub=0");
    info.strResolution = QStringLiteral("1920x1080");
    info.strCodecName = QStringLiteral("H264");
    info.nCodecID = 3;
    info.nFps = 30;
    info.nGop = 30;
    info.nBitrate = 4096;
    info.nStreamID = 2;
    info.nChannelID = 5;
    source.AddStreamInfo(info, false);
    source.AddStreamInfo(profile(4, QStringLiteral("rtsp://192.0.2.7/second")), false);

    DEVICE_INFO target;
    target.SetLowStream(1);
    DEVICE_INFO::StreamDataFromXml(target, DEVICE_INFO::StreamDataToXml(source));
    // The written record holds what the read one does.
    _DEVICE_STREAM_INFO written;
    // The source's own profile also reads 1 now and no longer the 5 it was added with, so a caller
    // must not expect nChannelID to keep its value in the record that was written out.
    QVERIFY(source.GetStreamInfo(0, written));
    QCOMPARE(int(written.nChannelID), 1);
    QCOMPARE(target.GetStreamInfoCount(), 2);
    QCOMPARE(target.GetLowStream(), 1u);
    _DEVICE_STREAM_INFO back;
    QVERIFY(target.GetStreamInfo(0, back));
    QCOMPARE(back.strUrl, info.strUrl);
    QCOMPARE(back.strResolution, info.strResolution);
    QCOMPARE(back.nCodecID, 3);
    QCOMPARE(int(back.nFps), 30);
    QCOMPARE(int(back.nGop), 30);
    QCOMPARE(back.nBitrate, 4096u);
    QCOMPARE(int(back.nStreamID), 2);
    QCOMPARE(int(back.nChannelID), 1);
    // The codec name is not part of the text. The reader gets the numeric codec id, and the name
    // stays null.
    QVERIFY(back.strCodecName.isNull());
    QVERIFY(target.GetStreamInfo(1, back));
    QCOMPARE(back.nCodecID, 4);
}

// Numbers that are missing or unreadable give 0, and 4k is read as 0 and not as 4. Frame rate and
// stream id keep their low 8 bits: 300 - 256 = 44 and 258 - 256 = 2. A missing resolution becomes
// a dash, while an empty one stays empty. Text that follows a child element is not taken as the
// URL.
void tst_DeviceInfo::streamXmlReadsDefaultsAndLowBits_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<int>("streamID");
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<int>("fps");
    QTest::addColumn<uint>("bitrate");
    QTest::addColumn<QString>("url");

    QTest::newRow("all attributes missing") << "<stream/>" << 0 << 0 << "-" << 0 << 0u << "";
    QTest::newRow("frame rate past 8 bits") << "<stream fps=\"300\">u</stream>" << 0 << 0 << "-" << 44 << 0u << "u";
    QTest::newRow("not numbers") << "<stream id=\"x\" codecid=\"h264\" fps=\"ten\" bitrate=\"4k\"/>" << 0 << 0 << "-"
                                 << 0 << 0u << "";
    QTest::newRow("stream id past 8 bits") << "<stream id=\"258\" resolution=\"\"/>" << 2 << 0 << "" << 0 << 0u << "";
    QTest::newRow("url after child element") << "<stream><x/>rtsp://h/</stream>" << 0 << 0 << "-" << 0 << 0u << "";
}

void tst_DeviceInfo::streamXmlReadsDefaultsAndLowBits()
{
    QFETCH(QString, stream);
    QFETCH(int, streamID);
    QFETCH(int, codec);
    QFETCH(QString, resolution);
    QFETCH(int, fps);
    QFETCH(uint, bitrate);
    QFETCH(QString, url);

    DEVICE_INFO device;
    DEVICE_INFO::StreamDataFromXml(device, QStringLiteral("<channel name=\"x\">%1</channel>").arg(stream));
    _DEVICE_STREAM_INFO info;
    // The profile is found under key 0 even in the row with stream id 258, so keys follow the
    // order of reading and not the id in the text.
    QVERIFY(device.GetStreamInfo(0, info));
    QCOMPARE(int(info.nChannelID), 0); // root without id: "none" reads 0
    QCOMPARE(int(info.nStreamID), streamID);
    QCOMPARE(info.nCodecID, codec);
    QCOMPARE(info.strResolution, resolution);
    QCOMPARE(int(info.nFps), fps);
    QCOMPARE(info.nBitrate, bitrate);
    QCOMPARE(info.strUrl, url);
}

// An empty text is taken as nothing to read and changes nothing. A text that is not empty replaces
// the profiles, so one that cannot be parsed, here with both elements left open, leaves the record
// with none.
void tst_DeviceInfo::streamXmlEmptyKeepsProfilesGarbageRemovesThem()
{
    DEVICE_INFO device;
    device.AddStreamInfo(profile(3), false);
    DEVICE_INFO::StreamDataFromXml(device, QString());
    QCOMPARE(device.GetStreamInfoCount(), 1);
    DEVICE_INFO::StreamDataFromXml(device, QStringLiteral("<channel><stream id=\"1\">"));
    QCOMPARE(device.GetStreamInfoCount(), 0);
}

// Hands the texts to a parser outside Qt, so a mistake that QtXml might tolerate in its own output
// still shows. URL and resolution contain the characters that need escaping in content and in
// attributes: ampersand, angle brackets and both kinds of quotes.
void tst_DeviceInfo::writtenTextsAreWellFormedXml()
{
    DEVICE_INFO device;
    _DEVICE_STREAM_INFO info = profile(3, QStringLiteral("rtsp://h/a?x=1&y=<2>"));
    info.strResolution = QStringLiteral("\"odd\" 'res'");
    device.AddStreamInfo(info, false);
    device.SetAngle(45.5f);

    const QStringList texts = {DEVICE_INFO::StreamDataToXml(device), device.MakeInfoXml()};
    for (const QString &text : texts) {
        QString error;
        const bool ok = xmlIsWellFormed(text, &error);
        // A skip takes both a missing xmllint and a CI variable other than true. Malformed text
        // goes on to the check below, which prints xmllint's message together with the text.
        if (!ok && error == QLatin1String("xmllint did not start") && qgetenv("CI") != "true")
            QSKIP("xmllint is not installed");
        QVERIFY2(ok, qPrintable(error + QLatin1Char('\n') + text));
    }
}

// Angles are written with at most six significant digits and no trailing zeros, so 90.0 becomes 90
// and 123.4567 becomes 123.457.
void tst_DeviceInfo::infoXmlWritesAngle_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 90.0f << "90";
    QTest::newRow("fraction") << 45.5f << "45.5";
    QTest::newRow("six significant digits") << 123.4567f << "123.457";
}

void tst_DeviceInfo::infoXmlWritesAngle()
{
    QFETCH(float, angle);
    QFETCH(QString, text);
    DEVICE_INFO device;
    device.SetAngle(angle);
    const QString xml = device.MakeInfoXml();
    // Compared character by character, including the lone carriage return after the declaration
    // and the line feeds elsewhere. A change in line ends or indentation fails here even though
    // the XML would mean the same.
    QCOMPARE(
        xml,
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<InfoXml>\n <Rotation angle=\"%1\"/>\n</InfoXml>\n")
            .arg(text));
    // MakeInfoXml returns the text without storing it; the record's own info text stays null until
    // SetInfoXml is called.
    QVERIFY(device.GetInfoXml().isNull());

    DEVICE_INFO reader;
    reader.SetInfoXml(xml);
    // LoadInfoXml parses the text held by the record, so SetInfoXml has to come first. The
    // comparison after it is made on the formatted text, since the rounding to six digits means
    // the float read back need not equal the one written.
    reader.LoadInfoXml();
    QCOMPARE(QString::number(double(reader.GetAngle()), 'g', 6), text);
}

// A Rotation element directly under the root sets the angle even when its attribute is missing or
// unreadable, which gives 0. If no such element is found, or the text cannot be parsed, the old
// angle stays. Element names are case-sensitive, the root's name does not matter, and of two
// elements the later one counts.
void tst_DeviceInfo::infoXmlReadsRotation_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<float>("angle");

    // The record starts at 30 degrees, so "unchanged" shows as 30.
    QTest::newRow("any root") << "<Other><Rotation angle=\"180\"/></Other>" << 180.0f;
    QTest::newRow("not a number") << "<InfoXml><Rotation angle=\"x\"/></InfoXml>" << 0.0f;
    QTest::newRow("attribute missing") << "<InfoXml><Rotation/></InfoXml>" << 0.0f;
    QTest::newRow("last one wins") << "<InfoXml><Rotation angle=\"90\"/><Rotation angle=\"270\"/></InfoXml>" << 270.0f;
    QTest::newRow("only direct children") << "<InfoXml><Inner><Rotation angle=\"90\"/></Inner></InfoXml>" << 30.0f;
    QTest::newRow("other case") << "<InfoXml><rotation angle=\"90\"/></InfoXml>" << 30.0f;
    QTest::newRow("not XML") << "<InfoXml><Rotation angle=\"90\">" << 30.0f;
    QTest::newRow("empty") << "" << 30.0f;
}

void tst_DeviceInfo::infoXmlReadsRotation()
{
    QFETCH(QString, xml);
    QFETCH(float, angle);
    DEVICE_INFO device;
    device.SetAngle(30.0f);
    device.SetInfoXml(xml);
    device.LoadInfoXml();
    QCOMPARE(device.GetAngle(), angle);
}

// Each line is cut at its first equals sign and nothing is trimmed: x==y gives key x with value
// =y, and blanks around key and value remain. A line without the sign becomes a key with an empty
// value. Expected keys are listed in sorted order, as the map returns them, so b comes before list
// although the text has them the other way round.
void tst_DeviceInfo::configTextSplitsLinesAtFirstEquals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("CR LF, LF and CR line ends")
        << "a=1\r\nb=2\nc=3\rd=4" << QStringList {"a", "b", "c", "d"} << QStringList {"1", "2", "3", "4"};
    QTest::newRow("blank lines") << "\r\n\r\na=1\n\n" << QStringList {"a"} << QStringList {"1"};
    // A vertical bar is part of the value, not a line end.
    QTest::newRow("vertical bar in value")
        << "list=cam1|cam2\r\nb=2" << QStringList {"b", "list"} << QStringList {"2", "cam1|cam2"};
    QTest::newRow("value holds equals") << "a=b=c" << QStringList {"a"} << QStringList {"b=c"};
    QTest::newRow("double equals") << "x==y" << QStringList {"x"} << QStringList {"=y"};
    QTest::newRow("empty value") << "k=" << QStringList {"k"} << QStringList {""};
    QTest::newRow("no equals") << "flag" << QStringList {"flag"} << QStringList {""};
    QTest::newRow("blanks kept") << " k = v " << QStringList {" k "} << QStringList {" v "};
    QTest::newRow("later line wins") << "a=1\na=2" << QStringList {"a"} << QStringList {"2"};
    QTest::newRow("keys are case-sensitive") << "A=1\na=2" << QStringList {"A", "a"} << QStringList {"1", "2"};
    // Lines without a key are malformed: skipped, the rest still read.
    QTest::newRow("only equal signs") << "==\n=" << QStringList {} << QStringList {};
    QTest::newRow("value without key") << "=v\ngood=1" << QStringList {"good"} << QStringList {"1"};
}

void tst_DeviceInfo::configTextSplitsLinesAtFirstEquals()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);

    DEVICE_INFO device;
    device.SetConfigTxt(text);
    QCOMPARE(device.GetConfigTxt(), text);
    QCOMPARE(QStringList(device.configValues.keys()), keys);
    QCOMPARE(QStringList(device.configValues.values()), values);
    // Holds for the rows with an empty value too: the value of a key that is present is never
    // null, which is how a caller tells flag or k= from an absent key.
    for (const QString &key : keys)
        QVERIFY(!device.GetConfigValue(key).isNull());
    QVERIFY(device.GetConfigValue(QStringLiteral("absent")).isNull());
}

// Each text replaces the whole set of keys; nothing is merged with what was read before. An empty
// text therefore clears the map, unlike an empty option text, which leaves the words in place.
void tst_DeviceInfo::configTextReplacesEarlierKeys()
{
    DEVICE_INFO device;
    device.SetConfigTxt(QStringLiteral("a=1\nauth_web=2"));
    device.SetConfigTxt(QStringLiteral("b=2"));
    QVERIFY(device.GetConfigValue(QStringLiteral("a")).isNull());
    QVERIFY(device.GetConfigValue(QStringLiteral("auth_web")).isNull());
    QCOMPARE(device.GetConfigValue(QStringLiteral("b")), QStringLiteral("2"));
    device.SetConfigTxt(QString());
    QVERIFY(device.configValues.isEmpty());
    QVERIFY(device.GetConfigTxt().isEmpty());
}

// These words match whole and without regard to case: wiper and Washer count, WIPERS and
// MANUAL_TRIGGER2 do not. The text is split at single blanks, so two blanks in a row leave an
// empty word in the list, which does no harm to the lookups.
void tst_DeviceInfo::optionWordsSetFeatures()
{
    DEVICE_INFO device;
    device.SetOptions(QStringLiteral("PTZ wiper"));
    QVERIFY(device.IsSupportWiper());
    QVERIFY(!device.IsSupportWasher());
    QVERIFY(!device.IsSupportManualTrigger());
    device.SetOptions(QStringLiteral("Washer  manual_trigger"));
    QVERIFY(!device.IsSupportWiper());
    QVERIFY(device.IsSupportWasher());
    QVERIFY(device.IsSupportManualTrigger());
    QCOMPARE(device.optionWords, QStringList({"Washer", "", "manual_trigger"}));
    device.SetOptions(QStringLiteral("WIPERS MANUAL_TRIGGER2"));
    QVERIFY(!device.IsSupportWiper());
    QVERIFY(!device.IsSupportManualTrigger());
}

// The text and the words split from it can differ: an empty text is stored, but the earlier words
// stay and go on deciding which features are supported.
void tst_DeviceInfo::emptyOptionTextKeepsWords()
{
    DEVICE_INFO device;
    device.SetOptions(QStringLiteral("MANUAL_TRIGGER WIPER"));
    device.SetOptions(QString());
    QVERIFY(device.optionsText.isEmpty());
    QVERIFY(device.IsSupportManualTrigger());
    QVERIFY(device.IsSupportWiper());
}

// The words are matched differently from WIPER and its like. PTZ is case-sensitive and must stand
// alone, so neither ptz, PTZ2 nor BUILTIN_PTZ sets the plain flag, while SMART_FOCUS also counts
// inside SMART_FOCUSED. For a recorder the words are ignored: plain PTZ and smart focus are on,
// the other two flags are off.
void tst_DeviceInfo::ptzFlagsDerivedFromOptionsAndKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("builtin");
    QTest::addColumn<bool>("ptz");
    QTest::addColumn<bool>("mptz");
    QTest::addColumn<bool>("smartFocus");
    QTest::addColumn<bool>("rs485");

    const int camera = PX_DEVICE_DOROZE_CAMERA;
    QTest::newRow("built-in and smart focus")
        << camera << "BUILTIN_PTZ SMART_FOCUS" << true << false << false << true << false;
    QTest::newRow("external serial PTZ") << camera << "M_PTZ PTZ" << false << true << true << false << true;
    QTest::newRow("lower-case ptz") << camera << "ptz" << false << false << false << false << false;
    QTest::newRow("suffixed word") << camera << "PTZ2 SMART_FOCUSED" << false << false << false << true << false;
    QTest::newRow("recorder, whatever the words")
        << int(PX_DEVICE_NVR) << "" << false << true << false << true << false;
    QTest::newRow("recorder ignores built-in")
        << int(PX_DEVICE_DOROZE_SDK_DVR) << "BUILTIN_PTZ M_PTZ" << false << true << false << true << false;
}

void tst_DeviceInfo::ptzFlagsDerivedFromOptionsAndKind()
{
    QFETCH(int, kind);
    QFETCH(QString, options);
    QFETCH(bool, builtin);
    QFETCH(bool, ptz);
    QFETCH(bool, mptz);
    QFETCH(bool, smartFocus);
    QFETCH(bool, rs485);

    DEVICE_INFO device;
    device.SetOptBuiltinPTZ(true); // stale flags from before must not survive
    device.SetOptSmartFocus(true);
    device.SetDeviceType(PX_DEVICE_TYPE(kind));
    device.SetOptions(options);
    // Works from the kind and the option words together, so both have to be set before this call.
    DEVICE_INFO::setDevicePtzInfo(device);
    QCOMPARE(device.GetOptBuiltinPTZ(), builtin);
    QCOMPARE(device.GetOptPTZ(), ptz);
    QCOMPARE(device.GetOptMPTZ(), mptz);
    QCOMPARE(device.GetOptSmartFocus(), smartFocus);
    QCOMPARE(device.IsSupportRS485(), rs485);
    QCOMPARE(device.IsSupportPtz(), builtin || ptz || mptz);
}

// The normal time after an event is raised to at least 10, so 3 and -5 both become 10 and 30
// stays. The setting for special days has no such floor and accepts 0.
void tst_DeviceInfo::postRecordTimeNeverBelowTen()
{
    DEVICE_INFO device;
    device.SetPostRecordTime(3);
    QCOMPARE(device.GetPostRecordTime(), 10);
    device.SetPostRecordTime(-5);
    QCOMPARE(device.GetPostRecordTime(), 10);
    device.SetPostRecordTime(30);
    QCOMPARE(device.GetPostRecordTime(), 30);
    device.SetSpPostRecordTime(0);
    QCOMPARE(device.GetSpPostRecordTime(), 0);

    // This is a copy of the settings. The edits reach the record with SetRecordInfo and not
    // before.
    _RECORD_INFO info = device.GetRecordInfo();
    info.nPreRecordTime = 5;
    info.schedule[2][3].nEvent = 7;
    device.SetRecordInfo(info);
    QCOMPARE(device.GetPreRecordTime(), 5);
    QCOMPARE(int(device.GetScheduleEvent(2, 3)), 7);
}

// The second argument gives the number of bits; the first decides by being null or not whether all
// of them are off or on. A size whose low 32 bits are all ones keeps the present size: 24 for the
// hours, and 0 for the days once they have been reset.
void tst_DeviceInfo::bitmapsTakeSizeAndPointerState()
{
    DEVICE_INFO device;
    unsigned char byte = 0; // its value is never read; only the pointer's presence counts
    device.SetRec_idxHour(nullptr, 24);
    QCOMPARE(device.GetRec_idxHour(), QBitArray(24, false));
    device.SetRec_idxHour(&byte, 24);
    QCOMPARE(device.GetRec_idxHour(), QBitArray(24, true));
    device.SetRec_idxHour(nullptr, static_cast<unsigned long>(-1));
    QCOMPARE(device.GetRec_idxHour(), QBitArray(24, false));
    // 2^32 + 12 leaves 12 in the low 32 bits. Where unsigned long has 32 bits the call itself
    // already cuts the value down, so the result is the same on both kinds of platform.
    device.SetRec_idxHour(&byte, 0x100000000UL + 12); // only the low 32 bits count
    QCOMPARE(device.GetRec_idxHour(), QBitArray(12, true));

    device.ResetRec_idxDay();
    QCOMPARE(device.GetRec_idxDay().size(), 0);
    device.SetRec_idxDay(&byte, 0xFFFFFFFFUL);
    QCOMPARE(device.GetRec_idxDay().size(), 0);
}

// The limit counts code points and not UTF-16 units. Forty wide characters are cut to 31, which
// are 62 units in a QString, and no surrogate pair is split on the way.
void tst_DeviceInfo::scheduleNameKeepsAtMost31CodePoints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    const QString thirtyOne(31, QLatin1Char('n'));
    QTest::newRow("31 characters") << thirtyOne << thirtyOne;
    QTest::newRow("32 characters are cut") << thirtyOne + QLatin1Char('X') << thirtyOne;
    QTest::newRow("far too long") << QString(500, QLatin1Char('z')) << QString(31, QLatin1Char('z'));
    // Characters outside the basic plane are one code point each, two UTF-16 units.
    QString wide;
    for (int i = 0; i < 40; ++i)
        wide += QString::fromUcs4(U"\U0001F4F9", 1);
    QString wideCut;
    for (int i = 0; i < 31; ++i)
        wideCut += QString::fromUcs4(U"\U0001F4F9", 1);
    QTest::newRow("wide characters") << wide << wideCut;
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DeviceInfo::scheduleNameKeepsAtMost31CodePoints()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    DEVICE_INFO device;
    device.SetScheduleName(0, 0, &name);
    QCOMPARE(device.GetScheduleName(0, 0), stored);
    // Guards the neighbour: a name written past its own entry would show up in the next hour.
    QCOMPARE(device.GetScheduleName(0, 1), QString());
    // The slot after the 31 characters has to stay zero as the terminator, even when the name
    // given was longer.
    QCOMPARE(device.GetRecordInfo().schedule[0][0].szName[31], char32_t(0));
}

// Valid days are 0 to 6 and valid hours 0 to 23. Setters outside that range, or given a null
// pointer, do nothing, and getters outside it return a null or empty string or 0. The loop then
// checks that no id or event in the grid was touched by a stray write.
void tst_DeviceInfo::scheduleOutsideGridIsIgnored()
{
    DEVICE_INFO device;
    const QString text = QStringLiteral("id");
    device.SetScheduleID(7, 0, &text);
    device.SetScheduleEvent(-1, 0, 5);
    device.SetScheduleName(0, 24, &text);
    device.SetScheduleID(0, 0, nullptr);
    device.SetReocrdID(nullptr);
    QVERIFY(device.GetScheduleID(7, 0).isNull());
    QCOMPARE(int(device.GetScheduleEvent(-1, 0)), 0);
    QVERIFY(device.GetScheduleName(0, 24).isEmpty());
    // A fresh struct supplies the expected events, so the check does not depend on what their
    // initial value is.
    const _RECORD_INFO initial;
    const _RECORD_INFO info = device.GetRecordInfo();
    for (int day = 0; day < _RECORD_INFO::DAYS; ++day) {
        for (int hour = 0; hour < _RECORD_INFO::HOURS; ++hour) {
            QVERIFY(info.schedule[day][hour].strID.isNull());
            QCOMPARE(info.schedule[day][hour].nEvent, initial.schedule[day][hour].nEvent);
        }
    }
}

// Uses hour 23 of the last two days, so the reset is tried on the final entry of the grid. The
// entry for day 5 has the same content and must keep all four fields.
void tst_DeviceInfo::scheduleResetTouchesOneEntry()
{
    DEVICE_INFO device;
    const QString id = QStringLiteral("rec");
    for (int day : {5, 6}) {
        device.SetScheduleID(day, 23, &id);
        device.SetScheduleEvent(day, 23, 3);
        device.SetScheduleRecordAudio(day, 23, true);
        device.SetScheduleName(day, 23, &id);
    }
    device.SetScheduleReset(6, 23);
    QVERIFY(device.GetScheduleID(6, 23).isNull());
    QCOMPARE(int(device.GetScheduleEvent(6, 23)), 0);
    QVERIFY(!device.IsScheduleRecordAudio(6, 23));
    QVERIFY(device.GetScheduleName(6, 23).isEmpty());
    QCOMPARE(device.GetScheduleID(5, 23), id);
    QCOMPARE(int(device.GetScheduleEvent(5, 23)), 3);
    QVERIFY(device.IsScheduleRecordAudio(5, 23));
    QCOMPARE(device.GetScheduleName(5, 23), id);
}

// Adding under a key that exists replaces the entry, so one day remains and it is the second. The
// lookup has two forms: one copies into the caller's struct and returns whether the key was found,
// the other returns a pointer, null if the key is absent.
void tst_DeviceInfo::specialDaysReplaceByKey()
{
    DEVICE_INFO device;
    _RECORD_SPECIAL_DAY first;
    first.strText = QStringLiteral("first");
    _RECORD_SPECIAL_DAY second;
    second.strText = QStringLiteral("second");
    second.nValue = 20240101;
    device.AddSpRecordDay(L"2024-01-01", first);
    device.AddSpRecordDay(L"2024-01-01", second);

    QMap<std::wstring, _RECORD_SPECIAL_DAY> days;
    device.GetSpRecordDayMap(days);
    QCOMPARE(days.size(), 1);
    _RECORD_SPECIAL_DAY out;
    QVERIFY(device.GetSpRecordDay(L"2024-01-01", out));
    QCOMPARE(out.strText, QStringLiteral("second"));
    QCOMPARE(out.nValue, qint64(20240101));

    out.strText = QStringLiteral("kept");
    QVERIFY(!device.GetSpRecordDay(L"2024-12-25", out));
    QCOMPARE(out.strText, QStringLiteral("kept"));
    QVERIFY(device.GetSpRecordDay(L"2024-12-25") == nullptr);

    _RECORD_SPECIAL_DAY *stored = device.GetSpRecordDay(L"2024-01-01");
    QVERIFY(stored);
    // The pointer leads into the record, so this write changes the stored day, as the copying
    // lookup confirms. It is not used again once the day is removed below.
    stored->nValue = 1;
    QVERIFY(device.GetSpRecordDay(L"2024-01-01", out));
    QCOMPARE(out.nValue, qint64(1));

    // Removing a key that is not there is allowed and does nothing; the next line removes the real
    // one.
    device.RemoveSpRecordDay(L"2024-12-25");
    device.RemoveSpRecordDay(L"2024-01-01");
    QVERIFY(device.GetSpRecordInfo().days.isEmpty());
    QCOMPARE(_RECORD_SPECIAL_DAY().nValue, qint64(-1));
}

// Creates an application object without a GUI, which lets the tests run without a display and
// still provides the event loop for queued signals. The .moc include has to follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_DeviceInfo)
#include "tst_deviceinfo.moc"
