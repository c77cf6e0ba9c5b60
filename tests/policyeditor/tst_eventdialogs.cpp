// The source-device chooser of the event editor: which devices each event-in kind offers, the
// preset checks and what OK returns; and the table writing its answer into the row's policy.
#include "PolicyEditor/EventDeviceListDialog.h"
#include "PolicyEditor/EventOptionDialogs.h"
#include "PolicyEditor/EventSoundDialog.h"
#include "PolicyEditor/EventTargetDialogs.h"
#include "PolicyEditor/EventTblModel.h"
#include "PolicyEditor/EventTblView.h"

#include "LighttpdPeer.h"
#include "PulseAudioPeer.h"
#include "SinkRecorder.h"
#include "TestRequire.h"

#include "../shell/WaveFiles.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/ReadableColour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMediaPlayer>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using UI::QEventDeviceListDialog;

// Runs the event editor's device, option, target and sound dialogs against a private configuration
// copy and checks what they offer, what they return and what the table writes into a policy.
// initTestCase loads the skin, starts the sound server and writes the tone file once; init builds
// a fresh copy of six devices for each test row and cleanup drops it, so a test may alter devices
// freely. The dialogs get no configuration as an argument: they reach the copy through the
// VxSetupContainer singleton. Table tests queue a zero timer that works the modal dialog from
// inside its own event loop.
class tst_EventDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kindDecidesTheOfferedDevices_data();
    void kindDecidesTheOfferedDevices();
    void presetRecorderChecksItsChannels();
    void tableTakesTheCheckedDevices();
    void optionDialogsSelectOneOrNone();
    void tableStoresTheChosenOption();
    void targetDialogsOfferTheirDevices();
    void targetDialogBoxes();
    void openListsReadOnTheirGround_data();
    void openListsReadOnTheirGround();
    void pickedRecorderLandsOnItsFirstChannel();
    void tableTakesTheTargetWithItsParameters();
    void soundDialogChoosesBuiltInOrUserFile();
    void previewOpensOnlyLocalSounds_data();
    void previewOpensOnlyLocalSounds();
    void previewPlaysIntoTheSink_data();
    void previewPlaysIntoTheSink();
    void previewOfAStoredRemoteUrlAsksNothing();
    void tableTakesTheSound();

private:
    TySpDeviceInfo addDevice(PX_DEVICE_TYPE type, const QString &name, int index, const TySpDeviceInfo &parent = {});
    // Top-level row names, each followed by its child row names in brackets.
    static QStringList Rows(QSetupDeviceTreeView *tree);

    TestContainer m_container;
    // Declared before the sound server, so it is destroyed after it: the directory is still there
    // while the server's peer object goes.
    QTemporaryDir m_root;
    PulseAudioPeer m_pulse;
    // Empty while the null sink can be used, otherwise the reason it can't. Only the test that
    // listens to the sink looks at it; the others run without sound.
    QString m_pulseProblem;
    QString m_tone;
    // The configuration of the running test. The singleton holds just its address, so that pointer
    // has to be set and cleared together with this one.
    QScopedPointer<QGlobalConfig> m_copy;
    // The recorder (index 1) and its two channels (2 and 3) are the records the copy holds, not
    // duplicates: a flag set through them shows in the next dialog.
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_channel1;
    TySpDeviceInfo m_channel2;
};

void tst_EventDialogs::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    // The dialogs' frame takes its skin from the live hub.
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_container.m_pSkinEntry);
    // Qt can pass a policy pointer through a queued signal only when its type is registered under
    // the name the signal uses.
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
    // The sound server before the first audio call: the media back end connects once.
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("pulse"))));
    // A missing parec is no failure here. The text is kept and the sink test decides with it
    // whether to skip or fail, so the tests without sound still run.
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        m_pulseProblem = QStringLiteral("parec is not installed");
    else
        m_pulse.start(m_root.filePath(QStringLiteral("pulse")), &m_pulseProblem);
    m_tone = m_root.filePath(QStringLiteral("tone.wav"));
    // The header says PCM, two channels, 48000 Hz and 16 bits, the same rate and layout that
    // SinkRecorder asks parec for.
    QVERIFY(WaveFiles::write(m_tone,
                             WaveFiles::riff(WaveFiles::chunk("fmt ", WaveFiles::fmtBody(1, 2, 48000, 16))
                                             + WaveFiles::chunk("data", WaveFiles::sine16(48000, 2, 2.0, 16000)))));
}

