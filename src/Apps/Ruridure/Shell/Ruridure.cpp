/*
 * Builds the main window and takes it through start-up. GetInstance() constructs it and publishes
 * it to the frame and the live panels; Start() then loads the skin, fills the global
 * configuration, shows the splash and calls Initialize(), which loads the settings, installs the
 * language, creates the widgets and starts the services in that order. Start() returns nothing, so
 * the outcome is read from m_startResult and m_strStartError. The destructor runs the shutdown
 * first and then takes back the hooks that other classes hold into the window.
 */
#include "Ruridure.h"

#include "AppCommon.h"
#include "Session/AppServices.h"
#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"
#include "Database/EventDatabase.h"
#include "Device/TreeCameraStatus.h"
#include "Events/DeviceEventManager.h"
#include "MainFrame/MainPanel.h"
#include "Container/NotifyDeviceEvent.h"
#include "Events/ReconnectManager.h"
#include "EasyInstall/EasyInstallEx.h"
#include "Lists/EventListView.h"
#include "Live/QuickViewDlg.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "ProgramPanelFactory.h"
#include "ProgramLanguage.h"
#include "ProgramShellLink.h"
#include "ShellLog.h"
#include "ShellServicesAdapter.h"
#include "SplashDialog.h"
#include "MainFrame/TitlebarEx.h"
#include "Widgets/PxFramelessHelper.h"

#include "Basis/Common/XdiFwUpgradeReason.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QMutexLocker>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QVector>

// With QtInfoMsg as the threshold, qCDebug output of this category stays silent unless logging
// rules enable it.
Q_LOGGING_CATEGORY(lcShell, "ruridure.shell", QtInfoMsg)

namespace {

// The pause after each start-up phase, in which the splash shows the phase's text. The phases
// themselves run before it, so the pause waits for no result: RURIDURE_START_PAUSE_MS shortens it
// for the program tests, which start the program about a hundred times and would spend 7.5 s of
// each start looking at the splash. The program's order of steps is unchanged.
long long StartPhasePauseMs()
{
    bool set = false;
    const int ms = qEnvironmentVariableIntValue("RURIDURE_START_PAUSE_MS", &set);
    // 0 is accepted and means no pause; a negative or non-numeric value falls back to 1500 ms.
    return set && ms >= 0 ? ms : 1500;
}

} // namespace

Ruridure *Ruridure::pRuridure = nullptr;
QMutex Ruridure::initRuridureMutex;

Ruridure *Ruridure::GetInstance()
{
    if (pRuridure)
        return pRuridure;
    QMutexLocker locker(&initRuridureMutex);
    if (!pRuridure) {
        // The constructor must not call GetInstance(), directly or through what it calls:
        // pRuridure is still null then, and the second lock of this non-recursive mutex would
        // hang.
        pRuridure = new Ruridure(nullptr);
        // The frame and the live panels reach the window through these while it exists.
        REZEZIVED2::IMainWindowLink::Install(pRuridure);
        REZEZIVED2::SetProgramLiveShellLink(CProgramShellLink::Instance());
    }
    return pRuridure;
}

bool Ruridure::HasInstance()
{
    return pRuridure != nullptr;
}

void Ruridure::DeleteInstance()
{
    QMutexLocker locker(&initRuridureMutex);
    // The pointer is cleared only after the delete, so shutdown code that calls GetInstance()
    // still gets this window. Were it cleared first, such a call would wait for the mutex held
    // here.
    delete pRuridure;
    pRuridure = nullptr;
    REZEZIVED2::IMainWindowLink::Install(nullptr);
    REZEZIVED2::SetProgramLiveShellLink(nullptr);
}

