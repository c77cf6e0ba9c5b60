// The event-policy editor end to end, in the real program on an X server of its own with openbox,
// under libfaketime at Sunday 2024-03-17 23:00 UTC (the monotonic clock left alone), its sound into
// a PulseAudio null sink. Stored: the ONVIF camera "Cam" (the tests' RTSP server and ONVIF device),
// a recorder with two channels and two more cameras. On Setup's "Event" tab the operator adds a
// policy, turns it into "Motion" of Cam playing a 440 Hz WAV file through the row's combo boxes and
// add-more dialogs, and saves; the stored row is compared byte for byte. A motion of Cam then plays
// the tone (parec on the sink's monitor); Sunday switched off in the schedule grid, the next motion
// plays nothing.
#include "OnvifProgramCamera.h"
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "PulseAudioPeer.h"
#include "RtspPeer.h"
#include "SinkRecorder.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include "../onvif/OnvifTestDevice.h"
#include "../shell/WaveFiles.h"

#include "Basis/Common/StoredPassword.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <functional>

namespace {

const char *const kLoginId = "chief";
const char *const kLoginPassword = "Gate-42";
const char *const kCameraUser = "admin";
const char *const kCameraPassword = "secret";
const char *const kLibFaketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The stored form of an event-out value map: its count, then each key and value as Qt's
// big-endian UTF-16 strings, keys in descending order (the map written from its end).
QByteArray HandBuiltValues(const QList<QPair<QString, QString>> &descending)
{
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToBigEndian<quint32>(value, reinterpret_cast<uchar *>(bytes.data()));
        return bytes;
    };
    const auto string = [&](const QString &text) {
        QByteArray bytes = be32(quint32(text.size() * 2));
        for (const QChar c : text) {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xff);
        }
        return bytes;
    };
    QByteArray bytes = be32(quint32(descending.size()));
    for (const auto &pair : descending)
        bytes += string(pair.first) + string(pair.second);
    return bytes;
}

} // namespace

class tst_EventPolicyProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void motionPolicyEditedInTheTableSoundsAndKeepsItsSchedule();

private:
    bool storeDevices(QString *error);
    // The program under libfaketime at Sunday 23:00 UTC, logged in.
    bool startProgram(QString *failure);
    QRect openEventTab();
    // The program's window that a click at `at` opened (its dialogs have no window names).
    QString windowAfterClick(const QPoint &at)
    {
        const QStringList before = m_driver->windowsOf(m_program.processId());
        m_driver->click(at.x(), at.y());
        return m_driver->waitForNewWindowOf(m_program.processId(), before, 15000);
    }
    bool windowGone(const QString &window)
    {
        return WaitFor([&] { return !m_driver->windowsOf(m_program.processId()).contains(window); }, 15000);
    }
    // Opens the combo box at `at` and picks the entry `down` below the current one.
    void chooseInCombo(const QPoint &at, int down, const char *what)
    {
        m_driver->click(at.x(), at.y());
        QThread::msleep(600);
        m_driver->shot(QStringLiteral("open-") + QLatin1String(what));
        for (int i = 0; i < down; ++i)
            m_driver->key(QStringLiteral("Down"));
        m_driver->key(QStringLiteral("Return"));
        QThread::msleep(600);
        m_driver->shot(QStringLiteral("chosen-") + QLatin1String(what));
    }
    // Save, its box answered, Close; what went wrong, or nothing.
    QString saveAndClose(const QRect &frame, const char *what);
    // A motion of Cam (its idle state first, so that the alarm is a change) while parec records
    // the sink's monitor, on for `ms` after the program's event list placed the motion's row
    // (`arrived`); the recording.
    QByteArray recordAfterMotion(int ms, bool *arrived);
    // The rows the live event list placed for Cam's motions (its debug lines).
    int motionRows() const;
    // The green hours of each day, Monday first, of the schedule grid in a new screenshot.
    QVector<int> greenHoursPerDay(const QRect &frame, const QString &name);
    QString policy(const QString &columns) const
    {
        return m_driver->sql(Database::QConfigDatabase::kFileName,
                             QStringLiteral("SELECT %1 FROM tbl_eventpolicy;").arg(columns));
    }

    QTemporaryDir m_root;
    PulseAudioPeer m_pulse;
    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    QString m_peerProblem;
    std::unique_ptr<ProgramDriver> m_driver;
    QProcess m_program;
    WindowGeometry m_main;
    QString m_tone;
    unsigned int m_camIndex = 0;
    // Measured on the first look at the grid, all of it green.
    double m_gridRowHeight = 0;
    int m_gridTop = 0;
};

