/*
 * Checks what _DEVSTATUS holds for a device: its starting state, the device identity, the
 * resolution and codec texts, the bounded list of timed texts and two elapsed-time tests. A slot
 * ending in _data supplies rows, and QTest runs the slot of the same name without that ending once
 * per row. The cases share no object, so none depends on what another left behind.
 */
#include "Device/DevStatus.h"
#include "Device/DeviceInfo.h"

#include <QTest>
#include <QThread>

#include <limits>

namespace {

// Sets the seconds and the millisecond part and nothing else, so callers may rely on these two
// fields alone.
__timeb64 stamp(qint64 seconds, int millis)
{
    __timeb64 t;
    t.time = seconds;
    t.millitm = quint16(millis);
    return t;
}

} // namespace

class tst_DevStatus : public QObject
{
    Q_OBJECT

private slots:
    void newStatusIsDisconnectedWithPtz();
    void deviceGivesItsGuid();
    void resolutionFromWidthAndHeight_data();
    void resolutionFromWidthAndHeight();
    void codecTextsStoreOnChange();
    void textListKeepsNewest41();
    void textListStaysBoundedUnderConcurrentWriters();
    void overtimeAgainstTextTime();
    void timeLagComparesInMilliseconds_data();
    void timeLagComparesInMilliseconds();
};

void tst_DevStatus::newStatusIsDisconnectedWithPtz()
{
    _DEVSTATUS status;
    QVERIFY(!status.IsConnected());
    QVERIFY(!status.IsRecording());
    QVERIFY(!status.IsRecordingError());
    QVERIFY(status.IsAvailablePTZ());
    // Nothing refused yet.
    QVERIFY(status.bLoginAccepted);
    QCOMPARE(status.GetResolutionStr(), QStringLiteral("-"));
    QCOMPARE(status.GetFPSMon() + status.GetBPSMon() + status.GetFPSRec() + status.GetBPSRec(), 0);
    QVERIFY(status.GetDeviceID().isEmpty());
    QVERIFY(status.GetDevice().isNull());
    QCOMPARE(status.GetTextTime().time, qint64(0));

    // The audio flag alone makes IsRecording() true. It is set first so that SetRecord(false) has
    // something it could clear; on a fresh status the last check would prove nothing.
    status.SetRecordAudio(true);
    QVERIFY(status.IsRecording());
    status.SetRecord(false); // accepted and ignored
    QVERIFY(status.IsRecording());
}

void tst_DevStatus::deviceGivesItsGuid()
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetGuid(QStringLiteral("{a}"));
    _DEVSTATUS status;
    status.SetDevice(device);
    QCOMPARE(status.GetDeviceID(), QStringLiteral("{a}"));
    QCOMPARE(status.GetDevice(), device);

    // A null pointer detaches the device, and the old "{a}" must go with it.
    TySpDeviceInfo none;
    status.SetDevice(none);
    QVERIFY(status.GetDeviceID().isEmpty());
    QVERIFY(status.GetDevice().isNull());
}

void tst_DevStatus::resolutionFromWidthAndHeight_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::newRow("full HD") << 1920 << 1080 << "1920x1080";
    QTest::newRow("no width") << 0 << 1080 << "-";
    QTest::newRow("no height") << 1920 << 0 << "-";
}

void tst_DevStatus::resolutionFromWidthAndHeight()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    _DEVSTATUS status;
    // With a text already in place, the rows with a zero side show that MakeResolution()
    // overwrites it with "-" instead of leaving "704x480".
    status.SetResolutionStr(QStringLiteral("704x480"));
    status.SetWidth(width);
    status.SetHeight(height);
    status.MakeResolution();
    QCOMPARE(status.GetResolutionStr(), text);
}

void tst_DevStatus::codecTextsStoreOnChange()
{
    _DEVSTATUS status;
    status.SetVideoCodec(QStringLiteral("H264"));
    status.SetVideoCodec(QStringLiteral("H264"));
    status.SetAudioCodec(QStringLiteral("G711"));
    QCOMPARE(status.GetVideoCodec(), QStringLiteral("H264"));
    QCOMPARE(status.GetAudioCodec(), QStringLiteral("G711"));
    status.SetVideoCodec(QStringLiteral("H265"));
    QCOMPARE(status.GetVideoCodec(), QStringLiteral("H265"));
}

