#pragma once

// One export object's session: owns the export connection, passes the connection settings on
// and turns its requests into calls that wait on the caller's thread (its events keep flowing):
// up to 10 s for the connection, 5 s for the overlap and size questions (RztSessionWaits). A request the
// connection refuses at once returns false without a wait.
#include "RztExportCmdManager.h"
#include "RztSessionWaits.h"

#include <QString>

#include <memory>

class CRztExportUIThread
{
public:
    CRztExportUIThread();
    ~CRztExportUIThread();

    CRztExportUIThread(const CRztExportUIThread &) = delete;
    CRztExportUIThread &operator=(const CRztExportUIThread &) = delete;

    const std::shared_ptr<CRztExportCmdManager> &Manager() const { return m_manager; }

    bool Connect(QString address, int port, QString user, QString password, int loginKind, int webAuthType,
                 int oemCode, bool stream1);
    bool Disconnect();
    bool GetOverlapResult(const rzt::_DATETIME_PARAM *time);
    bool GetExportSize(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startIsDst,
                       bool endIsDst, int channelMask, int overlapId);
    // True when the export request was queued.
    bool Start(const rzt::_DATETIME_PARAM *start, const rzt::_DATETIME_PARAM *end, bool startIsDst, bool endIsDst,
               int channelMask, int overlapId);
    bool Stop();
    bool SetStreamMode(int channelMask);

private:
    std::shared_ptr<CRztExportCmdManager> m_manager;
    RztSessionWaits m_waits;
};
