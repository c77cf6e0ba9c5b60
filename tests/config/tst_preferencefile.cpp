/*
 * Checks how CPreferenceFile reads, creates, repairs and rewrites its XML file, mostly by writing
 * exact bytes into a temporary folder, calling Read or Write, and comparing the result code, the
 * data and the bytes left on disk. The executable has two roles: main normally runs the tests, but
 * with --write-loop it becomes a child process that writes preferences endlessly, which
 * interruptedWriteLeavesTheFileWhole starts and kills. Read also sets the default QLocale of the
 * process, the one piece of state the tests share, so a test that switches the language has to
 * switch it back.
 */
#include "Basis/Common/StoredPassword.h"
#include "Basis/Common/XML.h"
#include "Config/PreferenceFile.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QTest>

class tst_PreferenceFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsCreatedWithTheDefaults();
    void everyFieldSurvivesWriteAndRead();
    void elementRules_data();
    void elementRules();
    void outOfRangeEnumerationsAreWrittenAsZero();
    void nestedPreferenceElementIsRead();
    void damagedFileIsKeptAsideAndReplacedByDefaults_data();
    void damagedFileIsKeptAsideAndReplacedByDefaults();
    void fileWithoutPreferenceElementIsLeftAlone();
    void unwritableFolderIsReported();
    void interruptedWriteLeavesTheFileWhole();
    void olderLoginValuesAreWrittenAgainUnderTheUsersKey();
};

namespace {

// A file that cannot be opened and an empty file both give an empty array, so comparing with
// non-empty bytes also proves that the file exists.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Wraps the given sections in the PREFERENCE root, so a test states only the elements it is about.
QByteArray Document(const QByteArray &sections)
{
    return "<?xml version=\"1.0\"?><PREFERENCE>" + sections + "</PREFERENCE>";
}

// Builds a data set for the round trip and for the write loop. A new stored field needs a value
// here that differs from its default, plus a comparison in everyFieldSurvivesWriteAndRead;
// otherwise a field that is never written would still seem to survive. record_max_count is left
// out because it is not stored in the file.
_PREFERENCE_DATA Changed()
{
    _PREFERENCE_DATA data;
    data.date_format = DATE_FORMAT_MM_DD_YYYY;
    data.time_format = TIME_FORMAT_12H;
    data.current_language = LANGUAGE_GERMAN;
    // The characters <, & and > have to be escaped in XML, so this path comes back intact only if
    // writing and reading agree on the escaping.
    data.snapshot_path = QStringLiteral("/snap <&> shots");
    data.video_path = QStringLiteral("/videos");
    data.status_check = 120;
    data.live_stream = LIVE_STREAM_SECOND;
    data.live_buffering = true;
    data.osd_enable = false;
    data.osd_record_status = false;
    data.osd_camera_name = false;
    data.osd_datetime = false;
    data.osd_event_alert = 10;
    data.osd_enable_mic = false;
    data.osd_enable_audio = false;
    data.auto_login = true;
    data.auto_login_value1 = QStringLiteral("operator");
    data.auto_login_value2 = QStringLiteral("pass word");
    data.last_session_recovery = true;
    data.userinfo_check_logout = true;
    data.auto_lockLogout_enable = true;
    data.auto_lockLogout = AUTO_LOGOUT;
    data.auto_lockLogout_time = 40;
    data.auto_lockLogout_security_level = 0;
    data.auto_restore_enable = true;
    data.auto_restore_min = 17;
    data.log_storage_period = 6;
    data.log_output_count = 1000;
    data.record_path = QStringLiteral("/records");
    data.record_stream = 1;
    data.record_period = 10;
    data.event_alert = false;
    data.event_alert_sec = 3600;
    data.side_panel_pos = 1;
    return data;
}

} // namespace

