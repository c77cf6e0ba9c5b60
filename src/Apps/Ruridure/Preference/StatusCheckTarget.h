#pragma once

// Where the status-check period goes when the operator confirms the preferences. The device
// status poller reads it on its own thread, so it takes the value through its own locked setter
// rather than reading the preference record, which the GUI thread writes without a lock.
class IStatusCheckTarget
{
public:
    virtual ~IStatusCheckTarget() = default;
    virtual void SetStatusCheckTime(int seconds) = 0;
};
