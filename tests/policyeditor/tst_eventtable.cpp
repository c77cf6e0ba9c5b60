// The event-policy table offscreen, with the real skin, on a configuration hub of its own that plays
// the Setup window's copy.
#include "PolicyEditor/EventTblHeaderView.h"
#include "PolicyEditor/EventTblModel.h"
#include "PolicyEditor/EventTblView.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorBoxes.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

TySpDeviceInfo Device(PX_DEVICE_TYPE type, const QString &name, const QString &address = QString())
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetAddress(address);
    return device;
}

TySpEventPolicy Policy(int in, int out)
{
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = eEventInType(in);
    policy->eventout_type = eEventOutType(out);
    return policy;
}

} // namespace

class tst_EventTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kindNamesAndIndexMaps();
    void cellTexts_data();
    void cellTexts();
    void combosShowTheRowsKinds_data();
    void combosShowTheRowsKinds();
    void unknownActionKindShowsAsUnknown_data();
    void unknownActionKindShowsAsUnknown();
    void kindChangeClearsItsHalfOnly();
    void selectedAndCheckedRowsGoWithTheirPolicies();
    void addMoreOfAComboFollowsItsRow();
    void headerPressWorksOnlyTheSelectAllBox();

private:
    UI::QColorComboBox *combo(int row, int column) const;
    TySpEventPolicy addRow(int in, int out);

    TestContainer m_container;
    QScopedPointer<QGlobalConfig> m_copy;
    QScopedPointer<QEventTblView> m_table;
};

void tst_EventTable::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
}

void tst_EventTable::init()
{
    m_copy.reset(new QGlobalConfig);
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    m_table.reset(new QEventTblView(nullptr, &m_container));
    m_table->resize(1200, 400);
    m_table->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_table.data()));
}

void tst_EventTable::cleanup()
{
    m_table.reset();
    VxSetupContainer::instance()->m_pConfig = nullptr;
    m_copy.reset();
}

UI::QColorComboBox *tst_EventTable::combo(int row, int column) const
{
    return qobject_cast<UI::QColorComboBox *>(m_table->indexWidget(m_table->model()->index(row, column)));
}

TySpEventPolicy tst_EventTable::addRow(int in, int out)
{
    TySpEventPolicy policy = Policy(in, out);
    m_copy->CreateEventPolicy(policy, false);
    m_table->insertEventItem(-1, policy);
    return policy;
}

void tst_EventTable::kindNamesAndIndexMaps()
{
    using V = QEventTblView;
    QCOMPARE(EnumString<V::eEventInIndex>::From(V::EVENTIN_INDEX_RECORDER_ALARM), QStringLiteral("Alarm(Recorder)"));
    QCOMPARE(EnumString<V::eEventInIndex>::From(V::eEventInIndex(6)), QString());
    QCOMPARE(EnumString<V::eEventInIndex>::GetMap().size(), 20);
    QCOMPARE(EnumString<V::eEventOutIndex>::From(V::EVENTOUT_INDEX_MESSAGE_POPUP), QStringLiteral("Message Popup"));
    // The live event list keeps its own name for the same action.
    QCOMPARE(EnumString<eEventOutType>::From(EVENTOUT_MESSAGE_POPUP), QStringLiteral("NotificationPopUp"));

    QCOMPARE(int(m_table->GetEventInIndexFromType(EVENTIN_VA_FIELD)), 9);
    QCOMPARE(int(m_table->GetEventInIndexFromType(EVENTIN_NONE)), 0);
    QCOMPARE(int(m_table->GetEventInIndexFromType(eEventInType(6))), 0);
    QCOMPARE(int(m_table->GetEventInTypeFromIndex(V::eEventInIndex(6))), 0);
    QCOMPARE(int(m_table->GetEventOutTypeFromIndex(V::eEventOutIndex(9))), 0);
    QCOMPARE(int(m_table->GetEventOutIndexFromType(EVENTOUT_SOUND)), 4);
}

