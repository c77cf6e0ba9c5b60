// The default device login: stored in the settings with the password enciphered, read back at
// start-up and handed to the device records and the discovery library alike.
#include "Shell/DeviceAccount.h"

#include "Basis/Common/StoredPassword.h"
#include "Device/DeviceInfo.h"
#include "devfinder/DevFinderTypes.h"
#include "devfinder/DeviceInfo.h"

#include <QSettings>
#include <QtTest>

class tst_DeviceAccount : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_deviceaccount"));
        QSettings().clear();
    }
    void cleanupTestCase() { QSettings().clear(); }

    void unsetIsEmpty()
    {
        QSettings().clear();
        DeviceAccount::Load();
        QCOMPARE(DEVICE_INFO::GetDefaultLoginID(), QString());
        QCOMPARE(DevFinderRecords::DefaultLoginId(), QString());
        QCOMPARE(DevFinderRecords::DefaultPassword(), QString());
    }

    void storedAndLoaded()
    {
        QVERIFY(DeviceAccount::Store(QStringLiteral("admin"), QStringLiteral("Camera-Pass-1")));
        // Enciphered in the settings, never as it stands.
        const QString stored = QSettings().value(QLatin1String(DeviceAccount::kPasswordKey)).toString();
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(QLatin1String("Camera-Pass-1")));
        QCOMPARE(DecryptStrBySEED(stored), QStringLiteral("Camera-Pass-1"));

        DEVICE_INFO::SetDefaultAccount(QString(), QString());
        DevFinderRecords::SetDefaultAccount(QString(), QString());
        DeviceAccount::Load();
        QCOMPARE(DEVICE_INFO::GetDefaultLoginID(), QStringLiteral("admin"));
        QCOMPARE(DEVICE_INFO::GetDefaultLoginPassword(), QStringLiteral("Camera-Pass-1"));
        // New discovery and parameter records carry it.
        _DEVICE_INFO_T record;
        QCOMPARE(DevFinderRecords::FieldText(record.loginId), QByteArray("admin"));
        QCOMPARE(DevFinderRecords::FieldText(record.loginPassword), QByteArray("Camera-Pass-1"));
        QDeviceInfo info;
        QCOMPARE(info.loginPassword, QStringLiteral("Camera-Pass-1"));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceAccount)
#include "tst_deviceaccount.moc"