// Builds one device, links it to its parent if there is one, and enters it in the copy. A parent
// has to be made first, because the child takes its GUID.
TySpDeviceInfo tst_EventDialogs::addDevice(PX_DEVICE_TYPE type, const QString &name, int index,
                                           const TySpDeviceInfo &parent)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetDeviceName(name);
    device->SetDeviceIndex(index);
    // The GUID is the name in braces, so a test can fetch a device again by name: "Cam" is found
    // as "{Cam}".
    device->SetGuid(QStringLiteral("{%1}").arg(name));
    // The link goes both ways: the child names its parent by GUID and the parent lists the child.
    // With the default null parent the device stands at the top level.
    if (parent) {
        device->SetParentGuid(parent->GetGuid());
        parent->childDevices << device;
    }
    m_copy->CreateDevice(device, false, false);
    // The caller gets the same object that was handed to the copy. init relies on this when it
    // adds option words after the device was created.
    return device;
}

void tst_EventDialogs::init()
{
    m_copy.reset(new QGlobalConfig);
    // Has to point at the new copy before a test constructs a dialog, since the dialogs are given
    // nothing but a parent widget and their kind.
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    TySpUserInfo admin(new _PX_USER_INFO);
    admin->id = QStringLiteral("admin");
    admin->permission_level = 0;
    admin->full_access = true;
    QVERIFY(m_copy->CreateUser(admin, false));
    // The login goes by id, so the text has to match the account created just above.
    m_copy->Set_LoginUser(QStringLiteral("admin"), false);

    // The order of these calls is the order of the rows the tests expect (NVR, Cam, T3, T2), and
    // the index numbers turn up again as text in the stored device lists.
    m_recorder = addDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("NVR"), 1);
    m_channel1 = addDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch1"), 2, m_recorder);
    m_channel2 = addDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch2"), 3, m_recorder);
    // Starts with neither trigger outputs nor PTZ, so the trigger and PTZ choosers leave it out
    // until a test gives it the flag.
    const TySpDeviceInfo plain = addDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("Cam"), 4);
    // Two cameras with manual trigger outputs, three and two of them.
    const TySpDeviceInfo three = addDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("T3"), 5);
    three->optionWords << QStringLiteral("MANUAL_TRIGGER");
    // The number of outputs is kept as text next to the option word. Output position 2 needs a
    // total of 3, which this camera has and the next one lacks.
    three->configValues.insert(QStringLiteral("total_manual_trigger"), QStringLiteral("3"));
    const TySpDeviceInfo two = addDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("T2"), 6);
    two->optionWords << QStringLiteral("MANUAL_TRIGGER");
    two->configValues.insert(QStringLiteral("total_manual_trigger"), QStringLiteral("2"));
    // The channels count as devices of their own: one recorder, two channels and three cameras
    // make six.
    QCOMPARE(m_copy->GetAllDevice(true).size(), 6);
}

void tst_EventDialogs::cleanup()
{
    // Cleared before the copy is destroyed, so that nothing can reach a deleted configuration
    // through the singleton.
    VxSetupContainer::instance()->m_pConfig = nullptr;
    // The fixture's own references go first; otherwise these records would outlive the copy they
    // belong to.
    m_recorder.clear();
    m_channel1.clear();
    m_channel2.clear();
    m_copy.reset();
}

// Turns the tree into a list that one QCOMPARE can check. A recorder with two offered channels
// reads "NVR[ch1 ch2]", a device without child rows just "Cam".
QStringList tst_EventDialogs::Rows(QSetupDeviceTreeView *tree)
{
    QStringList rows;
    QAbstractItemModel *model = tree->GetSelectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex top = model->index(row, 0);
        // The name comes from the device behind the row and not from the cell's text, so the
        // comparison doesn't depend on how the tree words its cells.
        QString text = tree->getSelectIndexInfoEx(top)->GetDeviceName(true);
        QStringList children;
        for (int child = 0; child < model->rowCount(top); ++child)
            children << tree->getSelectIndexInfoEx(model->index(child, 0, top))->GetDeviceName(true);
        // A recorder offered without its channels gets no brackets at all, which is how the "HDD
        // Error" row tells it from one that is offered with them.
        if (!children.isEmpty())
            text += QStringLiteral("[%1]").arg(children.join(QLatin1Char(' ')));
        rows << text;
    }
    return rows;
}

