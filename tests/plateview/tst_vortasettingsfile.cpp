// The plate-recognition settings file: what older and hand-made files load as, and what a save
// writes (the password enciphered only, the file the user's alone, replaced whole).
#include "PlateView/VortaSettingsFile.h"

#include "Database/VortaDatabase.h"

#include <Basis/Common/StoredPassword.h>

#include "TestRequire.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Database::QVortaDatabase;

namespace {

// Searched for in the saved file and in the error text, so it has to be a string that would not
// turn up there by chance.
const QString kPassword = QStringLiteral("s3cr3t-Gate");

// Opening for writing alone empties an existing file, so a test can reuse a name. The parent
// folder has to exist already.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that cannot be opened reads as empty. Checks that some text is absent would pass on that,
// so the tests pair them with a check for text that must be present.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The reader is shared by all tests and data rows, so it still holds whatever the previous one
// loaded. Each test that depends on its state sets that state first.
class tst_VortaSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingOrBrokenFileChangesNothing();
    void loads_data();
    void loads();
    void plainPasswordIsReadAndSavedEnciphered();
    void saveLeavesOutEmptySections();
    void saveIsPrivateAndUnwritableIsReported();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QVortaDatabase m_reader {QStringLiteral("libNoSuchLedgerix.so")}; // the file needs no database
};

// Set before the first call to Path(), so that the default settings file lies in the temporary
// folder.
void tst_VortaSettingsFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
}

// Gives the reader and the settings recognisable values, then lets two loads fail: one on an
// absent file, one on a file that breaks off.
void tst_VortaSettingsFile::missingOrBrokenFileChangesNothing()
{
    m_reader.SetUsed(true);
    m_reader.ClearVortaEqInfo();
    // One gate is enough to show whether a failed load clears the list.
    m_reader.PushVortaInfo(_VortaEqInfo {QStringLiteral("1"), {}, {}, QStringLiteral("North"), 1, 0, 0});
    CVortaSettings settings;
    settings.strIp = QStringLiteral("kept");
    QVERIFY(!CVortaSettingsFile::Load(path(QStringLiteral("missing.xml")), m_reader, &settings));
    // The text ends inside the server tag, after a complete use attribute. Even that much must not
    // be taken over: a load applies the whole file or nothing.
    writeFile(path(QStringLiteral("broken.xml")), "<info><server use=\"1\"");
    QVERIFY(!CVortaSettingsFile::Load(path(QStringLiteral("broken.xml")), m_reader, &settings));
    QCOMPARE(settings.strIp, QStringLiteral("kept"));
    QVERIFY(m_reader.IsUsed());
    QCOMPARE(m_reader.GetEqInfoList().size(), 1);
    // The default place is the application-data folder, made when missing.
    QVERIFY(CVortaSettingsFile::Path().startsWith(m_dir.filePath(QStringLiteral("data"))));
    QVERIFY(CVortaSettingsFile::Path().endsWith(QStringLiteral("/vortaInfo.xml")));
}

// Each row gives a file text and what must come out of it. Gates and kinds are flattened to
// strings, so that one comparison covers their fields, number and order.
void tst_VortaSettingsFile::loads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("gates"); // "no:name:key:type:used:loctype"
    QTest::addColumn<QStringList>("kinds"); // "id:name"

    QTest::newRow("server without use is unused")
        << QByteArray("<info><server ip=\"10.1.1.1\" port=\"3306\" id=\"vorta\"/></info>") << false
        << QStringLiteral("10.1.1.1") << QStringList() << QStringList();
    // The attributes left out take defaults: type and used become 0 and the location type -1,
    // hence "7:East:K:0:0:-1".
    QTest::newRow("gate without type and used")
        << QByteArray(
               "<info><server use=\"1\" ip=\"h\"/><List><lpr no=\"7\" name=\"East\" nvr_key=\"K\"/></List></info>")
        << true << QStringLiteral("h") << QStringList {"7:East:K:0:0:-1"} << QStringList();
    // Tag names are case-sensitive: "Server" and "list" are passed over, so the address stays
    // empty, while the correctly written TypeList beside them is read.
    QTest::newRow("other case is ignored")
        << QByteArray("<info><Server use=\"1\" ip=\"x\"/><list><lpr no=\"1\"/></list>"
                      "<TypeList><type id=\"2\" name=\"Exit\"/></TypeList></info>")
        << false << QString() << QStringList() << QStringList {"2:Exit"};
    // An empty section is skipped alone: what follows it is still read.
    QTest::newRow("empty List, then TypeList")
        << QByteArray("<info><List/><TypeList><type id=\"1\" name=\"Entry\"/></TypeList></info>") << false << QString()
        << QStringList() << QStringList {"1:Entry"};
    // The server element stands last here, so an empty section before it must not end the reading,
    // and the order of sections must not matter.
    QTest::newRow("empty TypeList, then server")
        << QByteArray("<info><TypeList></TypeList><server use=\"1\" ip=\"later\"/></info>") << true
        << QStringLiteral("later") << QStringList() << QStringList();
    // Entries count by their place inside List, not by their tag, so "x" is a gate too. Its type
    // "z" is no number and becomes 0, and gate 2 stays ahead of gate 1 as in the file.
    QTest::newRow("any child tag, file order")
        << QByteArray("<info><List><lpr no=\"2\" name=\"B\" type=\"6\" used=\"1\"/><x no=\"1\" name=\"A\" type=\"z\"/>"
                      "</List></info>")
        << false << QString() << QStringList {"2:B::6:1:-1", "1:A::0:0:-1"} << QStringList();
}

