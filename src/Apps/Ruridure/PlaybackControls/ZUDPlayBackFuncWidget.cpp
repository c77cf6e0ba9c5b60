/*
 * Shows the play time and runs the bar's buttons: event search, clip export, thumbnails and
 * bookmarks. An export goes from Export through the setup dialog to exportSetupFinish, which
 * builds a task and hands it to the process-wide executor. The executor reports back through
 * ExecuterMessageHandler, which updates the shared row map under a lock and posts the change to
 * the bar's own thread, where the status dialog is updated. Widgets are therefore not touched in
 * the handler. The bar lock is taken before the row lock; keep that order.
 */
#include "ZUDPlayBackFuncWidget.h"

#include "ClipExportSetupDlg.h"
#include "ExportStatusDlg.h"
#include "PlayBackCtrlManager.h"
#include "Policy/Authority.h"
#include "SkinValues.h"
#include "ZUDSearchCalendar.h"

#include "Config/GlobalConfig.h"
#include "Export/Mp4Export.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/Search/EventSearchPopupDlg.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxLabel.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcFuncBar, "ruridure.playback.funcbar", QtWarningMsg)

namespace {

constexpr quint64 kBackupRight = 64;

// The bars alive in the process; the executor's handler reaches a bar only while it is listed,
// and a bar leaves the list only when no handler is running for it.
QMutex g_barLock;
QSet<ZUDPlayBackFuncWidget *> g_liveBars; // guarded by g_barLock

// The rows of the process and the progress throttle, shared by every bar.
QMutex g_rowLock;
QMap<quint64, ExportTaskInfo> g_mapTaskStatusInfo; // guarded by g_rowLock
QDateTime g_lastProgress; // guarded by g_rowLock

// Handed out by address through statusModelSlot and shared by the status dialogs of all bars.
QCommonTblListModel *g_statusModel = nullptr; // GUI thread; lives as long as the process

QDateTime Seconds(quint64 t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

// An invalid date gives 0, the value used here for a time that is not set.
quint64 SecondsOf(const QDateTime &t)
{
    return t.isValid() ? quint64(t.toSecsSinceEpoch()) : 0;
}

UI::PsButton *BarButton(QWidget *parent, const QString &name, GUI_SKIN::CSkinEntry *skin, unsigned int id, bool toggle,
                        const QString &tip)
{
    // A picture set that is not found leaves a bare but working button. The toggle gets the normal
    // picture in the place of the selected one, so its on state is not drawn with the skin's
    // selected picture.
    auto *button = new UI::PsButton(parent, toggle ? UI::PsButton::PsStyle_Selectable : 0, name);
    if (GUI_SKIN::ButtonImages *images = PlaybackSkin::Buttons(skin, id)) {
        if (toggle)
            button->LoadImageEx(images->normal, images->over, images->pressed, images->normal, images->disabled, 5);
        else
            button->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    }
    button->ActiveTooltip(tip, 1000);
    return button;
}

} // namespace

QCommonTblListModel **ZUDPlayBackFuncWidget::statusModelSlot()
{
    return &g_statusModel;
}

// Returns a copy taken under the lock, so the caller can walk through it while the executor's
// messages go on changing the original.
QMap<quint64, ExportTaskInfo> ZUDPlayBackFuncWidget::taskRows()
{
    QMutexLocker lock(&g_rowLock);
    return g_mapTaskStatusInfo;
}

bool ZUDPlayBackFuncWidget::HasExportRight(const TySpUserInfo &user)
{
    if (!user)
        return false;
    return HasAuthority(user->authority, kBackupRight);
}

// Offers one minute around the play time, moved back at the end of the recording. Play time 1000
// with recordings to 5000 gives 970 to 1030; play time 4990 gives 4940 to 5000.
void ZUDPlayBackFuncWidget::DefaultExportRange(quint64 playTime, quint64 recEnd, quint64 &start, quint64 &end)
{
    end = playTime < recEnd ? qMin(playTime + 30, recEnd) : recEnd;
    start = end - 60;
}

ZUDPlayBackFuncWidget::ZUDPlayBackFuncWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent, QColor background)
    : ColorWidget(parent, background, QColor(170, 190, 206))
    , m_pManager(manager)
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
{
    // The queued connections below copy the row into an event, which needs the type to be
    // registered first.
    qRegisterMetaType<ExportTaskInfo>("EXPORT_TASK_INFO");
    setFixedSize(186, 62);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    // 62 pixels hold the 28-pixel time and the 28-pixel buttons with 3 above each; the gaps of
    // 9, 7 and 9 would need 81, and the buttons covered the time's lower edge.
    layout->addSpacing(3);
    // The text is a placeholder; slotPreferenceChange at the end of the constructor replaces it.
    m_pDateTime = new UI::QPxLabel(QStringLiteral("0000.00.00 00:00:00"), this);
    m_pDateTime->setObjectName(QStringLiteral("playTime"));
    m_pDateTime->setContentsMargins(0, 0, 0, 0);
    m_pDateTime->setIndent(0);
    m_pDateTime->setAlignment(Qt::AlignCenter);
    m_pDateTime->setFixedHeight(28);
    m_pDateTime->setFont(PlaybackSkin::Font(m_pSkin, 40));
    m_pDateTime->setTextColor(PlaybackSkin::Define(m_pSkin, 15, Qt::white));
    m_pDateTime->setNormalTextColor(PlaybackSkin::Define(m_pSkin, 0, Qt::white));
    layout->addWidget(m_pDateTime);
    layout->addSpacing(3);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_pEventSearch = BarButton(this, QStringLiteral("event search"), m_pSkin, 46, false, tr("Event Search"));
    m_pExport = BarButton(this, QStringLiteral("export"), m_pSkin, 47, false, tr("Export"));
    m_pThumbnail = BarButton(this, QStringLiteral("thumbnail"), m_pSkin, 48, true, tr("Thumbnail"));
    m_pBookmark = BarButton(this, QStringLiteral("bookmark"), m_pSkin, 49, false, tr("Bookmark"));
    buttons->addSpacing(14);
    buttons->addWidget(m_pEventSearch);
    buttons->addSpacing(22);
    buttons->addWidget(m_pExport);
    buttons->addSpacing(22);
    buttons->addWidget(m_pThumbnail);
    buttons->addSpacing(22);
    buttons->addWidget(m_pBookmark);
    buttons->addSpacing(14);
    layout->addLayout(buttons);

    connect(m_pEventSearch, &QAbstractButton::clicked, this, &ZUDPlayBackFuncWidget::showSearchDlg);
    connect(m_pExport, &QAbstractButton::clicked, this, &ZUDPlayBackFuncWidget::Export);
    connect(m_pThumbnail, &UI::PsButton::signalSelectChange, this, &ZUDPlayBackFuncWidget::slotShowThumbanil);
    connect(m_pBookmark, &QAbstractButton::clicked, this, &ZUDPlayBackFuncWidget::addBookMark);

    // Has no parent, which makes it a window of its own that can lie outside the bar. The
    // destructor therefore has to delete it.
    m_pCalendar = new ZUDSearchCalendar(manager, m_pSkin);
    m_pCalendar->hide();
    connect(m_pDateTime, &UI::QPxLabel::clicked, this, &ZUDPlayBackFuncWidget::showCalandar);
    connect(manager, &ZUDPlayBackCtrlManager::changePlayTime, this, &ZUDPlayBackFuncWidget::changePlayTime);
    // setViewTime is overloaded, so the form with the third, bool argument has to be picked by
    // hand.
    connect(m_pCalendar, &ZUDSearchCalendar::selectTimeRange, manager,
            QOverload<qulonglong, qulonglong, bool>::of(&ZUDPlayBackCtrlManager::setViewTime));
    connect(m_pCalendar, &ZUDSearchCalendar::signalGotoTime, manager, &ZUDPlayBackCtrlManager::setGotoTime);

    m_pSetupDlg = new ClipExportSetupDlg(manager, m_pSkin, this);
    connect(m_pSetupDlg, &QDialog::finished, this, &ZUDPlayBackFuncWidget::exportSetupFinish);

    m_pExecuter = XDICOMMON::singleton<CExportExecuter>::instance();
    // The dialog gets the address of the shared model pointer, which starts out null. The pointer
    // is read for the executor only after the dialog has been built.
    m_pStatusDlg = new ExportStatusDlg(manager, m_pSkin, statusModelSlot(), this);
    // The executor empties the shared table when it stops.
    m_pExecuter->SetTableModel(g_statusModel);
    m_pExecuter->SetGlobalConfig(manager->config());
    m_pExecuter->Start();
    {
        QMutexLocker lock(&g_barLock);
        // The bar is listed before its handler is registered. The other way round, a message
        // arriving in between would find no listed bar and be dropped.
        g_liveBars.insert(this);
    }
    m_pExecuter->RegisterHandler(&ZUDPlayBackFuncWidget::ExecuterMessageHandler, quintptr(this));

    connect(manager, &ZUDPlayBackCtrlManager::signalExportSize, m_pSetupDlg, &ClipExportSetupDlg::slotExportSize);
    // exportFinish is emitted inside handleMessage while the row lock is held. The queued call
    // lets the handler return and release it before onExportFinish takes the same lock; a direct
    // call on the same thread would block itself.
    connect(this, &ZUDPlayBackFuncWidget::exportFinish, this, &ZUDPlayBackFuncWidget::onExportFinish,
            Qt::QueuedConnection);
    // Queued so that a command which removes a row runs after the dialog has finished handling the
    // user's click.
    connect(m_pStatusDlg, &ExportStatusDlg::signalExportStatusUserChange, this,
            &ZUDPlayBackFuncWidget::exportStatusUserChange, Qt::QueuedConnection);
    connect(m_pStatusDlg, &ExportStatusDlg::clearFinishTask, this, &ZUDPlayBackFuncWidget::clearFinishTask);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &ZUDPlayBackFuncWidget::slotPreferenceChange, Qt::QueuedConnection);
    ShowEventSearchButton(true);
    // Fills both format strings, which timeText needs, and shows the first real time. The label
    // and the manager must be in place by now.
    slotPreferenceChange();
}