void tst_EventDialogs::kindDecidesTheOfferedDevices_data()
{
    // A plain int, cast to eEventInType in the test, so that the enum needn't be known to Qt's
    // metatype system.
    QTest::addColumn<int>("kind");
    // The position of the trigger input counted from 0, or -1 for the kinds that have none.
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Motion") << 2 << -1 << QStringList {"NVR[ch1 ch2]", "Cam", "T3", "T2"};
    QTest::newRow("HDD Error: recorders without channels") << 16 << -1 << QStringList {"NVR"};
    QTest::newRow("Alarm1(Camera): cameras only") << 0 << -1 << QStringList {"Cam", "T3", "T2"};
    QTest::newRow("Alarm(Recorder): no single cameras") << 20 << -1 << QStringList {"NVR[ch1 ch2]"};
    // Position 2 is the third output, so a device needs three: T3 stays and T2 with its two drops
    // out. NVR and Cam carry no trigger option word.
    QTest::newRow("Trigger 3 needs 3 outputs") << 3 << 2 << QStringList {"T3"};
    // Position 0 asks for a single output, which both trigger cameras have.
    QTest::newRow("Trigger 1") << 3 << 0 << QStringList {"T3", "T2"};
}

void tst_EventDialogs::kindDecidesTheOfferedDevices()
{
    QFETCH(int, kind);
    QFETCH(int, trigger);
    QFETCH(QStringList, rows);
    // Kind and trigger go in through the constructor and the tree is filled when it returns, so
    // every row makes a dialog of its own.
    QEventDeviceListDialog dialog(eEventInType(kind), trigger, nullptr);
    QCOMPARE(Rows(dialog.tree()), rows);
}

void tst_EventDialogs::presetRecorderChecksItsChannels()
{
    QEventDeviceListDialog dialog(EVENTIN_MOTION, -1, nullptr);
    QVERIFY(dialog.GetCurrentCheckedItems().isEmpty());
    // The null entry stands for a device that is no longer there: it has to be passed over and
    // must not appear among the checked items.
    dialog.SetPreCheckedItems({m_recorder, TySpDeviceInfo()});
    // Checking the recorder checks its channels as well, and the answer lists them in tree order.
    QCOMPARE(dialog.GetCurrentCheckedItems(), QList<TySpDeviceInfo>({m_recorder, m_channel1, m_channel2}));
    // Unchecking the recorder does not reach down to its channels. After this line and the next
    // one ch1 is still checked.
    dialog.tree()->GetSelectModel()->UpdateCheckItem(m_recorder, false);
    dialog.tree()->GetSelectModel()->UpdateCheckItem(m_channel2, false);
    QCOMPARE(dialog.GetCurrentCheckedItems(), QList<TySpDeviceInfo>({m_channel1}));
}

// The DEVICE cell's add-more opens the chooser; OK puts the checked devices into the policy.
void tst_EventDialogs::tableTakesTheCheckedDevices()
{
    QEventTblView table(nullptr, &m_container);
    table.resize(1200, 300);
    table.show();
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = EVENTIN_MOTION;
    policy->eventout_type = EVENTOUT_SOUND;
    // The copy and the table get the same shared policy, so the checks below can read the table's
    // writes straight from this pointer.
    QVERIFY(m_copy->CreateEventPolicy(policy, false));
    table.insertEventItem(-1, policy);
    // A QVERIFY that fails inside the lambda leaves only the lambda. This flag lets the test
    // itself notice that the chooser never came up.
    bool seen = false;
    // The add-more call below blocks until the chooser is closed, so its answer has to be queued
    // beforehand. The timer fires in the dialog's event loop, when the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QEventDeviceListDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        dialog->tree()->GetSelectModel()->UpdateCheckItem(m_channel2, true);
        // 1 is QDialog::Accepted, the result that OK gives.
        dialog->done(1);
    });
    // Column 2 holds the source devices. The row inserted with -1 into the empty table is row 0.
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 2));
    QVERIFY(seen);
    QCOMPARE(policy->eventin_devices, QList<TySpDeviceInfo>({m_channel2}));
    // Besides the pointers the policy keeps the device indexes as text; ch2 was created with index
    // 3.
    QCOMPARE(policy->eventin_device_list, QStringLiteral("3"));
    // The cell puts the address in brackets after the name. This channel was given no address, so
    // they stay empty.
    QCOMPARE(table.sourceModel()->index(0, 2).data().toString(), QStringLiteral("ch2()"));
}

