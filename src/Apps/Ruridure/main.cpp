// The program's entry: one instance per user, the main window, the event loop, the end.
#include "Basis/Common/HeapSettings.h"
#include "Database/ActiveLogDatabase.h"
#include "Shell/DeviceAccount.h"
#include "Shell/ResourceLimit.h"
#include "Shell/Ruridure.h"
#include "Shell/ShellDialogs.h"
#include "Shell/ShellLog.h"
#include "Shell/SingleInstance.h"
#include "Shell/ZovivevoApplication.h"
#include "Widgets/TextFitWatcher.h"
#include "Widgets/WindowPlaceKeeper.h"
#include "devfinder/DevFinder.h"
#include "vistaro/FFmpegLog.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <exception>

#include <sys/resource.h>
#include <unistd.h>

#ifndef RURIDURE_ORGANIZATION
#define RURIDURE_ORGANIZATION "Doroze"
#endif

int main(int argc, char *argv[])
{
    Basis::SetUpHeap();
    qSetMessagePattern(QStringLiteral("%{threadid} : %{message}"));
    // Before any thread: libav's messages go to their category, not to standard error.
    Vistaro::InstallFFmpegLog();
    SetResourceLimit(RLIMIT_NOFILE, 2048);
    SetResourceLimit(RLIMIT_STACK, 16777216ULL);
    // Pop-ups are placed with move(), which only X11 honours; a caller's own choice stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    auto *app = new QZovivevoApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(RURIDURE_ORGANIZATION));
    QCoreApplication::setApplicationName(QStringLiteral("Ruridure"));

    if (!app->instanceGuard()->tryAcquire()) {
        // The running instance's main window covers the screen: a box the window manager maps
        // without the focus, or one the user clicks behind, would be hidden under it while this
        // process waits. It stays above every window.
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("main", "warning"),
                        QCoreApplication::translate("main", "Application already running"), QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
        box.exec();
        exit(1);
    }

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTextFitWatcher::InstallIfEnabled();
    QWindowPlaceKeeper::Install();
    DeviceAccount::Load();
    try {
        Ruridure *window = Ruridure::GetInstance();
        window->Start();
        if (window->GetStartResult() != Ruridure::StartResult::Running) {
            // Nothing to show without the skin or the configuration: say why instead of leaving
            // an empty window nobody can close; the configuration file stays as it was.
            qCCritical(lcShell).noquote() << window->GetStartError();
            ShellDialogs::ShowError(nullptr, QCoreApplication::translate("main", "Ruridure cannot start"),
                                    window->GetStartError());
            V9ImmediatelyExit exitEvent;
            QCoreApplication::sendEvent(app, &exitEvent);
            Ruridure::DeleteInstance();
            _exit(1);
        }

        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        window->move((available.left() + available.right()) / 2 - (window->width() - 1) / 2,
                     (available.top() + available.bottom()) / 2 - (window->height() - 1) / 2);
        window->show();
        Database::QActiveLogDatabase::GetInstance()->addSystemLog(SYSTEM_LOG_START, QString());
        // The free pages inside the heap go back once a minute (HeapSettings.h).
        QTimer heapTrim;
        heapTrim.callOnTimeout(&Basis::TrimHeap);
        heapTrim.start(Basis::kHeapTrimIntervalMs);

        QApplication::exec();

        V9ImmediatelyExit exitEvent;
        QCoreApplication::sendEvent(app, &exitEvent);
        Ruridure::DeleteInstance();
        // The discovery facade's searchers stop and join their threads here, not in _exit.
        DevFindersingleton<DevFinder>::m_single.clear();
    } catch (const std::exception &error) {
        V9ImmediatelyExit exitEvent;
        QCoreApplication::sendEvent(app, &exitEvent);
        qCWarning(lcShell).noquote() << error.what();
        delete app;
        return 0;
    }
    // The counts of libav's repeated messages still held back are said before the end.
    Vistaro::FlushFFmpegLog();
    // Threads or libraries that still hold the process must not keep it alive: end it here,
    // with status 0, once every database is closed.
    _exit(0);
}
