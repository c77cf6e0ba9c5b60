// Clip export from the playback function bar offscreen: the set-up dialog's names, clamps,
// device rows and size answers; the export table's rows and commands; the status dialog's rows
// shared by every dialog; the function bar's right check, default range, task building and its
// handling of the executor's messages and of the rows' commands.
#include "ClipExportSetupDlg.h"
#include "ExportStatusDlg.h"
#include "FrameLessTitle.h"
#include "PlayBackCtrlManager.h"
#include "QPXTDateTimePickWidget.h"
#include "ZUDPlayBackFuncWidget.h"

#include "Config/GlobalConfig.h"
#include "Export/Mp4Export.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/ExportTblView.h"
#include "Playback/ExportExecuter.h"
#include "SkinLoader.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PsButton.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QUrl>

using ull = unsigned long long;

namespace {

// The dates are built in UTC, so the epoch seconds and the digits in expected file names do not
// shift with the time zone of the machine that runs the tests.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Epoch seconds as an unsigned number, the form in which the dialog and the manager exchange times
// here. A date before 1970 would wrap to a huge value, so the tests stay in 2024.
ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// Builds a device in memory alone. A test that needs the manager to find it by GUID has to
// register it with QGlobalConfig as well.
TySpDeviceInfo Device(PX_DEVICE_TYPE kind, const QString &name, int channel, const QString &guid)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetDeviceName(name);
    device->SetDeviceChannel(channel);
    device->SetGuid(guid);
    return device;
}

// A recorder with four cameras on channels 0 to 3.
TySpDeviceInfo Recorder()
{
    TySpDeviceInfo recorder = Device(PX_DEVICE_DOROZE_NVR, QStringLiteral("Lobby"), 0, QStringLiteral("nvr"));
    // Names count from 1 while channels and GUIDs count from 0: channel 2 is "cam 3" with the GUID
    // "nvr-2". The expected clip names and channel bits further down depend on this difference.
    for (int channel = 0; channel < 4; ++channel)
        recorder->childDevices << Device(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("cam %1").arg(channel + 1), channel,
                                         QStringLiteral("nvr-%1").arg(channel));
    return recorder;
}

// Stands in for the desktop's file manager. QDesktopServices calls the handler's method by name,
// so open has to be a slot, and the URLs are collected for checking after the call.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init before each data
// row, not just once per function. The bar, its manager and the executor live for the whole run,
// so a test must leave them in a state from which init can empty the task rows.
class tst_ExportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void automaticNameFromDeviceAndStart();
    void automaticNameIsCleaned();
    void typedNames_data();
    void typedNames();
    void typedNameStopsTheAutomaticName();
    void rangeClamps_data();
    void rangeClamps();
    void recorderRowsStartUnchecked();
    void datesAndTimesShowWhole_data();
    void datesAndTimesShowWhole();
    void recorderTilesGiveUncheckedRows();
    void cameraRowIsChecked();
    void hashIsNotOffered();
    void sizeAnswers_data();
    void sizeAnswers();
    void sizeFollowsChannelsSpanAndStream_data();
    void sizeFollowsChannelsSpanAndStream();
    void exportTableChecksAndCommands();
    void exportTableSizeTexts_data();
    void exportTableSizeTexts();
    void statusDialogsShareTheRows();
    void resetStatusLeavesWaitingAndExporting();
    void closingKeysCloseNoDialog();
    void exportRight_data();
    void exportRight();
    void exportWithoutRightOrPlaybackShowsNothing();
    void defaultRange_data();
    void defaultRange();
    void cancelMakesNoTask();
    void twoChannelsMakeOneTask();
    void nameWithoutChannelMarker();
    void finishShowsCompletedOnlyOnSuccess_data();
    void finishShowsCompletedOnlyOnSuccess();
    void progressIsThrottled();
    void openGivesTheFolderUrl();
    void cancelOfARunningTaskRemovesItsFiles();
    void retryBringsTheSameTaskBack();

private:
    // An id without a row gives a default ExportTaskInfo instead of an error, so a test first
    // waits for the row count before it trusts the fields.
    ExportTaskInfo rowOf(ull id) const;
    // Makes a task but does not hand it over: the caller can still set the result or the progress
    // before AddTask.
    _EXPORTTASK readyTask(const QString &file, EXPORT_TASK_STATUS status = TASK_STATUS_READY);
    // Gives a dialog the span on which the expected names and clamps are based: recorded 08:00 to
    // 18:00, export 12:00 to 12:01, on 1 March 2024.
    void openDialog(ClipExportSetupDlg &dialog, TySpDeviceInfo device);

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // The directory goes away with the test object, together with the clips and partial files
    // written below it.
    QTemporaryDir m_dir;
    QString m_folder;
    // The process-wide instance, borrowed from the singleton and not deleted here.
    CExportExecuter *m_executer = nullptr;
    // Declared before m_bar because the bar is built on this manager's raw pointer: members are
    // destroyed in reverse order, so the bar goes first even when cleanupTestCase did not run.
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
    QScopedPointer<ZUDPlayBackFuncWidget> m_bar;
    // The dialogs made by a test function follow a manager of their own: the bar's dialog listens
    // to the bar's manager.
    QScopedPointer<ZUDPlayBackCtrlManager> m_dialogManager;
};

void tst_ExportDialogs::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them has to
    // cope with a null skin.
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // Pins the default locale, so texts formed with it, such as the decimal point in "0.5MB", do
    // not vary with the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("V"));
    QVERIFY(QDir().mkpath(m_folder));
    // Set before the bar and its dialogs are built, as the automatic clip names are expected below
    // this folder.
    QGlobalConfig::GetInstance()->m_PreferenceData.video_path = m_folder;
    m_manager.reset(new ZUDPlayBackCtrlManager);
    m_bar.reset(new ZUDPlayBackFuncWidget(m_manager.data(), nullptr, QColor(17, 33, 48)));
    m_executer = XDICOMMON::singleton<CExportExecuter>::instance();
    // The tasks stay where the test puts them: the worker runs none.
    m_executer->Stop();
}

void tst_ExportDialogs::init()
{
    // A fresh manager for each data row: an export range or playback devices set by the one before
    // cannot leak into the next. The dialogs on the old manager were locals and are already gone.
    m_dialogManager.reset(new ZUDPlayBackCtrlManager);
    m_executer->ClearTasks();
    // The rows are emptied through the event loop, not within ClearTasks, so both checks poll.
    // They have to reach zero because the tests compare exact row counts and take the first row as
    // their own.
    QTRY_VERIFY(ZUDPlayBackFuncWidget::taskRows().isEmpty());
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 0);
}

void tst_ExportDialogs::cleanupTestCase()
{
    m_executer->ClearTasks();
    // The bar holds the manager's raw pointer, so it is destroyed before the manager.
    m_bar.reset();
    m_manager.reset();
}

ExportTaskInfo tst_ExportDialogs::rowOf(ull id) const
{
    return ZUDPlayBackFuncWidget::taskRows().value(id);
}