void tst_EventTable::cellTexts_data()
{
    QTest::addColumn<int>("out");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("targets"); // 0 none, 1 the gate camera
    QTest::addColumn<QString>("text");
    QTest::newRow("PTZ") << 0 << "PTZ_PRESET"
                         << "4" << 1 << "Gate(10.0.0.5) - Preset 5";
    QTest::newRow("PTZ without target") << 0 << "PTZ_PRESET"
                                        << "4" << 0 << "";
    QTest::newRow("Popup") << 1 << "MONITOR"
                           << "1" << 1 << "Gate(10.0.0.5) - Monitor 2";
    QTest::newRow("Event Spot without WINDOW") << 2 << ""
                                               << "" << 1 << "Gate(10.0.0.5) - Live 1";
    QTest::newRow("Trigger") << 3 << "TRIGGER"
                             << "2" << 1 << "Gate(10.0.0.5) - Trigger 3";
    QTest::newRow("Sound") << 4 << "SOUND_PATH"
                           << "/tmp/x/tone.wav" << 0 << "tone.wav";
    QTest::newRow("Emergency Record") << 5 << ""
                                      << "" << 1 << "Gate(10.0.0.5)";
    QTest::newRow("Message Popup") << 6 << ""
                                   << "" << 1 << "";
}

void tst_EventTable::cellTexts()
{
    QFETCH(int, out);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, targets);
    QFETCH(QString, text);
    TySpEventPolicy policy = Policy(2, out);
    if (!key.isEmpty())
        policy->eventout_values.insert(key, value);
    if (targets)
        policy->eventout_devices << Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("Gate"), QStringLiteral("10.0.0.5"));
    QCOMPARE(QEventTblView::CreateEventOutDeviceString(policy), text);

    QList<TySpDeviceInfo> sources {Device(PX_DEVICE_DOROZE_NVR, "r1"), Device(PX_DEVICE_ONVIF_CAMERA, "c1"),
                                   Device(PX_DEVICE_DOROZE_NVR, "r2"), Device(PX_DEVICE_ONVIF_CAMERA, "c2"),
                                   Device(PX_DEVICE_DOROZE_NVR_CAM, "ch")};
    QCOMPARE(QEventTblView::CreateEventDeviceString(sources), QStringLiteral("2 NVR(s), 3 Camera(s)"));
    sources.removeAt(2);
    sources.removeAt(0);
    QCOMPARE(QEventTblView::CreateEventDeviceString(sources), QStringLiteral("3 Camera(s)"));
    QCOMPARE(
        QEventTblView::CreateEventDeviceString({Device(PX_DEVICE_DOROZE_NVR, "r"), Device(PX_DEVICE_DOROZE_NVR, "s")}),
        QStringLiteral("2 NVR(s)"));
    QCOMPARE(QEventTblView::CreateEventDeviceString({}), QString());
}

void tst_EventTable::combosShowTheRowsKinds_data()
{
    QTest::addColumn<int>("in");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cellKind");
    QTest::newRow("VA Field") << 9 << "VA Field" << 12;
    QTest::newRow("Motion") << 2 << "Motion" << 4;
    QTest::newRow("Trigger") << 3 << "Trigger" << 12;
    QTest::newRow("no kind") << -1 << "Alarm1(Camera)" << 4;
    QTest::newRow("kind 6") << 6 << "Alarm1(Camera)" << 4;
}

void tst_EventTable::combosShowTheRowsKinds()
{
    QFETCH(int, in);
    QFETCH(QString, shown);
    QFETCH(int, cellKind);
    const TySpEventPolicy policy = addRow(in, EVENTOUT_SOUND);
    QTRY_VERIFY(combo(0, 1) && combo(0, 3));
    QCOMPARE(combo(0, 1)->count(), 20);
    QCOMPARE(combo(0, 1)->itemText(0), QStringLiteral("Alarm(Recorder)"));
    QCOMPARE(combo(0, 1)->currentText(), shown);
    QCOMPARE(m_table->model()->index(0, 1).data(kEventCellKindRole).toInt(), cellKind);
    QCOMPARE(combo(0, 3)->currentText(), QStringLiteral("Sound"));
    // Building the boxes changes nothing in the policy.
    QCOMPARE(int(policy->eventin_type), in);
    QCOMPARE(int(policy->eventout_type), int(EVENTOUT_SOUND));
}