void tst_DevStatus::textListKeepsNewest41()
{
    _DEVSTATUS status;
    // 42 entries go into a list that holds 41: entry 1, stamped 1001, drops out, and the list runs
    // from "2" at 1002 to "42" at 1042.
    for (int i = 1; i <= 42; ++i) {
        __timeb64 t = stamp(1000 + i, 0);
        status.AddText(&t, QString::number(i));
    }
    // The list is held by value, so it can still be read after ReleaseTextList().
    const QList<_DEVSTATUS_TEXT> texts = status.GetTextList();
    status.ReleaseTextList();
    QCOMPARE(texts.size(), _DEVSTATUS::MAX_TEXTS);
    QCOMPARE(texts.first().text, QStringLiteral("2"));
    QCOMPARE(texts.first().time.time, qint64(1002));
    QCOMPARE(texts.last().text, QStringLiteral("42"));
    QVERIFY(status.GetTextTime().time > 1000000000); // the text time is now, not the entry's time

    // A null time means the current time. The limit of 1000000000 seconds is a moment in 2001, far
    // above the stamps used in the loop.
    status.AddText(nullptr, QStringLiteral("now"));
    QVERIFY(status.GetTextList().last().time.time > 1000000000);
    status.ClearText();
    QVERIFY(status.GetTextList().isEmpty());
}

void tst_DevStatus::textListStaysBoundedUnderConcurrentWriters()
{
    _DEVSTATUS status;
    QList<QThread *> writers;
    for (int w = 0; w < 4; ++w) {
        // The status is shared by reference, but w is copied because the loop goes on changing it.
        writers << QThread::create([&status, w] {
            for (int i = 0; i < 500; ++i)
                status.AddText(nullptr, QStringLiteral("%1:%2").arg(w).arg(i));
        });
        writers.last()->start();
    }
    // Reading while the four threads add 2000 texts catches a list that outgrows its limit for a
    // moment and is trimmed later, which the final size check would miss.
    int maxSeen = 0;
    while (std::any_of(writers.cbegin(), writers.cend(), [](QThread *t) { return t->isRunning(); }))
        maxSeen = qMax(maxSeen, status.GetTextList().size());
    for (QThread *writer : writers) {
        QVERIFY(writer->wait(10000));
        delete writer;
    }
    QVERIFY(maxSeen <= _DEVSTATUS::MAX_TEXTS);
    QCOMPARE(status.GetTextList().size(), _DEVSTATUS::MAX_TEXTS);
}

void tst_DevStatus::overtimeAgainstTextTime()
{
    _DEVSTATUS status;
    status.UpdateTextTime();
    const __timeb64 textTime = status.GetTextTime();
    // Counting in whole milliseconds carries into the seconds: 10 s 700 ms gives 12200, so 12 s
    // 200 ms. A lag equal to the limit already counts as overtime.
    const qint64 later = textTime.time * 1000 + textTime.millitm + 1500;
    __timeb64 now = stamp(later / 1000, int(later % 1000));
    QVERIFY(status.IsOvertimeTextEvent(now, 1500));
    QVERIFY(!status.IsOvertimeTextEvent(now, 1501));
}

void tst_DevStatus::timeLagComparesInMilliseconds_data()
{
    QTest::addColumn<qint64>("fromSeconds");
    QTest::addColumn<int>("fromMillis");
    QTest::addColumn<qint64>("toSeconds");
    QTest::addColumn<int>("toMillis");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("lagged");

    const qint64 base = 1700000000;
    QTest::newRow("999 ms short") << base << 500 << base + 1 << 499 << 1000 << false;
    QTest::newRow("exactly 1000 ms") << base << 500 << base + 1 << 500 << 1000 << true;
    QTest::newRow("earlier target") << base + 1 << 0 << base << 0 << 0 << false;
    // 25 days apart: 2 160 000 000 ms no longer fits in 32 bits, where it read as negative.
    QTest::newRow("25 days") << base << 0 << base + 25 * 86400 << 0 << std::numeric_limits<int>::max() << true;
    // The low 32 bits of this difference are all zero, so a lag cut to 32 bits would read as 0.
    QTest::newRow("seconds past 32 bits") << qint64(0) << 0 << qint64(0x100000000LL) << 0 << 1000 << true;
    QTest::newRow("extreme stamps saturate")
        << std::numeric_limits<qint64>::min() << 0 << std::numeric_limits<qint64>::max() << 0
        << std::numeric_limits<int>::max() << true;
    QTest::newRow("extreme stamps, reversed")
        << std::numeric_limits<qint64>::max() << 0 << std::numeric_limits<qint64>::min() << 0
        << std::numeric_limits<int>::min() << false;
}

void tst_DevStatus::timeLagComparesInMilliseconds()
{
    QFETCH(qint64, fromSeconds);
    QFETCH(int, fromMillis);
    QFETCH(qint64, toSeconds);
    QFETCH(int, toMillis);
    QFETCH(int, ms);
    QFETCH(bool, lagged);

    __timeb64 from = stamp(fromSeconds, fromMillis);
    __timeb64 to = stamp(toSeconds, toMillis);
    QCOMPARE(_DEVSTATUS::TimeLag(&from, &to, ms), lagged);
    // A lag of zero would satisfy the limit 0, so the false here comes from the null pointer.
    QVERIFY(!_DEVSTATUS::TimeLag(nullptr, &to, 0));
}

QTEST_GUILESS_MAIN(tst_DevStatus)
#include "tst_devstatus.moc"
