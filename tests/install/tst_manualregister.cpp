// The manual registration window offscreen with the delivered skin: what each device type shows
// and writes, the address field, the checks of "OK" and the records it hands over; "Load" and
// "Test Connection" against lighttpd as the maker's device web server (Digest, admin / secret;
// and one that offers only Basic over plain HTTP).
// "Load" of an ONVIF camera against the tests' ONVIF device. A page that refuses a record keeps the
// window open. Message boxes are answered by a timer that finds the active modal box.
#include "../onvif/OnvifTestDevice.h"
#include "BoxAnswerer.h"
#include "Install/DiscoveryHost.h"
#include "Install/ManualRegisterDlg.h"

#include "DevicePeer.h"
#include "LighttpdPeer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetSkin.h"
#include "devfinder/DevFinder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A registration page that refuses every record with one message.
class RefusingHost : public IDiscoveryHost
{
public:
    QStringList GetRegisterIPList(QString) override { return {}; }
    QString RegistrationRefusal(const TySpDeviceInfo &device) override
    {
        asked << device->GetAddress();
        return QStringLiteral("A device with the same address and port is already registered.");
    }
    QStringList asked;
};

// The "Please wait." windows still on screen.
int VisibleWaits()
{
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<QLoaddingDlg *>(widget) && widget->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

class tst_ManualRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void withoutSkinStaysEmpty();
    void offeredTypes_data();
    void offeredTypes();
    void sslBoxShowsItsText();
    void everyTypeFitsTheWindow_data();
    void everyTypeFitsTheWindow();
    void typeSwitchWritesDefaults();
    void currentTypeAgainChangesNothing();
    void modifyShowsTheDevice();
    void address_data();
    void address();
    void okChecks_data();
    void okChecks();
    void registration_data();
    void registration();
    void earlierTypeLeavesNothing();
    void earlierTypeLeavesNotItsKind_data();
    void earlierTypeLeavesNotItsKind();
    void sdkRecorderIsRead();
    void loadRecorder();
    void loadSdkRecorder();
    void loadQuestionNamesThePortsYesSets();
    void sdkRecorderWithoutLoadKeepsItsChannels();
    void modifyOfAnSdkCameraKeepsItsType();
    void testConnection_data();
    void testConnection();
    void loadOnvifCamera();
    void loadOfADeviceThatDoesNotAnswerWarns();
    void refusedRecordKeepsTheWindow();

private:
    using Dialog = QManualRegisterDlg;
    QPointer<Dialog> addDialog();
    static void setText(Dialog *dialog, Dialog::Editor editor, const QString &text);
    static void chooseType(Dialog *dialog, int type);
    void page(const QString &path, const QByteArray &text);
    // The skin's picture of a warning, as a box's icon shows it.
    QImage warningPicture() const;

    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QTemporaryDir m_dir;
    LighttpdPeer m_web;
    bool m_haveWeb = false;
    QString m_webError;
    QTemporaryDir m_basicDir;
    LighttpdPeer m_basicWeb; // every page behind Basic
};

void tst_ManualRegister::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_container.m_pSkinEntry = m_skin;
    UI::SetCurrentSkin(m_skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    QVERIFY(m_dir.isValid());
    m_haveWeb = m_web.start(QStringLiteral("lighttpd-device.sh"), m_dir.path(), 1, &m_webError);
    QVERIFY(m_basicDir.isValid());
    QFile method(m_basicDir.filePath(QStringLiteral("auth-method")));
    QVERIFY(method.open(QIODevice::WriteOnly));
    method.write("basic\n");
    method.close();
    QVERIFY(QDir().mkpath(m_basicDir.filePath(QStringLiteral("docroot/system"))));
    QFile login(m_basicDir.filePath(QStringLiteral("docroot/system/network.php")));
    QVERIFY(login.open(QIODevice::WriteOnly));
    login.write("ok");
    login.close();
    if (m_haveWeb)
        m_haveWeb = m_basicWeb.start(QStringLiteral("lighttpd-device.sh"), m_basicDir.path(), 1, &m_webError);
}

void tst_ManualRegister::cleanupTestCase()
{
    m_web.stop();
    m_basicWeb.stop();
    DevFindersingleton<DevFinder>::m_single.clear();
}

QImage tst_ManualRegister::warningPicture() const
{
    // The mark of warning and failure boxes ("ic_popup_delete_question"), not the question boxes' one.
    GUI_SKIN::PixmapImages *warning = m_skin->get_pixmap_image(38);
    GUI_SKIN::PixmapImages *question = m_skin->get_pixmap_image(39);
    if (!warning || !warning->image || !question || !question->image
        || warning->image->toImage() == question->image->toImage())
        return QImage();
    return warning->image->toImage().convertToFormat(QImage::Format_ARGB32);
}

QPointer<QManualRegisterDlg> tst_ManualRegister::addDialog()
{
    auto *dialog = new Dialog(nullptr, {}, Dialog::AddMode);
    dialog->LoadToDlgItems(TySpDeviceInfo());
    return dialog;
}

void tst_ManualRegister::setText(Dialog *dialog, Dialog::Editor editor, const QString &text)
{
    dialog->editor(editor)->setText(text);
}

