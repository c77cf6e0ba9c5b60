// The "Event" page's schedule grid after the rows it shows are deleted without a selection change:
// a row made current by Ctrl+Down is never selected, and the header's box ticks rows without
// selecting them. The grid must not write into a deleted policy (run under AddressSanitizer too).
#include "PolicyEditor/EventRegisterDlg.h"
#include "PolicyEditor/EventScheduleTableView.h"
#include "PolicyEditor/EventTblHeaderView.h"
#include "PolicyEditor/EventTblModel.h"
#include "PolicyEditor/EventTblView.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/OrviaButton.h"

#include <QTest>

class tst_EventScheduleRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deletingTheShownRowsEmptiesTheGrid_data();
    void deletingTheShownRowsEmptiesTheGrid();

private:
    TestContainer m_container;
    QScopedPointer<QGlobalConfig> m_copy;
    QEventRegisterDlg *m_page = nullptr;
};

void tst_EventScheduleRows::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_container.m_pSkinEntry);
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
}

void tst_EventScheduleRows::init()
{
    m_copy.reset(new QGlobalConfig);
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    TySpUserInfo admin(new _PX_USER_INFO);
    admin->id = QStringLiteral("admin");
    admin->permission_level = 0;
    admin->full_access = true;
    QVERIFY(m_copy->CreateUser(admin, false));
    m_copy->Set_LoginUser(QStringLiteral("admin"), false);
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetDeviceName(QStringLiteral("Cam"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetDeviceIndex(1);
    camera->SetGuid(QStringLiteral("{cam}"));
    m_copy->CreateDevice(camera, false, false);
    m_page = new QEventRegisterDlg(nullptr, Qt::WindowFlags());
    m_page->setAttribute(Qt::WA_DeleteOnClose, false);
    m_page->resize(1216, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QVERIFY(m_page->table());
    QCOMPARE(m_page->LoadToDlgItems(m_copy.data()), 0);
}

void tst_EventScheduleRows::cleanup()
{
    delete m_page;
    m_page = nullptr;
    VxSetupContainer::instance()->m_pConfig = nullptr;
    m_copy.reset();
}

void tst_EventScheduleRows::deletingTheShownRowsEmptiesTheGrid_data()
{
    QTest::addColumn<bool>("tickAll");
    // Every row ticked by the header's box: nothing is left to show.
    QTest::newRow("select-all box") << true;
    // Only the current row ticked: the grid moves to the row that becomes current.
    QTest::newRow("current row ticked") << false;
}

void tst_EventScheduleRows::deletingTheShownRowsEmptiesTheGrid()
{
    QFETCH(bool, tickAll);
    QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
    QTest::mouseClick(m_page->addButton(), Qt::LeftButton);
    QEventTblView *table = m_page->table();
    QCOMPARE(table->model()->rowCount(), 2);

    QTest::mouseClick(m_page->scheduleButton(), Qt::LeftButton);
    QVERIFY(m_page->schedulePanel()->isVisible());
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 1));
    QTest::keyClick(table, Qt::Key_Escape);
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(table->currentIndex().isValid());
    QVERIFY(table->selectionModel()->selectedIndexes().isEmpty());

    QTest::mouseClick(m_page->scheduleButton(), Qt::LeftButton);
    QTest::mouseClick(m_page->scheduleButton(), Qt::LeftButton);
    QVERIFY(m_page->schedulePanel()->isVisible());
    QVERIFY(m_page->scheduleView()->GetEventScheduleData());

    if (tickAll) {
        auto *header = qobject_cast<QEventTblHeaderView *>(table->horizontalHeader());
        QVERIFY(header);
        QTRY_VERIFY(!header->CheckBoxArea().isEmpty());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxArea().center());
        QTRY_COMPARE(table->sourceModel()->GetCheckSelectedRows().size(), 2);
    } else {
        const QModelIndex source = table->proxyModel()->mapToSource(table->currentIndex());
        table->sourceModel()->SetItemChecked(source.row(), 0, true);
    }
    // The copy holds the only other reference: after the deletion the policy record is freed.
    QTest::mouseClick(m_page->deleteButton(), Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), tickAll ? 0 : 1);
    QCOMPARE(m_copy->GetAllEventPolicy(true).size(), tickAll ? 0 : 1);

    UI::QEventScheduleTableView *grid = m_page->scheduleView();
    if (tickAll) {
        QVERIFY(!grid->GetEventScheduleData());
    } else {
        const TySpEventPolicy left = m_copy->GetAllEventPolicy(true).value(0);
        QVERIFY(left);
        QCOMPARE(grid->GetEventScheduleData(), &left->event_schedule);
    }

    // A click on a cell writes only into a live policy's schedule.
    const QRect cell = grid->visualRect(grid->model()->index(2, 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (!tickAll) {
        const TySpEventPolicy left = m_copy->GetAllEventPolicy(true).value(0);
        QTRY_VERIFY(!left->event_schedule.IsOn(3, 5));
    }
}

QTEST_MAIN(tst_EventScheduleRows)
#include "tst_eventschedulerows.moc"
