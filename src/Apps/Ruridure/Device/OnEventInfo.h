#pragma once

// The settings of one event kind of one device. A switchable action is off at -1.
struct _ON_EVENT_INFO
{
    bool bEnable = false;
    bool bOldEnable = false; // the enable value before the last change
    int nRecordTime = -1;
    int nPreset = -1;
    int nTrigger = -1;

    void SetEnable(bool enable) { bEnable = enable; }
    bool IsEnabled() const { return bEnable; }
    void SetOldEnalbe(bool oldEnable) { bOldEnable = oldEnable; }
    bool IsChanged() const { return bEnable != bOldEnable; }

    void SetRecordTime(int seconds) { nRecordTime = seconds; }
    int GetRecordTime() const { return nRecordTime; }
    void SetPreset(int preset) { nPreset = preset; }
    int GetPreset() const { return nPreset; }
    void SetTrigger(int trigger) { nTrigger = trigger; }
    int GetTrigger() const { return nTrigger; }

    bool IsEnabledRecord() const { return nRecordTime != -1; }
    bool IsEnabledPreset() const { return nPreset != -1; }
    bool IsEnabledTrigger() const { return nTrigger != -1; }
};