_EXPORTTASK tst_ExportDialogs::readyTask(const QString &file, EXPORT_TASK_STATUS status)
{
    _EXPORTTASK task;
    // Takes the id from the same counter as the tasks the bar builds, so a hand-made task cannot
    // share an id with one of those.
    task.ullTaskID = _EXPORTTASK::ullNextTaskID++;
    task.strDeviceID = QStringLiteral("nvr");
    task.nExportFormat = 4;
    // The path still carries the [CH] marker; the list of file names below holds the finished clip
    // name for channel 0.
    task.strFilePath = QDir(m_folder).filePath(file);
    task.listFileNames << Mp4Export::ClipName(task.strFilePath, 0, true);
    // With a maximum of 100, the 40 that progressIsThrottled puts into nProgress is also the 40
    // expected in the row.
    task.ullProgressMax = 100;
    task.eStatus = status;
    return task;
}

void tst_ExportDialogs::openDialog(ClipExportSetupDlg &dialog, TySpDeviceInfo device)
{
    // The two zeros at the end stand where rangeClamps passes the bounds of the repeated hour: no
    // overlap, so no DST choice comes into these tests.
    dialog.initState(device, Secs(Utc(2024, 3, 1, 8)), Secs(Utc(2024, 3, 1, 18)), Secs(Utc(2024, 3, 1, 12)),
                     Secs(Utc(2024, 3, 1, 12, 1)), 0, 0);
}

void tst_ExportDialogs::automaticNameFromDeviceAndStart()
{
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    QCOMPARE(dialog.size(), QSize(427, 724));
    openDialog(dialog, Recorder());
    // The automatic name is the device name, the export start as year to second, and the [CH]
    // marker: 12:00:00 on 1 March 2024 gives 20240301120000. The marker is replaced per channel
    // when the task is built.
    QCOMPARE(dialog.fileName(), m_folder + QStringLiteral("/Lobby_20240301120000_[CH].mp4"));
    QCOMPARE(dialog.exportStart(), Secs(Utc(2024, 3, 1, 12)));
    QCOMPARE(dialog.exportEnd(), Secs(Utc(2024, 3, 1, 12, 1)));
    QCOMPARE(dialog.startPicker()->dateTime(), Utc(2024, 3, 1, 12));
    QCOMPARE(dialog.endPicker()->dateTime(), Utc(2024, 3, 1, 12, 1));
    QVERIFY(dialog.isMainStream());
    QCOMPARE(dialog.formatState(), 1);
    // A range change renames.
    dialog.startPicker()->setDateTime(Utc(2024, 3, 1, 11, 30));
    // The start is part of the name, so moving it from 12:00 to 11:30 turns 120000 into 113000.
    QCOMPARE(dialog.fileName(), m_folder + QStringLiteral("/Lobby_20240301113000_[CH].mp4"));
}

void tst_ExportDialogs::automaticNameIsCleaned()
{
    // A recorder names itself: its name cannot lead the file out of the folder.
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    TySpDeviceInfo device = Recorder();
    // Holds a parent folder step, path separators and two characters refused in file names. Any
    // slash left over would make the path below differ from m_folder.
    device->SetDeviceName(QStringLiteral("../up/a:b*c"));
    openDialog(dialog, device);
    QCOMPARE(QFileInfo(dialog.fileName()).path(), m_folder);
    QVERIFY2(!dialog.fileName().contains(QLatin1String("..")), qPrintable(dialog.fileName()));
    QVERIFY2(!QFileInfo(dialog.fileName()).fileName().contains(QLatin1Char(':')), qPrintable(dialog.fileName()));
}

// Each row gives the text as typed and the name expected after cleaning, or "last" where the input
// is refused and the earlier path has to stay.
void tst_ExportDialogs::typedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // below the folder V; "last" keeps the previous path
    // The typed extension is replaced, not extended: "lobby cam.EXE" loses .EXE, then gets the
    // marker and .mp4.
    QTest::newRow("extension in upper case") << QStringLiteral("lobby cam.EXE") << QStringLiteral("lobby cam_[CH].mp4");
    QTest::newRow("refused characters") << QStringLiteral("a:b*c.mp4") << QStringLiteral("abc_[CH].mp4");
    // A marker that is already there is kept and not doubled into "gate_[CH]_[CH].mp4".
    QTest::newRow("marker typed too") << QStringLiteral("gate_[CH].mp4") << QStringLiteral("gate_[CH].mp4");
    // A folder is accepted from the typed text when it exists, as typedNameStopsTheAutomaticName
    // shows; here it does not, so the whole entry is dropped and not just its folder.
    QTest::newRow("folder that does not exist") << QStringLiteral("/nonexistent/x.mp4") << QStringLiteral("last");
    // Both colons are refused characters, which leaves an extension without a name.
    QTest::newRow("nothing left after cleaning") << QStringLiteral("::.mp4") << QStringLiteral("last");
}

void tst_ExportDialogs::typedNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Recorder());
    // Taken before the edit, since after a refused entry the dialog must answer with exactly this
    // path.
    const QString last = dialog.fileName();
    dialog.fileNameEdit()->setText(typed);
    // Setting the text from code does not finish an edit as the keyboard would, so the slot that
    // takes over the name is called by hand.
    dialog.slotFileNameChangeed();
    QCOMPARE(dialog.fileName(), shown == QLatin1String("last") ? last : m_folder + QLatin1Char('/') + shown);
}

void tst_ExportDialogs::typedNameStopsTheAutomaticName()
{
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Recorder());
    dialog.fileNameEdit()->setText(QStringLiteral("gate"));
    dialog.slotFileNameChangeed();
    const QString named = m_folder + QStringLiteral("/gate_[CH].mp4");
    QCOMPARE(dialog.fileName(), named);
    // The start is moved before the end. The other way round, an end of 11:30 would lie before the
    // start still at 12:00 and be clamped to 12:00:01.
    dialog.startPicker()->setDateTime(Utc(2024, 3, 1, 11, 0));
    dialog.endPicker()->setDateTime(Utc(2024, 3, 1, 11, 30));
    QCOMPARE(dialog.exportStart(), Secs(Utc(2024, 3, 1, 11)));
    // Both ends have moved by now, and either move would have put an automatic name back if the
    // typed one did not take precedence.
    QCOMPARE(dialog.fileName(), named);
    // A typed name with a folder of its own keeps that folder.
    const QString other = m_dir.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    dialog.fileNameEdit()->setText(other + QStringLiteral("/yard.mp4"));
    dialog.slotFileNameChangeed();
    QCOMPARE(dialog.fileName(), other + QStringLiteral("/yard_[CH].mp4"));
    // The folder typed with the name counts for that name alone; the dialog's own folder stays the
    // preference folder.
    QCOMPARE(dialog.folder(), m_folder);
}

