#include "Basis/Common/StoredPassword.h"

#include "OpensslSeed.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_StoredPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTripsWithTheBase64LengthOfItsBlocks_data();
    void roundTripsWithTheBase64LengthOfItsBlocks();
    void defaultSecretMatchesOpenssl();
    void settingReplacesTheKeyAndIv();
    void malformedSettingFallsBackToTheDefault();
    void decryptGivesEmptyTextForWhatIsNotACiphertext_data();
    void decryptGivesEmptyTextForWhatIsNotACiphertext();
    void decryptStopsAtTheFirstZeroByte();

private:
    QTemporaryDir m_settingsDir;
};

// Settings go to an INI file in the temporary folder, never into the user's configuration.
void tst_StoredPassword::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_storedpassword"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void tst_StoredPassword::init()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    CStoredPasswordSecret::Reload();
}

void tst_StoredPassword::roundTripsWithTheBase64LengthOfItsBlocks_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("base64Length");
    QTest::newRow("empty: one block of padding") << QString() << 24;
    QTest::newRow("15 bytes") << QStringLiteral("fifteen-chars!!") << 24;
    QTest::newRow("16 bytes") << QStringLiteral("sixteen-chars!!!") << 44;
    QTest::newRow("punctuation") << QStringLiteral("p@ss'w\"rd; DROP") << 24;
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

// The stored form is plain SEED-CBC of the bytes under the setting's default key and IV.
void tst_StoredPassword::defaultSecretMatchesOpenssl()
{
    const CStoredPasswordSecret secret = CStoredPasswordSecret::Default();
    QCOMPARE(secret.key.size(), 16);
    QCOMPARE(secret.iv.size(), 16);
    QCOMPARE(CStoredPasswordSecret::Current().key, secret.key);

    QByteArray expected;
    REQUIRE_OPENSSL_SEED(secret.key, secret.iv, QByteArray("admin1234"), true, &expected);
    QCOMPARE(EncryptStrBySEED(QStringLiteral("admin1234")), QString::fromLatin1(expected.toBase64()));
}

void tst_StoredPassword::settingReplacesTheKeyAndIv()
{
    const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray iv = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");
    {
        QSettings settings;
        settings.setValue(QLatin1String(CStoredPasswordSecret::kKeySetting), QString::fromLatin1(key.toHex()));
        settings.setValue(QLatin1String(CStoredPasswordSecret::kIvSetting), QString::fromLatin1(iv.toHex()));
    }
    const QString underDefault = EncryptStrBySEED(QStringLiteral("camera-pass"), CStoredPasswordSecret::Default());
    QCOMPARE(CStoredPasswordSecret::Current().key, key);
    QCOMPARE(CStoredPasswordSecret::Current().iv, iv);

    const QString stored = EncryptStrBySEED(QStringLiteral("camera-pass"));
    QVERIFY(stored != underDefault);
    QByteArray expected;
    REQUIRE_OPENSSL_SEED(key, iv, QByteArray("camera-pass"), true, &expected);
    QCOMPARE(stored, QString::fromLatin1(expected.toBase64()));
    QCOMPARE(DecryptStrBySEED(stored), QStringLiteral("camera-pass"));
}

void tst_StoredPassword::malformedSettingFallsBackToTheDefault()
{
    {
        QSettings settings;
        settings.setValue(QLatin1String(CStoredPasswordSecret::kKeySetting), QStringLiteral("0011"));
    }
    CStoredPasswordSecret::Reload();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("StoredPassword/Key.*default")));
    QCOMPARE(CStoredPasswordSecret::Current().key, CStoredPasswordSecret::Default().key);
}

void tst_StoredPassword::decryptGivesEmptyTextForWhatIsNotACiphertext_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString();
    QTest::newRow("not Base64") << QStringLiteral("!!!!");
    QTest::newRow("17 bytes") << QString::fromLatin1(QByteArray(17, 'a').toBase64());
    QTest::newRow("clear text password") << QStringLiteral("password");
}

void tst_StoredPassword::decryptGivesEmptyTextForWhatIsNotACiphertext()
{
    QFETCH(QString, stored);
    QCOMPARE(DecryptStrBySEED(stored), QString());
}

void tst_StoredPassword::decryptStopsAtTheFirstZeroByte()
{
    const QString withZero = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    QCOMPARE(DecryptStrBySEED(EncryptStrBySEED(withZero)), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(tst_StoredPassword)
#include "tst_storedpassword.moc"
