#include "LiveShellLink.h"

#include "LivePanelRegistry.h"

namespace REZEZIVED2 {

namespace {
ILiveShellLink g_defaultLink;
ILiveShellLink *g_link = nullptr; // GUI thread only
} // namespace

QList<DispPanel *> ILiveShellLink::GetLivePanels()
{
    return LivePanelsOfProcess();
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
    return g_link ? g_link : &g_defaultLink;
}

void SetLiveShellLink(ILiveShellLink *link)
{
    g_link = link;
}

} // namespace REZEZIVED2