void tst_EventTable::unknownActionKindShowsAsUnknown_data()
{
    QTest::addColumn<int>("out");
    QTest::newRow("none (-1)") << -1;
    QTest::newRow("past the last (9)") << 9;
}

// A stored row whose action kind the table does not know shows it as unknown, not as "PTZ"; choosing
// an action sets it and the unknown entry goes; nothing changes before.
void tst_EventTable::unknownActionKindShowsAsUnknown()
{
    QFETCH(int, out);
    const TySpEventPolicy policy = addRow(EVENTIN_MOTION, out);
    QTRY_VERIFY(combo(0, 3));
    UI::QColorComboBox *box = combo(0, 3);
    QCOMPARE(box->count(), 8);
    QCOMPARE(box->currentText(), QStringLiteral("Unknown (%1)").arg(out));
    QCOMPARE(int(policy->eventout_type), out);
    box->setCurrentIndex(4);
    QCOMPARE(int(policy->eventout_type), int(EVENTOUT_SOUND));
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->currentText(), QStringLiteral("Sound"));
}

void tst_EventTable::kindChangeClearsItsHalfOnly()
{
    const TySpDeviceInfo camera = Device(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("Gate"), QStringLiteral("10.0.0.5"));
    TySpEventPolicy policy = Policy(EVENTIN_TRIGGER, EVENTOUT_PTZ);
    policy->eventin_values.insert(QStringLiteral("TRIGGER"), QStringLiteral("1"));
    policy->eventin_devices << camera;
    policy->eventin_device_list = QStringLiteral("4");
    policy->eventout_values.insert(QStringLiteral("PTZ_PRESET"), QStringLiteral("4"));
    policy->eventout_devices << camera;
    policy->event_schedule.day_hours[7][23] = false;
    m_copy->CreateEventPolicy(policy, false);
    m_table->insertEventItem(-1, policy);
    QTRY_VERIFY(combo(0, 1) && combo(0, 3));
    QCOMPARE(m_table->model()->index(0, 2).data().toString(), QStringLiteral("Gate(10.0.0.5)"));
    QCOMPARE(m_table->model()->index(0, 4).data().toString(), QStringLiteral("Gate(10.0.0.5) - Preset 5"));

    combo(0, 1)->setCurrentIndex(combo(0, 1)->findText(QStringLiteral("Motion")));
    QCOMPARE(int(policy->eventin_type), int(EVENTIN_MOTION));
    QVERIFY(policy->eventin_values.isEmpty() && policy->eventin_devices.isEmpty());
    QVERIFY(policy->eventin_device_list.isEmpty());
    QCOMPARE(m_table->model()->index(0, 2).data().toString(), QString());
    QCOMPARE(m_table->model()->index(0, 1).data(kEventCellKindRole).toInt(), 4);
    // The action half is untouched.
    QCOMPARE(policy->eventout_devices, QList<TySpDeviceInfo>({camera}));
    QCOMPARE(m_table->model()->index(0, 4).data().toString(), QStringLiteral("Gate(10.0.0.5) - Preset 5"));
    QVERIFY(!policy->event_schedule.day_hours[7][23]);

    combo(0, 1)->setCurrentIndex(combo(0, 1)->findText(QStringLiteral("VA Field")));
    QCOMPARE(m_table->model()->index(0, 1).data(kEventCellKindRole).toInt(), 12);

    combo(0, 3)->setCurrentIndex(4);
    QCOMPARE(int(policy->eventout_type), int(EVENTOUT_SOUND));
    QVERIFY(policy->eventout_values.isEmpty() && policy->eventout_devices.isEmpty());
    QCOMPARE(m_table->model()->index(0, 4).data().toString(), QString());
    QCOMPARE(int(policy->eventin_type), int(EVENTIN_VA_FIELD));
}

