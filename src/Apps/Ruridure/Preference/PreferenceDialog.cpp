/*
 * Assembles the preference pages into one dialog and carries their edits into the shared record. A
 * click on a menu entry goes through a signal mapper to slotMapper(), which marks the entry and
 * shows the page of the same number. On OK, collect() lays the pages' values over a copy of the
 * record, findProblem() and prepareFolders() check that copy, and the file is written before the
 * record in memory is replaced. A failure up to that point goes to fail(), which shows a message
 * and leaves the dialog open. The status-check target and the message sink are shared by all
 * dialogs.
 */
#include "PreferenceDialog.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "PreferenceDevice.h"
#include "PreferenceDisplay.h"
#include "PreferenceEmergencyRecord.h"
#include "PreferenceLog.h"
#include "PreferenceLogCategory.h"
#include "PreferenceMap.h"
#include "PreferencePageSupport.h"
#include "PreferenceSystem.h"
#include "PreferenceUser.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Events/DeviceEventManager.h"
#include "StatusCheckTarget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSignalMapper>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <atomic>

Q_LOGGING_CATEGORY(lcPreferenceDialog, "ruridure.preference", QtInfoMsg)

namespace {

// Atomic, so the target can be set on one thread while a dialog reads it on another.
std::atomic<IStatusCheckTarget *> g_statusCheckTarget {nullptr};
std::function<void(const QString &)> &messageSink()
{
    // Built on first use, so a sink can be set during static start-up whatever the order in which
    // files are initialised. It starts empty, which means the message box is used.
    static std::function<void(const QString &)> sink;
    return sink;
}

// True when a file can be made in the folder: the access bits say nothing for root or for a
// read-only mount, so the folder is asked the real question.
bool TakesAFile(const QString &folder)
{
    // Qt replaces the XXXXXX with characters that make the name unique, and the destructor deletes
    // the file, so no existing file is hit and none is left behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".ruridure-write-check-XXXXXX")));
    return probe.open();
}

// One folder setting as the checks need it: the page to open and the names to show when it fails,
// the chosen path, and the standard path that is allowed to be missing.
struct Folder
{
    int page;
    QString pageName;
    QString fieldName;
    QString path;
    QString standard; // the standard location this field falls back to
};

} // namespace