void Ruridure::registerMetaType()
{
    // By name only: queued signals copy these values; nothing streams them, and a stream operator
    // that wrote a pointer's value would hand out addresses to whatever reads the stream.
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    qRegisterMetaType<TySpEventPolicy>("TySpEventPolicy");
    qRegisterMetaType<TySpDeviceGroupInfo>("TySpDeviceGroupInfo");
    qRegisterMetaType<TySpFavoriteInfo>("TySpFavoriteInfo");
    qRegisterMetaType<TREE_CAMERA_STATUS>("TREE_CAMERA_STATUS");
    qRegisterMetaType<XDI_FWUPGRADE_REASON_TYPE>("XDI_FWUPGRADE_REASON_TYPE");
    qRegisterMetaType<QList<_NOTIFY_DEVICE_EVENT>>("QList< NOTIFY_DEVICE_EVENT >");
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    qRegisterMetaType<tySpMap>("tySpMap");
    qRegisterMetaType<tySpMapGroup>("tySpMapGroup");
    qRegisterMetaType<tySpMapItem>("tySpMapItem");
    qRegisterMetaType<tySpMapItemGroup>("tySpMapItemGroup");
    // For the pointer types a queued signal copies only the pointer, so the object behind it has
    // to live until the slot has run. The quoted name is the one under which Qt looks the type up,
    // so it follows the spelling in the signal's parameter list.
    qRegisterMetaType<DEVICE_INFO *>("LPDEVICE_INFO");
    qRegisterMetaType<_DEVICE_GROUP_INFO *>("LPDEVICE_GROUP_INFO");
    qRegisterMetaType<tagLayoutStruct *>("LAYOUT_STRUCT");
    qRegisterMetaType<tagFavoriteStruct *>("PFAVORITE_STRUCT");
    qRegisterMetaType<tagUserGroupStruct *>("USERGROUP_STRUCT");
    qRegisterMetaType<_st_map *>("pst_map");
    qRegisterMetaType<_st_map_group *>("pst_map_group");
    qRegisterMetaType<_st_map_item_group *>("pst_map_item_group");
    qRegisterMetaType<_st_map_item *>("pst_map_item");
}

