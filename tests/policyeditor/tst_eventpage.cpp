// The Setup window's "Event" page offscreen, with the real skin, on a hub of its own that plays the
// window's configuration copy: what loading, adding, deleting and saving answer, the search box and
// the schedule panel.
#include "PolicyEditor/EventRegisterDlg.h"
#include "PolicyEditor/EventScheduleTableView.h"
#include "PolicyEditor/EventTblModel.h"
#include "PolicyEditor/EventTblView.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/OrviaButton.h"

#include "Widgets/ColorMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// Works the Event page as the Setup window does: load a configuration copy, add, delete or edit
// policies, then ask SaveToDlgItems whether anything changed. Every test starts on a copy without
// devices; makePage adds a camera if wanted and then builds and shows the page. The page works on
// the copy's own policy objects, so a test can edit a record it stored and expect the next save to
// notice. A save answers 1 for a change and 0 for none, and its state becomes the base for the
// next comparison.
class tst_EventPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyCopyAddSaveSaveAgain();
    void addThenDeleteIsNoChange();
    void addNeedsAUsableDevice();
    void loadShowsTheCopysPolicies();
    void searchIsLiteral();
    void scheduleButtonAndSelection();
    void deletedDeviceLeavesThePolicies();

private:
    void makePage(bool withDevice = true);
    TySpEventPolicy storedPolicy(const QString &device);

    TestContainer m_container;
    QScopedPointer<QGlobalConfig> m_copy;
    // Owned by the fixture: makePage creates it and cleanup deletes it. It stays null when a test
    // ends before makePage, which delete accepts.
    QEventRegisterDlg *m_page = nullptr;
};

void tst_EventPage::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_container.m_pSkinEntry);
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
}

void tst_EventPage::init()
{
    m_copy.reset(new QGlobalConfig);
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    TySpUserInfo admin(new _PX_USER_INFO);
    admin->id = QStringLiteral("admin");
    admin->permission_level = 0;
    admin->full_access = true;
    // The account comes before the login, which refers to it by id.
    QVERIFY(m_copy->CreateUser(admin, false));
    m_copy->Set_LoginUser(QStringLiteral("admin"), false);
}

void tst_EventPage::cleanup()
{
    // The page goes first because it works on the copy's records; the singleton's pointer is
    // cleared next, and the copy itself goes last.
    delete m_page;
    m_page = nullptr;
    VxSetupContainer::instance()->m_pConfig = nullptr;
    m_copy.reset();
}

void tst_EventPage::makePage(bool withDevice)
{
    // The camera enters the copy before the page is built. Without it the page meets a
    // configuration that has no device at all.
    if (withDevice) {
        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
        camera->SetDeviceName(QStringLiteral("Cam"));
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        camera->SetDeviceIndex(1);
        camera->SetGuid(QStringLiteral("{cam}"));
        m_copy->CreateDevice(camera, false, false);
    }
    m_page = new QEventRegisterDlg(nullptr, Qt::WindowFlags());
    // Were the page to delete itself on closing, m_page would dangle and cleanup would delete it a
    // second time.
    m_page->setAttribute(Qt::WA_DeleteOnClose, false);
    m_page->resize(1216, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QVERIFY(m_page->table());
}

// Puts a Motion to Popup policy into the copy and returns that same record, so a test can go on
// editing it.
TySpEventPolicy tst_EventPage::storedPolicy(const QString &device)
{
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = EVENTIN_MOTION;
    policy->eventout_type = EVENTOUT_POPUP;
    // An unknown or empty GUID yields no device, and the policy is then stored without a source.
    // The search test uses this for its second row.
    if (TySpDeviceInfo source = m_copy->GetDevice(device))
        policy->eventin_devices << source;
    m_copy->CreateEventPolicy(policy, false);
    return policy;
}

void tst_EventPage::emptyCopyAddSaveSaveAgain()
{
    makePage();
    QCOMPARE(m_page->LoadToDlgItems(m_copy.data()), 0);
    QCOMPARE(m_page->table()->model()->rowCount(), 0);
    QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
    QCOMPARE(m_page->table()->model()->rowCount(), 1);
    // The new row is the copy's own record, with the defaults of a new policy.
    const QList<TySpEventPolicy> policies = m_copy->GetAllEventPolicy(true);
    QCOMPARE(policies.size(), 1);
    const TySpEventPolicy added = policies.first();
    QCOMPARE(added->eventin_type, EVENTIN_RECORDER_ALARM);
    QCOMPARE(added->eventout_type, EVENTOUT_PTZ);
    QCOMPARE(added->eventout_values.value(QStringLiteral("PTZ_PRESET")), QStringLiteral("0"));
    QVERIFY(!added->guid.isEmpty());
    // Adding gives the record a GUID at once, while unique_key is still empty at this point.
    QVERIFY(added->unique_key.isEmpty());
    QAbstractItemModel *model = m_page->table()->model();
    // The combo boxes are widgets laid over the cells and may come only after the event loop has
    // run. The lambda gives null until then, so the check below it polls.
    const auto combo = [&](int column) {
        return qobject_cast<UI::QColorComboBox *>(m_page->table()->indexWidget(model->index(0, column)));
    };
    QTRY_VERIFY(combo(1) && combo(3));
    QCOMPARE(combo(1)->currentText(), QStringLiteral("Alarm(Recorder)"));
    QCOMPARE(combo(3)->currentText(), QStringLiteral("PTZ"));
    QCOMPARE(model->index(0, 2).data().toString(), QString());
    QCOMPARE(model->index(0, 4).data().toString(), QString());
    // A new policy is on for the whole week: days 1 to 7 by hours 0 to 23, 168 cells in all.
    for (int day = 1; day <= 7; ++day)
        for (int hour = 0; hour < 24; ++hour)
            QVERIFY(added->event_schedule.IsOn(day, hour));

    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 1);
    // The first save made the added policy part of the base, so an immediate second one finds no
    // difference.
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
    // A null configuration is no change for a save, yet an error, -1, for a load.
    QCOMPARE(m_page->SaveToDlgItems(nullptr, true), 0);
    QCOMPARE(m_page->LoadToDlgItems(nullptr), -1);
}