void tst_ManualRegister::chooseType(Dialog *dialog, int type)
{
    dialog->typeBox()->selectItem(static_cast<unsigned long long>(type));
}

void tst_ManualRegister::page(const QString &path, const QByteArray &text)
{
    const QString file = m_dir.path() + QStringLiteral("/docroot/") + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
}

void tst_ManualRegister::withoutSkinStaysEmpty()
{
    VxSetupContainer::instance()->m_pSkinEntry = nullptr;
    Dialog dialog(nullptr, {}, Dialog::AddMode);
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    QVERIFY(!dialog.typeBox());
    QCOMPARE(dialog.LoadToDlgItems(TySpDeviceInfo()), 1);
    QSignalSpy registered(&dialog, &Dialog::signalDeviceRegister);
    for (int id : {Dialog::TestButton, Dialog::LoadButton, Dialog::OkButton})
        dialog.slotClickedMenuButton(id);
    QCOMPARE(dialog.RegisterDevice(), 109);
    QCOMPARE(registered.count(), 0);
}

void tst_ManualRegister::offeredTypes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("types");
    // "Recorder Type A" never; "NVR Camera" only for a registered device; "Recorder Type C" only
    // under the 0x0D branding (the test's has none).
    QTest::newRow("add") << 0 << QStringList {"Recorder", "IP Camera", "Onvif Camera", "RTSP", "Recorder Type B"};
    QTest::newRow("modify") << 1 << QStringList {"Recorder", "IP Camera",  "Onvif Camera",
                                                 "RTSP",     "NVR Camera", "Recorder Type B"};
}

void tst_ManualRegister::offeredTypes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, types);
    Dialog dialog(nullptr, {}, static_cast<unsigned char>(mode));
    QCOMPARE(Dialog::itemTexts(dialog.typeBox()), types);
    QCOMPARE(dialog.typeBox()->isEnabled(), mode == 0);
    QCOMPARE(dialog.LoadToDlgItems(TySpDeviceInfo()), mode == 0 ? 1 : -1);
}

void tst_ManualRegister::sslBoxShowsItsText()
{
    QPointer<Dialog> dialog = addDialog();
    UI::QColorCheckBox *box = dialog->sslBox();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect label = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    QVERIFY2(label.width() >= box->fontMetrics().horizontalAdvance(box->text()),
             qPrintable(QStringLiteral("%1 px for the text").arg(label.width())));
    delete dialog.data();
}

void tst_ManualRegister::everyTypeFitsTheWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("recorder") << int(Dialog::TypeRecorder);
    QTest::newRow("ip camera") << int(Dialog::TypeIpCamera);
    QTest::newRow("onvif camera") << int(Dialog::TypeOnvifCamera);
    QTest::newRow("rtsp") << int(Dialog::TypeRtsp);
    QTest::newRow("recorder type b") << int(Dialog::TypeRecorderB);
}

void tst_ManualRegister::everyTypeFitsTheWindow()
{
    QFETCH(int, type);
    QPointer<QManualRegisterDlg> dialog = addDialog();
    chooseType(dialog, type);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Kept beside the test for a look.
    QDir().mkpath(QStringLiteral("screenshots"));
    dialog->grab().save(QStringLiteral("screenshots/manual-register-%1.png").arg(QTest::currentDataTag()));
    // Every control shown lies inside the window, and none overlaps another.
    QList<QWidget *> shown;
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(dialog) || widget->isWindow()
            || !(qobject_cast<QLineEdit *>(widget) || qobject_cast<QOrviaCombobox *>(widget)
                 || qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)))
            continue;
        if (qobject_cast<QLineEdit *>(widget) && qobject_cast<QOrviaCombobox *>(widget->parentWidget()))
            continue;
        const QRect place(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(dialog->rect().contains(place),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                                .arg(widget->metaObject()->className(), widget->objectName())
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())));
        shown << widget;
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i]))
                continue;
            const QRect a(shown[i]->mapTo(dialog, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(dialog, QPoint(0, 0)), shown[j]->size());
            QVERIFY2(!a.intersects(b),
                     qPrintable(QStringLiteral("%1 over %2")
                                    .arg(shown[i]->metaObject()->className(), shown[j]->metaObject()->className())));
        }
    }
    // A field shown has a caption: the ID field only with a way to reach the recorder chosen.
    if (dialog->idEditor()->isVisibleTo(dialog))
        QVERIFY(!dialog->idLabel()->text().isEmpty());
    delete dialog.data();
}

void tst_ManualRegister::typeSwitchWritesDefaults()
{
    QPointer<Dialog> dialog = addDialog();
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeRecorder));
    setText(dialog, Dialog::HttpPortEdit, QStringLiteral("1"));

    chooseType(dialog, Dialog::TypeIpCamera);
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeIpCamera));
    QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QStringLiteral("80"));
    QCOMPARE(dialog->editor(Dialog::HttpsPortEdit)->text(), QStringLiteral("443"));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QStringLiteral("554"));
    QVERIFY(dialog->protocolBox()->isEnabled());
    QCOMPARE(dialog->protocolBox()->currentData()->text, QStringLiteral("HTTP"));

    chooseType(dialog, Dialog::TypeRecorder);
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QStringLiteral("9350"));
    QVERIFY(!dialog->protocolBox()->isEnabled());
    QCOMPARE(Dialog::itemTexts(dialog->channelBox()), (QStringList {"1", "4", "8", "16", "32"}));
    QCOMPARE(dialog->channelBox()->currentData()->text, QStringLiteral("4"));
    delete dialog.data();
}