void tst_VortaSettingsFile::loads()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, used);
    QFETCH(QString, ip);
    QFETCH(QStringList, gates);
    QFETCH(QStringList, kinds);

    writeFile(path(QStringLiteral("case.xml")), text);
    // Without a "server" element the reader keeps its settings.
    m_reader.SetUsed(false);
    m_reader.SetDBInfo({}, {}, {}, {}, {}, {});
    // A leftover gate, which the load has to remove: rows whose file has no gates expect an empty
    // list.
    m_reader.PushVortaInfo(_VortaEqInfo());
    CVortaSettings settings;
    QVERIFY(CVortaSettingsFile::Load(path(QStringLiteral("case.xml")), m_reader, &settings));
    QCOMPARE(settings.bUsed, used);
    // A load fills both the settings and the reader, so the two are checked against the same
    // expectation.
    QCOMPARE(m_reader.IsUsed(), used);
    QCOMPARE(settings.strIp, ip);
    QCOMPARE(m_reader.host(), ip);
    QStringList readGates;
    // The three strings fill %1 to %3 in one call. Each number after that takes the lowest marker
    // left, so the order of the calls is the order of the fields.
    for (const _VortaEqInfo &gate : m_reader.GetEqInfoList())
        readGates << QStringLiteral("%1:%2:%3:%4:%5:%6")
                         .arg(gate.EqNo, gate.Name, gate.strNvrKey)
                         .arg(gate.SEqTypeID)
                         .arg(gate.Used)
                         .arg(gate.EqLocTypeID);
    QCOMPARE(readGates, gates);
    QCOMPARE(settings.listEqInfo.size(), gates.size());
    QStringList readKinds;
    for (const _VortaEnExType &kind : m_reader.GetExEnTypeList())
        readKinds << QStringLiteral("%1:%2").arg(kind.ID).arg(kind.Name);
    QCOMPARE(readKinds, kinds);
}