void tst_EventDialogs::optionDialogsSelectOneOrNone()
{
    UI::QEventTriggerDialog trigger(nullptr);
    QCOMPARE(trigger.radioBoxes().size(), 4);
    QCOMPARE(trigger.GetSelectButton(), -1); // nothing until preset
    trigger.SetSelectButton(UI::QEventTriggerDialog::TRIGGER_1);
    QCOMPARE(trigger.GetSelectButton(), 0);
    // Both numbers lie outside the four positions 0 to 3. The first pass also shows that such a
    // value drops the choice of 0 made before it.
    for (int outside : {-1, 7}) {
        trigger.SetSelectButton(UI::QEventTriggerDialog::eTriggerNumber(outside));
        QCOMPARE(trigger.GetSelectButton(), -1);
    }
    trigger.show();
    // The box's toggle is the button inside it.
    const auto press = [&trigger](int position) {
        QTest::mouseClick(trigger.radioBoxes().at(position)->findChild<QOrviaButton *>(), Qt::LeftButton);
    };
    press(2);
    QCOMPARE(trigger.GetSelectButton(), 2);
    press(1);
    QCOMPARE(trigger.GetSelectButton(), 1);
    // The boxes exclude one another: choosing position 1 has to release position 2 and not merely
    // change the number returned.
    QVERIFY(!trigger.radioBoxes().at(2)->IsSelected());
    // Pressing the selected option clears it.
    press(1);
    QCOMPARE(trigger.GetSelectButton(), -1);

    QCOMPARE(UI::QEventVALineDialog(nullptr).radioBoxes().size(), 3);
    QCOMPARE(UI::QEventVAFieldDialog(nullptr).radioBoxes().size(), 5);
    UI::QEventVAIntrusionDialog intrusion(nullptr);
    QCOMPARE(intrusion.radioBoxes().size(), 4);
    intrusion.SetSelectType(UI::QEventVAIntrusionDialog::VA_MODE_APPEAR);
    // The enum value is the position of the box, here 3, the last of the four.
    QCOMPARE(intrusion.GetSelectType(), 3);
}

// A "Trigger" row without a stored input opens on "1"; OK stores the chosen position.
void tst_EventDialogs::tableStoresTheChosenOption()
{
    QEventTblView table(nullptr, &m_container);
    TySpEventPolicy policy(new tagEventPolicyStruct);
    // eventin_values stays empty on purpose: the chooser then has to come up with its own preset.
    policy->eventin_type = EVENTIN_TRIGGER;
    QVERIFY(m_copy->CreateEventPolicy(policy, false));
    table.insertEventItem(-1, policy);
    // GetSelectButton answers -1 for no choice, so -2 can only mean that the timer's code never
    // read the dialog.
    int preset = -2;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UI::QEventTriggerDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        preset = dialog->GetSelectButton();
        dialog->SetSelectButton(UI::QEventTriggerDialog::TRIGGER_3);
        dialog->done(1);
    });
    // Column 1 is the event kind, whose add-more opens the option dialog and not the device
    // chooser.
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 1));
    QCOMPARE(preset, 0);
    // TRIGGER_3 is position 2 and is stored as the text "2". Comparing the whole map also shows
    // that no other key was written.
    QCOMPARE(policy->eventin_values, (QMap<QString, QString> {{"TRIGGER", "2"}}));

    // Cancel keeps what is stored.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UI::QEventTriggerDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        preset = dialog->GetSelectButton();
        dialog->SetSelectButton(UI::QEventTriggerDialog::TRIGGER_1);
        dialog->reject();
    });
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 1));
    // The second opening starts from the stored "2", so the preset is 2 and no longer the 0 used
    // for a row without a value.
    QCOMPARE(preset, 2);
    QCOMPARE(policy->eventin_values.value("TRIGGER"), QStringLiteral("2"));
}

// PTZ offers a recorder only for a PTZ channel, and then only that channel; a trigger output only
// the single devices with enough outputs.
void tst_EventDialogs::targetDialogsOfferTheirDevices()
{
    {
        // The offered devices are settled when the dialog is built, so a new dialog is needed
        // after the PTZ flag changes, hence the two blocks.
        UI::QEventPTZPresetDialog dialog(nullptr);
        QCOMPARE(Rows(dialog.tree()), QStringList());
    }
    // Only ch2 becomes a PTZ channel. The recorder is then offered as the way to it, and ch1 stays
    // out.
    m_channel2->SetOptPTZ(true);
    {
        UI::QEventPTZPresetDialog dialog(nullptr);
        QCOMPARE(Rows(dialog.tree()), QStringList {"NVR[ch2]"});
    }
    UI::QEventERecordDialog record(nullptr);
    QCOMPARE(Rows(record.tree()), (QStringList {"NVR[ch1 ch2]", "Cam", "T3", "T2"}));
    UI::QEventTriggerTargetDialog trigger(nullptr);
    QCOMPARE(Rows(trigger.tree()), (QStringList {"T3", "T2"}));
    // The selection is made first so that the rebuild below has something to lose: T2 has two
    // outputs and can't serve the third.
    trigger.SetSelectDevice(m_copy->GetDevice(QStringLiteral("{T2}")));
    QCOMPARE(trigger.GetSelectDevice()->GetDeviceName(true), QStringLiteral("T2"));
    trigger.SetSelectTrigger(2); // output 3: rebuilt, and the selection is gone
    QCOMPARE(Rows(trigger.tree()), QStringList {"T3"});
    QVERIFY(!trigger.GetSelectDevice());
    QCOMPARE(trigger.GetSelectTrigger(), 2);
}

