// The "Smart Discovery" dialog offscreen: the start mode's checks and signal, the retry mode's
// walk through failed devices.
#include "EasyInstall/EasyInstallLogin.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"

#include <QSignalSpy>
#include <QtTest>

using UI::QEasyInstallLogin;

// Each test builds its own QEasyInstallLogin on the stack, fills it through its setters, triggers
// a button or key and then reads the result back from accessors and a QSignalSpy. Nothing carries
// over between tests, so they can run singly or in another order. Start-mode tests look at
// signalStartEasyInstall, while retry-mode tests hand in a device list and follow the current
// index, the texts and the button states. The two table-driven tests check the text mapping alone,
// without showing the dialog.
class tst_EasyInstallLogin : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariants, so the record type must be registered before
    // retryEmitsShownDevice reads one back. Qt Test runs this slot ahead of the tests.
    void initTestCase() { qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo"); }
    void emptyFieldIsRefused();
    void returnInPasswordIsOk();
    void oneDeviceHidesPrevNext();
    void threeDevicesWalk();
    void removeLastShowsNewLast();
    void retryEmitsShownDevice();
    void errorTexts_data();
    void errorTexts();
    void deviceText_data();
    void deviceText();

private:
    // Allocates a fresh record on every call, so two calls with equal arguments give two distinct
    // objects; removeLastShowsNewLast depends on that.
    static TySpDeviceInfo device(const QString &name, const QString &address, int code,
                                 const QString &zeroConf = QString());
};

TySpDeviceInfo tst_EasyInstallLogin::device(const QString &name, const QString &address, int code,
                                            const QString &zeroConf)
{
    TySpDeviceInfo record(new DEVICE_INFO());
    record->SetDeviceName(name);
    record->SetAddress(address);
    record->SetZeroConfAddress(zeroConf);
    // This code selects the error text shown for the device: 103 gives "Invalid User ID or
    // Password".
    record->loginErrorCode = code;
    return record;
}

void tst_EasyInstallLogin::emptyFieldIsRefused()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eStart);
    QSignalSpy started(&dialog, &QEasyInstallLogin::signalStartEasyInstall);
    // Only the ID is filled in; the password stays empty, which is enough for OK to be refused.
    dialog.setId(QStringLiteral("admin"));
    dialog.show();
    // Emitting the signal ignores whether the button is enabled, so the tests check isEnabled()
    // separately.
    emit dialog.okButton()->clicked();
    QCOMPARE(started.count(), 0);
    QCOMPARE(dialog.errorText(), QStringLiteral("Please Insert your ID or Password."));
    QVERIFY(dialog.isVisible());
}