void tst_EventPolicyProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("sqlite3"),
                           QStringLiteral("xwininfo"), QStringLiteral("parec"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    if (!QFileInfo::exists(QLatin1String(kLibFaketime)))
        RURIDURE_SKIP_OR_FAIL(QStringLiteral("libfaketime is not installed (scripts/install-deps.sh)"));
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("pulse"))));
    if (!m_pulse.start(m_root.filePath(QStringLiteral("pulse")), &m_peerProblem)
        || !m_rtsp.start({QStringLiteral("--moving")}, &m_peerProblem))
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    m_onvif.setCredentials(QLatin1String(kCameraUser), QLatin1String(kCameraPassword));
    QVERIFY(m_onvif.start());

    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_eventpolicyprogram"));
    m_driver->setLoggingRules(QStringLiteral("ruridure.lists.events.debug=true"));
    QVERIFY(m_driver->prepareHome(QLatin1String(kLoginId), QLatin1String(kLoginPassword)));
    QString error;
    QVERIFY2(storeDevices(&error), qPrintable(error));
    // Three seconds of a 440 Hz tone, in the test's own folder.
    m_tone = m_driver->homePath(QStringLiteral("sounds/tone.wav"));
    QVERIFY(QDir().mkpath(QFileInfo(m_tone).path()));
    QVERIFY(WaveFiles::write(
        m_tone,
        WaveFiles::riff(WaveFiles::chunk("fmt ", WaveFiles::fmtBody(1, 2, SinkRecorder::kRate, 16))
                        + WaveFiles::chunk("data", WaveFiles::sine16(SinkRecorder::kRate, 2, 3.0, 16000)))));
}

void tst_EventPolicyProgram::cleanup()
{
    if (m_driver) {
        m_driver->keepShotsIfFailed();
        m_driver->stop(m_program);
    }
}

void tst_EventPolicyProgram::cleanupTestCase()
{
    m_onvif.stop();
    m_rtsp.stop();
    m_pulse.stop();
}

bool tst_EventPolicyProgram::storeDevices(QString *error)
{
    if (!QDir().mkpath(m_driver->dataDir())) {
        *error = QStringLiteral("cannot make the data folder ") + m_driver->dataDir();
        return false;
    }
    // The password is enciphered under the key of the program's home.
    useProgramSettings(*m_driver);
    const TySpDeviceInfo cam = OnvifProgramCamera(QStringLiteral("Cam"), m_onvif.port(), quint16(m_rtsp.port()),
                                                  QLatin1String(kCameraUser), QLatin1String(kCameraPassword));

    // The others answer nowhere (the discard port): the pickers list them all the same.
    auto device = [](PX_DEVICE_TYPE type, const QString &name, const QString &address, unsigned int sequence) {
        TySpDeviceInfo record(new DEVICE_INFO);
        record->SetDeviceType(type);
        record->SetDeviceName(name);
        record->SetAddress(address);
        record->SetHTTPPort(9);
        record->SetStreamPort(9);
        record->SetSequence(sequence);
        return record;
    };
    Database::QConfigDatabase db;
    if (!openProgramConfig(*m_driver, db, error))
        return false;
    const TySpDeviceInfo recorder
        = device(PX_DEVICE_DOROZE_NVR, QStringLiteral("Vault"), QStringLiteral("127.0.0.2"), 1);
    recorder->SetDeviceMaxChannel(2);
    if (!db.insertTblDevices(cam) || !db.insertTblDevices(recorder)) {
        *error = QStringLiteral("not stored: ") + db.lastError();
        return false;
    }
    QList<TySpDeviceInfo> others;
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo channel = device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("Vault ch%1").arg(i + 1),
                                        QStringLiteral("127.0.0.2"), 2 + i);
        channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
        channel->SetDeviceChannel(i);
        others << channel;
    }
    others << device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Door"), QStringLiteral("127.0.0.3"), 4)
           << device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Yard"), QStringLiteral("127.0.0.4"), 5);
    for (const TySpDeviceInfo &other : qAsConst(others)) {
        if (!db.insertTblDevices(other)) {
            *error = QStringLiteral("not stored: ") + db.lastError();
            return false;
        }
    }
    m_camIndex = cam->GetDeviceIndex();
    return true;
}

