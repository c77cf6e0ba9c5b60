#pragma once

// The mouse of the X server tests: xdotool presses, moves in steps and releases, or clicks a
// widget; xwininfo tells where the server has a window. Points given to drag() are global
// screen points; click() aims relative to the widget's top-level window, which xdotool finds
// where the X server has it (a window openbox placed itself may sit elsewhere than Qt's geometry
// says, so mapToGlobal can point at the window behind it).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "XWinInfo.h"

namespace XDrag {

// xdotool's arguments for: press at `from` (after a pause of `pressPause` there), move to `to` in
// `steps` steps, release.
inline QStringList dragArgs(QPoint from, QPoint to, int steps = 12, const char *pressPause = "0.2")
{
    QStringList args {
        "mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", pressPause, "mousedown", "1"};
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        args << "sleep"
             << "0.05"
             << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    args << "sleep"
         << "0.3"
         << "mouseup"
         << "1";
    return args;
}

// xdotool's arguments for a click in the middle of the widget, relative to its top-level window.
inline QStringList clickArgs(QWidget *widget)
{
    QWidget *top = widget->window();
    const QPoint at = widget->mapTo(top, widget->rect().center());
    return {"mousemove",
            "--window",
            QString::number(top->winId()),
            QString::number(at.x()),
            QString::number(at.y()),
            "sleep",
            "0.1",
            "click",
            "1"};
}

// Starts xdotool and returns at once; the process deletes itself when it ends. For steps that run
// inside modal loops, where waiting here would turn the event loop again.
inline QProcess *start(const QStringList &args)
{
    auto *process = new QProcess;
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     &QObject::deleteLater);
    process->start(QStringLiteral("xdotool"), args);
    return process;
}

// Runs xdotool to its end while the event loop turns, so the windows see every step; true when
// it ran and succeeded.
inline bool run(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.waitForFinished(10);
    }
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

inline bool drag(QPoint from, QPoint to, int steps = 12, const char *pressPause = "0.2")
{
    return run(dragArgs(from, to, steps, pressPause));
}

// The window's place and size as the X server has it; null when it has no such window mapped.
inline QRect windowGeometry(WId window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QRect();
    return XWinInfo::parseWindowGeometry(QString::fromUtf8(process.readAllStandardOutput()));
}

} // namespace XDrag