// The clamps keep start < end with at least one second between them, and both inside the
// recording. The flag "start" selects the picker that is moved; "kept" is the time that must
// remain.
void tst_ExportDialogs::rangeClamps_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDateTime>("picked");
    QTest::addColumn<bool>("dstTick");
    QTest::addColumn<ull>("kept");
    // Recorded 08:00 to 18:00; export 12:00 to 12:01.
    QTest::newRow("start after the end") << true << Utc(2024, 3, 1, 13) << false << Secs(Utc(2024, 3, 1, 12, 0, 59));
    // 07:00 lies before the recording, so the start is raised to its first second, 08:00.
    QTest::newRow("start before the recording") << true << Utc(2024, 3, 1, 7) << false << Secs(Utc(2024, 3, 1, 8));
    // An end of 11:00 lies before the start at 12:00:00 and becomes the start plus one second,
    // 12:00:01.
    QTest::newRow("end before the start") << false << Utc(2024, 3, 1, 11) << false << Secs(Utc(2024, 3, 1, 12, 0, 1));
    // With the tick the start counts an hour earlier, at 11:00:00. The picked end equals it and is
    // pushed on by one second: 12:00:00 less 3599 seconds is 11:00:01.
    QTest::newRow("end before the start with DST")
        << false << Utc(2024, 3, 1, 11) << true << Secs(Utc(2024, 3, 1, 12)) - 3599;
    // 19:00 is cut back to the end of the recording, 18:00.
    QTest::newRow("end after the recording") << false << Utc(2024, 3, 1, 19) << false << Secs(Utc(2024, 3, 1, 18));
}

void tst_ExportDialogs::rangeClamps()
{
    QFETCH(bool, start);
    QFETCH(QDateTime, picked);
    QFETCH(bool, dstTick);
    QFETCH(ull, kept);
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    // The overlap hour around 12:00 makes the start's DST tick available.
    dialog.initState(Recorder(), Secs(Utc(2024, 3, 1, 8)), Secs(Utc(2024, 3, 1, 18)), Secs(Utc(2024, 3, 1, 12)),
                     Secs(Utc(2024, 3, 1, 12, 1)), Secs(Utc(2024, 3, 1, 11, 30)), Secs(Utc(2024, 3, 1, 12, 30)));
    // The tick is set before the end is picked, because the end is clamped against the start as
    // the tick shifts it.
    if (dstTick) {
        dialog.startPicker()->dstCheck()->SetSelect(true);
        // Makes sure that the tick was taken; otherwise the row would measure the plain clamp.
        QVERIFY(dialog.isUseStartDst());
    }
    QPXTDateTimePickWidget *picker = start ? dialog.startPicker() : dialog.endPicker();
    picker->setDateTime(picked);
    // The clamped value has to be the same in three places: the dialog's answer, the picker the
    // operator sees and the manager. A picker that kept the raw value would show a span other than
    // the one exported.
    QCOMPARE(start ? dialog.exportStart() : dialog.exportEnd(), kept);
    QCOMPARE(ull(picker->dateTime().toSecsSinceEpoch()), kept);
    QCOMPARE(m_dialogManager->getExportStartTime(), dialog.exportStart());
    QCOMPARE(m_dialogManager->getExportEndTime(), dialog.exportEnd());
}

void tst_ExportDialogs::recorderRowsStartUnchecked()
{
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Recorder());
    // The manager has no playback devices here, so the table holds the recorder's own row and no
    // camera.
    QCOMPARE(dialog.deviceTable()->getRowCount(), 1);
    QVERIFY(dialog.getCheckDevice().none());
    // Nothing ticked means nothing to write, which reads 0MB. "Unknown" is kept for a request that
    // got no answer.
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: 0MB"));
}

void tst_ExportDialogs::datesAndTimesShowWhole_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("timeFormat");
    // Three date formats times two clock formats make six rows; both numbers go into the row name
    // to keep the names distinct.
    for (int date : {DATE_FORMAT_YYYY_MM_DD, DATE_FORMAT_DD_MM_YYYY, DATE_FORMAT_MM_DD_YYYY}) {
        for (int time : {TIME_FORMAT_24H, TIME_FORMAT_12H})
            QTest::newRow(qPrintable(QStringLiteral("date %1, time %2").arg(date).arg(time))) << date << time;
    }
}

void tst_ExportDialogs::datesAndTimesShowWhole()
{
    QFETCH(int, dateFormat);
    QFETCH(int, timeFormat);
    _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    // The preference is a reference into the global settings, so a copy is kept to undo the
    // change.
    const _PREFERENCE_DATA saved = preference;
    preference.date_format = SYSTEM_DATE_FORMAT(dateFormat);
    preference.time_format = SYSTEM_TIME_FORMAT(timeFormat);
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Recorder());
    // Restored before the first check: a failing QVERIFY returns from the function at once and
    // would leave the changed formats to the tests that follow. The dialog has been built and
    // filled by then.
    preference = saved;
    dialog.show();
    // Geometry is meaningful once the window is shown and its layout has run.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QPXTDateTimePickWidget *picker : {dialog.startPicker(), dialog.endPicker()}) {
        // A late day of a late month and an evening hour: the widest texts.
        picker->setDateTime(QDateTime(QDate(2026, 12, 28), QTime(20, 58, 58), Qt::UTC));
        for (const char *name : {"date", "time"}) {
            // Looks the fields up by object name. QDateEdit and QTimeEdit both derive from
            // QDateTimeEdit, so one type finds either.
            auto *edit = picker->findChild<QDateTimeEdit *>(QString::fromLatin1(name));
            QVERIFY(edit);
            const QString text = edit->text();
            // The edit's own style option is not accessible from outside, so an equal one is put
            // together here: no frame and no buttons. With buttons in it, the style would report a
            // narrower text field than the one on screen.
            QStyleOptionSpinBox option;
            option.initFrom(edit);
            option.frame = false;
            option.buttonSymbols = QAbstractSpinBox::NoButtons;
            const QRect field
                = edit->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, edit);
            // The line edit inside keeps two pixels each side.
            QVERIFY2(field.width() - 4 >= edit->fontMetrics().horizontalAdvance(text),
                     qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(field.width())));
            // The field, its box and the picker each lie inside what holds them.
            for (QWidget *widget = edit; widget != &dialog; widget = widget->parentWidget())
                QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                         qPrintable(QStringLiteral("%1 of %2").arg(widget->metaObject()->className(), text)));
        }
    }
}