// After unregistering, taking the bar lock waits for a handler still at work on this bar, because
// the handler holds that lock to its end. Calls already posted to the bar are dropped by Qt when
// the object goes.
ZUDPlayBackFuncWidget::~ZUDPlayBackFuncWidget()
{
    m_pExecuter->UnregisterHandler(&ZUDPlayBackFuncWidget::ExecuterMessageHandler, quintptr(this));
    {
        QMutexLocker lock(&g_barLock);
        g_liveBars.remove(this);
    }
    delete m_pCalendar;
}

void ZUDPlayBackFuncWidget::ShowEventSearchButton(bool show)
{
    m_pEventSearch->setVisible(show);
}

// Uses the user's formats with the locale's names, but keeps the time in UTC like the time line,
// so both show the same clock.
QString ZUDPlayBackFuncWidget::timeText(quint64 t) const
{
    const QDateTime dt = Seconds(t);
    return QLocale().toString(dt, m_strDateFormat) + QLatin1Char(' ') + QLocale().toString(dt, m_strTimeFormat);
}

// A value outside the listed cases leaves the format as it was. AP turns hh into a 12-hour clock,
// so 13:05:09 reads PM01:05:09 in an English locale. The label is written again at once, as no new
// play time may arrive while playback is paused.
void ZUDPlayBackFuncWidget::slotPreferenceChange()
{
    const _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    switch (preference.date_format) {
    case DATE_FORMAT_YYYY_MM_DD:
        m_strDateFormat = QStringLiteral("yyyy.MM.dd");
        break;
    case DATE_FORMAT_DD_MM_YYYY:
        m_strDateFormat = QStringLiteral("dd.MM.yyyy");
        break;
    case DATE_FORMAT_MM_DD_YYYY:
        m_strDateFormat = QStringLiteral("MM.dd.yyyy");
        break;
    }
    switch (preference.time_format) {
    case TIME_FORMAT_24H:
        m_strTimeFormat = QStringLiteral("hh:mm:ss");
        break;
    case TIME_FORMAT_12H:
        m_strTimeFormat = QStringLiteral("APhh:mm:ss");
        break;
    }
    m_pDateTime->setText(timeText(m_pManager->playTime()));
}