void tst_ManualRegister::currentTypeAgainChangesNothing()
{
    QPointer<Dialog> dialog = addDialog();
    chooseType(dialog, Dialog::TypeIpCamera);
    setText(dialog, Dialog::HttpPortEdit, QStringLiteral("8080"));
    setText(dialog, Dialog::VideoPortEdit, QStringLiteral("8554"));
    chooseType(dialog, Dialog::TypeIpCamera);
    QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QStringLiteral("8080"));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QStringLiteral("8554"));
    delete dialog.data();
}

void tst_ManualRegister::modifyShowsTheDevice()
{
    // A registered recorder reached by Zovero: its own ports, not the type's defaults; its channel
    // count fixed; no Load; the address editor off while Zovero is on.
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_NVR);
    recorder->SetDeviceName(QStringLiteral("Depot"));
    recorder->SetAddress(QStringLiteral("10.1.2.3"));
    recorder->SetHTTPPort(8080);
    recorder->SetHTTPSPort(8443);
    recorder->SetStreamPort(9351);
    recorder->SetDeviceMaxChannel(16);
    recorder->SetDeviceIndex(42);
    recorder->SetGuid(QStringLiteral("{depot}"));
    recorder->SetEnableZovero(true);
    recorder->SetZoveroID(QStringLiteral("DEPOT01"));
    Dialog dialog(nullptr, {}, Dialog::ModifyMode);
    QCOMPARE(dialog.LoadToDlgItems(recorder), 1);
    QCOMPARE(dialog.currentDeviceType(), int(Dialog::TypeRecorder));
    QCOMPARE(dialog.editor(Dialog::HttpPortEdit)->text(), QStringLiteral("8080"));
    QCOMPARE(dialog.editor(Dialog::HttpsPortEdit)->text(), QStringLiteral("8443"));
    QCOMPARE(dialog.editor(Dialog::VideoPortEdit)->text(), QStringLiteral("9351"));
    QCOMPARE(Dialog::itemTexts(dialog.channelBox()), QStringList {"16"});
    QVERIFY(!dialog.channelBox()->isEnabled());
    QVERIFY(!dialog.button(Dialog::LoadButton)->isVisibleTo(&dialog));
    QVERIFY(dialog.zoveroBox()->isChecked());
    QVERIFY(!dialog.editor(Dialog::AddressEdit)->isEnabled());
    QCOMPARE(dialog.editor(Dialog::ZoveroUserEdit)->text(), QStringLiteral("DEPOT01"));
    // The record handed back stands for the registered one.
    QCOMPARE(dialog.workingRecord()->GetGuid(), QStringLiteral("{depot}"));
    QCOMPARE(dialog.workingRecord()->GetDeviceIndex(), qint64(42));
}

void tst_ManualRegister::address_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("URL") << "http://192.168.0.5:8080/cgi-bin/view?x=1"
                         << "192.168.0.5";
    QTest::newRow("host name URL") << "https://cam.example:443/"
                                   << "cam.example";
    QTest::newRow("blanks") << " 192.168. 0.7 "
                            << "192.168.0.7";
    QTest::newRow("bare") << "10.0.0.1"
                          << "10.0.0.1";
}

void tst_ManualRegister::address()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QPointer<Dialog> dialog = addDialog();
    setText(dialog, Dialog::AddressEdit, typed);
    dialog->setDeviceInfoFromUi();
    QCOMPARE(dialog->workingRecord()->GetAddress(), stored);
    delete dialog.data();
}

void tst_ManualRegister::okChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("zovero"); // the "Use Zovero" box of a recorder
    QTest::addColumn<QString>("zoveroUser");
    QTest::addColumn<int>("radio"); // the connection type of "Recorder Type B"; -1 none chosen
    QTest::addColumn<QString>("message"); // empty: registered
    QTest::addColumn<int>("status");

    const int recorder = Dialog::TypeRecorder;
    const int typeB = Dialog::TypeRecorderB;
    QTest::newRow("no name, nothing else") << recorder << ""
                                           << "" << false << "" << -1 << "Please enter Device name." << 0;
    QTest::newRow("recorder without address") << recorder << "R"
                                              << "" << false << "" << -1 << "Please enter IP address name." << 0;
    QTest::newRow("recorder by Zovero without ID")
        << recorder << "R"
        << "10.0.0.1" << true << "" << -1 << "Please enter Zovero User ID." << 0;
    // The look-up finds no service: registered all the same, with the look-up's failure.
    QTest::newRow("recorder by Zovero") << recorder << "R"
                                        << "" << true << "ABC" << -1 << "" << 108;
    QTest::newRow("type B by P2P without ID")
        << typeB << "B"
        << "10.0.0.1" << false << "" << int(Dialog::RadioP2P) << "Please enter P2P Peer ID." << 0;
    QTest::newRow("type B by Zovero without ID")
        << typeB << "B"
        << "10.0.0.1" << false << "" << int(Dialog::RadioZovero) << "Please enter Zovero User ID." << 0;
    QTest::newRow("type B without address")
        << typeB << "B"
        << "" << false << "" << int(Dialog::RadioNotUse) << "Please enter IP address name." << 0;
    // Nothing here can reach a relay connection: it keeps a passed check.
    QTest::newRow("type B by P2P") << typeB << "B"
                                   << "" << false << "" << int(Dialog::RadioP2P) << "" << 0;
}

