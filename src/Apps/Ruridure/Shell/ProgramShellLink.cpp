/*
 * Passes the calls of the live panels on to the main window, the emergency record manager and the
 * PTZ request builder, and keeps no state of its own.
 */
#include "ProgramShellLink.h"

#include "ERecordManager.h"
#include "PTZToKRSApi.h"
#include "Ruridure.h"

bool CProgramShellLink::AddERecord(QSharedPointer<DEVICE_INFO> device, bool report)
{
    return Ruridure::GetInstance()->AddERecord(device, report);
}

bool CProgramShellLink::IsEnableERecord(const QString &deviceKey)
{
    return GetERecordManager()->IsEnableERecord(deviceKey);
}

QString CProgramShellLink::GetRecordFileName(const QString &deviceKey)
{
    return GetERecordManager()->GetRecordFileName(deviceKey);
}

bool CProgramShellLink::CheckOperationERecord(QString &deviceKey)
{
    return GetERecordManager()->CheckOperationERecord(deviceKey);
}

// Emits the window's own signal, which createWidgets() connects to slotERecordError with a queued
// connection. The caller therefore returns before the window reacts, and may be on another thread.
void CProgramShellLink::ReportERecordError(int code, QString deviceKey, QString text)
{
    emit Ruridure::GetInstance()->signalERecordError(code, deviceKey, text);
}

bool CProgramShellLink::GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz,
                                        int panSpeed, int tiltSpeed, unsigned int channel)
{
    return KRS::CPTZToKRSApi().GetPtzActionReq(streamId, action, value, out, mptz, panSpeed, tiltSpeed, channel);
}

CProgramShellLink *CProgramShellLink::Instance()
{
    static CProgramShellLink link;
    return &link;
}