void ZUDPlayBackFuncWidget::changePlayTime(const quint64 &t)
{
    m_pDateTime->setText(timeText(t));
}

void ZUDPlayBackFuncWidget::showCalandar()
{
    const QDate today = QDate::currentDate();
    const QDateTime first(QDate(today.year(), today.month(), 1), QTime(0, 0), Qt::UTC);
    // Asks for the day information, counted from midnight UTC on the first of this month, before
    // the calendar opens.
    m_pManager->requestDevice1DayRecInfo(SecondsOf(first), 2592000);
    // Places the calendar above the bar with a gap of 4 pixels, using its own height. move needs
    // screen coordinates because the calendar is a separate window.
    m_pCalendar->move(mapToGlobal(QPoint(2, -m_pCalendar->height() - 4)));
    m_pCalendar->show();
    m_pCalendar->setDate(today);
}

// Returns at once, unlike exec. The dialogs are kept and shown again, and the setup dialog's
// answer comes through its finished signal.
void ZUDPlayBackFuncWidget::showDialog(QDialog *dialog)
{
    dialog->setModal(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Does nothing without the export right, while stopped, or when the configuration does not know
// the device. The session's device serves only to find the GUID; the dialog gets the
// configuration's entry for it.
void ZUDPlayBackFuncWidget::Export()
{
    QGlobalConfig *config = m_pManager->config();
    if (!HasExportRight(config->GetUserByID(config->Get_LoginUser())) || m_pManager->IsStop())
        return;
    const TySpDeviceInfo session = m_pManager->getDeviceInfo();
    const TySpDeviceInfo device = session ? config->GetDevice(session->GetGuid()) : TySpDeviceInfo();
    if (!device)
        return;
    quint64 start = 0;
    quint64 end = 0;
    DefaultExportRange(m_pManager->playTime(), m_pManager->recEnd(), start, end);
    m_pSetupDlg->initState(device, m_pManager->recStart(), m_pManager->recEnd(), start, end,
                           SecondsOf(m_pManager->dstStartTime(Qt::UTC)), SecondsOf(m_pManager->dstEndTime(Qt::UTC)));
    // Marks the range on the time line while the dialog is open. exportSetupFinish takes the mark
    // away, whichever way the dialog closes.
    emit prepareExport(start, end);
    showDialog(m_pSetupDlg);
}

// Turns the setup dialog's choices into a task. With no device or no usable channel it returns the
// untouched task, whose ID of 0 tells exportSetupFinish that there is nothing to add.
_EXPORTTASK ZUDPlayBackFuncWidget::BuildExportTask()
{
    _EXPORTTASK task;
    const QExportTblView::ChannelSet checked = m_pSetupDlg->getCheckDevice();
    const TySpDeviceInfo device = m_pSetupDlg->device();
    if (checked.none() || !device)
        return task;
    std::vector<std::pair<QString, int>> channels;
    // A device of this kind exports itself with its own channel number. It needs some box to be
    // checked, but not the one for that number.
    if (device->IsDorozeCamera()) {
        channels.emplace_back(device->GetGuid(), device->GetDeviceChannel());
    } else {
        for (const TySpDeviceInfo &child : device->childDevices) {
            // A missing child counts as channel -1 and is left out. The range test comes before
            // test(), which must not be asked for a bit beyond the set.
            const int channel = child ? child->GetDeviceChannel() : -1;
            if (channel >= 0 && channel < 128 && checked.test(size_t(channel)))
                channels.emplace_back(child->GetGuid(), channel);
        }
    }
    if (channels.empty())
        return task;

    // The number is drawn only after the checks have passed, so a refused export does not use one
    // up.
    task.ullTaskID = _EXPORTTASK::ullNextTaskID++;
    task.strDeviceID = device->GetGuid();
    task.nDeviceType = device->GetDeviceType();
    task.nExportFormat = 4;
    const quint64 start = m_pSetupDlg->exportStart();
    const quint64 end = m_pSetupDlg->exportEnd();
    task.dtStart = Seconds(start);
    task.dtEnd = Seconds(end);
    task.nOverlappedID = -1;
    task.bIncludeViewer = true;
    task.nStreamMask = 1;
    task.strFilePath = m_pSetupDlg->fileName();
    task.ullFileSize = m_pSetupDlg->sizeEstimate();
    task.ullProgressMax = 100;
    task.bStream1 = m_pSetupDlg->isMainStream();
    task.bUseHash = false;
    task.bUseStartDst = m_pSetupDlg->isUseStartDst();
    task.bUseEndDst = m_pSetupDlg->isUseEndDst();
    task.ullTotalSec = end > start ? end - start : 0;
    const quint64 dstStart = SecondsOf(m_pManager->dstStartTime(Qt::UTC));
    const quint64 dstEnd = SecondsOf(m_pManager->dstEndTime(Qt::UTC));
    if (dstStart <= start && start <= dstEnd) {
        if (task.bUseStartDst && !task.bUseEndDst)
            task.ullTotalSec += 3600;
    } else if (dstStart <= end && end <= dstEnd) {
        if (!task.bUseStartDst && task.bUseEndDst)
            task.ullTotalSec += 3600;
    }
    // Device IDs, channel numbers and file names are filled in step: the same index in all three
    // lists means the same channel.
    for (const auto &channel : channels) {
        task.vecExportDevices.push_back(channel.first);
        task.listChannels.push_back(channel.second);
        // One file a channel; a path without "[CH]" still gets the channel before its extension.
        task.listFileNames << Mp4Export::ClipName(task.strFilePath, channel.second, true);
    }
    // The second login lives in the task only, never in a log line.
    m_pManager->GetDXAULoginInfo(task.strDXAUID, task.strDXAUPassword);
    return task;
}

// Joins the plain file names, without folders: files clip_1.mp4 and clip_2.mp4 show as
// "clip_1.mp4, clip_2.mp4". A task with no file list falls back to the name in its path.
QString ZUDPlayBackFuncWidget::StatusFileName(const _EXPORTTASK &task)
{
    // The path holds the "[CH]" marker where each file has its channel number.
    if (task.listFileNames.isEmpty())
        return QFileInfo(task.strFilePath).fileName();
    QStringList names;
    for (const QString &file : task.listFileNames)
        names << QFileInfo(file).fileName();
    return names.join(QStringLiteral(", "));
}

void ZUDPlayBackFuncWidget::exportSetupFinish(int result)
{
    emit prepareEndExport();
    // 0 is QDialog::Rejected, so a cancelled dialog ends here, with the range mark already gone.
    if (result == 0)
        return;
    const _EXPORTTASK task = BuildExportTask();
    if (task.ullTaskID == 0)
        return;
    // No row is added here; it comes with the executor's message that the task was added.
    m_pExecuter->AddTask(task);
    showDialog(m_pStatusDlg);
}

// The context is the bar's address as a number. It is looked up in the live list before it is used
// as an object, and the lock stays held during handleMessage so that the bar cannot be destroyed
// meanwhile.
void ZUDPlayBackFuncWidget::ExecuterMessageHandler(unsigned int message, unsigned long long taskId,
                                                   unsigned long long context)
{
    auto *bar = reinterpret_cast<ZUDPlayBackFuncWidget *>(quintptr(context));
    QMutexLocker lock(&g_barLock);
    if (!g_liveBars.contains(bar))
        return;
    bar->handleMessage(message, taskId);
}

void ZUDPlayBackFuncWidget::handleMessage(unsigned int message, unsigned long long taskId)
{
    const _EXPORTTASK task = m_pExecuter->FindTaskBy(taskId);
    // Captures the row by value, so the posted call does not depend on the shared map or its lock.
    // Posted calls run in the order they were sent, so a row is inserted before it is updated.
    const auto post = [this](RowChange change, ExportTaskInfo row) {
        QMetaObject::invokeMethod(
            this, [this, change, row] { applyRow(change, row); }, Qt::QueuedConnection);
    };
    QMutexLocker lock(&g_rowLock);
    switch (message) {
    case EXPORT_MSG_TASK_ADDED: {
        ExportTaskInfo row;
        row.nTaskId = taskId;
        row.strFileName = StatusFileName(task);
        row.nSize = task.ullFileSize;
        g_mapTaskStatusInfo.insert(taskId, row);
        post(RowChange::Insert, row);
        break;
    }
    case EXPORT_MSG_TASKS_CLEARED: {
        // Every task went at once (the executor stopped or was cleared).
        for (const ExportTaskInfo &row : qAsConst(g_mapTaskStatusInfo))
            post(RowChange::Remove, row);
        g_mapTaskStatusInfo.clear();
        break;
    }
    case EXPORT_MSG_TASK_REMOVED: {
        // Only the ID is filled in. The removal is posted even if the map no longer has the row.
        ExportTaskInfo row;
        row.nTaskId = taskId;
        g_mapTaskStatusInfo.remove(taskId);
        post(RowChange::Remove, row);
        break;
    }
    case EXPORT_MSG_TASK_STARTED: {
        auto found = g_mapTaskStatusInfo.find(taskId);
        if (found != g_mapTaskStatusInfo.end()) {
            found->eStatus = EXPORT_ROW_RUNNING;
            post(RowChange::Update, *found);
        }
        break;
    }
    // The row is left alone here; onExportFinish fetches the result and sets the final state.
    case EXPORT_MSG_TASK_ENDED:
        emit exportFinish(taskId);
        break;
    // Lets one progress message a second through for the whole process, not for each task: after
    // one at 10.0 s, another at 10.4 s is dropped whichever task sent it. The very first message
    // only starts the clock.
    case EXPORT_MSG_TASK_PROGRESS: {
        const QDateTime now = QDateTime::currentDateTime();
        if (!g_lastProgress.isValid() || g_lastProgress.secsTo(now) < 1) {
            if (!g_lastProgress.isValid())
                g_lastProgress = now;
            break;
        }
        g_lastProgress = now;
        const unsigned long long percent = m_pExecuter->GetTaskProgress(taskId);
        auto found = g_mapTaskStatusInfo.find(taskId);
        // Only the end of the task shows 100.
        if (found != g_mapTaskStatusInfo.end() && percent <= 99) {
            found->nProgress = int(percent);
            found->eStatus = EXPORT_ROW_RUNNING;
            post(RowChange::Update, *found);
        }
        break;
    }
    case EXPORT_MSG_TASK_SIZE: {
        auto found = g_mapTaskStatusInfo.find(taskId);
        if (found != g_mapTaskStatusInfo.end()) {
            found->nSize = task.ullFileSize;
            post(RowChange::Update, *found);
        }
        break;
    }
    default:
        break;
    }
}

void ZUDPlayBackFuncWidget::applyRow(RowChange change, ExportTaskInfo row)
{
    switch (change) {
    case RowChange::Insert:
        m_pStatusDlg->InsertExportStatus(row);
        break;
    case RowChange::Update:
        m_pStatusDlg->UpdateExportStatus(row);
        break;
    case RowChange::Remove:
        m_pStatusDlg->RemoveStatusListItem(row);
        break;
    }
}

// Sets the row's final state first and calls TaskEndProc last, after the result has been read. The
// inner block releases the row lock before that call, since a message raised during it would need
// the lock in handleMessage. A row that is already gone does not stop the task from being closed.
void ZUDPlayBackFuncWidget::onExportFinish(quint64 TaskId)
{
    {
        QMutexLocker lock(&g_rowLock);
        auto found = g_mapTaskStatusInfo.find(TaskId);
        if (found != g_mapTaskStatusInfo.end()) {
            found->nProgress = 100;
            // Completed only when the executor says the task succeeded; stopped or unknown is no success.
            found->eStatus = m_pExecuter->GetTaskResult(TaskId, true) == TASK_RESULT_SUCCESS ? EXPORT_ROW_COMPLETED
                                                                                             : EXPORT_ROW_FAILED;
            m_pStatusDlg->UpdateExportStatus(*found);
        }
    }
    m_pExecuter->TaskEndProc(TaskId);
}

// Deletes each channel's file and its ".part" companion. A file that does not exist makes remove
// return false, which is ignored.
void ZUDPlayBackFuncWidget::removeTaskFiles(const _EXPORTTASK &task)
{
    for (const QString &file : task.listFileNames) {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".part"));
    }
}