void tst_ExportDialogs::recorderTilesGiveUncheckedRows()
{
    // Cameras of channels 0 and 2 on the playback panel's tiles 0 and 1, and a tile without one.
    TySpDeviceInfo recorder = Recorder();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // These are the recorder's own child objects, so the GUIDs set here are also the ones seen
    // through the recorder passed to the dialog.
    for (int channel : {0, 2}) {
        TySpDeviceInfo camera = recorder->childDevices[channel];
        camera->SetGuid(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(channel + 1));
        // The playback devices are passed to the manager as GUIDs, so the cameras have to be
        // registered before changeDevice.
        QVERIFY(hub->CreateDevice(camera, false, false));
    }
    m_dialogManager->setGlobalConfig(hub);
    // The tiles are given out of order, 1, 2, 0, and tile 2 has an empty GUID. Rows in tile order
    // therefore show that they were sorted, and a row count of 3 that the empty tile was left out.
    QVERIFY(m_dialogManager->changeDevice({},
                                          {_PLAYBACKDEVICEINFO {1, recorder->childDevices[2]->GetGuid()},
                                           _PLAYBACKDEVICEINFO {2, QString()},
                                           _PLAYBACKDEVICEINFO {0, recorder->childDevices[0]->GetGuid()}}));
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, recorder);
    QExportTblView *table = dialog.deviceTable();
    QCOMPARE(table->getRowCount(), 3);
    // The recorder first, then the tiles in their order.
    const QStringList names {table->tableModel()->index(0, 0).data().toString(),
                             table->tableModel()->index(1, 0).data().toString(),
                             table->tableModel()->index(2, 0).data().toString()};
    // Tile 0 holds channel 0, "cam 1"; tile 1 holds channel 2, "cam 3".
    QCOMPARE(names, (QStringList {"Lobby", "cam 1", "cam 3"}));
    QVERIFY(dialog.getCheckDevice().none());
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: 0MB"));
    // A camera ticked and the refresh asks again; without a session nobody can answer, and the
    // dialog says so instead of waiting for ever.
    table->UpdateItem(recorder->childDevices[2], true);
    QTest::mouseClick(dialog.refreshButton(), Qt::LeftButton);
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: Unknown"));
    // An unknown size counts as 0 in the estimate; the text alone tells it from an export of
    // nothing.
    QCOMPARE(dialog.sizeEstimate(), 0ull);
    QCOMPARE(dialog.getCheckDevice().count(), size_t(1));
    // The bits stand for channels: "cam 3" has channel 2 and sets bit 2.
    QVERIFY(dialog.getCheckDevice().test(2));
}

// No export writes a hash: its box used to be shown and did nothing.
void tst_ExportDialogs::hashIsNotOffered()
{
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    // Needed for the check below to mean anything: a child of a hidden dialog counts as not
    // visible whatever was done to it.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.hashCheck()->isVisible());
}

void tst_ExportDialogs::cameraRowIsChecked()
{
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Door"), 0, QStringLiteral("cam")));
    QCOMPARE(dialog.deviceTable()->getRowCount(), 1);
    // A single camera is the one thing that can be exported, so its row starts ticked on channel
    // 0, unlike the rows of a recorder.
    QVERIFY(dialog.getCheckDevice().test(0));
    QCOMPARE(dialog.getCheckDevice().count(), size_t(1));
    // A size request goes out at once (answered by the device, checked against the camera); without
    // a session nobody answers it: unknown.
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: Unknown"));
}

// Two byte counts have a special meaning: 0 is an export of nothing and the largest 64-bit value
// is "unknown". Both leave an estimate of 0.
void tst_ExportDialogs::sizeAnswers_data()
{
    QTest::addColumn<ull>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ull>("estimate");
    QTest::newRow("nothing") << ull(0) << QStringLiteral("File Size: 0MB") << ull(0);
    QTest::newRow("unknown") << ~ull(0) << QStringLiteral("File Size: Unknown") << ull(0);
    // A megabyte is 1048576 bytes here, so 524288 bytes are 0.5MB.
    QTest::newRow("half a megabyte") << ull(524288) << QStringLiteral("File Size: 0.5MB") << ull(524288);
    // 1073741824 is 1024 times 1024 times 1024, the first count shown in GB.
    QTest::newRow("one gigabyte") << ull(1073741824) << QStringLiteral("File Size: 1.0GB") << ull(1073741824);
}

void tst_ExportDialogs::sizeAnswers()
{
    QFETCH(ull, bytes);
    QFETCH(QString, text);
    QFETCH(ull, estimate);
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, Recorder());
    // The manager's session is none here: its address is 0.
    const quintptr session = quintptr(m_dialogManager->getXDIManagePtr().data());
    dialog.slotExportSize(session, bytes);
    QCOMPARE(dialog.sizeText(), text);
    QCOMPARE(dialog.sizeEstimate(), estimate);
    // Another session's answer changes nothing.
    dialog.slotExportSize(session + 8, 3221225472ull);
    QCOMPARE(dialog.sizeText(), text);
    QCOMPARE(dialog.sizeEstimate(), estimate);
}

// Each change of what the export would write asks for its size again, without the refresh
// button: a recorder's camera ticked read "File Size: 0MB", and a moved span kept the size of the
// one before. Without a session the new estimate reads unknown, which shows the request went out.
void tst_ExportDialogs::sizeFollowsChannelsSpanAndStream_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("a camera ticked") << 0;
    QTest::newRow("the start moved") << 1;
    QTest::newRow("the end moved") << 2;
    QTest::newRow("the timeline moved the span") << 3;
    QTest::newRow("the second stream chosen") << 4;
}

void tst_ExportDialogs::sizeFollowsChannelsSpanAndStream()
{
    QFETCH(int, change);
    TySpDeviceInfo recorder = Recorder();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    TySpDeviceInfo camera = recorder->childDevices[1];
    // The change number goes into the GUID, {...a0} to {...a4}, because the global device list
    // outlives a data row and each row registers a camera of its own.
    camera->SetGuid(QStringLiteral("{00000000-0000-0000-0000-0000000000a%1}").arg(change));
    QVERIFY(hub->CreateDevice(camera, false, false));
    m_dialogManager->setGlobalConfig(hub);
    QVERIFY(m_dialogManager->changeDevice({}, {_PLAYBACKDEVICEINFO {0, camera->GetGuid()}}));
    ClipExportSetupDlg dialog(m_dialogManager.data(), m_skin, nullptr);
    openDialog(dialog, recorder);
    QCOMPARE(dialog.deviceTable()->getRowCount(), 2);
    // Nothing is ticked yet. The row that ticks a camera starts from this text.
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: 0MB"));
    const quintptr session = quintptr(m_dialogManager->getXDIManagePtr().data());
    // The other rows start with a ticked camera and a known size. Without the 0.5MB the text would
    // already read "Unknown", and the final check would pass even if the change asked for nothing.
    if (change != 0) {
        dialog.deviceTable()->UpdateItem(camera, true);
        // Waits until the request caused by the tick has run its course. If it came later, its
        // "Unknown" would replace the 0.5MB and be taken for the effect of the change.
        QTRY_COMPARE(dialog.sizeText(), QStringLiteral("File Size: Unknown"));
        dialog.slotExportSize(session, 524288);
        QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: 0.5MB"));
    }
    switch (change) {
    case 0:
        dialog.deviceTable()->UpdateItem(camera, true);
        break;
    case 1:
        dialog.startPicker()->setDateTime(Utc(2024, 3, 1, 11, 30));
        break;
    case 2:
        dialog.endPicker()->setDateTime(Utc(2024, 3, 1, 12, 30));
        break;
    case 3:
        // Moves the span from the manager's side, as the timeline does, and then checks that the
        // dialog has followed.
        m_dialogManager->setExportRange(Secs(Utc(2024, 3, 1, 9)), Secs(Utc(2024, 3, 1, 10)));
        QCOMPARE(dialog.exportStart(), Secs(Utc(2024, 3, 1, 9)));
        break;
    case 4:
        dialog.slotSecondStreamCheck(true);
        break;
    }
    // Polled, since the request need not go out within the call that made the change.
    QTRY_COMPARE(dialog.sizeText(), QStringLiteral("File Size: Unknown"));
    QCOMPARE(dialog.sizeEstimate(), 0ull);
    // A change of span or stream must not lose the ticked camera on channel 1.
    QVERIFY(dialog.getCheckDevice().test(1));
}

