/*
 * Decides which link object answers the live panels, and supplies the fallback answers. The lookup
 * tries the explicitly set link, then the program's, then a built-in default object, so callers
 * get a usable pointer even before anything is installed. The fallbacks refuse recordings and PTZ
 * requests, but still list the live panels.
 */
#include "LiveShellLink.h"

#include "LivePanelRegistry.h"

#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/MainWindowLink.h"
#include "MainFrame/TabWidget.h"

namespace REZEZIVED2 {

namespace {

ILiveShellLink g_defaultLink;
ILiveShellLink *g_programLink = nullptr; // GUI thread only
ILiveShellLink *g_link = nullptr; // GUI thread only
} // namespace

QList<DispPanel *> ILiveShellLink::GetLivePanels()
{
    // The main windows' tabs when the program's window exists; a process without it (a harness,
    // a test) has only the panels it made.
    IMainWindowLink *window = IMainWindowLink::Get();
    if (!window)
        return LivePanelsOfProcess();
    QList<DispPanel *> panels;
    for (MainPanel *main : window->GetMainPanel()) {
        TabWidget *tabs = main ? main->GetTabWidget() : nullptr;
        if (!tabs)
            continue;
        for (int index = 0; index < tabs->count(); ++index) {
            DispPanel *panel = tabs->Display(index);
            // A missing panel gets -1, which falls outside the accepted kinds.
            const int kind = panel ? panel->GetPrimaryClassification() : -1;
            if (kind >= 0 && kind <= 3)
                panels.append(panel);
        }
    }
    return panels;
}

bool ILiveShellLink::AddERecord(QSharedPointer<DEVICE_INFO>, bool)
{
    return false;
}

bool ILiveShellLink::IsEnableERecord(const QString &)
{
    return false;
}

QString ILiveShellLink::GetRecordFileName(const QString &)
{
    return QString();
}

bool ILiveShellLink::CheckOperationERecord(QString &)
{
    return false;
}

void ILiveShellLink::ReportERecordError(int, QString, QString) { }

// This false makes SendLivePtzAction return before DoPTZ, so no camera moves under the default
// link.
bool ILiveShellLink::GetPtzActionReq(const QString &, int, int, std::string &, bool, int, int, unsigned int)
{
    return false;
}

ILiveShellLink *GetLiveShellLink()
{
    if (g_link)
        return g_link;
    return g_programLink ? g_programLink : &g_defaultLink;
}

// The pointer is stored, not owned: the object must outlive its use here or be replaced first.
// After null, the program's link answers if one is set.
void SetLiveShellLink(ILiveShellLink *link)
{
    g_link = link;
}

void SetProgramLiveShellLink(ILiveShellLink *link)
{
    g_programLink = link;
}

} // namespace REZEZIVED2