void tst_ManualRegister::okChecks()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(bool, zovero);
    QFETCH(QString, zoveroUser);
    QFETCH(int, radio);
    QFETCH(QString, message);
    QFETCH(int, status);

    QPointer<Dialog> dialog = addDialog();
    dialog->setZoveroService(QStringLiteral("127.0.0.1"), closedPort());
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    chooseType(dialog, type);
    setText(dialog, Dialog::NameEdit, name);
    setText(dialog, Dialog::AddressEdit, address);
    dialog->zoveroBox()->setChecked(zovero);
    setText(dialog, Dialog::ZoveroUserEdit, zoveroUser);
    if (radio >= 0)
        emit dialog->radio(Dialog::Radio(radio))->sigSelectChange(true);
    if (radio == Dialog::RadioP2P && message.isEmpty())
        dialog->idEditor()->setText(QStringLiteral("PEER-1"));

    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    if (message.isEmpty()) {
        QCOMPARE(answer.texts, QStringList());
        QCOMPARE(registered.count(), 1);
        QCOMPARE(registered.at(0).at(1).toInt(), status);
        QTRY_VERIFY(!dialog); // closed, and gone
        return;
    }
    QCOMPARE(answer.texts, QStringList {message});
    QCOMPARE(registered.count(), 0);
    QVERIFY(dialog);
    delete dialog.data();
}

void tst_ManualRegister::registration_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("modelType");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("protocolId");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("uris");

    // Not checked at all: an RTSP camera is registered with status 0 and its two stream URIs.
    QTest::newRow("RTSP") << int(Dialog::TypeRtsp) << 26 << "RTSP" << 13 << 2 << 0 << 1
                          << QStringList {"rtsp://127.0.0.1/high", "rtsp://127.0.0.1/low"};
    // Nothing answers at its address: registered, with that told.
    QTest::newRow("IP Camera") << int(Dialog::TypeIpCamera) << 2 << "KaModel3" << 6 << 1 << 102 << 1
                               << QStringList {"", "", ""};
    // Typed by hand, without Load: the ONVIF protocol's ids, or it never connects. Its channel
    // count is the channel list's, which the type leaves as the first type ("Recorder") set it.
    QTest::newRow("Onvif Camera") << int(Dialog::TypeOnvifCamera) << 3 << "ONVIF" << 9 << 4 << 102 << 4
                                  << QStringList {"", "", ""};
}

void tst_ManualRegister::registration()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QString, modelType);
    QFETCH(int, modelId);
    QFETCH(int, protocolId);
    QFETCH(int, status);
    QFETCH(int, channels);
    QFETCH(QStringList, uris);

    QPointer<Dialog> dialog = addDialog();
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    chooseType(dialog, type);
    setText(dialog, Dialog::NameEdit, QStringLiteral("Gate"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HttpPortEdit, QString::number(closedPort()));
    setText(dialog, Dialog::HighUriEdit, QStringLiteral("rtsp://127.0.0.1/high"));
    setText(dialog, Dialog::LowUriEdit, QStringLiteral("rtsp://127.0.0.1/low"));
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(answer.texts, QStringList());
    QCOMPARE(registered.count(), 1);
    const auto device = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(registered.at(0).at(1).toInt(), status);
    QCOMPARE(int(device->GetDeviceType()), kind);
    QCOMPARE(device->GetModelType(), modelType);
    QCOMPARE(int(device->GetXDIModelID()), modelId);
    QCOMPARE(int(device->GetXDIProtocolID()), protocolId);
    QCOMPARE(int(device->GetManufactureID()), 1);
    QCOMPARE(int(device->GetDeviceMaxChannel()), channels);
    QCOMPARE(device->GetDeviceName(), QStringLiteral("Gate"));
    QVERIFY(device->GetGuid().startsWith(QLatin1Char('{')));
    QStringList found;
    for (int i = 0; i < device->GetStreamInfoCount(); ++i) {
        _DEVICE_STREAM_INFO profile;
        QVERIFY(device->GetStreamInfo(i, profile));
        found << profile.strUrl;
    }
    QCOMPARE(found, uris);
    QVERIFY(!device->GetStreamUrlXml().isEmpty());
    QTRY_VERIFY(!dialog);
}