void tst_EventPage::addThenDeleteIsNoChange()
{
    makePage();
    m_page->LoadToDlgItems(m_copy.data());
    m_page->slotClickedAddEventBtn();
    // The delete button acts on the selected row, so the selection has to come first.
    m_page->table()->selectRow(0);
    QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
    QCOMPARE(m_page->table()->model()->rowCount(), 0);
    QVERIFY(m_copy->GetAllEventPolicy(true).isEmpty());
    // The save compares with what was loaded and doesn't count the steps taken: a row added and
    // removed again leaves nothing to store.
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
}

void tst_EventPage::addNeedsAUsableDevice()
{
    makePage(false);
    m_page->LoadToDlgItems(m_copy.data());
    m_page->slotClickedAddEventBtn();
    // The add is refused as a whole: neither a row in the table nor a record left behind in the
    // copy.
    QCOMPARE(m_page->table()->model()->rowCount(), 0);
    QVERIFY(m_copy->GetAllEventPolicy(true).isEmpty());
}

void tst_EventPage::loadShowsTheCopysPolicies()
{
    makePage();
    // Stored before the load, so it belongs to the base and the first save answers 0.
    const TySpEventPolicy stored = storedPolicy(QStringLiteral("{cam}"));
    QCOMPARE(m_page->LoadToDlgItems(m_copy.data()), 0);
    QCOMPARE(m_page->table()->model()->rowCount(), 1);
    QCOMPARE(m_page->table()->model()->index(0, 2).data().toString(), QStringLiteral("Cam(127.0.0.1)"));
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
    // An edit of the row is an edit of the copy's record.
    stored->eventout_values.insert(QStringLiteral("POPUP_DWELL"), QStringLiteral("4"));
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 1);
    QVERIFY(QEventRegisterDlg::GetEventPolicy(m_copy->GetAllEventPolicy(true), stored->guid) == stored);
    // A Save's apply points the stored policy at the live hub's record of the same camera, whose
    // GUID is the hub's own: no change for the Close to ask about. Another camera is one.
    const auto camera = [](const QString &guid, unsigned int index) {
        TySpDeviceInfo record(new DEVICE_INFO);
        record->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
        record->SetGuid(guid);
        record->SetDeviceIndex(index);
        return record;
    };
    // Index 1 is that of the camera the policy already had; only the GUID differs. The answer 0
    // shows that sources are compared by index.
    stored->eventin_devices = {camera(QStringLiteral("{live cam}"), 1)};
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
    TySpDeviceInfo other = camera(QStringLiteral("{live cam}"), 2);
    // Same GUID as before but index 2, which makes it another device and so a change.
    stored->eventin_devices = {other};
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 1);
    // A GUID that no policy has gives a null pointer.
    QVERIFY(!QEventRegisterDlg::GetEventPolicy(m_copy->GetAllEventPolicy(true), QStringLiteral("{none}")));
}