bool tst_EventPolicyProgram::startProgram(QString *failure)
{
    // The program alone runs on the faked clock: exec keeps its process id for the window look-ups.
    const QString wrapper = m_root.filePath(QStringLiteral("ruridure-faketime"));
    QFile script(wrapper);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write(QStringLiteral("#!/bin/sh\n"
                                "export LD_PRELOAD=%1 FAKETIME='@2024-03-17 23:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1 "
                                "TZ=UTC\n"
                                "exec '%2' \"$@\"\n")
                     .arg(QLatin1String(kLibFaketime), QStringLiteral(TEST_BIN_DIR "/ruridure"))
                     .toLocal8Bit());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_driver->setEnvironment(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(qgetenv("PULSE_SERVER")));
    m_main
        = m_driver->startAndLogIn(m_program, QLatin1String(kLoginId), QLatin1String(kLoginPassword), failure, wrapper);
    return m_main.width > 0;
}

QRect tst_EventPolicyProgram::openEventTab()
{
    const QString window = m_driver->openSetup(m_main);
    if (window.isEmpty())
        return QRect();
    m_driver->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    const QRect frame = m_driver->xwininfo(window);
    // "Event", right of "Devices" and "User" in the tab bar under the title.
    m_driver->click(frame.x() + 346, frame.y() + 81);
    QThread::msleep(500);
    m_driver->shot(QStringLiteral("event-tab"));
    return frame;
}

QString tst_EventPolicyProgram::saveAndClose(const QRect &frame, const char *what)
{
    const qint64 pid = m_program.processId();
    const QStringList before = m_driver->windowsOf(pid);
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 134 - 8 - 67, frame.y() + frame.height() - 1 - 25);
    const QString box = m_driver->waitForNewWindowOf(pid, before, 15000);
    m_driver->shot(QStringLiteral("saved-") + QLatin1String(what));
    if (box.isEmpty())
        return QStringLiteral("no Save Complete");
    // "Save Complete" answered by its one button, "Done", right of the middle.
    const bool answered = m_driver->answerBoxOf(box, pid, 2.0 / 3);
    m_driver->shot(QStringLiteral("answered-") + QLatin1String(what));
    if (!answered)
        return QStringLiteral("Save Complete stays");
    m_driver->click(frame.x() + frame.width() - 1 - 20 - 67, frame.y() + frame.height() - 1 - 25);
    if (!m_driver->waitForNoWindow(QStringLiteral("^Setup$"), 15000)) {
        m_driver->shot(QStringLiteral("stays-") + QLatin1String(what));
        return QStringLiteral("the Setup window stays");
    }
    return QString();
}

int tst_EventPolicyProgram::motionRows() const
{
    static const QRegularExpression row(QStringLiteral("event row \\d+ device \"Cam\" event \"Motion\""));
    return int(m_driver->programLog().count(row));
}