void tst_EventDialogs::targetDialogBoxes()
{
    UI::QEventPopupWindowSettingDialog popup(nullptr);
    // The dwell time is a position from 0, one second behind its label: 179 shows as "180 sec".
    popup.SetSelectDwellTime(179);
    QCOMPARE(popup.GetSelectDwellTime(), 179);
    // findChildren returns the boxes in the order in which they were added to their parent: the
    // dwell time first, then the monitor.
    auto boxes = popup.findChildren<UI::QColorComboBox *>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0)->currentText(), QStringLiteral("180 sec"));
    // Two X screens, the second the primary (DISPLAY ".1"): numbered in the desktop's order of
    // screens, which puts the primary first, as the pop-up action counts them.
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(boxes.at(1)->count(), 2);
    QCOMPARE(boxes.at(1)->itemText(0), QStringLiteral("1 Monitor(P)"));
    QCOMPARE(boxes.at(1)->itemText(1), QStringLiteral("2 Monitor"));
    UI::QEventPTZPresetDialog ptz(nullptr);
    // Presets count from 0 as well, so 255 is shown as "Preset 256".
    ptz.SetSelectPreset(255);
    QCOMPARE(ptz.findChild<UI::QColorComboBox *>()->currentText(), QStringLiteral("Preset 256"));
    UI::QEventEventSpotDialog spot(nullptr);
    QCOMPARE(spot.GetSelectLiveWindow(), 0);
    // The second box of this dialog is the window list, with four entries.
    QCOMPARE(spot.findChildren<UI::QColorComboBox *>().at(1)->count(), 4);
}

// An option list opened: its items' text reads on the list's ground (the Popup Window's Dwell
// Time list was grey on grey): pixels of the commonest colour are the ground, and the text's own
// pixels stand out from it as readable text does.
void tst_EventDialogs::openListsReadOnTheirGround_data()
{
    QTest::addColumn<int>("dialog");
    QTest::newRow("Popup Window, Dwell Time") << 0;
    QTest::newRow("Event Spot, Window") << 1;
    QTest::newRow("Sound, its list") << 2;
}

void tst_EventDialogs::openListsReadOnTheirGround()
{
    QFETCH(int, dialog);
    // Owns whichever dialog the row asks for. The box and its list are children of it and go when
    // it goes.
    std::unique_ptr<QDialog> shown;
    UI::QColorComboBox *box = nullptr;
    if (dialog == 0) {
        shown.reset(new UI::QEventPopupWindowSettingDialog(nullptr));
        // value() gives a null pointer when there is no such child, which the QVERIFY below
        // reports; at() would abort the whole run.
        box = shown->findChildren<UI::QColorComboBox *>().value(0);
    } else if (dialog == 1) {
        shown.reset(new UI::QEventEventSpotDialog(nullptr));
        box = shown->findChildren<UI::QColorComboBox *>().value(1);
    } else {
        shown.reset(new UI::QEventSoundDialog(nullptr));
        box = shown->findChildren<UI::QColorComboBox *>().value(0);
    }
    QVERIFY(box);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    // An open list is a top-level window of its own, so the dialog's exposure says nothing about
    // it and it needs a second wait.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // Takes the second entry, which the two-entry sound list has too. The rectangle is in viewport
    // coordinates, as grab() on the viewport expects.
    const QRect row = list->visualRect(list->model()->index(1, 0));
    QVERIFY(!row.isEmpty());
    const QImage shot = list->viewport()->grab(row).toImage();
    box->hidePopup();
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    // Starts from a colour that normally isn't in the picture, for which counts.value() gives 0,
    // so the first real colour replaces it. With 900 grey and 60 white pixels the grey ends up as
    // the ground.
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    // 1 is the lowest contrast ratio, that of two equal colours. Smoothed glyph edges lie between
    // text and ground, so the largest ratio found belongs to the text's full colour.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, UI::ContrastRatio(QColor(it.key()), QColor(ground)));
    QVERIFY2(
        best >= 4.5,
        qPrintable(QStringLiteral("text at most %1:1 against %2").arg(best, 0, 'f', 2).arg(QColor(ground).name())));
}

