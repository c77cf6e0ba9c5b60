#pragma once

// What a setup page may ask of the open Setup window: to be disabled around a modal dialog the page
// opens itself (false before exec(), true after it returns), so that the window cannot be driven
// underneath the dialog.
class SetupUxCallback
{
public:
    virtual void onEnableWindow(bool bEnable) = 0;

protected:
    ~SetupUxCallback() = default;
};