// Follows one password through its forms: read from the old Base64 attribute, saved over the same
// file enciphered, loaded again, and finally deciphered by an independent program.
void tst_VortaSettingsFile::plainPasswordIsReadAndSavedEnciphered()
{
    const QByteArray plain = kPassword.toUtf8().toBase64();
    writeFile(path(QStringLiteral("old.xml")),
              "<info><server use=\"1\" ip=\"127.0.0.1\" port=\"3307\" id=\"vorta\" pwd=\"" + plain
                  + "\"/><List><lpr no=\"1\" name=\"North\" nvr_key=\"00:1A:2B:3C:4D:5E\" nvr_name=\"10.0.0.5\" "
                    "type=\"5\" used=\"1\"/></List><TypeList><type id=\"1\" name=\"Entry\"/></TypeList></info>");
    CVortaSettings settings;
    QVERIFY(CVortaSettingsFile::Load(path(QStringLiteral("old.xml")), m_reader, &settings));
    QCOMPARE(settings.strPassword, kPassword);

    QString error;
    QVERIFY2(CVortaSettingsFile::Save(path(QStringLiteral("old.xml")), settings, &error), qPrintable(error));
    const QByteArray text = readFile(path(QStringLiteral("old.xml")));
    // The start of the file is fixed to the byte, including the single carriage return after the
    // declaration. This also proves that the file was read, so the absence checks below mean
    // something.
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<info>"));
    // The leading space matters: "enc_pwd=" contains "pwd=" as well, but with an underscore before
    // it.
    QVERIFY(!text.contains(" pwd="));
    QVERIFY(!text.contains(kPassword.toUtf8()));
    // Base64 is no encipherment, so the encoded form must be gone too.
    QVERIFY(!text.contains(plain));

    // A fresh object, so the values compared below can only come from the saved file.
    CVortaSettings again;
    QVERIFY(CVortaSettingsFile::Load(path(QStringLiteral("old.xml")), m_reader, &again));
    QCOMPARE(again.strPassword, kPassword);
    QCOMPARE(again.strPort, QStringLiteral("3307"));
    QCOMPARE(again.listEqInfo.size(), 1);
    QCOMPARE(again.listEqInfo.at(0).strNvrKey, QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(again.listEqInfo.at(0).SEqTypeID, 5);
    QCOMPARE(again.listEnExType.size(), 1);

    // enc_pwd is SEED-CBC under the user's stored-password key: OpenSSL reads it back.
    RURIDURE_REQUIRE_TOOLS("openssl");
    const CStoredPasswordSecret secret = CStoredPasswordSecret::Current();
    QVERIFY(secret.isUsable());
    // Nine is the length of the searched text including its opening quote, so start is the first
    // character of the value. With the attribute at 40, the value begins at 49 and runs up to the
    // next quote.
    const int start = text.indexOf("enc_pwd=\"") + 9;
    const QByteArray cipher = QByteArray::fromBase64(text.mid(start, text.indexOf('"', start) - start));
    QProcess openssl;
    // Key and vector are passed in hex, so openssl derives nothing from a passphrase. SEED is in
    // the legacy provider, and naming one provider stops the default one from loading by itself,
    // so both are named.
    openssl.start(QStringLiteral("openssl"),
                  {"enc", "-d", "-seed-cbc", "-provider", "legacy", "-provider", "default", "-K",
                   QString::fromLatin1(secret.key.toHex()), "-iv", QString::fromLatin1(secret.iv.toHex())});
    QVERIFY(openssl.waitForStarted());
    openssl.write(cipher);
    // Closing the input tells openssl that the cipher text is complete; until then it waits for
    // more and does not write the last block.
    openssl.closeWriteChannel();
    QVERIFY(openssl.waitForFinished());
    QCOMPARE(openssl.readAllStandardOutput(), kPassword.toUtf8());
}

void tst_VortaSettingsFile::saveLeavesOutEmptySections()
{
    CVortaSettings settings;
    settings.strIp = QStringLiteral("127.0.0.1");
    QString error;
    QVERIFY(CVortaSettingsFile::Save(path(QStringLiteral("empty.xml")), settings, &error));
    const QByteArray text = readFile(path(QStringLiteral("empty.xml")));
    QVERIFY(!text.contains("<List"));
    QVERIFY(!text.contains("<TypeList"));
    // Default settings are unused, and the file says so with an explicit 0 instead of leaving the
    // attribute out.
    QVERIFY(text.contains("use=\"0\""));
    // A gate and a kind are put in first: loading a file without these sections must empty both
    // lists, not leave the old entries.
    m_reader.PushVortaInfo(_VortaEqInfo());
    m_reader.PushVortaEnExType(_VortaEnExType());
    QVERIFY(CVortaSettingsFile::Load(path(QStringLiteral("empty.xml")), m_reader, &settings));
    QVERIFY(m_reader.GetEqInfoList().isEmpty());
    QVERIFY(m_reader.GetExEnTypeList().isEmpty());

    // The well-formedness check is an extra: without xmllint the test ends here and counts as
    // passed.
    if (!TestRequire::missingTool({QStringLiteral("xmllint")}).isEmpty())
        return;
    QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {"--noout", path(QStringLiteral("empty.xml"))}), 0);
}

void tst_VortaSettingsFile::saveIsPrivateAndUnwritableIsReported()
{
    CVortaSettings settings;
    settings.strPassword = kPassword;
    QString error;
    QVERIFY(CVortaSettingsFile::Save(settings, &error));
    // Qt reports the current user's rights as separate flags beside those of the owner, so the
    // group and other bits are masked out and compared with none instead of comparing the whole
    // mode.
    const QFileDevice::Permissions mode = QFile::permissions(CVortaSettingsFile::Path());
    QVERIFY(mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner));
    QCOMPARE(mode
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());

    // A folder in the file's place: nothing written, and the caller learns it.
    writeFile(path(QStringLiteral("blocker")), "not a folder");
    // Cleared, so that a text found afterwards must come from the failing save.
    error.clear();
    QVERIFY(!CVortaSettingsFile::Save(path(QStringLiteral("blocker/vortaInfo.xml")), settings, &error));
    QVERIFY(!error.isEmpty());
    // The message may be shown or logged, so it must not carry the password that was to be saved.
    QVERIFY(!error.contains(kPassword));
    QCOMPARE(readFile(path(QStringLiteral("blocker"))), QByteArray("not a folder"));
}

// Files and child processes need no windows, so the main function with a plain core application is
// enough.
QTEST_GUILESS_MAIN(tst_VortaSettingsFile)
#include "tst_vortasettingsfile.moc"