Ruridure::Ruridure(QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
    , m_audioOutput(QAudioDeviceInfo::defaultOutputDevice())
{
    // The designer form's settings.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RuridureClass"));
    resize(960, 600);
    setMinimumSize(960, 600);
    setSizeIncrement(50, 5);
    setWindowOpacity(1.0);
    setDocumentMode(true);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(central->sizePolicy().hasHeightForWidth());
    central->setSizePolicy(policy);
    setCentralWidget(central);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(status);
    setWindowTitle(QCoreApplication::translate("RuridureClass", "Ruridure"));

    // Comes before any queued connection of the window is used: Qt cannot deliver a queued signal
    // whose argument type is unregistered.
    registerMetaType();
    InstallLayoutEditing(true);
    InstallFavoriteDialogs(true);
    InstallMapDialogs(true);
    // The tab widgets make the program's panels from here on.
    REZEZIVED2::CProgramPanelFactory::Install();

    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowFlags(Qt::FramelessWindowHint);
    installEventFilter(this);
    setAcceptDrops(true);

    // The timer and the worker pool: the sessions reach both through the services object, which
    // the main window owns from here to the shutdown.
    CAppServices::GetInstance();
}

Ruridure::~Ruridure()
{
    // The shutdown comes first, while the hooks, databases and shell services released below are
    // still in place.
    closeWindowEx();
    InstallEventListOpener(false);
    InstallLayoutEditing(false);
    InstallFavoriteDialogs(false);
    InstallMapDialogs(false);
    Database::QConfigDatabase::ReleaseInstance();
    Database::QActiveLogDatabase::ReleaseInstance();
    Database::QEventDatabase::ReleaseInstance();
    // The configuration lets go of the adapter before it is deleted, so it is not left with a
    // dangling pointer.
    QGlobalConfig::SetShellServices(nullptr);
    delete m_pShellServices;
}

void Ruridure::InstallEventListOpener(bool install)
{
    // The opener installed below captures `this`, so it has to be taken back before the window is
    // gone; the destructor does that.
    if (!install) {
        UI::PxEventListView::SetQuickViewOpener(nullptr, false);
        return;
    }
    // "Live" and "Playback" of an event row: a pop-up of its own per action, at the event's time,
    // closed with the list it came from.
    UI::PxEventListView::SetQuickViewOpener(
        [this](const TySpDeviceInfo &device, bool live, const QDateTime &time, QObject *closeWith) {
            if (!device)
                return;
            // The view deletes itself on closing, and as a child of the window it goes with the
            // window at the latest. If it closes before the list does, Qt drops the connection to
            // closeWindow by itself.
            auto *view = new QuickViewDlg(device, this, live, time, GetXDIManager(), nullptr, Qt::WindowFlags());
            view->setAttribute(Qt::WA_DeleteOnClose, true);
            if (closeWith)
                connect(closeWith, &QObject::destroyed, view, &QuickViewDlg::closeWindow);
            view->show();
        },
        true);
}

void Ruridure::Start()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const _LOGO_INFO *logo = config->GetLogoInfo();
    // One number, derived from the model code, picks both the colour theme and the font theme.
    const int theme = SkinThemeForModelCode(logo->model_code);
    m_pSkinEntry = GetSkinLibrary(static_cast<GUI_SKIN::CSkinEntry::THEME_COLOR>(theme),
                                  static_cast<GUI_SKIN::CSkinEntry::THEME_FONT>(theme));
    if (!m_pSkinEntry) {
        m_startResult = StartResult::NoSkin;
        m_strStartError = tr("The skin library %1 cannot be loaded: %2")
                              .arg(QLatin1String(kSkinLibraryFileName), GetSkinLoadError());
        return;
    }

    // The configuration gets its skin, container and session manager before Initialize() calls
    // config->init() and builds the widgets that draw on them.
    config->SetSkinLibrary(m_pSkinEntry);
    config->SetVxContainer(this);
    GetXDIManager()->SetGlobalConfig(config);
    config->SetXDIManager(GetXDIManager()->GetHubInterface());
    if (!m_pShellServices)
        m_pShellServices = new CShellServicesAdapter;
    QGlobalConfig::SetShellServices(m_pShellServices);
    InstallEventListOpener(true);

    m_pSplash = new UI::QSplashDialog(nullptr);
    m_pSplash->setWindowFlags(m_pSplash->windowFlags() | Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pSplash->setAttribute(Qt::WA_DeleteOnClose, false);
    m_pSplash->setAttribute(Qt::WA_AlwaysStackOnTop, true);
    if (!logo->company.isEmpty()) {
        m_pSplash->SetCopyRightText(logo->splash_notice);
        m_pSplash->SetLabelTextColor(logo->splash_text_color);
    }
    const QRect available = availableGeometry();
    // QRect's right() is left + width - 1, hence the matching - 1 for the splash. On a 1920 pixel
    // wide area starting at 0, a 400 pixel wide splash goes to 1919 / 2 - 399 / 2 = 959 - 199 =
    // 760, which leaves 760 pixels on either side.
    m_pSplash->move((available.left() + available.right()) / 2 - (m_pSplash->width() - 1) / 2,
                    (available.top() + available.bottom()) / 2 - (m_pSplash->height() - 1) / 2);
    m_pSplash->show();
    m_pSplash->setVisible(true);
    m_pSplash->raise();
    m_pSplash->setFocus(Qt::OtherFocusReason);

    const bool initialized = Initialize();

    // The splash goes on success and on failure alike; the null pointer tells phase() that there
    // is none.
    delete m_pSplash;
    m_pSplash = nullptr;
    if (!initialized) {
        // Initialize() records a refused configuration itself, with its error text. A failure that
        // left no result comes from createWidgets() and is reported as NoWidgets.
        if (m_startResult == StartResult::NotStarted)
            m_startResult = StartResult::NoWidgets;
        return;
    }
    m_startResult = StartResult::Running;

    // The login: automatic when it is on and both stored values are there, else the dialog.
    REZEZIVED2::MainPanel *panel = GetMainPanel(0);
    const _PREFERENCE_DATA &preference = config->m_PreferenceData;
    const bool autoLogin
        = preference.auto_login && !preference.auto_login_value1.isEmpty() && !preference.auto_login_value2.isEmpty();
    // Queued, so the login starts from the event loop after Start() has returned. The slots are
    // found by name at run time: renaming one in MainPanel breaks this call without a compile
    // error.
    QMetaObject::invokeMethod(panel, autoLogin ? "slotAutoLogin" : "slotProgramLogin", Qt::QueuedConnection);
}

bool Ruridure::Initialize()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const long long pause = StartPhasePauseMs();
    // The text is set before the pause, and the phase's work follows once the pause is over.
    auto phase = [this, pause](const QString &text) {
        if (m_pSplash)
            m_pSplash->SetProgressText(text);
        mSleepAndProceeEvent(pause);
    };

    phase(tr("Initialization of Data..."));
    // Everything below reads the preferences and logo data, so nothing else is started when they
    // cannot be loaded.
    if (!config->init()) {
        m_startResult = StartResult::ConfigRefused;
        m_strStartError = config->GetInitError();
        return false;
    }

    phase(tr("Initialization of Modules..."));
    QDeviceEventManager::GetInstance();
    StartStatusPoller();
    // The reconnect manager refuses to queue sessions until it has a registry, so this precedes
    // any ConnectDeviceAll().
    QReconnectManager::GetInstance()->SetSessions(GetXDIManager()->GetReconnectInterface());

    phase(tr("Initialization of GUI..."));
    const int language = static_cast<int>(config->m_PreferenceData.current_language);
    // Translators and fonts have to be in place before createWidgets(), since tr() picks a text at
    // the moment it is called and widgets already built would keep the old one.
    ProgramLanguage::InstallTranslators(language);
    ProgramLanguage::UseLanguageFonts(m_pSkinEntry, language);
    // The fifth pause of the sequence: four phase() calls and this one, at 1500 ms each, make up
    // 7.5 s.
    mSleepAndProceeEvent(pause);

    const _LOGO_INFO *logo = config->GetLogoInfo();
    QApplication::setWindowIcon(
        QIcon(logo->exec_icon.isEmpty() ? QStringLiteral(":/RezeziveD2/images/zud_icon_256.ico") : logo->exec_icon));
    setWindowTitle(logo->app_name.isEmpty() ? QStringLiteral("Zovivevo2") : logo->app_name);
    statusBar()->hide();
    // Exchanges images inside the loaded skin, so it runs after the skin is loaded and before
    // createWidgets() builds what uses it.
    ChangeOemInfos();
    setFramelessHelper();

    QPalette palette = this->palette();
    if (QColor *background = m_pSkinEntry->get_define_color(9))
        palette.setBrush(QPalette::All, backgroundRole(), QBrush(*background));
    setPalette(palette);

    // The easy-install engine, before the side panels that drive it.
    auto *easyInstall = new QEasyInstallEx(this);
    easyInstall->setOemCode(logo ? logo->model_code : 0);
    easyInstall->setSearchTime(QEasyInstall::DefaultSearchTime);
    m_pEasyInstall = easyInstall;
    if (!createWidgets())
        return false;

    phase(tr("Initialization of Internal Process..."));
    m_pAnimation = new QPropertyAnimation(this, "windowOpacity");
    m_pAnimation->setDuration(2000);
    m_pAnimation->setTargetObject(this);
    resize(int(m_pSkinEntry->get_coordinate_size(0)), int(m_pSkinEntry->get_coordinate_size(1)));
    // Fades the window in over the 2000 ms set above; halfway, at 1000 ms, the opacity is about
    // 0.01 + 0.99 / 2 = 0.505.
    animate(0.01, 1.0);
    setWindowMode(2);
    connectDeviceEvents();
    StartRecordServices();
    Database::QActiveLogDatabase::GetInstance()->SetDeletePeriod(config->m_PreferenceData.log_storage_period);
    // Cleared before the thread starts, so that it cannot see a stop request from earlier. The
    // thread uses this window and has to be joined before the window is destroyed: destroying a
    // std::thread that is still joinable terminates the program.
    m_bAutoRestoreStop = false;
    m_thAutoRestore = std::thread(&Ruridure::thAutoRestore, this);
    return true;
}