// Carries out the user's command on a row; the row's status decides what it means. The task is
// copied before RemoveTask, because its file names and settings are still needed afterwards. An ID
// of 0 means the executor no longer has the task.
void ZUDPlayBackFuncWidget::exportStatusUserChange(ExportTaskInfo row)
{
    _EXPORTTASK task = m_pExecuter->FindTaskBy(row.nTaskId);
    qCDebug(lcFuncBar) << "user command";
    if (task.ullTaskID == 0)
        return;
    switch (row.eStatus) {
    // A waiting task is only taken off the list; its files are left alone.
    case EXPORT_ROW_QUEUED:
        m_pExecuter->RemoveTask(row.nTaskId);
        break;
    case EXPORT_ROW_RUNNING:
        // RemoveTask returns once the task's session and its writers are gone.
        m_pExecuter->RemoveTask(row.nTaskId);
        removeTaskFiles(task);
        break;
    // Opens the folder that holds the clips, not a clip itself.
    case EXPORT_ROW_COMPLETED:
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(task.strFilePath).path()));
        break;
    // Tries again: the old files go, the run state is reset, and the same task returns with its
    // ID, range and file names unchanged. The reset has to come before AddTask, which gets the
    // copy.
    case EXPORT_ROW_FAILED:
        m_pExecuter->RemoveTask(row.nTaskId);
        removeTaskFiles(task);
        task.eStatus = TASK_STATUS_READY;
        task.eResult = TASK_RESULT_NONE;
        task.nProgress = 0;
        task.pManage = nullptr;
        m_pExecuter->AddTask(task);
        break;
    }
}

void ZUDPlayBackFuncWidget::clearFinishTask()
{
    // The argument is a status rather than a task ID, so this addresses the finished tasks as a
    // group.
    m_pExecuter->RemoveTask(TASK_STATUS_FINISHED);
}

void ZUDPlayBackFuncWidget::showExportStatus()
{
    showDialog(m_pStatusDlg);
}

void ZUDPlayBackFuncWidget::showSearchDlg()
{
    // Only while something plays back: the pages search the playback device's recordings.
    if (m_pManager->IsStop())
        return;
    // exec blocks until the popup closes, after which it is deleted here. Deletion on close is
    // switched off for that reason; otherwise the popup would be deleted twice.
    auto *popup = new EventSearchPopupDlg(m_pManager, m_pSkin, this);
    popup->setWindowFlags(popup->windowFlags() | Qt::WindowStaysOnTopHint);
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    popup->setFocus();
    popup->exec();
    delete popup;
}

// Passes the toggle on unchanged. PlayBackCtrlWidget connects the manager's flag first and its own
// resizing second.
void ZUDPlayBackFuncWidget::slotShowThumbanil(bool bShow)
{
    emit signalShowThumbanil(bShow);
}