void tst_EventDialogs::pickedRecorderLandsOnItsFirstChannel()
{
    UI::QEventERecordDialog dialog(nullptr);
    dialog.show();
    QVERIFY(!dialog.GetSelectDevice());
    dialog.SetSelectDevice(m_recorder);
    // The step from the recorder to its first channel may come only after the event loop has run,
    // so this polls and doesn't compare once.
    QTRY_COMPARE(dialog.GetSelectDevice(), m_channel1);
    dialog.SetSelectDevice(m_copy->GetDevice(QStringLiteral("{Cam}")));
    QCOMPARE(dialog.GetSelectDevice()->GetDeviceName(true), QStringLiteral("Cam"));
}

// PTZ: OK with a device makes it the only target with the chosen preset; OK without one changes nothing.
void tst_EventDialogs::tableTakesTheTargetWithItsParameters()
{
    QEventTblView table(nullptr, &m_container);
    const TySpDeviceInfo gate = m_copy->GetDevice(QStringLiteral("{Cam}"));
    // Without the flag the PTZ chooser would not offer this camera and the selection in the timer
    // would find nothing.
    gate->SetOptPTZ(true);
    gate->SetAddress(QStringLiteral("10.0.0.5"));
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventout_type = EVENTOUT_PTZ;
    // A stored preset that differs from the one chosen below, so that the comparison shows it
    // replaced and not merely added.
    policy->eventout_values.insert(QStringLiteral("PTZ_PRESET"), QStringLiteral("0"));
    QVERIFY(m_copy->CreateEventPolicy(policy, false));
    table.insertEventItem(-1, policy);
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UI::QEventPTZPresetDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->SetSelectDevice(gate);
        dialog->SetSelectPreset(4);
        dialog->done(1);
    });
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 4));
    QCOMPARE(policy->eventout_devices, QList<TySpDeviceInfo>({gate}));
    QCOMPARE(policy->eventout_device_list, QString::number(gate->GetDeviceIndex()));
    QCOMPARE(policy->eventout_values, (QMap<QString, QString> {{"PTZ_PRESET", "4"}}));
    // The cell shows name, address and preset, the last counted from 1: the stored "4" reads
    // "Preset 5".
    QCOMPARE(table.sourceModel()->index(0, 4).data().toString(), QStringLiteral("Cam(10.0.0.5) - Preset 5"));

    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UI::QEventPTZPresetDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // With the selection cleared, OK carries no device. Preset 9 must then be dropped too, or
        // the old target would get a preset nobody chose for it.
        dialog->tree()->clearSelection();
        dialog->SetSelectPreset(9);
        dialog->done(1);
    });
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 4));
    QCOMPARE(policy->eventout_devices, QList<TySpDeviceInfo>({gate}));
    QCOMPARE(policy->eventout_values, (QMap<QString, QString> {{"PTZ_PRESET", "4"}}));
}

void tst_EventDialogs::soundDialogChoosesBuiltInOrUserFile()
{
    UI::QEventSoundDialog dialog(nullptr);
    const QString builtIn = m_container.m_pSkinEntry->get_wav_path(0);
    // The built-in sound is a Qt resource and not a file on disk, which is why the preview has to
    // treat the two kinds differently.
    QVERIFY(builtIn.startsWith(QLatin1String("qrc:")));
    QCOMPARE(dialog.GetSoundFilePath(), builtIn);
    QCOMPARE(dialog.soundList()->itemText(0), QStringLiteral("ZOVIVEVO 1"));
    QCOMPARE(dialog.fileField()->text(), QFileInfo(builtIn).fileName());
    dialog.soundList()->setCurrentIndex(1); // "USER MODE" alone chooses nothing
    QCOMPARE(dialog.soundList()->currentText(), QStringLiteral("USER MODE"));
    QCOMPARE(dialog.GetSoundFilePath(), QString());
    QCOMPARE(dialog.fileField()->text(), QString());
    // The path is returned as given and the field shows the file name alone. The file need not
    // exist for that.
    dialog.SetSoundFilePath(QStringLiteral("/srv/sounds/tone.wav"));
    QCOMPARE(dialog.GetSoundFilePath(), QStringLiteral("/srv/sounds/tone.wav"));
    QCOMPARE(dialog.fileField()->text(), QStringLiteral("tone.wav"));
    QCOMPARE(dialog.soundList()->currentIndex(), 1);
}