void tst_ExportDialogs::exportTableChecksAndCommands()
{
    // The last argument selects the kind of table: 0 lists devices with boxes, 1 further down
    // lists tasks with commands.
    QExportTblView devices(nullptr, m_skin, true, 0);
    devices.resize(347, 195);
    TySpDeviceInfo recorder = Recorder();
    // An index of -1 appends, so the recorder is row 0 and the camera of channel n is row n + 1.
    devices.InsertItem(-1, recorder, false);
    for (const TySpDeviceInfo &camera : recorder->childDevices)
        devices.InsertItem(-1, camera, false);
    devices.InsertItem(-1, recorder->childDevices.first(), true); // already listed: nothing
    // One recorder and four cameras; the repeated camera added no sixth row and did not tick the
    // one it had.
    QCOMPARE(devices.getRowCount(), 5);
    QVERIFY(devices.horizontalHeader()->isHidden());
    devices.slotCheckClicked(2, true); // a camera's own box
    QVERIFY(devices.getCheckListToDevice().none()); // the click set nothing itself
    devices.UpdateItem(recorder->childDevices[1], true);
    devices.UpdateItem(recorder->childDevices[2], true);
    QExportTblView::ChannelSet set = devices.getCheckListToDevice();
    QCOMPARE(set.count(), size_t(2));
    QVERIFY(set.test(1) && set.test(2));
    // The recorder's box sets every row; the recorder itself adds no channel.
    devices.tableModel()->setData(devices.tableModel()->index(0, 0), 2, QCommonTblListModel::CheckRole);
    // Row 0 got its own tick through the model just before, as the slot does not set the clicked
    // row; it carries the recorder's state over to the others. Five rows are ticked then, but the
    // recorder is no channel, which leaves four.
    devices.slotCheckClicked(0, true);
    QCOMPARE(devices.getCheckListToDevice().count(), size_t(4));
    // A click on a row's box ticks it through the painter.
    devices.slotSelectAllCheckBox(false);
    // Shown so that the rows are laid out: visualRect and the mouse clicks below need real
    // positions.
    devices.show();
    QVERIFY(QTest::qWaitForWindowExposed(&devices));
    // Row 3 is the camera of channel 2, since row 0 is the recorder.
    const QRect row = devices.visualRect(devices.tableModel()->index(3, 0));
    bool ticked = false;
    // The box is drawn by the painter and has no widget to ask for its place, so the clicks feel
    // their way right in steps of 2 pixels. The loop stops at the first tick, because another
    // click on the box would clear it again.
    for (int x = row.left() + 17; x < row.left() + 60 && !ticked; x += 2) {
        QTest::mouseClick(devices.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, row.center().y()));
        ticked = devices.getCheckListToDevice().test(2);
    }
    QVERIFY(ticked);

    // The view fills this null pointer with the model it creates. The model is handed out so that
    // several views can share it, and the test deletes it itself.
    QCommonTblListModel *model = nullptr;
    QExportTblView tasks(&model, nullptr, m_skin, true, 1);
    QVERIFY(model);
    tasks.resize(993, 351);
    ExportTaskInfo info;
    info.nTaskId = 77;
    info.strFileName = QStringLiteral("Lobby_[1].mp4");
    info.nSize = 1572864;
    info.eStatus = EXPORT_ROW_COMPLETED;
    info.nProgress = 100;
    tasks.InsertItem(-1, info);
    // A second row with the same task id is refused, so the count stays at 1.
    tasks.InsertItem(-1, info);
    QCOMPARE(tasks.getRowCount(), 1);
    QCOMPARE(model->columnCount(), 4);
    // 1572864 divided by 1048576 is 1.5.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1.5MB"));
    // The last column names the command that fits the row's status; a completed export offers to
    // open its folder.
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("Open"));
    // A task table has no device rows, so its channel set is empty.
    QVERIFY(tasks.getCheckListToDevice().none());
    QSignalSpy command(&tasks, &QExportTblView::signalExportStatusUserChange);
    tasks.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tasks));
    // The command is text painted in a cell, and just the text reacts. Two clicks in the same cell
    // tell them apart: 2 pixels from the left edge is beside it, the centre is on it.
    const QRect cell = tasks.visualRect(model->index(0, 3));
    QTest::mouseClick(tasks.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.left() + 2, cell.center().y()));
    QCOMPARE(command.count(), 0); // beside the text
    QTest::mouseClick(tasks.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(command.count(), 1);
    // The signal carries the whole row, from which the receiver learns the task and its status
    // without looking up the table.
    QCOMPARE(command.at(0).at(0).value<ExportTaskInfo>().nTaskId, ull(77));
    tasks.RemoveItem(info);
    QCOMPARE(tasks.getRowCount(), 0);
    delete model;
}

// Here 0 means that no size is known yet and reads "Unknown", while the set-up dialog shows 0MB
// for it.
void tst_ExportDialogs::exportTableSizeTexts_data()
{
    QTest::addColumn<ull>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("none known yet") << ull(0) << QStringLiteral("Unknown");
    // One byte is far less than a tenth of a megabyte and rounds down to 0.0, yet it is a known
    // size.
    QTest::newRow("a byte") << ull(1) << QStringLiteral("0.0MB");
    // The unit is chosen from the bytes before rounding: 1073741823 is one byte short of a
    // gigabyte, so it stays in MB, and 1023.999999 is rounded to 1024.0.
    QTest::newRow("just below a gigabyte") << ull(1073741823) << QStringLiteral("1024.0MB");
    QTest::newRow("a gigabyte") << ull(1073741824) << QStringLiteral("1.0GB");
    // 3221225472 is more than a signed 32-bit number can hold, so it shows that the size stays 64
    // bits wide on its way to the text.
    QTest::newRow("three gigabytes") << ull(3221225472) << QStringLiteral("3.0GB");
}

void tst_ExportDialogs::exportTableSizeTexts()
{
    QFETCH(ull, bytes);
    QFETCH(QString, text);
    ExportTaskInfo info;
    info.nTaskId = 5;
    info.nSize = bytes;
    m_bar->statusDialog()->InsertExportStatus(info);
    QCOMPARE((*ZUDPlayBackFuncWidget::statusModelSlot())->index(0, 1).data().toString(), text);
    // No task in the executor stands behind this row, so the test takes it out itself; init
    // expects an empty table.
    m_bar->statusDialog()->RemoveStatusListItem(info);
}