bool Ruridure::ChangeOemInfos()
{
    const _LOGO_INFO *logo = QGlobalConfig::GetInstance()->GetLogoInfo();
    // Overwrites the pixmap in place, so whoever holds the skin's pointer sees the new image. With
    // an empty path, or a file that does not load, the skin's own image stays.
    auto replace = [](QPixmap *target, const QString &path) {
        if (!target || path.isEmpty())
            return;
        QPixmap image(path);
        if (!image.isNull())
            *target = image;
    };
    if (GUI_SKIN::ButtonImages *menu = m_pSkinEntry->get_button_image(7)) {
        replace(menu->normal, logo->menu_button_normal);
        replace(menu->pressed, logo->menu_button_down);
        replace(menu->over, logo->menu_button_hover);
        replace(menu->disabled, logo->menu_button_disable);
    }
    if (GUI_SKIN::PixmapImages *tab = m_pSkinEntry->get_pixmap_image(0))
        replace(tab->image, logo->tab_background_image);
    if (GUI_SKIN::PixmapImages *login = m_pSkinEntry->get_pixmap_image(19))
        replace(login->image, logo->login_image);
    return true;
}

void Ruridure::setFramelessHelper()
{
    auto *helper = new PxFramelessHelper(nullptr);
    m_pFramelessHelper = helper;
    helper->activateOn(this);
    // Moving is left to the title bar, whose movePosition signal drives moveWindow(); the helper
    // handles resizing only.
    helper->setWidgetMovable(false);
    helper->setWidgetResizable(true);
    helper->useRubberBandOnMove(false);
    helper->useRubberBandOnResize(true);
}