QByteArray tst_EventPolicyProgram::recordAfterMotion(int ms, bool *arrived)
{
    SinkRecorder sink;
    if (!sink.start())
        return {};
    const int rows = motionRows();
    // A loaded camera was seen to let a change pass unreported: the motion again, once or twice.
    *arrived = false;
    for (int attempt = 0; attempt < 3 && !*arrived; ++attempt) {
        const int pulls = m_onvif.count(QStringLiteral("PullMessages"));
        COnvifTestDevice::Event idle = COnvifTestDevice::MotionEvent();
        idle.data = {{QStringLiteral("State"), QStringLiteral("false")}};
        idle.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        m_onvif.queueEvent(idle);
        // Two more pulls: the second began after the idle state was queued, so it carried it;
        // closer than about two seconds after it the plug-in lets an alarm pass unsent.
        sink.recordFor(15000, [&] { return m_onvif.count(QStringLiteral("PullMessages")) >= pulls + 2; });
        sink.recordFor(2200);
        COnvifTestDevice::Event alarm = COnvifTestDevice::MotionEvent();
        alarm.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        m_onvif.queueEvent(alarm);
        sink.recordFor(15000, [&] { return motionRows() > rows; });
        *arrived = motionRows() > rows;
    }
    sink.recordFor(ms);
    return sink.stop();
}

QVector<int> tst_EventPolicyProgram::greenHoursPerDay(const QRect &frame, const QString &name)
{
    // The grid stands below the table, above its "On"/"Off" legend; an hour that is on is green.
    const QImage shot = m_driver->shot(name);
    const QRect area = QRect(frame.x() + 40, frame.y() + 380, 1210, 275).intersected(shot.rect());
    const auto green = [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return c.green() > 120 && c.red() < 80 && c.blue() < 80;
    };
    QRect grid;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (green(x, y))
                grid |= QRect(x, y, 1, 1);
    QVector<int> days(7, 0);
    if (grid.width() < 24 || grid.height() < 7)
        return days;
    // With Sunday off the green ends a row higher: the grid's rows are as high as its columns
    // are wide, over the width's 24 columns.
    const double cell = grid.width() / 24.0;
    const double rowHeight = m_gridRowHeight > 0 ? m_gridRowHeight : grid.height() / 7.0;
    if (m_gridRowHeight <= 0) {
        m_gridRowHeight = rowHeight;
        m_gridTop = grid.top();
    }
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            days[day]
                += green(int(grid.left() + (hour + 0.5) * cell), int(m_gridTop + (day + 0.5) * rowHeight)) ? 1 : 0;
    return days;
}