void tst_ExportDialogs::statusDialogsShareTheRows()
{
    // A second bar on the same manager has a status dialog of its own, but not its own rows.
    ZUDPlayBackFuncWidget second(m_manager.data(), nullptr, QColor(17, 33, 48));
    // Added once, to the executor and not to a bar, so both dialogs have to learn of it the same
    // way.
    m_executer->AddTask(readyTask(QStringLiteral("shared_[CH].mp4")));
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    QCOMPARE(second.statusDialog()->table()->getRowCount(), 1);
    // The same model pointer means that a row cannot be shown twice or be missing from one of the
    // dialogs.
    QCOMPARE(second.statusDialog()->table()->tableModel(), m_bar->statusDialog()->table()->tableModel());
    QCOMPARE(second.statusDialog()->size(), QSize(1033, 461));
}

void tst_ExportDialogs::resetStatusLeavesWaitingAndExporting()
{
    // One task for each state a row can show. Reset may take away the two that ended, well or
    // badly, and must leave the one waiting and the one running.
    _EXPORTTASK waiting = readyTask(QStringLiteral("w_[CH].mp4"));
    _EXPORTTASK exporting = readyTask(QStringLiteral("e_[CH].mp4"), TASK_STATUS_RUNNING);
    _EXPORTTASK completed = readyTask(QStringLiteral("c_[CH].mp4"), TASK_STATUS_FINISHED);
    completed.eResult = TASK_RESULT_SUCCESS;
    _EXPORTTASK failed = readyTask(QStringLiteral("f_[CH].mp4"), TASK_STATUS_FINISHED);
    failed.eResult = TASK_RESULT_FAILED;
    for (const _EXPORTTASK &task : {waiting, exporting, completed, failed})
        m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 4);
    // The stopped worker sends no messages, so the handler is called as the executor would call
    // it: the message, the task id and the receiving bar's address as a number. The waiting task
    // gets none and stays queued.
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_STARTED, exporting.ullTaskID, quintptr(m_bar.data()));
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_ENDED, completed.ullTaskID, quintptr(m_bar.data()));
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_ENDED, failed.ullTaskID, quintptr(m_bar.data()));
    QTRY_COMPARE(rowOf(failed.ullTaskID).eStatus, EXPORT_ROW_FAILED);
    QCOMPARE(rowOf(completed.ullTaskID).eStatus, EXPORT_ROW_COMPLETED);
    QTRY_COMPARE(rowOf(exporting.ullTaskID).eStatus, EXPORT_ROW_RUNNING);
    QTest::mouseClick(m_bar->statusDialog()->resetButton(), Qt::LeftButton);
    // Two of the four rows have ended, which leaves two. The checks after it name the ids, since
    // the count alone would also fit if the wrong two had gone.
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 2);
    QVERIFY(ZUDPlayBackFuncWidget::taskRows().contains(waiting.ullTaskID));
    QVERIFY(ZUDPlayBackFuncWidget::taskRows().contains(exporting.ullTaskID));
    QCOMPARE(ZUDPlayBackFuncWidget::taskRows().size(), 2);
}

void tst_ExportDialogs::closingKeysCloseNoDialog()
{
    ClipExportSetupDlg setup(m_dialogManager.data(), m_skin, nullptr);
    // Attaches to the model shared by the bars' dialogs instead of creating one.
    ExportStatusDlg status(m_manager.data(), m_skin, ZUDPlayBackFuncWidget::statusModelSlot(), nullptr);
    for (QDialog *dialog : {static_cast<QDialog *>(&setup), static_cast<QDialog *>(&status)}) {
        // Spies on the signal as well as the visibility: a QDialog emits finished whenever it is
        // accepted or rejected.
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // By default a QDialog is rejected by Escape and clicks its default button on Return or
        // Enter. A stray key would drop the settings or start an export.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(dialog, key);
        QVERIFY(dialog->isVisible());
        QCOMPARE(finished.count(), 0);
    }
    // A QLineEdit passes Return on to its parent after ending the edit, so the key typed to
    // confirm a file name also reaches the dialog.
    QTest::keyClick(setup.fileNameEdit(), Qt::Key_Return);
    QVERIFY(setup.isVisible());
}

void tst_ExportDialogs::exportRight_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("may");
    // 64 is the single bit that grants export; no other right is needed with it.
    QTest::newRow("backup bit") << true << quint64(64) << true;
    // 1 + 2 + 4 is 7, which leaves the bit of value 64 clear.
    QTest::newRow("live, search and audio only") << true << quint64(1 + 2 + 4) << false;
    // 8191 is 2 to the power of 13 less 1, so the thirteen lowest bits are set, 64 among them.
    QTest::newRow("all rights") << true << quint64(8191) << true;
    // The bits play no part here: the record stays null, which has to be answered with "no" and
    // not be dereferenced.
    QTest::newRow("no user record") << false << quint64(8191) << false;
}

void tst_ExportDialogs::exportRight()
{
    QFETCH(bool, user);
    QFETCH(quint64, bits);
    QFETCH(bool, may);
    TySpUserInfo record;
    if (user) {
        record.reset(new _PX_USER_INFO);
        record->authority = bits;
    }
    QCOMPARE(ZUDPlayBackFuncWidget::HasExportRight(record), may);
}

void tst_ExportDialogs::exportWithoutRightOrPlaybackShowsNothing()
{
    // Nobody logged in, and no playback: the click does nothing and shows nothing.
    QSignalSpy prepared(m_bar.data(), &ZUDPlayBackFuncWidget::prepareExport);
    m_bar->show();
    QTest::mouseClick(m_bar->exportButton(), Qt::LeftButton);
    QCOMPARE(prepared.count(), 0);
    QVERIFY(!m_bar->setupDialog()->isVisible());
    QVERIFY(!m_bar->statusDialog()->isVisible());
    // Second half: with a user who holds all rights, the missing playback is the one reason left
    // to refuse the click.
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->authority = QGlobalConfig::kAllRights;
    QVERIFY(QGlobalConfig::GetInstance()->CreateUser(user, false));
    QGlobalConfig::GetInstance()->Set_LoginUser(user->id, false);
    QVERIFY(m_manager->IsStop());
    QTest::mouseClick(m_bar->exportButton(), Qt::LeftButton);
    QCOMPARE(prepared.count(), 0);
    QVERIFY(!m_bar->setupDialog()->isVisible());
    // Logged out again, so that the tests that follow start without a user, as this one did.
    QGlobalConfig::GetInstance()->Set_LoginUser(QString(), false);
    m_bar->hide();
}

// The range is 60 seconds around the play position, 30 on each side. Where that would pass the end
// of the recording, here 18:00, it is moved back whole and keeps its length.
void tst_ExportDialogs::defaultRange_data()
{
    QTest::addColumn<ull>("play");
    QTest::addColumn<ull>("start");
    QTest::addColumn<ull>("end");
    const ull e = Secs(Utc(2024, 3, 1, 18));
    QTest::newRow("inside") << Secs(Utc(2024, 3, 1, 10)) << Secs(Utc(2024, 3, 1, 9, 59, 30))
                            << Secs(Utc(2024, 3, 1, 10, 0, 30));
    // 30 seconds after the end are not recorded, so the range becomes the last minute.
    QTest::newRow("at the end") << e << e - 60 << e;
    // A position past the end gives the same last minute and not a range that starts behind the
    // recording.
    QTest::newRow("after the end") << e + 5 << e - 60 << e;
    // The centred range would run from 40 seconds before the end to 20 seconds after it. Moved
    // back by those 20 it is again the last 60 seconds.
    QTest::newRow("ten seconds before the end") << e - 10 << e - 60 << e;
}