void tst_EventDialogs::previewOpensOnlyLocalSounds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("userMode");
    QTest::addColumn<QString>("source"); // empty: nothing is opened
    QTest::newRow("built-in resource") << "qrc:/sound/alarm.wav" << false << "qrc:/sound/alarm.wav";
    QTest::newRow("user file") << "/srv/tone.wav" << true << "file:///srv/tone.wav";
    // Picked with the folder button while the list shows the built-in sound, or a reopened policy's.
    QTest::newRow("user file, built-in entry shown") << "/srv/tone.wav" << false << "file:///srv/tone.wav";
    // Unescaped, "#" would begin a fragment and "?" a query, and the path would end at "/srv/a b".
    // They become %23 and %3F, while toString() leaves the blank readable.
    QTest::newRow("user file with URL characters") << "/srv/a b#1?.wav" << false << "file:///srv/a b%231%3F.wav";
    QTest::newRow("stored local file URL") << "file:///srv/tone.wav" << false << "file:///srv/tone.wav";
    // An empty expected source stands for an invalid QUrl, which gives a player nothing to open.
    QTest::newRow("stored remote URL") << "http://127.0.0.1:8080/x.wav" << false << "";
    // In user mode the text is always a file path, so even this one becomes a file URL that no web
    // server is asked for.
    QTest::newRow("remote URL as a user path stays a file")
        << "http://127.0.0.1:8080/x.wav" << true << "file:http://127.0.0.1:8080/x.wav";
    QTest::newRow("empty") << "" << false << "";
}

// A path stored in a restored database may name a remote server: the preview opens only resources
// and local files.
void tst_EventDialogs::previewOpensOnlyLocalSounds()
{
    QFETCH(QString, path);
    QFETCH(bool, userMode);
    QFETCH(QString, source);
    // PreviewSource is static and works from its two arguments, so the choice can be tested
    // without a dialog, a player or a sound server.
    const QUrl url = UI::QEventSoundDialog::PreviewSource(path, userMode);
    // Three outcomes: nothing to open, a file URL made from a web address, where only its being
    // local matters, and a source compared letter by letter.
    if (source.isEmpty())
        QVERIFY(!url.isValid());
    else if (source.startsWith(QLatin1String("file:http")))
        QVERIFY(url.isLocalFile());
    else
        QCOMPARE(url.toString(), source);
}

void tst_EventDialogs::previewPlaysIntoTheSink_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::addColumn<int>("entry"); // the list entry shown with the user's file
    // The entry is not used in this row; the dialog keeps the built-in sound it starts with.
    QTest::newRow("built-in sound") << false << 0;
    QTest::newRow("user file") << true << 1;
    // Picked with the folder button, or a reopened policy's file, while the list shows the built-in
    // sound.
    QTest::newRow("user file, built-in entry shown") << true << 0;
}

// The play button plays the chosen sound: the built-in resource, or the user's 440 Hz file from disk.
void tst_EventDialogs::previewPlaysIntoTheSink()
{
    QFETCH(bool, userMode);
    QFETCH(int, entry);
    if (!m_pulseProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_pulseProblem);
    UI::QEventSoundDialog dialog(nullptr);
    dialog.show();
    if (userMode) {
        // The entry comes before the path, because moving the list to "USER MODE" empties the
        // path.
        dialog.soundList()->setCurrentIndex(entry);
        dialog.SetSoundFilePath(m_tone);
    }
    SinkRecorder sink;
    QVERIFY(sink.start());
    // Recording is under way before the click, so the start of the sound isn't missed. The silence
    // does no harm: ToneFrequency measures only between the first and last loud sample.
    sink.recordFor(300);
    QTest::mouseClick(dialog.playButton(), Qt::LeftButton);
    QVERIFY(dialog.player());
    // A short sound may be over before the state is first polled, so having reached the end counts
    // as having played.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.player()->state() == QMediaPlayer::PlayingState
                                 || dialog.player()->mediaStatus() == QMediaPlayer::EndOfMedia,
                             10000);
    // 15 seconds is the limit, not the usual length: the condition stops it at the end of the
    // sound. recordFor also runs the event loop, without which the player's status would not move
    // on.
    sink.recordFor(15000, [&] { return dialog.player()->mediaStatus() == QMediaPlayer::EndOfMedia; });
    // The player reports the end before the last samples have come through the sink and parec, so
    // the tail is collected as well.
    sink.recordFor(300);
    int peak = 0;
    const double heard = SinkRecorder::ToneFrequency(sink.stop(), &peak);
    // 500 is also the peak under which ToneFrequency answers 0, so silence is reported here as
    // such and not as a wrong pitch.
    QVERIFY2(peak >= 500,
             qPrintable(QStringLiteral("peak %1: nothing played (%2)").arg(peak).arg(dialog.player()->errorString())));
    // Only the tone file has a known pitch. At 48000 frames a second, 440 Hz rises through zero
    // about every 109 frames; 435 to 445 Hz is accepted.
    if (userMode)
        QVERIFY2(qAbs(heard - 440.0) <= 5.0, qPrintable(QStringLiteral("heard %1 Hz").arg(heard)));
    dialog.player()->stop();
}