void tst_PreferenceFile::missingFileIsCreatedWithTheDefaults()
{
    QTemporaryDir dir;
    _PREFERENCE_DATA data;
    // A value that is not the default, to show that Read resets what the caller passed in rather
    // than leaving it when there is no file.
    data.status_check = 999;
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::CreatedDefaults);
    QCOMPARE(data.status_check, 30);
    QCOMPARE(data.snapshot_path, CPreferenceFile::Defaults().snapshot_path);
    QCOMPARE(data.record_max_count, 16);
    QCOMPARE(QLocale().language(), QLocale::English);

    // The file is loaded again through CXML to look at the stored text itself, since Read would
    // hand back the deciphered values.
    CXML xml;
    QVERIFY(xml.LoadXML(CPreferenceFile::FilePath(dir.path())));
    QDomNode user = xml.FindNode(QStringLiteral("USER"));
    // The auto-login values are stored enciphered even when empty.
    QVERIFY(!CXML::GetChildNodeText(&user, QStringLiteral("auto_login_value1")).isEmpty());
    QVERIFY(!CXML::GetChildNodeText(&user, QStringLiteral("auto_login_value2")).isEmpty());
    // The limit of 16 exists only in memory; it must not turn up as an element that a user could
    // edit.
    QVERIFY(!ReadAll(CPreferenceFile::FilePath(dir.path())).contains("record_max_count"));
}

void tst_PreferenceFile::everyFieldSurvivesWriteAndRead()
{
    QTemporaryDir dir;
    const _PREFERENCE_DATA written = Changed();
    QVERIFY(CPreferenceFile::Write(dir.path(), written));
    // The sample password has no character that XML would escape, so it would appear in the raw
    // bytes exactly like this if it were stored as plain text.
    QVERIFY(!ReadAll(CPreferenceFile::FilePath(dir.path())).contains("pass word")); // never in the clear
    _PREFERENCE_DATA read;
    QCOMPARE(CPreferenceFile::Read(dir.path(), read), CPreferenceFile::ReadResult::Loaded);
    QCOMPARE(read.date_format, written.date_format);
    QCOMPARE(read.time_format, written.time_format);
    QCOMPARE(read.current_language, written.current_language);
    QCOMPARE(read.snapshot_path, written.snapshot_path);
    QCOMPARE(read.video_path, written.video_path);
    QCOMPARE(read.status_check, written.status_check);
    QCOMPARE(read.live_stream, written.live_stream);
    QCOMPARE(read.live_buffering, written.live_buffering);
    QCOMPARE(read.osd_enable, written.osd_enable);
    QCOMPARE(read.osd_record_status, written.osd_record_status);
    QCOMPARE(read.osd_camera_name, written.osd_camera_name);
    QCOMPARE(read.osd_datetime, written.osd_datetime);
    QCOMPARE(read.osd_event_alert, written.osd_event_alert);
    QCOMPARE(read.osd_enable_mic, written.osd_enable_mic);
    QCOMPARE(read.osd_enable_audio, written.osd_enable_audio);
    QCOMPARE(read.auto_login, written.auto_login);
    QCOMPARE(read.auto_login_value1, written.auto_login_value1);
    QCOMPARE(read.auto_login_value2, written.auto_login_value2);
    QCOMPARE(read.last_session_recovery, written.last_session_recovery);
    QCOMPARE(read.userinfo_check_logout, written.userinfo_check_logout);
    QCOMPARE(read.auto_lockLogout_enable, written.auto_lockLogout_enable);
    QCOMPARE(read.auto_lockLogout, written.auto_lockLogout);
    QCOMPARE(read.auto_lockLogout_time, written.auto_lockLogout_time);
    QCOMPARE(read.auto_lockLogout_security_level, written.auto_lockLogout_security_level);
    QCOMPARE(read.auto_restore_enable, written.auto_restore_enable);
    QCOMPARE(read.auto_restore_min, written.auto_restore_min);
    QCOMPARE(read.log_storage_period, written.log_storage_period);
    QCOMPARE(read.log_output_count, written.log_output_count);
    QCOMPARE(read.record_path, written.record_path);
    QCOMPARE(read.record_stream, written.record_stream);
    QCOMPARE(read.record_period, written.record_period);
    QCOMPARE(read.event_alert, written.event_alert);
    QCOMPARE(read.event_alert_sec, written.event_alert_sec);
    QCOMPARE(read.side_panel_pos, written.side_panel_pos);
    // Reading current_language has changed the default locale of the whole process to German. The
    // next line puts English back, so that later tests do not start with German.
    QCOMPARE(QLocale().language(), QLocale::German);
    QLocale::setDefault(QLocale(QStringLiteral("en_EN")));
}