void tst_EasyInstallLogin::returnInPasswordIsOk()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eStart);
    QSignalSpy started(&dialog, &QEasyInstallLogin::signalStartEasyInstall);
    dialog.setId(QStringLiteral("admin"));
    dialog.setPassword(QStringLiteral("secret"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("admin"));
    QCOMPARE(started.at(0).at(1).toString(), QStringLiteral("secret"));
    // 1 is QDialog::Accepted.
    QCOMPARE(dialog.result(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_EasyInstallLogin::oneDeviceHidesPrevNext()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    dialog.setDeviceList({device(QStringLiteral("C"), QStringLiteral("10.0.0.3"), 103)});
    dialog.show();
    // A child of an unshown window reports isVisible() as false, so without the show() above these
    // two checks would pass whatever the dialog did.
    QVERIFY(!dialog.prevButton()->isVisible());
    QVERIFY(!dialog.nextButton()->isVisible());
    QCOMPARE(dialog.errorText(), QStringLiteral("Invalid User ID or Password"));
}

void tst_EasyInstallLogin::threeDevicesWalk()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    dialog.setDeviceList({device(QStringLiteral("A"), QStringLiteral("10.0.0.1"), 102),
                          device(QStringLiteral("B"), QStringLiteral("10.0.0.2"), 103),
                          device(QStringLiteral("C"), QStringLiteral("10.0.0.3"), 104)});
    dialog.show();
    QVERIFY(dialog.prevButton()->isVisible());
    // The walk does not wrap: index 0 has no previous device and index 2, the last of three, has
    // no next.
    QVERIFY(!dialog.prevButton()->isEnabled());
    emit dialog.nextButton()->clicked();
    QVERIFY(dialog.prevButton()->isEnabled());
    QVERIFY(dialog.nextButton()->isEnabled());
    emit dialog.nextButton()->clicked();
    QCOMPARE(dialog.currentIndex(), 2);
    QVERIFY(!dialog.nextButton()->isEnabled());
    QCOMPARE(dialog.deviceText(), QStringLiteral("C - 10.0.0.3"));
    // The error text follows the shown device: C carries code 104.
    QCOMPARE(dialog.errorText(), QStringLiteral("Invalid Device Address"));
    emit dialog.prevButton()->clicked();
    QCOMPARE(dialog.deviceText(), QStringLiteral("B - 10.0.0.2"));
}

void tst_EasyInstallLogin::removeLastShowsNewLast()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    // The handles are kept because removal goes by object identity, not by equal contents.
    const TySpDeviceInfo a = device(QStringLiteral("A"), QStringLiteral("10.0.0.1"), 102);
    const TySpDeviceInfo b = device(QStringLiteral("B"), QStringLiteral("10.0.0.2"), 103);
    const TySpDeviceInfo c = device(QStringLiteral("C"), QStringLiteral("10.0.0.3"), 104);
    dialog.setDeviceList({a, b, c});
    dialog.show();
    emit dialog.nextButton()->clicked();
    emit dialog.nextButton()->clicked();
    // An equal record that is not the same object stays.
    dialog.removeDeviceInfo(device(QStringLiteral("C"), QStringLiteral("10.0.0.3"), 104));
    QCOMPARE(dialog.deviceList().size(), 3);
    // C is shown at index 2 when it goes; A and B remain, so the index drops to 1, the new last.
    dialog.removeDeviceInfo(c);
    QCOMPARE(dialog.currentIndex(), 1);
    QCOMPARE(dialog.deviceText(), QStringLiteral("B - 10.0.0.2"));
    QVERIFY(!dialog.nextButton()->isEnabled());
    dialog.removeDeviceInfo(a);
    // Removing the last remaining record closes the dialog as accepted.
    dialog.removeDeviceInfo(b);
    QCOMPARE(dialog.result(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_EasyInstallLogin::retryEmitsShownDevice()
{
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    const TySpDeviceInfo a = device(QStringLiteral("A"), QStringLiteral("10.0.0.1"), 102);
    const TySpDeviceInfo b = device(QStringLiteral("B"), QStringLiteral("10.0.0.2"), 103);
    dialog.setDeviceList({a, b});
    dialog.setId(QStringLiteral("admin"));
    dialog.setPassword(QStringLiteral("other"));
    dialog.show();
    QSignalSpy tried(&dialog, &QEasyInstallLogin::signalTryDeviceLogin);
    // Moves from A to B, so a signal that always carried the first device would fail below.
    emit dialog.nextButton()->clicked();
    emit dialog.okButton()->clicked();
    QCOMPARE(tried.count(), 1);
    // Compares pointers: the signal must carry the very record from the list, not a copy.
    QCOMPARE(tried.at(0).at(0).value<TySpDeviceInfo>().data(), b.data());
    QCOMPARE(tried.at(0).at(2).toString(), QStringLiteral("other"));
    // The buttons wait for the tree's answer.
    QVERIFY(!dialog.okButton()->isEnabled());
    QVERIFY(!dialog.prevButton()->isEnabled());
    dialog.setAllBtnStatus(true);
    // Called after the general enabling because the position still limits the walk: B is index 1
    // of 2, so previous is on and next stays off.
    dialog.adjustPrevNextBtnStatus();
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(dialog.prevButton()->isEnabled());
    QVERIFY(!dialog.nextButton()->isEnabled());
}

void tst_EasyInstallLogin::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("102") << 102 << "Device Connect Failed";
    QTest::newRow("103") << 103 << "Invalid User ID or Password";
    QTest::newRow("104") << 104 << "Invalid Device Address";
    // Codes without a message, 0 and 109 here, give an empty text.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("109") << 109 << "";
}

void tst_EasyInstallLogin::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    _RT_DEVICEINFO result;
    result.errorCode = code;
    dialog.setErrorCode(result);
    QCOMPARE(dialog.errorText(), text);
}

void tst_EasyInstallLogin::deviceText_data()
{
    QTest::addColumn<QString>("zeroConf");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << "" << "Cam - 10.0.0.1";
    QTest::newRow("same") << "10.0.0.1" << "Cam - 10.0.0.1";
    // A differing zeroConf address is put before the normal one; an empty or identical one is left
    // out, so no address appears twice.
    QTest::newRow("other") << "169.254.1.2" << "Cam - 169.254.1.2, 10.0.0.1";
}

void tst_EasyInstallLogin::deviceText()
{
    QFETCH(QString, zeroConf);
    QFETCH(QString, text);
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eRetry);
    dialog.setDeviceName(QStringLiteral("Cam"), QStringLiteral("10.0.0.1"), zeroConf);
    QCOMPARE(dialog.deviceText(), text);
}

QTEST_MAIN(tst_EasyInstallLogin)
#include "tst_easyinstalllogin.moc"