namespace UI {

QPreferenceDialog::QPreferenceDialog(QWidget *parent)
    : QBaseDialog(parent)
{
    setWindowTitle(tr("Preference"));
    init();
    // The size of the contents: showing a window would cap it at two thirds of the screen, which
    // squeezes the fixed page sections onto each other.
    resize(sizeHint());
}

QPreferenceDialog::~QPreferenceDialog() = default;

void QPreferenceDialog::SetStatusCheckTarget(IStatusCheckTarget *target)
{
    // Only the pointer is kept, so the target has to outlive its use here or be replaced with null
    // first; OK calls through it.
    g_statusCheckTarget.store(target);
}

void QPreferenceDialog::SetMessageSink(std::function<void(const QString &)> sink)
{
    messageSink() = std::move(sink);
}

void QPreferenceDialog::init()
{
    // The three builders run first because they create the buttons connected below. They are
    // virtual, but called from this class's constructor they resolve to the versions here, even if
    // a subclass overrides them.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QPushButton::clicked, this, &QPreferenceDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QPushButton::clicked, this, &QPreferenceDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QPreferenceDialog::slotClickedBtnCancel);
    if (QPxLabel *system = m_mapMenu.value(PageSystem))
        system->setSelect(true);
}

void QPreferenceDialog::makeTitleWidget()
{
    if (!m_pTitleLabel) {
        m_pTitleLabel = new QOrviaLabel(tr("Preference"), m_pTitleWidget, QOrviaLabel::eLabelAttr_None);
        m_pTitleLabel->SetTextColor(PreferencePage::DefineColor(15, Qt::white));
        if (QFont *font = PreferencePage::FontPtr(35))
            m_pTitleLabel->SetFont(font);
        m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
        m_pTitleLabel->setMinimumWidth(255);
    }
    if (!m_pBtnClose) {
        m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
        m_pBtnClose->setObjectName(QStringLiteral("close"));
    }
    m_pTitleLayout->addWidget(m_pTitleLabel, 1);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QPreferenceDialog::makeContentWidget()
{
    // A widget holds one layout at a time and Qt refuses a second, so the base dialog's layout has
    // to be deleted before the new one is installed. The pointer is cleared because it would
    // otherwise dangle.
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    m_pContentHLayout = new QHBoxLayout(m_pContentWidget);
    m_pContentHLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentHLayout->setSpacing(0);
    makeContentLeftWidget();
    makeStackedWidget();
    m_pContentHLayout->addWidget(m_pMenuWidget);
    m_pContentHLayout->addWidget(m_pStackedWidget);
}

void QPreferenceDialog::makeContentLeftWidget()
{
    m_pMenuWidget = new PixmapWidget(m_pContentWidget, QString());
    m_pMenuWidget->setColors(PreferencePage::DefineColor(10));
    m_pMenuWidget->setFixedWidth(200);
    m_pMenuWidget->setBGRectAdjusted(1, 0, 0, 0);
    m_pMenuWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(m_pMenuWidget);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    m_pMapper = new QSignalMapper(this);
    // In the order of Page, since i serves as menu key, mapper value and stack index at once:
    // "Log" at 4 has to open PageLog.
    const QString texts[PageCount]
        = {tr("System"), tr("Device"), tr("Display"), tr("User"), tr("Log"), tr("Emergency Record"), tr("Map")};
    for (int i = 0; i < PageCount; ++i) {
        auto *entry = new QPxLabel(texts[i], m_pMenuWidget);
        entry->setObjectName(QStringLiteral("menu%1").arg(i));
        entry->setTextColor(QColor(248, 248, 248));
        entry->setFont(PreferencePage::Font(19));
        entry->setFixedHeight(40);
        entry->setDrawBackGround(true);
        entry->setBackGroundColor(Qt::transparent, Qt::transparent, QColor(6, 65, 114), Qt::transparent);
        entry->setContentsMargins(20, 0, 20, 0);
        column->addWidget(entry);
        m_pMenus[i] = entry;
        m_mapMenu.insert(i, entry);
        // map() has two overloads; the empty qOverload picks the one without arguments, which
        // looks up the sender and emits the number set by setMapping().
        connect(entry, &QPxLabel::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
        m_pMapper->setMapping(entry, i);
    }
    column->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QPreferenceDialog::slotMapper);
}

void QPreferenceDialog::makeStackedWidget()
{
    m_pStackedWidget = new QStackedWidget(m_pContentWidget);
    // Inserted in ascending order because insertWidget() appends when the index is past the end:
    // PageMap put into an empty stack would land at 0 instead of 6, and the unchecked casts in
    // collect() would then meet a page of the wrong type.
    m_pStackedWidget->insertWidget(PageSystem, new QPreferenceSystem(this));
    m_pStackedWidget->insertWidget(PageDevice, new QPreferenceDevice(this));
    m_pStackedWidget->insertWidget(PageDisplay, new QPreferenceDisplay(this));
    auto *user = new QPreferenceUser(this);
    connect(user, &QPreferenceUser::signalMessage, this, &QPreferenceDialog::slotShowMessage);
    m_pStackedWidget->insertWidget(PageUser, user);
    m_pStackedWidget->insertWidget(PageLog, new QPreferenceLog(this));
    m_pStackedWidget->insertWidget(PageEmergencyRecord, new QPreferenceEmergencyRecord(this));
    m_pStackedWidget->insertWidget(PageMap, new QPreferenceMap(this));
    m_pStackedWidget->setCurrentIndex(PageSystem);
    m_pStackedWidget->setContentsMargins(0, 0, 0, 0);
    m_pStackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QPreferenceDialog::makeBottomWidget()
{
    // takeAt() hands the item over, so it has to be deleted here. When it is the spacer it is left
    // to the delete below, as it would otherwise be freed twice.
    if (QLayoutItem *first = m_pBottomLayout->takeAt(0)) {
        if (first != m_pBottomSpacer)
            delete first;
    }
    delete m_pBottomSpacer;
    m_pBottomSpacer = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_pBottomLayout->addItem(m_pBottomSpacer);
    if (!m_pBtnOk) {
        m_pBtnOk = CreateOrviaButton(1, QSize(134, 34), tr("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
        m_pBtnOk->setObjectName(QStringLiteral("ok"));
    }
    if (!m_pBtnCancel) {
        m_pBtnCancel = CreateOrviaButton(1, QSize(134, 34), tr("Cancel"), 68, eImgType_ButtonImage, m_pBottomWidget);
        m_pBtnCancel->setObjectName(QStringLiteral("cancel"));
    }
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

int QPreferenceDialog::currentPage() const
{
    return m_pStackedWidget->currentIndex();
}

QWidget *QPreferenceDialog::page(int index) const
{
    return m_pStackedWidget->widget(index);
}

void QPreferenceDialog::slotMapper(int nIndex)
{
    // Every entry is set, not just the chosen one, so the former selection is cleared. fail()
    // comes here too, so a page with a problem is marked in the menu like a clicked one.
    for (auto it = m_mapMenu.cbegin(); it != m_mapMenu.cend(); ++it)
        it.value()->setSelect(it.key() == nIndex);
    m_pStackedWidget->setCurrentIndex(nIndex);
}

bool QPreferenceDialog::SetPreferenceData(_PREFERENCE_DATA data)
{
    return QGlobalConfig::GetInstance()->SetPreferenceData(data);
}

_PREFERENCE_DATA QPreferenceDialog::collect() const
{
    // Starts from the stored record so that fields the pages do not supply keep their values when
    // the whole record is written.
    _PREFERENCE_DATA data = QGlobalConfig::GetInstance()->m_PreferenceData;
    const auto *system = static_cast<QPreferenceSystem *>(page(PageSystem));
    data.date_format = system->dateFormat();
    data.time_format = system->timeFormat();
    data.current_language = system->language();
    data.snapshot_path = system->snapshotFolder();
    data.video_path = system->videoFolder();

    const auto *device = static_cast<QPreferenceDevice *>(page(PageDevice));
    data.status_check = device->statusCheck();
    data.live_stream = device->liveStream();
    data.live_buffering = device->liveBuffering();

    const auto *display = static_cast<QPreferenceDisplay *>(page(PageDisplay));
    data.osd_enable = display->osdEnable();
    data.osd_record_status = display->osdRecordStatus();
    data.osd_camera_name = display->osdCameraName();
    data.osd_datetime = display->osdDatetime();
    data.osd_event_alert = display->eventAlert();
    data.osd_enable_mic = display->enableMic();
    data.osd_enable_audio = display->enableAudio();

    const auto *user = static_cast<QPreferenceUser *>(page(PageUser));
    data.auto_login = user->autoLogin();
    data.auto_login_value1 = user->autoLoginId();
    data.auto_login_value2 = user->autoLoginPassword();
    data.last_session_recovery = user->lastSessionRecovery();
    data.userinfo_check_logout = user->checkLogout();
    data.auto_lockLogout_enable = user->autoLockLogout();
    data.auto_lockLogout = user->lockKind();
    data.auto_lockLogout_time = user->lockTime();
    data.auto_lockLogout_security_level = user->securityLevel();
    data.side_panel_pos = user->sidePanelPos();
    data.auto_restore_enable = user->autoRestore();
    data.auto_restore_min = user->restoreMinutes();

    const auto *log = static_cast<QPreferenceLog *>(page(PageLog));
    data.log_storage_period = log->storagePeriod();
    data.log_output_count = log->outputCount();

    const auto *record = static_cast<QPreferenceEmergencyRecord *>(page(PageEmergencyRecord));
    data.record_path = record->recordFolder();
    data.record_stream = record->recordStream();
    data.record_period = record->recordPeriod();

    const auto *map = static_cast<QPreferenceMap *>(page(PageMap));
    data.event_alert = map->IsEnableEventAlert();
    data.event_alert_sec = map->GetEventAlertSecond();
    return data;
}

namespace {

// The order matters: findProblem() takes entries 0 and 1 as the System folders and 2 as the record
// folder. Video and emergency recordings share the movies folder as their standard.
QList<Folder> foldersOf(const _PREFERENCE_DATA &data)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return {
        {QPreferenceDialog::PageSystem, QPreferenceDialog::tr("System"), QPreferenceDialog::tr("Snapshot"),
         data.snapshot_path, pictures},
        {QPreferenceDialog::PageSystem, QPreferenceDialog::tr("System"), QPreferenceDialog::tr("Video"),
         data.video_path, movies},
        {QPreferenceDialog::PageEmergencyRecord, QPreferenceDialog::tr("Emergency Record"),
         QPreferenceDialog::tr("Storage Path"), data.record_path, movies},
    };
}

QString problemText(const Folder &folder, const QString &why)
{
    // Gives, for example, "System: Snapshot - no folder is chosen." All three values go into one
    // arg() call, so a %1 inside a folder name is not taken for a place marker.
    return QPreferenceDialog::tr("%1: %2 - %3").arg(folder.pageName, folder.fieldName, why);
}

} // namespace

bool QPreferenceDialog::findProblem(const _PREFERENCE_DATA &data, int *pageIndex, QString *text) const
{
    const QList<Folder> folders = foldersOf(data);
    // Returns true for an acceptable folder, the reverse of findProblem() itself, and fills the
    // outputs only on false. A missing folder passes only when it is the standard one, because
    // prepareFolders() creates that; cleanPath() makes "/data/Movies/" and "/data/Movies" compare
    // equal.
    const auto checkFolder = [&](const Folder &folder) {
        const QFileInfo info(folder.path);
        if (folder.path.isEmpty()) {
            *text = problemText(folder, tr("no folder is chosen."));
        } else if (info.exists() && !info.isDir()) {
            *text = problemText(folder, tr("%1 is not a folder.").arg(QDir::toNativeSeparators(folder.path)));
        } else if (!info.exists() && QDir::cleanPath(folder.path) != QDir::cleanPath(folder.standard)) {
            *text = problemText(folder, tr("the folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.path)));
        } else {
            return true;
        }
        *pageIndex = folder.page;
        return false;
    };
    // Page order: System, User, Emergency Record, Map.
    if (!checkFolder(folders.at(0)) || !checkFolder(folders.at(1)))
        return true;
    auto *user = static_cast<QPreferenceUser *>(page(PageUser));
    if (!user->commitRestoreField()) {
        *pageIndex = PageUser;
        *text = tr("%1: %2 - %3").arg(tr("User"), tr("Automatic Restore"), tr("enter minutes from 1 to 60."));
        return true;
    }
    if (!checkFolder(folders.at(2)))
        return true;
    const auto *map = static_cast<QPreferenceMap *>(page(PageMap));
    if (!map->IsEventAlertSecondAcceptable()) {
        *pageIndex = PageMap;
        *text = tr("%1: %2 - %3").arg(tr("Map"), tr("Event Time (s)"), tr("enter seconds from 1 to 3600."));
        return true;
    }
    return false;
}

bool QPreferenceDialog::prepareFolders(const _PREFERENCE_DATA &data, int *pageIndex, QString *text) const
{
    // Expects data that findProblem() has passed. Where video and recordings both name the missing
    // movies folder, the first pass creates it and the second finds it there.
    for (const Folder &folder : foldersOf(data)) {
        if (!QFileInfo::exists(folder.path)) {
            // Only a standard folder gets here (findProblem refused the rest): a fresh account has
            // none yet.
            if (!QDir().mkpath(folder.path)) {
                *pageIndex = folder.page;
                *text = problemText(folder,
                                    tr("the folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder.path)));
                return false;
            }
            qCInfo(lcPreferenceDialog).noquote() << "created the folder" << folder.path;
        }
        if (!TakesAFile(folder.path)) {
            *pageIndex = folder.page;
            *text = problemText(folder,
                                tr("the folder %1 cannot be written.").arg(QDir::toNativeSeparators(folder.path)));
            return false;
        }
    }
    return true;
}

void QPreferenceDialog::fail(int pageIndex, const QString &text)
{
    // A page of -1 means that the problem belongs to no page, as when the file cannot be saved, so
    // the current page stays. The switch comes before the message because the message box blocks
    // until it is closed.
    if (pageIndex >= 0)
        slotMapper(pageIndex);
    slotShowMessage(text);
}

void QPreferenceDialog::slotShowMessage(const QString &text)
{
    m_strLastMessage = text;
    qCWarning(lcPreferenceDialog).noquote() << text;
    if (messageSink()) {
        messageSink()(text);
        return;
    }
    auto *box
        = new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin);
    // The text is the window's title too, so the desktop (and a test driving it) finds it by name.
    box->setWindowTitle(text);
    // The box is deleted by hand after exec(); if it also deleted itself on closing, it would be
    // freed twice.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->exec();
    delete box;
}

void QPreferenceDialog::slotClickedBtnOk()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    _PREFERENCE_DATA data = collect();
    // Both are filled by the check that fails. prepareFolders() runs only when findProblem() found
    // nothing, so no folder is created for data that is already refused.
    int pageIndex = -1;
    QString text;
    if (findProblem(data, &pageIndex, &text) || !prepareFolders(data, &pageIndex, &text)) {
        fail(pageIndex, text);
        return;
    }
    // Nothing reaches the hub's record until the file holds it, so a failed write leaves the
    // program and the file as they were.
    if (!SetPreferenceData(data)) {
        fail(-1,
             tr("The preferences could not be saved to %1.")
                 .arg(QDir::toNativeSeparators(CPreferenceFile::FilePath(config->GetWorkDir()))));
        return;
    }
    // The record is replaced before the signal below is emitted, so listeners that read it get the
    // new values.
    config->StorePreferenceData(data);
    // Loaded once into a local, so the null test and the call use the same pointer even if it is
    // replaced meanwhile.
    if (IStatusCheckTarget *target = g_statusCheckTarget.load())
        target->SetStatusCheckTime(data.status_check);
    QDeviceEventManager::GetInstance()->SetEventDwellTime(data.osd_event_alert);
    emit config->signalPreferenceChange();
    Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_PREFERENCE_CHANGED, config->Get_LoginUser(),
                                                            QString(), QString());
    // Sessions that already have the chosen state are skipped, so saving an unrelated change does
    // not switch their buffering again. Null entries are passed over.
    for (const QSharedPointer<CXDIManage> &session : GetXDIManager()->GetAllManage()) {
        if (session && session->IsLiveBuffering() != data.live_buffering)
            session->SetLiveBuffering(data.live_buffering);
    }
    close();
}

void QPreferenceDialog::slotClickedBtnCancel()
{
    // Nothing has to be undone: the edits live in the pages, and this dialog changes the record
    // only in slotClickedBtnOk().
    close();
}

void QPreferenceDialog::slotClickedBtnClose()
{
    close();
}

} // namespace UI