void tst_ExportDialogs::defaultRange()
{
    QFETCH(ull, play);
    QFETCH(ull, start);
    QFETCH(ull, end);
    quint64 s = 0;
    quint64 e = 0;
    ZUDPlayBackFuncWidget::DefaultExportRange(play, Secs(Utc(2024, 3, 1, 18)), s, e);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void tst_ExportDialogs::cancelMakesNoTask()
{
    ClipExportSetupDlg *dialog = m_bar->setupDialog();
    openDialog(*dialog, Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Door"), 0, QStringLiteral("cam")));
    QSignalSpy ended(m_bar.data(), &ZUDPlayBackFuncWidget::prepareEndExport);
    // The next free id, noted before the clicks. If it is unchanged afterwards, no task was even
    // begun.
    const ull next = _EXPORTTASK::ullNextTaskID;
    dialog->show();
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    // The first click closed the dialog; it is shown again so that the title's close button is
    // tried from the same state.
    dialog->show();
    QTest::mouseClick(dialog->title()->closeButton(), Qt::LeftButton);
    QCOMPARE(ended.count(), 2);
    QCOMPARE(ull(_EXPORTTASK::ullNextTaskID), next);
    // A search for an unknown id returns a task with the id 0.
    QCOMPARE(m_executer->FindTaskBy(next).ullTaskID, ull(0));
    QVERIFY(!m_bar->statusDialog()->isVisible());
}

void tst_ExportDialogs::twoChannelsMakeOneTask()
{
    ClipExportSetupDlg *dialog = m_bar->setupDialog();
    TySpDeviceInfo recorder = Recorder();
    openDialog(*dialog, recorder);
    // The bar's manager plays no cameras here, so their rows are put in by hand, already ticked.
    // The recorder's own row stays unticked.
    for (int channel : {1, 2})
        dialog->deviceTable()->InsertItem(-1, recorder->childDevices[channel], true);
    dialog->show();
    QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    // init left the rows empty, so the first key is the task made by the click.
    const ull id = ZUDPlayBackFuncWidget::taskRows().firstKey();
    const _EXPORTTASK task = m_executer->FindTaskBy(id);
    QCOMPARE(task.ullTaskID, id);
    // GUIDs, channels and file names run in the same order, one entry per ticked camera.
    QCOMPARE(task.vecExportDevices, (std::vector<QString> {QStringLiteral("nvr-1"), QStringLiteral("nvr-2")}));
    QCOMPARE(task.listChannels, (std::list<int> {1, 2}));
    const QString prefix = m_folder + QStringLiteral("/Lobby_20240301120000_");
    // Channel 1 is written as [2] and channel 2 as [3]: the marker is replaced by the channel
    // counted from 1.
    QCOMPARE(task.listFileNames, (QStringList {prefix + "[2].mp4", prefix + "[3].mp4"}));
    QCOMPARE(task.nExportFormat, 4);
    QCOMPARE(task.dtStart, Utc(2024, 3, 1, 12));
    QCOMPARE(task.dtEnd, Utc(2024, 3, 1, 12, 1));
    QCOMPARE(task.ullTotalSec, ull(60));
    // The task belongs to the recorder; its cameras are named in vecExportDevices.
    QCOMPARE(task.strDeviceID, QStringLiteral("nvr"));
    QVERIFY(task.bStream1);
    // The status names the files as written; no estimate came (no session): its size is unknown.
    QCOMPARE(rowOf(id).strFileName, QStringLiteral("Lobby_20240301120000_[2].mp4, Lobby_20240301120000_[3].mp4"));
    const QAbstractItemModel *rows = m_bar->statusDialog()->table()->model();
    QCOMPARE(rows->index(0, 0).data().toString(), rowOf(id).strFileName);
    QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("Unknown"));
    QVERIFY(m_bar->statusDialog()->isVisible());
    m_bar->statusDialog()->hide();
}

void tst_ExportDialogs::nameWithoutChannelMarker()
{
    ClipExportSetupDlg *dialog = m_bar->setupDialog();
    openDialog(*dialog, Device(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("Door"), 0, QStringLiteral("cam")));
    // The field as the operator left it, without the channel marker.
    dialog->fileNameEdit()->setText(m_folder + QStringLiteral("/a.mp4"));
    // The slot that adds the marker has not run, so the building of the task must cope with the
    // bare name. Channel 0 turns a.mp4 into a_[1].mp4; without a number, two channels would write
    // to the same file.
    const _EXPORTTASK task = m_bar->BuildExportTask();
    QCOMPARE(task.listFileNames, QStringList {m_folder + QStringLiteral("/a_[1].mp4")});
}

// The enums travel as int, which needs no registration as a meta type. Success is the one result
// that counts as completed; stopped or missing results read as failed, so that the row offers
// Retry.
void tst_ExportDialogs::finishShowsCompletedOnlyOnSuccess_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("status");
    QTest::newRow("success") << int(TASK_RESULT_SUCCESS) << int(EXPORT_ROW_COMPLETED);
    QTest::newRow("failure") << int(TASK_RESULT_FAILED) << int(EXPORT_ROW_FAILED);
    QTest::newRow("stopped") << int(TASK_RESULT_STOPPED) << int(EXPORT_ROW_FAILED);
    QTest::newRow("no result") << int(TASK_RESULT_NONE) << int(EXPORT_ROW_FAILED);
}

void tst_ExportDialogs::finishShowsCompletedOnlyOnSuccess()
{
    QFETCH(int, result);
    QFETCH(int, status);
    _EXPORTTASK task = readyTask(QStringLiteral("r_[CH].mp4"), TASK_STATUS_FINISHED);
    task.eResult = EXPORT_TASK_RESULT(result);
    // The message carries just the id, so the task with its result has to be in the executor
    // before the handler is called.
    m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_ENDED, task.ullTaskID, quintptr(m_bar.data()));
    // An ended task shows 100 whatever its result, so waiting for 100 tells that the message has
    // been handled before the status is checked.
    QTRY_COMPARE(rowOf(task.ullTaskID).nProgress, 100);
    QCOMPARE(int(rowOf(task.ullTaskID).eStatus), status);
    QCOMPARE((*ZUDPlayBackFuncWidget::statusModelSlot())->index(0, 3).data().toString(),
             status == EXPORT_ROW_COMPLETED ? QStringLiteral("Open") : QStringLiteral("Retry"));
}

