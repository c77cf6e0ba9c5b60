#include "Basis/Common/SeedCbc.h"
#include "Basis/Common/StoredPassword.h"

#include "OpensslSeed.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>
#include <QRegularExpression>
#include <QTest>

namespace {

// The pair that releases before the per-user key built in; their stored values must stay readable.
const QByteArray kBuiltInKey = QByteArray::fromHex("52757269647572652d53746f72656431");
const QByteArray kBuiltInIv = QByteArray::fromHex("52757269647572652d49562d30303031");

const QFileDevice::Permissions kUserOnly
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One 16-byte SEED-CBC block that deciphers under `secret` to exactly `plain` (16 bytes, the
// last being what the cipher reads as the padding count).
QString blockDecipheringTo(const CStoredPasswordSecret &secret, const QByteArray &plain)
{
    uint8_t cipher[32];
    SEED_CBC_Encrypt(reinterpret_cast<const uint8_t *>(secret.key.constData()),
                     reinterpret_cast<const uint8_t *>(secret.iv.constData()),
                     reinterpret_cast<const uint8_t *>(plain.constData()), plain.size(), cipher);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(cipher), 16).toBase64());
}

} // namespace

class tst_StoredPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storedValuesUseTheUsersOwnKey();
    void theKeyStaysAndIsTheUsersAlone();
    void eachFolderGetsItsOwnKey();
    void valuesOfTheBuiltInKeyAreReadAndMarked();
    void aKeyFileNotOursIsLeftAndNothingIsStored();
    void roundTripsWithTheBase64LengthOfItsBlocks_data();
    void roundTripsWithTheBase64LengthOfItsBlocks();
    void decryptGivesEmptyTextForWhatIsNotACiphertext_data();
    void decryptGivesEmptyTextForWhatIsNotACiphertext();
    void decryptStopsAtTheFirstZeroByte();

private:
    QString keyFile() const;

    QTemporaryDir m_config;
};

// The configuration folder is the temporary one, never the user's.
void tst_StoredPassword::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_storedpassword"));
    QVERIFY(CStoredPasswordSecret::DefaultFolder().startsWith(m_config.path()));
}

void tst_StoredPassword::init()
{
    CStoredPasswordSecret::Reload();
}

// A key file a function spoilt on purpose goes, so that the next one makes a good one.
void tst_StoredPassword::cleanup()
{
    CStoredPasswordSecret secret;
    if (!CStoredPasswordSecret::ForFolder(CStoredPasswordSecret::DefaultFolder(), &secret, nullptr))
        QFile::remove(keyFile());
    CStoredPasswordSecret::Reload();
}

QString tst_StoredPassword::keyFile() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/stored-password.key");
}

// Stored values were enciphered under a key and IV compiled into the program, so the file and
// the program together gave every password away. Now the first use makes the user's own pair.
void tst_StoredPassword::storedValuesUseTheUsersOwnKey()
{
    const QString stored = EncryptStrBySEED(QStringLiteral("admin1234"));
    QVERIFY(!stored.isEmpty());
    QByteArray underBuiltIn;
    REQUIRE_OPENSSL_SEED(kBuiltInKey, kBuiltInIv, QByteArray("admin1234"), true, &underBuiltIn);
    QVERIFY(stored != QString::fromLatin1(underBuiltIn.toBase64()));

    const QByteArray pair = QByteArray::fromHex(readAll(keyFile()).trimmed());
    QCOMPARE(pair.size(), 32);
    QByteArray underUser;
    REQUIRE_OPENSSL_SEED(pair.left(16), pair.mid(16), QByteArray("admin1234"), true, &underUser);
    QCOMPARE(stored, QString::fromLatin1(underUser.toBase64()));
    QCOMPARE(DecryptStrBySEED(stored), QStringLiteral("admin1234"));
}

void tst_StoredPassword::theKeyStaysAndIsTheUsersAlone()
{
    const CStoredPasswordSecret first = CStoredPasswordSecret::Current();
    QVERIFY(first.isUsable());
    QCOMPARE(QFile::permissions(keyFile()), kUserOnly);
    const QString stored = EncryptStrBySEED(QStringLiteral("camera-pass"));

    // The next start reads the same pair back.
    CStoredPasswordSecret::Reload();
    QCOMPARE(CStoredPasswordSecret::Current().key, first.key);
    QCOMPARE(CStoredPasswordSecret::Current().iv, first.iv);
    QCOMPARE(DecryptStrBySEED(stored), QStringLiteral("camera-pass"));

    // A file opened up to others is closed again (and still used: the values need it).
    QVERIFY(QFile::setPermissions(keyFile(), kUserOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    CStoredPasswordSecret::Reload();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("readable by others")));
    QCOMPARE(CStoredPasswordSecret::Current().key, first.key);
    QCOMPARE(QFile::permissions(keyFile()), kUserOnly);
}