void tst_EventPolicyProgram::motionPolicyEditedInTheTableSoundsAndKeepsItsSchedule()
{
    QString failure;
    QVERIFY2(startProgram(&failure), qPrintable(failure));
    QRect frame = openEventTab();
    QVERIFY2(!frame.isEmpty(), "no Setup window");
    QCOMPARE(policy(QStringLiteral("count(*)")), QStringLiteral("0"));

    // "Add Event", the first of the page's three buttons.
    m_driver->click(frame.x() + 927, frame.y() + 125);
    QThread::msleep(800);
    m_driver->shot(QStringLiteral("added"));
    // EVENT IN: its list in value order 20, 0, 1, 18, 19, 2: "Motion" five below the first.
    chooseInCombo(QPoint(frame.x() + 184, frame.y() + 211), 5, "event-in");
    // DEVICE's add-more button, right in its cell.
    const QString devices = windowAfterClick(QPoint(frame.x() + 651, frame.y() + 211));
    QVERIFY2(!devices.isEmpty(), "no Device List");
    const WindowGeometry list = m_driver->geometry(devices);
    m_driver->shot(QStringLiteral("device-list"));
    // Cam's box, the first row under the header; then OK.
    m_driver->click(list.x + 47, list.y + 119);
    QThread::msleep(400);
    m_driver->shot(QStringLiteral("cam-checked"));
    m_driver->click(list.x + 86, list.y + 625);
    QVERIFY2(windowGone(devices), "the Device List stays");
    // EVENT OUT: "Sound", four below "PTZ".
    chooseInCombo(QPoint(frame.x() + 765, frame.y() + 211), 4, "event-out");
    // TARGET's add-more button.
    const QString sound = windowAfterClick(QPoint(frame.x() + 1225, frame.y() + 211));
    QVERIFY2(!sound.isEmpty(), "no Sound dialog");
    const WindowGeometry chooser = m_driver->geometry(sound);
    m_driver->shot(QStringLiteral("sound"));
    // "USER MODE", below the built-in sound; the folder button; the tone typed into Qt's file dialog.
    chooseInCombo(QPoint(chooser.x + 159, chooser.y + 71), 1, "user-mode");
    const QString files = windowAfterClick(QPoint(chooser.x + 247, chooser.y + 106));
    QVERIFY2(!files.isEmpty(), "no file dialog");
    m_driver->shot(QStringLiteral("file-dialog"));
    m_driver->typeText(m_tone);
    m_driver->key(QStringLiteral("Return"));
    QVERIFY2(windowGone(files), "the file dialog stays");
    m_driver->shot(QStringLiteral("tone-chosen"));
    m_driver->click(chooser.x + 86, chooser.y + 162);
    QVERIFY2(windowGone(sound), "the Sound dialog stays");
    m_driver->shot(QStringLiteral("edited"));
    QString problem = saveAndClose(frame, "edited");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QCOMPARE(policy(QStringLiteral("count(*)")), QStringLiteral("1"));
    QCOMPARE(policy(QStringLiteral("eventin_type, eventin_device_list, eventout_type, eventout_device_list, "
                                   "unique_key LIKE '{%-%-%-%-%}' AND length(unique_key) = 38")),
             QStringLiteral("2|%1|4||1").arg(m_camIndex));
    const QByteArray values
        = HandBuiltValues({{QStringLiteral("SOUND_TYPE"), QString()}, {QStringLiteral("SOUND_PATH"), m_tone}});
    QCOMPARE(policy(QStringLiteral("hex(eventout_values)")), QString::fromLatin1(values.toHex().toUpper()));
    const QString allOn = QStringLiteral("00000007") + [] {
        QString days;
        for (int day = 7; day >= 1; --day)
            days += QStringLiteral("%1").arg(day, 8, 10, QLatin1Char('0')) + QStringLiteral("00000018")
                + QStringLiteral("01").repeated(24);
        return days;
    }();
    QCOMPARE(policy(QStringLiteral("hex(event_schedule)")), allOn);

    // Sunday 23:00 on the program's clock: Cam's motion plays the tone.
    bool arrived = false;
    int peak = 0;
    double heard = SinkRecorder::ToneFrequency(recordAfterMotion(4000, &arrived), &peak);
    QVERIFY2(arrived, "no motion reached the program");
    QVERIFY2(qAbs(heard - 440.0) <= 5.0, qPrintable(QStringLiteral("heard %1 Hz, peak %2").arg(heard).arg(peak)));

    frame = openEventTab();
    QVERIFY2(!frame.isEmpty(), "no second Setup window");
    // The row, then "Schedule".
    m_driver->click(frame.x() + 893, frame.y() + 211);
    m_driver->click(frame.x() + 1055, frame.y() + 125);
    QThread::msleep(600);
    QCOMPARE(greenHoursPerDay(frame, QStringLiteral("schedule")), QVector<int>(7, 24));
    // "SUN", the last day's header left of the grid: Sunday off.
    m_driver->click(frame.x() + 40, frame.y() + 630);
    QThread::msleep(500);
    QCOMPARE(greenHoursPerDay(frame, QStringLiteral("sunday-off")), (QVector<int> {24, 24, 24, 24, 24, 24, 0}));
    problem = saveAndClose(frame, "sunday-off");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QString sundayOff = allOn;
    sundayOff.replace(8 + 16, 48, QStringLiteral("00").repeated(24));
    QCOMPARE(policy(QStringLiteral("hex(event_schedule)")), sundayOff);

    // Still Sunday 23:xx on the program's clock: the next motion plays nothing.
    const QByteArray quiet = recordAfterMotion(5000, &arrived);
    QVERIFY2(arrived, "no second motion reached the program");
    heard = SinkRecorder::ToneFrequency(quiet, &peak);
    QVERIFY2(peak < 500, qPrintable(QStringLiteral("heard %1 Hz, peak %2").arg(heard).arg(peak)));
    QVERIFY2(m_driver->exitFromTitleBar(m_program, m_main, &failure), qPrintable(failure));
}

QTEST_MAIN(tst_EventPolicyProgram)
#include "tst_eventpolicyprogram.moc"
