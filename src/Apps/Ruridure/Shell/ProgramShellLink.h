#pragma once

// The program's own link of the live panels to the shell: the main window's emergency recordings
// and the recording-server PTZ request text. The main window sets it while it exists.
#include "Live/LiveShellLink.h"

class CProgramShellLink : public REZEZIVED2::ILiveShellLink
{
public:
    bool AddERecord(QSharedPointer<DEVICE_INFO> device, bool report) override;
    bool IsEnableERecord(const QString &deviceKey) override;
    QString GetRecordFileName(const QString &deviceKey) override;
    bool CheckOperationERecord(QString &deviceKey) override;
    void ReportERecordError(int code, QString deviceKey, QString text) override;
    bool GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz, int panSpeed,
                         int tiltSpeed, unsigned int channel) override;

    // The one link of the process.
    static CProgramShellLink *Instance();
};