// Each row gives the sections of a document, the name of one field and the value expected after
// Read. The rules differ from element to element, so a change to shared parsing code can easily
// break one row while fixing another.
void tst_PreferenceFile::elementRules_data()
{
    QTest::addColumn<QByteArray>("sections");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    // The microphone flag treats an empty element as on, while the osd_enable row below treats an
    // empty element as off.
    QTest::newRow("empty mic keeps it on")
        << QByteArray("<DISPLAY><osd_enable_mic></osd_enable_mic></DISPLAY>") << "osd_enable_mic" << 1;
    QTest::newRow("empty osd turns it off") << QByteArray("<DISPLAY><osd_enable/></DISPLAY>") << "osd_enable" << 0;
    QTest::newRow("osd 2 is on") << QByteArray("<DISPLAY><osd_enable>2</osd_enable></DISPLAY>") << "osd_enable" << 1;
    // The same number 2 counts as on for osd_enable but as off for live_buffering, so the two
    // flags cannot share one conversion.
    QTest::newRow("buffering 2 is off") << QByteArray("<DEVICE><live_buffering>2</live_buffering></DEVICE>")
                                        << "live_buffering" << 0;
    // Zero, negative numbers and text that is not a number all end up as 5 minutes, so
    // auto_restore_min does not come out of Read as zero or less in these cases.
    QTest::newRow("restore 0") << QByteArray("<USER><auto_restore_min>0</auto_restore_min></USER>")
                               << "auto_restore_min" << 5;
    QTest::newRow("restore negative") << QByteArray("<USER><auto_restore_min>-4</auto_restore_min></USER>")
                                      << "auto_restore_min" << 5;
    QTest::newRow("restore text") << QByteArray("<USER><auto_restore_min>soon</auto_restore_min></USER>")
                                  << "auto_restore_min" << 5;
    // A missing section and a missing element are different cases. Without DEVICE, status_check
    // keeps its default of 30; with an empty DEVICE the section is read and the absent element
    // counts as 0.
    QTest::newRow("missing section keeps default") << QByteArray("<LOG/>") << "status_check" << 30;
    QTest::newRow("missing element reads 0") << QByteArray("<DEVICE/>") << "status_check" << 0;
}

void tst_PreferenceFile::elementRules()
{
    QFETCH(QByteArray, sections);
    QFETCH(QString, field);
    QFETCH(int, expected);
    QTemporaryDir dir;
    WriteAll(CPreferenceFile::FilePath(dir.path()), Document(sections));
    _PREFERENCE_DATA data;
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::Loaded);
    // Bools and ints are both turned into int, so a single expected column serves every row.
    const QMap<QString, int> values {{"osd_enable_mic", data.osd_enable_mic},
                                     {"osd_enable", data.osd_enable},
                                     {"live_buffering", data.live_buffering},
                                     {"auto_restore_min", data.auto_restore_min},
                                     {"status_check", data.status_check}};
    // A field name that is not in the map gives -1, which no row expects, so a misspelt name fails
    // instead of passing unnoticed.
    QCOMPARE(values.value(field, -1), expected);
}

// Read hands over enumeration values without a range check, and the correction happens only in
// Write. Code that uses the data between the two can therefore meet a value such as 9 that has no
// enumerator.
void tst_PreferenceFile::outOfRangeEnumerationsAreWrittenAsZero()
{
    QTemporaryDir dir;
    WriteAll(CPreferenceFile::FilePath(dir.path()),
             Document("<SYSTEM><current_language>9</current_language><date_format>7</date_format></SYSTEM>"));
    _PREFERENCE_DATA data;
    CPreferenceFile::Read(dir.path(), data);
    QCOMPARE(int(data.current_language), 9);
    QCOMPARE(int(data.date_format), 7);
    // Language 9 selects no locale of its own and English is used.
    QCOMPARE(QLocale().language(), QLocale::English);
    QVERIFY(CPreferenceFile::Write(dir.path(), data));
    const QByteArray text = ReadAll(CPreferenceFile::FilePath(dir.path()));
    QVERIFY(text.contains("<current_language>0</current_language>"));
    QVERIFY(text.contains("<date_format>0</date_format>"));
}