// A restored database's "SOUND_PATH" naming a web server: the preview asks it nothing (its access
// log stays empty while a plain request of the same file is logged).
void tst_EventDialogs::previewOfAStoredRemoteUrlAsksNothing()
{
    QTemporaryDir web;
    // Declared after its directory and so destroyed before it: the server object goes while its
    // files still exist.
    LighttpdPeer server;
    QString error;
    if (!server.start(QStringLiteral("lighttpd.sh"), web.path(), 2, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QFile::copy(m_tone, web.filePath(QStringLiteral("docroot/x.wav")));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x.wav").arg(server.port());
    QFile log(web.filePath(QStringLiteral("access.log")));
    // Counts the requests for x.wav in the log. QFile refuses to open a file that is already open
    // and the count is then 0, so the log has to be closed before every call.
    const auto logged = [&] {
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(QStringLiteral("x.wav")) : 0;
    };
    UI::QEventSoundDialog dialog(nullptr);
    dialog.show();
    // The list still shows the built-in entry, as with a reopened policy, so the address is judged
    // as a stored one and not as a user's file path.
    dialog.SetSoundFilePath(url);
    QTest::mouseClick(dialog.playButton(), Qt::LeftButton);
    QTest::qWait(1500); // a negative check: what a player would have asked by now
    log.close();
    QCOMPARE(logged(), 0);
    log.close();

    // The counterpart to the check above: an empty log means something only if the server does log
    // a request for this file.
    QTcpSocket plain;
    plain.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    QVERIFY(plain.waitForConnected(5000));
    plain.write("GET /x.wav HTTP/1.0\r\n\r\n");
    QVERIFY(plain.waitForBytesWritten(5000));
    // The comma expression closes the log before each poll, so every try reads it from the start.
    // Exactly 1 is expected: a late request by the preview would add to the count.
    QTRY_VERIFY_WITH_TIMEOUT((log.close(), logged() == 1), 10000);
}

// Accepted, the sound is all the action keeps: no target, "SOUND_TYPE" empty and "SOUND_PATH".
void tst_EventDialogs::tableTakesTheSound()
{
    QEventTblView table(nullptr, &m_container);
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventout_type = EVENTOUT_SOUND;
    // A target and a preset left from another action, put there so that the checks below can see
    // them removed.
    policy->eventout_devices << m_recorder;
    policy->eventout_values.insert(QStringLiteral("PTZ_PRESET"), QStringLiteral("1"));
    QVERIFY(m_copy->CreateEventPolicy(policy, false));
    table.insertEventItem(-1, policy);
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UI::QEventSoundDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->soundList()->setCurrentIndex(1);
        dialog->SetSoundFilePath(QStringLiteral("/srv/sounds/tone.wav"));
        dialog->done(1);
    });
    table.slotClickedAddMoreButton(table.sourceModel()->index(0, 4));
    QVERIFY(policy->eventout_devices.isEmpty());
    QCOMPARE(policy->eventout_values,
             (QMap<QString, QString> {{"SOUND_TYPE", ""}, {"SOUND_PATH", "/srv/sounds/tone.wav"}}));
    // QString treats a null and an empty string as equal, so the map comparison can't tell them
    // apart. This line asks for an empty value that is not null.
    QVERIFY(!policy->eventout_values.value("SOUND_TYPE").isNull());
    QCOMPARE(table.sourceModel()->index(0, 4).data().toString(), QStringLiteral("tone.wav"));
}

int main(int argc, char **argv)
{
    // On the test's X server of two screens the second is the primary one.
    const QByteArray display = qgetenv("DISPLAY");
    // ":5" becomes ":5.1", while ":5.0", which already names its screen, is kept. It has to happen
    // before QApplication is constructed, because that opens the display.
    if (!display.isEmpty() && !display.contains('.'))
        qputenv("DISPLAY", display + ".1");
    QApplication app(argc, argv);
    tst_EventDialogs test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_eventdialogs.moc"