void tst_ExportDialogs::progressIsThrottled()
{
    // A task can be marked as running without a worker, so its progress stays at 40 for the whole
    // test.
    _EXPORTTASK task = readyTask(QStringLiteral("p_[CH].mp4"), TASK_STATUS_RUNNING);
    task.nProgress = 40;
    m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    const quintptr bar = quintptr(m_bar.data());
    // The first progress message of the process only starts the throttle.
    QElapsedTimer clock;
    clock.start();
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_PROGRESS, task.ullTaskID, bar);
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_PROGRESS, task.ullTaskID, bar);
    // On a slow machine the second message could come late enough to be accepted, which would be
    // correct. The check is left out when that is possible.
    if (clock.elapsed() < 900)
        QCOMPARE(rowOf(task.ullTaskID).nProgress, 0);
    // A whole second later the next one is accepted.
    QTest::qWait(1100);
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_PROGRESS, task.ullTaskID, bar);
    // Compared without polling: an accepted progress message has changed the row by the time the
    // handler returns.
    QCOMPARE(rowOf(task.ullTaskID).nProgress, 40);
    QCOMPARE(rowOf(task.ullTaskID).eStatus, EXPORT_ROW_RUNNING);
    // 100 percent from a progress message is not shown: only the end sets it.
    _EXPORTTASK full = readyTask(QStringLiteral("q_[CH].mp4"), TASK_STATUS_RUNNING);
    // Equal to ullProgressMax, which makes it 100 percent.
    full.nProgress = 100;
    m_executer->AddTask(full);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 2);
    QTest::qWait(1100);
    // More than a second has passed again, so the throttle cannot be the reason why this message
    // is ignored.
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_PROGRESS, full.ullTaskID, bar);
    QCOMPARE(rowOf(full.ullTaskID).nProgress, 0);
    // The message is dropped as a whole: the row does not even change from queued to running.
    QCOMPARE(rowOf(full.ullTaskID).eStatus, EXPORT_ROW_QUEUED);
    QCOMPARE(rowOf(task.ullTaskID).nProgress, 40);
}

void tst_ExportDialogs::openGivesTheFolderUrl()
{
    UrlCatcher catcher;
    // Catches file URLs, so that no window of the desktop opens during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    _EXPORTTASK task = readyTask(QStringLiteral("o_[CH].mp4"), TASK_STATUS_FINISHED);
    task.eResult = TASK_RESULT_SUCCESS;
    m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    ExportTaskInfo row = rowOf(task.ullTaskID);
    // The command is chosen from the status in the row passed in, so setting it on this copy is
    // enough; no end message has to be sent first.
    row.eStatus = EXPORT_ROW_COMPLETED;
    m_bar->exportStatusUserChange(row);
    // Taken back before the checks. The catcher is a local, and a failing QCOMPARE would return
    // and leave a handler registered that points to it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toString(), QStringLiteral("file://") + m_folder);
    QVERIFY(catcher.urls.first().toString().startsWith(QLatin1String("file:///")));
    QVERIFY(!catcher.urls.first().toString().startsWith(QLatin1String("file:////")));
    // Opening the folder leaves the task in the executor, so the row can be used again.
    QCOMPARE(m_executer->FindTaskBy(task.ullTaskID).ullTaskID, task.ullTaskID);
}

void tst_ExportDialogs::cancelOfARunningTaskRemovesItsFiles()
{
    _EXPORTTASK task = readyTask(QStringLiteral("x_[CH].mp4"), TASK_STATUS_RUNNING);
    // A second clip, so that one can be finished and the other still being written when the cancel
    // comes.
    task.listFileNames << Mp4Export::ClipName(task.strFilePath, 1, true);
    const QString keep = QDir(m_folder).filePath(QStringLiteral("keep.mp4"));
    // The finished clip of channel 0, the partial file of channel 1 with its .part ending, and a
    // clip in the same folder that is not the task's and must survive.
    const QStringList made {task.listFileNames.at(0), task.listFileNames.at(1) + QStringLiteral(".part"), keep};
    for (const QString &path : made) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    ExportTaskInfo row = rowOf(task.ullTaskID);
    // For a running row the command is Cancel.
    row.eStatus = EXPORT_ROW_RUNNING;
    m_bar->exportStatusUserChange(row);
    // The task is gone as soon as the call returns, while the row follows through the event loop
    // and is polled below.
    QCOMPARE(m_executer->FindTaskBy(task.ullTaskID).ullTaskID, ull(0));
    QVERIFY(!QFile::exists(made.at(0)));
    QVERIFY(!QFile::exists(made.at(1)));
    QVERIFY(QFile::exists(keep));
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 0);
    QFile::remove(keep);
}

void tst_ExportDialogs::retryBringsTheSameTaskBack()
{
    _EXPORTTASK task = readyTask(QStringLiteral("t_[CH].mp4"), TASK_STATUS_FINISHED);
    task.eResult = TASK_RESULT_FAILED;
    // The partial file that a failed export leaves behind; the retry has to clear it away before
    // the clip is written anew.
    QFile left(task.listFileNames.at(0) + QStringLiteral(".part"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    // Closed so that no open handle stands in the way of its removal. The object still knows the
    // path and can answer exists() later.
    left.close();
    m_executer->AddTask(task);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    ZUDPlayBackFuncWidget::ExecuterMessageHandler(EXPORT_MSG_TASK_ENDED, task.ullTaskID, quintptr(m_bar.data()));
    QTRY_COMPARE(rowOf(task.ullTaskID).eStatus, EXPORT_ROW_FAILED);
    // The count is 1 before and after the retry and cannot show that the row was replaced, so the
    // removal itself is watched.
    QSignalSpy removed(*ZUDPlayBackFuncWidget::statusModelSlot(), &QAbstractItemModel::rowsRemoved);
    // For a failed row the command is Retry. The row comes from the shared map with the status set
    // by the end message.
    m_bar->exportStatusUserChange(rowOf(task.ullTaskID));
    const _EXPORTTASK again = m_executer->FindTaskBy(task.ullTaskID);
    // The same id and file names: the retry writes to the original places and does not count as a
    // new export.
    QCOMPARE(again.ullTaskID, task.ullTaskID);
    QCOMPARE(again.eStatus, TASK_STATUS_READY);
    QCOMPARE(again.listFileNames, task.listFileNames);
    QVERIFY(!left.exists());
    QTRY_COMPARE(removed.count(), 1);
    QTRY_COMPARE(m_bar->statusDialog()->table()->getRowCount(), 1);
    // The new row starts over as queued at 0, without the failed status and the 100 of the first
    // run.
    QCOMPARE(rowOf(task.ullTaskID).eStatus, EXPORT_ROW_QUEUED);
    QCOMPARE(rowOf(task.ullTaskID).nProgress, 0);
    QCOMPARE((*ZUDPlayBackFuncWidget::statusModelSlot())->index(0, 3).data().toString(), QStringLiteral("Cancel"));
}

// QTEST_MAIN supplies main with the application object the widgets need. The .moc include below it
// is required because the Q_OBJECT classes are defined in a .cpp and not in a header.
QTEST_MAIN(tst_ExportDialogs)
#include "tst_exportdialogs.moc"