// PREFERENCE is looked for at any depth, so the root may have another name and there may be levels
// in between.
void tst_PreferenceFile::nestedPreferenceElementIsRead()
{
    QTemporaryDir dir;
    WriteAll(CPreferenceFile::FilePath(dir.path()),
             "<root><inner><PREFERENCE><DEVICE><status_check>60</status_check></DEVICE></PREFERENCE></inner></root>");
    _PREFERENCE_DATA data;
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::Loaded);
    QCOMPARE(data.status_check, 60);
}

// The rows cover XML that stops in the middle, a file of zero bytes and bytes that are not text. A
// file of zero bytes counts as damaged, not as missing.
void tst_PreferenceFile::damagedFileIsKeptAsideAndReplacedByDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut") << QByteArray("<?xml version=\"1.0\"?><PREFERENCE><DEVICE><status_check>60");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe garbage", 14);
}

void tst_PreferenceFile::damagedFileIsKeptAsideAndReplacedByDefaults()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = CPreferenceFile::FilePath(dir.path());
    // The first name for a set-aside copy is taken beforehand, which forces Read to pick another
    // one instead of overwriting it.
    WriteAll(path + CPreferenceFile::kDamagedSuffix, "an older damaged file");
    WriteAll(path, content);
    _PREFERENCE_DATA data;
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::DamagedReplaced);
    QCOMPARE(data.status_check, 30);
    // Nothing is lost: the damaged bytes and the older copy are both still there.
    QCOMPARE(ReadAll(path + CPreferenceFile::kDamagedSuffix), QByteArray("an older damaged file"));
    // The numbered suffix is the next free name, and the damaged content has to arrive there byte
    // for byte.
    QCOMPARE(ReadAll(path + CPreferenceFile::kDamagedSuffix + "-1"), content);
    // A second Read returns Loaded only if the first one also wrote a valid file with the
    // defaults, beyond filling the data in memory.
    _PREFERENCE_DATA again;
    QCOMPARE(CPreferenceFile::Read(dir.path(), again), CPreferenceFile::ReadResult::Loaded);
}

// Well-formed XML without PREFERENCE is not treated as damage: the caller gets the defaults, but
// the file is neither renamed nor rewritten, because it may belong to something else. Its
// status_check of 60 is ignored since it lies outside PREFERENCE.
void tst_PreferenceFile::fileWithoutPreferenceElementIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = CPreferenceFile::FilePath(dir.path());
    WriteAll(path, "<settings><status_check>60</status_check></settings>");
    _PREFERENCE_DATA data;
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::NoPreferenceElement);
    QCOMPARE(data.status_check, 30);
    QCOMPARE(ReadAll(path), QByteArray("<settings><status_check>60</status_check></settings>"));
}

// Neither Write nor Read creates missing folders. Write returns false, and Read, unable to store
// the defaults, reports Unavailable but still fills the data with them, so the caller can carry
// on.
void tst_PreferenceFile::unwritableFolderIsReported()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    QVERIFY(!CPreferenceFile::Write(missing, Changed()));
    _PREFERENCE_DATA data;
    QCOMPARE(CPreferenceFile::Read(missing, data), CPreferenceFile::ReadResult::Unavailable);
    QCOMPARE(data.status_check, 30);
}

// Starts this same executable as an endless writer and kills it at varying moments. Whatever the
// moment, the file must hold one complete write, either the previous or the new one, and Read must
// not find damage. All rounds use the same folder, so each writer replaces the file the last one
// left.
void tst_PreferenceFile::interruptedWriteLeavesTheFileWhole()
{
    QTemporaryDir dir;
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-loop"), dir.path()});
        QVERIFY(writer.waitForStarted());
        // Without this wait the kill could come before any file exists, and Read would return
        // CreatedDefaults instead of Loaded.
        QVERIFY(writer.waitForReadyRead(10000)); // the first write is done
        // The delay grows from 50 to 210 ms in steps of 40, so the kill falls at different points
        // of the write cycle.
        QTest::qWait(50 + 40 * round);
        writer.kill();
        QVERIFY(writer.waitForFinished());

        _PREFERENCE_DATA data;
        QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::Loaded);
        QVERIFY(data.snapshot_path.startsWith(QStringLiteral("/loop/")));
        // The 6 is the length of "/loop/" and the 4000 is the run of letters after it; a shorter
        // path would mean that part of a write was lost.
        QCOMPARE(data.snapshot_path.size(), 4000 + 6);
    }
    // No round may have set a file aside: a replaced damaged file would show up here even if the
    // data looked right afterwards.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.damaged*")}, QDir::Files), QStringList());
}