void tst_ManualRegister::earlierTypeLeavesNothing()
{
    // Fields written as an ONVIF camera, then registered as an RTSP camera: an ONVIF model type
    // would bind the record to the wrong protocol.
    QPointer<Dialog> dialog = addDialog();
    chooseType(dialog, Dialog::TypeOnvifCamera);
    setText(dialog, Dialog::NameEdit, QStringLiteral("Door"));
    dialog->setDeviceInfoFromUi();
    QCOMPARE(dialog->workingRecord()->GetModelType(), QStringLiteral("ONVIF"));
    chooseType(dialog, Dialog::TypeRtsp);
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    const auto device = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(device->GetModelType(), QStringLiteral("RTSP"));
    QCOMPARE(device->GetModelName(), QStringLiteral("RTSP Camera"));
    QCOMPARE(int(device->GetXDIModelID()), 13);
    QCOMPARE(device->GetStreamInfoCount(), 2);
    QTRY_VERIFY(!dialog);
}

void tst_ManualRegister::earlierTypeLeavesNotItsKind_data()
{
    QTest::addColumn<int>("earlier");
    QTest::newRow("Recorder") << int(Dialog::TypeRecorder);
    QTest::newRow("Onvif Camera") << int(Dialog::TypeOnvifCamera);
    QTest::newRow("RTSP") << int(Dialog::TypeRtsp);
}

// The window's fields written as another type first (its Load tried, which writes the record),
// then "Recorder Type B" registered without a Load: a recorder of the SDK protocol, not a device of
// the type tried first that OK stored with Type B's fields.
void tst_ManualRegister::earlierTypeLeavesNotItsKind()
{
    QFETCH(int, earlier);
    QPointer<Dialog> dialog = addDialog();
    chooseType(dialog, earlier);
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    dialog->setDeviceInfoFromUi();
    QVERIFY(!IsSdKDevice(dialog->workingRecord()->GetDeviceType()));
    chooseType(dialog, Dialog::TypeRecorderB);
    setText(dialog, Dialog::NameEdit, QStringLiteral("B"));
    setText(dialog, Dialog::VideoPortEdit, QString::number(closedPort()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    dialog->channelBox()->selectItem(4ull);
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    const auto recorder = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(recorder->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR);
    QCOMPARE(recorder->GetChildDeviceCount(), 4);
    QCOMPARE(recorder->childDevices.at(0)->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR_CAM);
    QTRY_VERIFY(!dialog);
}

void tst_ManualRegister::sdkRecorderIsRead()
{
    // "Recorder Type B" reaches its device through the SDK searcher's read: the status is that
    // read's answer for the same connection, not a pass without contact.
    DevFinder *finder = DevFindersingleton<DevFinder>::instance();
    const quint16 port = closedPort();
    _CONNECTION_INFO_T connection;
    connection.address = QStringLiteral("127.0.0.1");
    connection.webPort = port;
    connection.loginId = QStringLiteral("admin");
    connection.loginPassword = QStringLiteral("secret");
    _RT_DEVICEINFO direct;
    delete finder->GetDeviceInfo(&connection, DEVICE_VENDOR_SDK, 3000, direct);
    QVERIFY(direct.errorCode != 0);

    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(finder);
    chooseType(dialog, Dialog::TypeRecorderB);
    QVERIFY(!dialog->button(Dialog::TestButton)->isVisibleTo(dialog));
    setText(dialog, Dialog::NameEdit, QStringLiteral("B"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::VideoPortEdit, QString::number(port));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    // Not read: a recorder of the chosen channel count (see sdkRecorderWithoutLoadKeepsItsChannels).
    QCOMPARE(registered.at(0).at(0).value<TySpDeviceInfo>()->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR);
    QCOMPARE(registered.at(0).at(1).toInt(), int(direct.errorCode));
    QTRY_VERIFY(!dialog);
}

void tst_ManualRegister::loadRecorder()
{
    if (!m_haveWeb)
        RURIDURE_SKIP_OR_FAIL(m_webError);
    // A recorder of the KeNVR family with 64 channels whose stream port is not the recorder
    // default the window shows.
    page(QStringLiteral("config.txt"),
         QByteArrayLiteral("model_type=KeNVR\nmodel=TEST-NVR64\ndevice_name=Yard\ntotal_ch=64\nhttp_port=")
             + QByteArray::number(m_web.port()) + "\nhttps_port=443\ntcp_stream_port=9000\nmac=001A2B3C4D5E\n");
    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(DevFindersingleton<DevFinder>::instance());
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HttpPortEdit, QString::number(m_web.port()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    {
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::LoadButton);
        QCOMPARE(answer.texts,
                 (QStringList {QStringLiteral(
                                   "Different input port and the device port. Do you want to change?(Video Port 9000)"),
                               QStringLiteral("Successfully Loaded")}));
    }
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeRecorder));
    QCOMPARE(Dialog::itemTexts(dialog->channelBox()), QStringList {"32"});
    QCOMPARE(dialog->channelBox()->currentData()->text, QStringLiteral("32"));
    QCOMPARE(int(dialog->workingRecord()->GetDeviceMaxChannel()), 32);
    QCOMPARE(dialog->workingRecord()->GetModelType(), QStringLiteral("KdModel2"));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QStringLiteral("9000"));
    QCOMPARE(dialog->editor(Dialog::NameEdit)->text(), QStringLiteral("Yard"));

    // Registered as loaded: its model type, 32 channels.
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    page(QStringLiteral("setup.cgi"), QByteArrayLiteral("ok"));
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    const auto device = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(device->GetModelType(), QStringLiteral("KdModel2"));
    QCOMPARE(device->GetChildDeviceCount(), 32);
    QCOMPARE(device->childDevices.at(31)->GetDeviceName(), QStringLiteral("Cam 32"));
    QCOMPARE(int(device->GetStreamPort()), 9000);
    QTRY_VERIFY(!dialog);
}