void tst_EventPage::searchIsLiteral()
{
    makePage();
    storedPolicy(QStringLiteral("{cam}"));
    // A row without a device, so its DEVICE cell is empty and neither search below can match it
    // there.
    storedPolicy(QString());
    m_page->LoadToDlgItems(m_copy.data());
    QAbstractItemModel *shown = m_page->table()->model();
    QCOMPARE(shown->rowCount(), 2);
    // "(" would be a broken pattern, "." any character: both are searched for as written.
    m_page->slotKeyboardSearch(QStringLiteral("cam(127.0"));
    QCOMPARE(shown->rowCount(), 1);
    m_page->slotKeyboardSearch(QStringLiteral("cam.127"));
    QCOMPARE(shown->rowCount(), 0);
    // An empty search text lifts the filter and brings both rows back.
    m_page->slotKeyboardSearch(QString());
    QCOMPARE(shown->rowCount(), 2);
}

void tst_EventPage::scheduleButtonAndSelection()
{
    makePage();
    const TySpEventPolicy stored = storedPolicy(QStringLiteral("{cam}"));
    m_page->LoadToDlgItems(m_copy.data());
    QVERIFY(m_page->schedulePanel()->isHidden());
    QTest::mouseClick(m_page->scheduleButton(), Qt::LeftButton);
    QVERIFY(m_page->schedulePanel()->isVisible());
    // The panel is open but no row is selected yet, so the view has no schedule to show.
    QVERIFY(!m_page->scheduleView()->GetEventScheduleData());
    m_page->table()->setCurrentIndex(m_page->table()->model()->index(0, 1));
    m_page->table()->selectRow(0);
    // The view holds the address of the schedule inside the policy and not a copy, so what is
    // edited in the panel changes the policy itself.
    QCOMPARE(m_page->scheduleView()->GetEventScheduleData(), &stored->event_schedule);
    QTest::mouseClick(m_page->scheduleButton(), Qt::LeftButton);
    QVERIFY(m_page->schedulePanel()->isHidden());
    // Hiding the panel makes the view let go of that address, so it doesn't point into a policy
    // longer than it is shown.
    QVERIFY(!m_page->scheduleView()->GetEventScheduleData());
}

// A device deleted on the Devices tab in the same Setup session: the page stops showing it in the
// policies that named it (the other source stays), and the Save that stores them says which went.
void tst_EventPage::deletedDeviceLeavesThePolicies()
{
    makePage();
    TySpDeviceInfo kept(new DEVICE_INFO);
    kept->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    kept->SetDeviceName(QStringLiteral("Yard"));
    kept->SetAddress(QStringLiteral("127.0.0.2"));
    kept->SetDeviceIndex(2);
    kept->SetGuid(QStringLiteral("{yard}"));
    m_copy->CreateDevice(kept, false, false);
    const TySpEventPolicy policy = storedPolicy(QStringLiteral("{cam}"));
    // The policy now names two sources, Cam and Yard, so the test can tell the removal of one from
    // the clearing of the whole list.
    policy->eventin_devices << kept;
    QCOMPARE(m_page->LoadToDlgItems(m_copy.data()), 0);
    QAbstractItemModel *model = m_page->table()->model();
    QVERIFY(model->index(0, 2).data().toString().contains(QStringLiteral("Cam")));

    TySpDeviceInfo gone = m_copy->GetDevice(QStringLiteral("{cam}"));
    QVERIFY(m_copy->DeleteDevice(gone, false));
    // The Event tab shown again after the Devices tab.
    m_page->hide();
    // Showing the page again is what makes it compare its policies with the devices left in the
    // copy. The policy's list and the cell are both expected to change by the time show() returns.
    m_page->show();
    QCOMPARE(policy->eventin_devices, QList<TySpDeviceInfo> {kept});
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Yard(127.0.0.2)"));

    // Collects the texts of the visible message boxes and closes each one, so that a later call
    // reports only boxes opened since.
    const auto shownBoxes = [] {
        QStringList texts;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QColorMessageBox *>(widget);
            if (box && box->isVisible() && box->messageLabel()) {
                texts << box->messageLabel()->text();
                box->close();
            }
        }
        return texts;
    };
    // The user edited no policy, but the lost source makes the record differ from what was loaded,
    // so this counts as a change.
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 1);
    const QStringList told = shownBoxes();
    QCOMPARE(told.size(), 1);
    // The message ends with the names of the removed devices, here just "Cam" on its last line.
    QVERIFY2(told.first().endsWith(QStringLiteral("\nCam")), qPrintable(told.first()));
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
    // The loss is told once, by the save that stores it. A save without changes opens no box.
    QVERIFY(shownBoxes().isEmpty());
}

QTEST_MAIN(tst_EventPage)
#include "tst_eventpage.moc"
