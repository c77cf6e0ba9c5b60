#pragma once

// The one record through which setup pages, tables, trees and the discovery dialogs reach the main
// container, the skin, the open Setup window and its configuration copy without being handed them.
// GUI thread only, no lock. Made on first use and kept for the rest of the process; the temporary
// device index keeps counting across Setup windows.

class QGlobalConfig;
class SetupUxCallback;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class VxSetupContainer
{
public:
    // The record, made with every field empty the first time anyone asks. Never null.
    static VxSetupContainer *instance();
    // The record itself; null until instance() first made it.
    static VxSetupContainer *sVxsetupContainer;

    // Called by the Setup window as it is built: the container (and its skin), the window and the copy.
    void SetWindow(VxContainer *container, SetupUxCallback *callback, QGlobalConfig *config);
    // Called by the Setup window as it goes: a page built afterwards must not reach the deleted
    // window or copy through the record. Container and skin stay (they live as long as the main
    // window). Another window's fields are left alone.
    void ClearWindow(SetupUxCallback *callback);

    // The window callback's onEnableWindow, when a window is open.
    void EnableWindow(bool bEnable) const;
    // The next temporary device index: -1, -2, ... for the life of the process.
    long long NextTempDeviceIndex() { return --m_nTempDeviceIndex; }

    VxContainer *m_pContainer = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    SetupUxCallback *m_pCallback = nullptr;
    QGlobalConfig *m_pConfig = nullptr;
    long long m_nTempDeviceIndex = 0;

private:
    VxSetupContainer() = default;
    VxSetupContainer(const VxSetupContainer &) = delete;
    VxSetupContainer &operator=(const VxSetupContainer &) = delete;
};