// The Type B recorder of the operator's day: its device port, web port and HTTPS port set apart,
// and the device port typed as its HTTP port too. The question named the HTTP port typed where
// Yes put the device's: it names each port Yes sets, with the number it sets.
void tst_ManualRegister::loadQuestionNamesThePortsYesSets()
{
    DevicePeer device;
    QString error;
    const quint16 webPort = closedPort();
    const quint16 httpsPort = closedPort();
    if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--web-port"), QString::number(webPort),
                       QStringLiteral("--https-port"), QString::number(httpsPort), QStringLiteral("--cameras"),
                       QStringLiteral("4"), QStringLiteral("--queued-output")},
                      &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QCOMPARE(device.webPort(), webPort);
    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(DevFindersingleton<DevFinder>::instance());
    chooseType(dialog, Dialog::TypeRecorderB);
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HttpPortEdit, QString::number(device.port()));
    setText(dialog, Dialog::VideoPortEdit, QString::number(device.port()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    const QString httpsTyped = dialog->editor(Dialog::HttpsPortEdit)->text();
    QVERIFY(httpsTyped != QString::number(httpsPort));
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::LoadButton);
    QCOMPARE(answer.texts,
             (QStringList {QStringLiteral("Different input port and the device port. Do you want to change?"
                                          "(Http Port %1, Https Port %2)")
                               .arg(webPort)
                               .arg(httpsPort),
                           QStringLiteral("Successfully Loaded")}));
    QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QString::number(webPort));
    QCOMPARE(dialog->editor(Dialog::HttpsPortEdit)->text(), QString::number(httpsPort));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QString::number(device.port()));
}

