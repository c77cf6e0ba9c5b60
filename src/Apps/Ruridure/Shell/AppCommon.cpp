#include "AppCommon.h"

#include "ShellDialogs.h"
#include "ShellLog.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

const char *const kSkinLibraryFileName = "libRezeziveD2.so";

namespace {
std::atomic<GUI_SKIN::CSkinEntry *> g_skin {nullptr};
QMutex g_skinMutex; // guards loading and g_skinError
QString g_skinError;
} // namespace

GUI_SKIN::CSkinEntry *GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR color, GUI_SKIN::CSkinEntry::THEME_FONT font)
{
    return GetSkinLibrary(
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kSkinLibraryFileName), color, font);
}

GUI_SKIN::CSkinEntry *GetSkinLibrary(const QString &fileName, GUI_SKIN::CSkinEntry::THEME_COLOR color,
                                     GUI_SKIN::CSkinEntry::THEME_FONT font)
{
    if (GUI_SKIN::CSkinEntry *skin = g_skin.load(std::memory_order_acquire))
        return skin;
    QMutexLocker locker(&g_skinMutex);
    if (GUI_SKIN::CSkinEntry *skin = g_skin.load(std::memory_order_relaxed))
        return skin;

    // The library stays loaded until the process ends: the skin's pictures outlive unloadGui.
    QLibrary library(fileName);
    if (!library.load()) {
        g_skinError = library.errorString();
        qCWarning(lcShell).noquote() << "the skin library does not load:" << g_skinError;
        return nullptr;
    }
    using Entry = GUI_SKIN::CSkinEntry *(*)();
    auto entry = reinterpret_cast<Entry>(library.resolve("SKIN_Initialize"));
    GUI_SKIN::CSkinEntry *skin = entry ? entry() : nullptr;
    if (!skin) {
        g_skinError = entry ? QStringLiteral("%1 gave no skin").arg(fileName)
                            : QStringLiteral("%1 lacks SKIN_Initialize").arg(fileName);
        qCWarning(lcShell).noquote() << g_skinError;
        return nullptr;
    }
    skin->loadGui(color, font);
    g_skinError.clear();
    g_skin.store(skin, std::memory_order_release);
    return skin;
}

QString GetSkinLoadError()
{
    QMutexLocker locker(&g_skinMutex);
    return g_skinError;
}

QDialog *CreateLoadingDialog(const QString &text, QWidget *parent)
{
    return ShellDialogs::CreateWaitDialog(text, parent);
}