// Releases before the per-user stored-password key wrote the login values under the key built
// into them: they are read, and the file is written again with them under the user's key.
void tst_PreferenceFile::olderLoginValuesAreWrittenAgainUnderTheUsersKey()
{
    QTemporaryDir dir;
    const CStoredPasswordSecret builtIn = CStoredPasswordSecret::Legacy();
    // The values are enciphered here with the built-in key to reproduce an older file, since Write
    // itself would use the key of the user.
    const QByteArray id = EncryptStrBySEED(QStringLiteral("operator"), builtIn).toLatin1();
    const QByteArray password = EncryptStrBySEED(QStringLiteral("pass word"), builtIn).toLatin1();
    WriteAll(CPreferenceFile::FilePath(dir.path()),
             Document("<USER><auto_login>1</auto_login><auto_login_value1>" + id
                      + "</auto_login_value1><auto_login_value2>" + password + "</auto_login_value2></USER>"));
    _PREFERENCE_DATA data;
    // An old key is no special result: Read returns Loaded as usual, and the rewriting of the file
    // happens within that call.
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::Loaded);
    QVERIFY(data.auto_login);
    QCOMPARE(data.auto_login_value1, QStringLiteral("operator"));
    QCOMPARE(data.auto_login_value2, QStringLiteral("pass word"));

    CXML xml;
    QVERIFY(xml.LoadXML(CPreferenceFile::FilePath(dir.path())));
    QDomNode user = xml.FindNode(QStringLiteral("USER"));
    for (const char *name : {"auto_login_value1", "auto_login_value2"}) {
        const QString stored = CXML::GetChildNodeText(&user, QLatin1String(name));
        // Starts as true so that the check below passes only if DecryptStrBySEED really sets it to
        // false, meaning that the text was enciphered under the current key.
        bool older = true;
        QVERIFY(!DecryptStrBySEED(stored, &older).isEmpty());
        QVERIFY2(!older, name);
        // Deciphering with the built-in key must now give an empty string, which shows that the
        // stored text was replaced and not just accepted under both keys.
        QCOMPARE(DecryptStrBySEED(stored, builtIn), QString());
    }
    // The rewritten file has to be readable in its turn, with the same password as before.
    QCOMPARE(CPreferenceFile::Read(dir.path(), data), CPreferenceFile::ReadResult::Loaded);
    QCOMPARE(data.auto_login_value2, QStringLiteral("pass word"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The switch is handled before QTest::qExec, which would reject it as an unknown option. The
    // application object is created first for both roles.
    if (argc == 3 && qstrcmp(argv[1], "--write-loop") == 0) {
        // Writes preferences as fast as it can until it is killed.
        _PREFERENCE_DATA data = Changed();
        for (unsigned n = 0;; ++n) {
            // The letter changes with each write, from a to z and round again, so successive files
            // differ while their length stays the same. The long value makes each write big enough
            // for a cut to show.
            data.snapshot_path = QStringLiteral("/loop/") + QString(4000, QLatin1Char('a' + n % 26));
            // A failed write ends the child with code 1; if it is the first one, the parent never
            // sees "ready" and its wait fails.
            if (!CPreferenceFile::Write(QString::fromLocal8Bit(argv[2]), data))
                return 1;
            if (n == 0) {
                fputs("ready\n", stdout);
                // Output to a pipe is buffered, and a killed process does not flush it, so without
                // this call the parent would wait in vain for the line.
                fflush(stdout);
            }
        }
    }
    tst_PreferenceFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferencefile.moc"