// "Recorder Type B" + Load against the protocol device as a recorder of four cameras: the read
// logs in over the device protocol, finds the device's own address among its interfaces and reads
// "/config.txt" from the web port the device reports; the window takes the recorder's name, ports
// and channel count, and OK hands over a recorder with one row per channel.
void tst_ManualRegister::loadSdkRecorder()
{
    DevicePeer device;
    QString error;
    // The device reports an HTTPS port the window does not default to.
    const quint16 httpsPort = closedPort();
    if (!device.start({QStringLiteral("--plugin-layout"), QStringLiteral("--https-port"), QString::number(httpsPort),
                       QStringLiteral("--cameras"), QStringLiteral("4"), QStringLiteral("--names"),
                       QStringLiteral("GATE,LOBBY,YARD,DOCK"), QStringLiteral("--name"), QStringLiteral("Depot"),
                       QStringLiteral("--auth-web"), QStringLiteral("1"), QStringLiteral("--auth-api"),
                       QStringLiteral("2"),
                       // The window's reads block this thread, which then reads nothing of the
                       // device's output: the device must not wait for it.
                       QStringLiteral("--queued-output")},
                      &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(DevFindersingleton<DevFinder>::instance());
    chooseType(dialog, Dialog::TypeRecorderB);
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::VideoPortEdit, QString::number(device.port()));
    setText(dialog, Dialog::HttpPortEdit, QString::number(device.webPort()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    {
        // The stream and web ports were typed as the device has them: the question names the one
        // that differs (it gave the stream and web ports, which read as the difference).
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::LoadButton);
        QCOMPARE(answer.texts,
                 (QStringList {QStringLiteral("Different input port and the device port. Do you want to change?"
                                              "(Https Port %1)")
                                   .arg(httpsPort),
                               QStringLiteral("Successfully Loaded")}));
    }
    QCOMPARE(dialog->editor(Dialog::HttpsPortEdit)->text(), QString::number(httpsPort));
    {
        // A web port typed wrong: the question names the device's, and Yes puts that one in.
        setText(dialog, Dialog::HttpPortEdit, QStringLiteral("9000"));
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::LoadButton);
        QCOMPARE(answer.texts,
                 (QStringList {QStringLiteral("Different input port and the device port. Do you want to change?"
                                              "(Http Port %1)")
                                   .arg(device.webPort()),
                               QStringLiteral("Successfully Loaded")}));
        QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QString::number(device.webPort()));
    }
    QVERIFY(device.waitFor([](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("http")
            && r.value(QStringLiteral("path")).toString() == QLatin1String("/config.txt");
    }));
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeRecorderB));
    QCOMPARE(dialog->editor(Dialog::NameEdit)->text(), QStringLiteral("Depot"));
    QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QString::number(device.webPort()));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QString::number(device.port()));
    QCOMPARE(dialog->channelBox()->currentData()->text, QStringLiteral("4"));
    QCOMPARE(dialog->workingRecord()->GetMACAddress(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(dialog->workingRecord()->webAuthMode, 1);
    QCOMPARE(dialog->workingRecord()->apiAuthMode, 2);

    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    const auto recorder = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(recorder->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR);
    QCOMPARE(recorder->GetChildDeviceCount(), 4);
    for (int channel = 0; channel < 4; ++channel) {
        QCOMPARE(recorder->childDevices.at(channel)->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR_CAM);
        QCOMPARE(recorder->childDevices.at(channel)->GetDeviceChannel(), channel);
    }
    QCOMPARE(int(recorder->GetStreamPort()), device.port());
    QCOMPARE(registered.at(0).at(1).toInt(), 0);
    QTRY_VERIFY(!dialog);
}

// Without Load, "Recorder Type B" is a recorder of the chosen channel count: every channel gets a
// row, where a single SDK camera would reach only the first.
void tst_ManualRegister::sdkRecorderWithoutLoadKeepsItsChannels()
{
    QPointer<Dialog> dialog = addDialog();
    chooseType(dialog, Dialog::TypeRecorderB);
    setText(dialog, Dialog::NameEdit, QStringLiteral("B"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::VideoPortEdit, QString::number(closedPort()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    dialog->channelBox()->selectItem(4ull);
    QCOMPARE(dialog->channelBox()->currentData()->text, QStringLiteral("4"));
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    const auto recorder = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(recorder->GetDeviceType(), PX_DEVICE_VAROD_SDK_NVR);
    QCOMPARE(recorder->GetChildDeviceCount(), 4);
    QTRY_VERIFY(!dialog);
}

// A stored SDK camera or recorder opens in Device Modify as "Recorder Type B", not "IP Camera".
void tst_ManualRegister::modifyOfAnSdkCameraKeepsItsType()
{
    for (PX_DEVICE_TYPE kind : {PX_DEVICE_VAROD_SDK_NVR, PX_DEVICE_VAROD_SDK_CAMERA}) {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(kind);
        device->SetAddress(QStringLiteral("127.0.0.1"));
        device->SetDeviceMaxChannel(4);
        Dialog dialog(nullptr, {}, Dialog::ModifyMode);
        QCOMPARE(dialog.LoadToDlgItems(device), 1);
        QCOMPARE(dialog.currentDeviceType(), int(Dialog::TypeRecorderB));
    }
}

void tst_ManualRegister::testConnection_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<bool>("basic"); // the device that offers only Basic over plain HTTP
    QTest::addColumn<QString>("message");
    QTest::newRow("200") << "secret" << true << false << "Successfully Connected";
    QTest::newRow("401") << "other" << true << false << "Invalid User ID or Password.";
    // The login taken, the model's page not there: a camera of another model.
    QTest::newRow("404") << "secret" << false << false << "The model does not support.";
    // The right account, never sent in the clear: not a wrong one.
    QTest::newRow("Basic only") << "secret" << true << true
                                << "The device asks for the password without encryption, so it was not sent and the "
                                   "login was not checked. Turn on SSL to check it.";
}

void tst_ManualRegister::testConnection()
{
    QFETCH(QString, password);
    QFETCH(bool, withPage);
    QFETCH(bool, basic);
    QFETCH(QString, message);
    if (!m_haveWeb)
        RURIDURE_SKIP_OR_FAIL(m_webError);
    if (withPage)
        page(QStringLiteral("system/network.php"), QByteArrayLiteral("ok"));
    else
        QFile::remove(m_dir.path() + QStringLiteral("/docroot/system/network.php"));
    QPointer<Dialog> dialog = addDialog();
    chooseType(dialog, Dialog::TypeIpCamera);
    QVERIFY(dialog->button(Dialog::TestButton)->isVisibleTo(dialog));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HttpPortEdit, QString::number(basic ? m_basicWeb.port() : m_web.port()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, password);
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::TestButton);
    QCOMPARE(answer.texts, QStringList {message});
    // Nothing is handed over, and the window stays open with what was typed.
    QCOMPARE(registered.count(), 0);
    QVERIFY(dialog);
    QCOMPARE(dialog->editor(Dialog::PasswordEdit)->text(), password);
    delete dialog.data();
    if (basic) {
        // lighttpd writes its log a moment later.
        const auto logText = [this] {
            QFile log(m_basicDir.filePath(QStringLiteral("access.log")));
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        };
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("POST /system/network.php "), 10000);
        for (const QByteArray &line : logText().split('\n'))
            QVERIFY2(line.isEmpty() || line.endsWith(" authorization=-"), line.constData());
    }
}

void tst_ManualRegister::loadOnvifCamera()
{
    // The device's service on a port of its own and its streams on an RTSP port that is not 554:
    // Load reaches it there, keeps the name typed and fills the ports the device reports.
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    device.setStreamUriBase(QStringLiteral("rtsp://127.0.0.1:8554/"));
    QVERIFY(device.start());
    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(DevFindersingleton<DevFinder>::instance());
    chooseType(dialog, Dialog::TypeOnvifCamera);
    setText(dialog, Dialog::NameEdit, QStringLiteral("Porch"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HttpPortEdit, QString::number(device.port()));
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("wrong"));
    {
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::LoadButton);
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Invalid User ID or Password.")});
    }
    QCOMPARE(dialog->editor(Dialog::NameEdit)->text(), QStringLiteral("Porch"));
    QCOMPARE(VisibleWaits(), 0);

    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    {
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::LoadButton);
        QCOMPARE(answer.texts,
                 (QStringList {QStringLiteral("Different input port and the device port. Do you want to change?"
                                              "(Video Port 8554)"),
                               QStringLiteral("Successfully Loaded")}));
    }
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeOnvifCamera));
    QCOMPARE(dialog->editor(Dialog::NameEdit)->text(), QStringLiteral("Porch"));
    QCOMPARE(dialog->editor(Dialog::VideoPortEdit)->text(), QStringLiteral("8554"));
    QCOMPARE(dialog->editor(Dialog::HttpPortEdit)->text(), QString::number(device.port()));
    QCOMPARE(dialog->editor(Dialog::OnvifEdit)->text(),
             QStringLiteral("http://127.0.0.1:%1/onvif/device_service").arg(device.port()));
    QCOMPARE(Dialog::itemTexts(dialog->highStreamBox()), (QStringList {"Stream1", "Stream2"}));

    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::OkButton);
    QCOMPARE(registered.count(), 1);
    QCOMPARE(registered.at(0).at(1).toInt(), 0);
    const auto camera = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(camera->GetDeviceName(), QStringLiteral("Porch"));
    QCOMPARE(int(camera->GetStreamPort()), 8554);
    QCOMPARE(int(camera->GetRTSPPort()), 8554);
    QCOMPARE(int(camera->GetHTTPPort()), int(device.port()));
    _DEVICE_STREAM_INFO main;
    QVERIFY(camera->GetStreamInfo(0, main));
    QCOMPARE(main.strUrl, QStringLiteral("rtsp://127.0.0.1:8554/Profile_1"));
    QTRY_VERIFY(!dialog);
}

