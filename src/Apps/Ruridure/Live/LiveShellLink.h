#pragma once

// What the live panels ask of the program's shell: the live panels of every main window, the
// emergency recordings and the PTZ request text. The shell installs its own link with its main
// window (Shell/ProgramShellLink); until then (and in tests that install a stand-in of their own)
// the default answers below hold.
#include "Device/DeviceInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <string>

namespace REZEZIVED2 {

class DispPanel;

class ILiveShellLink
{
public:
    virtual ~ILiveShellLink() = default;

    // The live panels (kinds 0 to 3) of every main window, in window order and then tab order.
    // The default: those of the program's main window when it exists, else every live panel of
    // the process in the order they were made.
    virtual QList<DispPanel *> GetLivePanels();

    // Emergency recording. Starts one for the device; with `report` a refusal is announced to the
    // operator. The defaults record nothing.
    virtual bool AddERecord(QSharedPointer<DEVICE_INFO> device, bool report);
    virtual bool IsEnableERecord(const QString &deviceKey);
    virtual QString GetRecordFileName(const QString &deviceKey);
    // The key of the first recording that has received nothing for too long; false when none.
    virtual bool CheckOperationERecord(QString &deviceKey);
    // The shell's signalERecordError (code 5 timeout, 6 stopped by the operator).
    virtual void ReportERecordError(int code, QString deviceKey, QString text);

    // The PTZ action request for a live panel's action code; false for an empty stream id or an
    // unknown code (the default knows none).
    virtual bool GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz,
                                 int panSpeed, int tiltSpeed, unsigned int channel);
};

// The link the live panels use; never null. One set with SetLiveShellLink, else the program's own
// while its main window exists, else the defaults. Not owned.
ILiveShellLink *GetLiveShellLink();
// Null restores the defaults. GUI thread, before or between panels' use of it.
void SetLiveShellLink(ILiveShellLink *link);
// The program's own link, which the shell sets while its main window exists (null takes it out);
// one set with SetLiveShellLink goes before it.
void SetProgramLiveShellLink(ILiveShellLink *link);

} // namespace REZEZIVED2