void tst_EventTable::selectedAndCheckedRowsGoWithTheirPolicies()
{
    QList<TySpEventPolicy> policies;
    for (int row = 0; row < 6; ++row)
        policies << addRow(EVENTIN_MOTION, EVENTOUT_SOUND);
    QCOMPARE(m_copy->GetAllEventPolicy(true).size(), 0); // nobody logged in: the hub lists nothing
    QItemSelection selection;
    for (int row : {0, 2, 3})
        selection.select(m_table->model()->index(row, 0), m_table->model()->index(row, 4));
    m_table->selectionModel()->select(selection, QItemSelectionModel::Select);
    m_table->sourceModel()->SetItemChecked(5, 0, true);
    m_table->deleteEventItem();
    QCOMPARE(m_table->model()->rowCount(), 2);
    for (int row : {0, 2, 3, 5})
        QVERIFY(!m_copy->GetEventPolicy(policies[row]->guid));
    for (int row : {1, 4})
        QVERIFY(m_copy->GetEventPolicy(policies[row]->guid));
    QCOMPARE(m_table->model()->index(0, 0).data(kEventPolicyRole).value<TySpEventPolicy>(), policies[1]);
    QVERIFY(m_table->selectionModel()->selectedIndexes().isEmpty());

    // Select-all checks every row, and unchecks them again.
    m_table->slotSelectAllCheckBox(true);
    QCOMPARE(m_table->sourceModel()->GetCheckSelectedRows().size(), 2);
    m_table->slotSelectAllCheckBox(false);
    QVERIFY(m_table->sourceModel()->GetCheckSelectedRows().isEmpty());
}

void tst_EventTable::addMoreOfAComboFollowsItsRow()
{
    const TySpEventPolicy first = addRow(EVENTIN_MOTION, EVENTOUT_SOUND);
    const TySpEventPolicy trigger = addRow(EVENTIN_TRIGGER, EVENTOUT_SOUND);
    QTRY_VERIFY(combo(1, 1));
    UI::QColorComboBox *box = combo(1, 1);
    m_table->selectRow(0);
    m_table->deleteEventItem();
    QCOMPARE(m_table->model()->rowCount(), 1);
    QSignalSpy asked(m_table->sourceModel(), &QEventTblModel::signalClickedAddMoreButton);
    emit box->signalClickedAddMoreBtn(box);
    QCOMPARE(asked.size(), 1);
    const QModelIndex cell = asked.first().first().value<QModelIndex>();
    QCOMPARE(cell.row(), 0);
    QCOMPARE(cell.column(), 1);
    QCOMPARE(cell.data(kEventPolicyRole).value<TySpEventPolicy>(), trigger);
    Q_UNUSED(first);
}

// The box in section 0 checks every row and unchecks them again; a press elsewhere, even on a
// section's edge dragged sideways, neither resizes nor sorts.
void tst_EventTable::headerPressWorksOnlyTheSelectAllBox()
{
    addRow(EVENTIN_MOTION, EVENTOUT_SOUND);
    addRow(EVENTIN_TRIGGER, EVENTOUT_POPUP);
    auto *header = qobject_cast<QEventTblHeaderView *>(m_table->horizontalHeader());
    QVERIFY(header);
    QCOMPARE(m_table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("EVENT IN"));
    QCOMPARE(m_table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("TARGET"));
    QCOMPARE(header->ColumnMenu()->actions().size(), 5);
    QTRY_VERIFY(!header->CheckBoxArea().isEmpty());

    QSignalSpy selectAll(header, &QEventTblHeaderView::signalSelectAllCheckBox);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxArea().center());
    QTRY_COMPARE(m_table->sourceModel()->GetCheckSelectedRows().size(), 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxArea().center());
    QTRY_VERIFY(m_table->sourceModel()->GetCheckSelectedRows().isEmpty());
    QCOMPARE(selectAll.size(), 2);

    const int width = header->sectionSize(1);
    const QPoint edge(header->sectionViewportPosition(2), header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(40, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(40, 0));
    QCOMPARE(header->sectionSize(1), width);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 20, 10));
    QCOMPARE(selectAll.size(), 2);
    QVERIFY(!header->IsChecked());
}

QTEST_MAIN(tst_EventTable)
#include "tst_eventtable.moc"