// Load of a camera where nothing answers, as the operator's Onvif camera on a port nobody listens
// on: "Connect Failed." only tells, and carries the skin's warning picture; it carried the question
// mark.
void tst_ManualRegister::loadOfADeviceThatDoesNotAnswerWarns()
{
    QPointer<Dialog> dialog = addDialog();
    dialog->setDevFinder(DevFindersingleton<DevFinder>::instance());
    chooseType(dialog, Dialog::TypeOnvifCamera);
    setText(dialog, Dialog::NameEdit, QStringLiteral("Depot"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    const QString port = QString::number(closedPort());
    setText(dialog, Dialog::HttpPortEdit, port);
    setText(dialog, Dialog::VideoPortEdit, port);
    setText(dialog, Dialog::LoginIdEdit, QStringLiteral("admin"));
    setText(dialog, Dialog::PasswordEdit, QStringLiteral("secret"));
    BoxAnswerer answer;
    dialog->slotClickedMenuButton(Dialog::LoadButton);
    QCOMPARE(answer.texts, QStringList {QStringLiteral("Connect Failed.")});
    QCOMPARE(answer.icons, QList<QImage> {warningPicture()});
    delete dialog.data();
}

void tst_ManualRegister::refusedRecordKeepsTheWindow()
{
    // The page would refuse the record (a second device on one address and port): the window says
    // why and stays with what was typed, no "Please wait." left behind and nothing handed over.
    RefusingHost host;
    QPointer<Dialog> dialog = addDialog();
    dialog->setParentDlg(&host);
    chooseType(dialog, Dialog::TypeRtsp);
    setText(dialog, Dialog::NameEdit, QStringLiteral("Twin"));
    setText(dialog, Dialog::AddressEdit, QStringLiteral("127.0.0.1"));
    setText(dialog, Dialog::HighUriEdit, QStringLiteral("rtsp://127.0.0.1/high"));
    QSignalSpy registered(dialog.data(), &Dialog::signalDeviceRegister);
    {
        BoxAnswerer answer;
        dialog->slotClickedMenuButton(Dialog::OkButton);
        QCOMPARE(answer.texts,
                 QStringList {QStringLiteral("A device with the same address and port is already registered.")});
        QCOMPARE(answer.icons, QList<QImage> {warningPicture()});
    }
    QCOMPARE(host.asked, QStringList {QStringLiteral("127.0.0.1")});
    QCOMPARE(registered.count(), 0);
    QTest::qWait(100);
    QVERIFY(dialog);
    QCOMPARE(VisibleWaits(), 0);
    QCOMPARE(dialog->editor(Dialog::NameEdit)->text(), QStringLiteral("Twin"));
    QCOMPARE(dialog->editor(Dialog::HighUriEdit)->text(), QStringLiteral("rtsp://127.0.0.1/high"));
    QCOMPARE(dialog->currentDeviceType(), int(Dialog::TypeRtsp));
    delete dialog.data();
}

QTEST_MAIN(tst_ManualRegister)
#include "tst_manualregister.moc"
