#include "MainWindowLink.h"

namespace REZEZIVED2 {

namespace {
IMainWindowLink *g_mainWindow = nullptr; // GUI thread only
} // namespace

IMainWindowLink *IMainWindowLink::Get()
{
    return g_mainWindow;
}

void IMainWindowLink::Install(IMainWindowLink *link)
{
    g_mainWindow = link;
}

} // namespace REZEZIVED2