void tst_StoredPassword::eachFolderGetsItsOwnKey()
{
    QTemporaryDir other;
    CStoredPasswordSecret a;
    CStoredPasswordSecret b;
    QString error;
    QVERIFY2(CStoredPasswordSecret::ForFolder(other.filePath(QStringLiteral("a")), &a, &error), qPrintable(error));
    QVERIFY2(CStoredPasswordSecret::ForFolder(other.filePath(QStringLiteral("b")), &b, &error), qPrintable(error));
    QVERIFY(a.isUsable() && b.isUsable());
    QVERIFY(a.key != b.key);
    QVERIFY(a.iv != b.iv);
    QVERIFY(a.key != kBuiltInKey);
    QVERIFY(EncryptStrBySEED(QStringLiteral("same"), a) != EncryptStrBySEED(QStringLiteral("same"), b));
    QCOMPARE(DecryptStrBySEED(EncryptStrBySEED(QStringLiteral("same"), a), b), QString());
}

// What older releases stored is read once through the built-in pair, and the caller is told to
// write it again; written again, it is under the user's key.
void tst_StoredPassword::valuesOfTheBuiltInKeyAreReadAndMarked()
{
    QByteArray underBuiltIn;
    REQUIRE_OPENSSL_SEED(kBuiltInKey, kBuiltInIv, QByteArray("old-pass"), true, &underBuiltIn);
    const QString old = QString::fromLatin1(underBuiltIn.toBase64());
    bool legacy = false;
    QCOMPARE(DecryptStrBySEED(old, &legacy), QStringLiteral("old-pass"));
    QVERIFY(legacy);

    const QString again = EncryptStrBySEED(QStringLiteral("old-pass"));
    QVERIFY(again != old);
    QCOMPARE(DecryptStrBySEED(again, &legacy), QStringLiteral("old-pass"));
    QVERIFY(!legacy);
    QCOMPARE(DecryptStrBySEED(again, CStoredPasswordSecret::Legacy()), QString());
    // An empty value of the user's key is no reason to look further.
    QCOMPARE(DecryptStrBySEED(EncryptStrBySEED(QString()), &legacy), QString());
    QVERIFY(!legacy);
}

// A damaged or foreign key file is not replaced: the values enciphered under it would be lost.
void tst_StoredPassword::aKeyFileNotOursIsLeftAndNothingIsStored()
{
    QVERIFY(QDir().mkpath(CStoredPasswordSecret::DefaultFolder()));
    QFile file(keyFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a key\n");
    file.close();
    QVERIFY(file.setPermissions(kUserOnly));

    CStoredPasswordSecret secret;
    QString error;
    QVERIFY(!CStoredPasswordSecret::ForFolder(CStoredPasswordSecret::DefaultFolder(), &secret, &error));
    QVERIFY2(error.contains(keyFile()), qPrintable(error));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No stored-password key")));
    QCOMPARE(EncryptStrBySEED(QStringLiteral("secret")), QString());
    QCOMPARE(readAll(keyFile()), QByteArray("not a key\n"));
}

void tst_StoredPassword::roundTripsWithTheBase64LengthOfItsBlocks_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("base64Length");
    QTest::newRow("empty: one block of padding") << QString() << 24;
    QTest::newRow("15 bytes") << QStringLiteral("fifteen-chars!!") << 24;
    QTest::newRow("16 bytes") << QStringLiteral("sixteen-chars!!!") << 44;
    QTest::newRow("punctuation") << QStringLiteral("p@ss'w\"rd; DROP") << 24;
    QTest::newRow("beyond ASCII") << QStringLiteral("Kennwort-äöü") << 24;
}

void tst_StoredPassword::roundTripsWithTheBase64LengthOfItsBlocks()
{
    QFETCH(QString, plain);
    QFETCH(int, base64Length);
    const QString stored = EncryptStrBySEED(plain);
    QCOMPARE(stored.size(), base64Length);
    QCOMPARE(EncryptStrBySEED(plain), stored); // no random element
    QCOMPARE(DecryptStrBySEED(stored), plain);
}

void tst_StoredPassword::decryptGivesEmptyTextForWhatIsNotACiphertext_data()
{
    QTest::addColumn<QString>("stored");
    const CStoredPasswordSecret user = CStoredPasswordSecret::Current();
    QTest::newRow("empty") << QString();
    QTest::newRow("not Base64") << QStringLiteral("!!!!");
    QTest::newRow("17 bytes") << QString::fromLatin1(QByteArray(17, 'a').toBase64());
    QTest::newRow("clear text password") << QStringLiteral("password");
    // Under a wrong key about one block in sixteen ends in a count the cipher accepts; the whole
    // padding and the text are checked too.
    QTest::newRow("padding right in its last byte only")
        << blockDecipheringTo(user, QByteArray("fourteen bytes") + '\x05' + '\x02');
    QTest::newRow("padding right, bytes no text") << blockDecipheringTo(user, QByteArray(15, '\xff') + '\x01');
}

void tst_StoredPassword::decryptGivesEmptyTextForWhatIsNotACiphertext()
{
    QFETCH(QString, stored);
    bool legacy = true;
    QCOMPARE(DecryptStrBySEED(stored, &legacy), QString());
    QVERIFY(!legacy);
}

void tst_StoredPassword::decryptStopsAtTheFirstZeroByte()
{
    const QString withZero = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    QCOMPARE(DecryptStrBySEED(EncryptStrBySEED(withZero)), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(tst_StoredPassword)
#include "tst_storedpassword.moc"