// Needs the m_pAnimation that Initialize() creates. KeepWhenStopped leaves the object alive after
// the run, so it can be started again.
void Ruridure::animate(double from, double to)
{
    m_pAnimation->setStartValue(from);
    m_pAnimation->setEndValue(to);
    m_pAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

bool Ruridure::createWidgets()
{
    m_pTitleBar
        = new REZEZIVED2::TitlebarEx(this, this, REZEZIVED2::TitlebarEx::SysMenu | REZEZIVED2::TitlebarEx::FlipButton);
    m_pTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_pTitleBar, &REZEZIVED2::TitlebarEx::movePosition, this, &Ruridure::moveWindow);
    m_pTitleBar->setWindowButton(m_nWindowMode);
    setMenuWidget(m_pTitleBar);

    REZEZIVED2::MainPanel *panel = AddMainPanel(nullptr);
    if (!panel)
        return false;

    // These string-based connections are checked only at run time, so the signal name has to match
    // the title bar's spelling exactly. The dialog slots are queued, so a dialog opens after the
    // title bar has finished handling the click.
    connect(m_pTitleBar, SIGNAL(filpMenu()), panel, SLOT(slotToggleSideVisible()));
    connect(m_pTitleBar, SIGNAL(aboutDlg()), panel, SLOT(slotAboutDlg()), Qt::QueuedConnection);
    connect(m_pTitleBar, SIGNAL(setupDlg()), panel, SLOT(slotSetupDlg()), Qt::QueuedConnection);
    connect(m_pTitleBar, SIGNAL(signalProgramLogin()), panel, SLOT(slotProgramLogin()), Qt::QueuedConnection);
    connect(m_pTitleBar, SIGNAL(lockScreen()), panel, SLOT(slotNewScreenLock()), Qt::QueuedConnection);
    connect(m_pTitleBar, SIGNAL(signalPreference()), panel, SLOT(slotPreference()), Qt::QueuedConnection);
    connect(this, SIGNAL(signalMoveWindow()), panel, SLOT(slotParentMove()), Qt::QueuedConnection);
    connect(panel, SIGNAL(signalScreenLockChange(bool)), this, SLOT(slotScreenLockChange(bool)), Qt::QueuedConnection);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalChangeUserConfig, this,
            &Ruridure::slotChangeUserConfig);
    // Queued because AddERecord() may emit this from any thread, while the slot has to run on the
    // window's.
    connect(this, &Ruridure::signalERecordError, this, &Ruridure::slotERecordError, Qt::QueuedConnection);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame(central);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    if (QColor *color = m_pSkinEntry->get_define_color(17)) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, *color);
        line->setPalette(palette);
    }
    layout->addWidget(line);
    // Stretch 1 gives the panel all remaining height, while the line above keeps its fixed single
    // pixel.
    layout->addWidget(panel, 1);
    // Replaces the placeholder made in the constructor; QMainWindow disposes of the old central
    // widget.
    setCentralWidget(central);
    return true;
}

// Connects nothing itself: it prepares the sessions and queues them for the reconnect manager. The
// PTZ data is set for every non-null device, before the filters for kind and connection state
// apply.
void Ruridure::ConnectDeviceAll()
{
    for (const TySpDeviceInfo &device : QGlobalConfig::GetInstance()->GetAllDevice(false)) {
        if (!device)
            continue;
        DEVICE_INFO::setDevicePtzInfo(*device);
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (!IsCameraDevice(kind) && !HasChildDevice(kind))
            continue;
        CXDIManage *session = GetXDIManager()->Get(int(device->GetManagerID()));
        if (!session || session->IsConnected())
            continue;
        // The address and login are stored before the session is queued, as a reconnection pass
        // may pick it up straight away.
        session->SetConnectInfo(device->GetAddress(), int(device->GetStreamPort()), int(device->GetWebPort()),
                                device->GetLoginID(), device->GetLoginPassword());
        // With the current time as its due time, the entry is tried in the next pass that starts
        // later than this moment.
        QReconnectManager::GetInstance()->AddDevice(std::make_pair(session, QDateTime::currentDateTime()));
    }
}

int Ruridure::ShowQuestionExit()
{
    return ShellDialogs::AskYesNo(this, tr("Are you sure you want to exit the program?"), true);
}

void Ruridure::ShowUnlockMsgBox()
{
    // Every right-button release of a locked program comes here, also those on the open
    // question itself: one question at a time.
    if (m_bAskingUnlock)
        return;
    m_bAskingUnlock = true;
    const bool unlock = ShellDialogs::AskYesNo(this, tr("Do you want unlock?"), false) == ShellDialogs::Yes;
    m_bAskingUnlock = false;
    // Uses the same signal as the title bar's lock button, so unlocking goes through the panel's
    // slotNewScreenLock.
    if (unlock && m_pTitleBar)
        emit m_pTitleBar->lockScreen();
}

QRect Ruridure::availableGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a fixed 1024 x 768 area stands in, so the centring still has a
    // valid rectangle.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
