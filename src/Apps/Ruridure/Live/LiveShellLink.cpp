#include "LiveShellLink.h"

#include "LivePanelRegistry.h"

#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Shell/ERecordManager.h"
#include "Shell/PTZToKRSApi.h"
#include "Shell/Ruridure.h"

namespace REZEZIVED2 {

namespace {

// The program's own link: the main window's emergency recordings and the recording-server PTZ
// request text.
class CProgramShellLink : public ILiveShellLink
{
public:
    bool AddERecord(QSharedPointer<DEVICE_INFO> device, bool report) override
    {
        return Ruridure::GetInstance()->AddERecord(device, report);
    }
    bool IsEnableERecord(const QString &deviceKey) override
    {
        return GetERecordManager()->IsEnableERecord(deviceKey);
    }
    QString GetRecordFileName(const QString &deviceKey) override
    {
        return GetERecordManager()->GetRecordFileName(deviceKey);
    }
    bool CheckOperationERecord(QString &deviceKey) override
    {
        return GetERecordManager()->CheckOperationERecord(deviceKey);
    }
    void ReportERecordError(int code, QString deviceKey, QString text) override
    {
        emit Ruridure::GetInstance()->signalERecordError(code, deviceKey, text);
    }
    bool GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz, int panSpeed,
                         int tiltSpeed, unsigned int channel) override
    {
        return KRS::CPTZToKRSApi().GetPtzActionReq(streamId, action, value, out, mptz, panSpeed, tiltSpeed,
                                                   channel);
    }
};

ILiveShellLink g_defaultLink;
CProgramShellLink g_programLink;
ILiveShellLink *g_link = nullptr; // GUI thread only
} // namespace

QList<DispPanel *> ILiveShellLink::GetLivePanels()
{
    // The main windows' tabs when the program's window exists; a process without it (a harness,
    // a test) has only the panels it made.
    if (!Ruridure::HasInstance())
        return LivePanelsOfProcess();
    QList<DispPanel *> panels;
    for (MainPanel *main : Ruridure::GetInstance()->GetMainPanel()) {
        TabWidget *tabs = main ? main->GetTabWidget() : nullptr;
        if (!tabs)
            continue;
        for (int index = 0; index < tabs->count(); ++index) {
            DispPanel *panel = tabs->Display(index);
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

bool ILiveShellLink::GetPtzActionReq(const QString &, int, int, std::string &, bool, int, int, unsigned int)
{
    return false;
}

ILiveShellLink *GetLiveShellLink()
{
    if (g_link)
        return g_link;
    return Ruridure::HasInstance() ? static_cast<ILiveShellLink *>(&g_programLink) : &g_defaultLink;
}

void SetLiveShellLink(ILiveShellLink *link)
{
    g_link = link;
}

} // namespace REZEZIVED2
