#pragma once

// The container of shared objects that the main window hands to every panel, dialog and widget
// that needs the skin or the command dispatcher. Header-only, so that the widget set can read
// it without linking the shell; the main window derives from it and implements COMMAND.

namespace GUI_SKIN {
class CSkinEntry;
}
class PxFramelessHelper;
class QEasyInstallEx;
class QAbstractItemModel;

class VxContrainer_callback
{
public:
    virtual void COMMAND(unsigned int command, unsigned int param, long long value) = 0;
    virtual ~VxContrainer_callback() = default;
};

class VxContainer : public VxContrainer_callback
{
public:
    VxContainer() = default;
    VxContainer(const VxContainer &) = delete;
    VxContainer &operator=(const VxContainer &) = delete;

    // Set by the main window's start-up once the skin library is loaded.
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    // Created by the main window's setFramelessHelper(); title bars register their window with it.
    PxFramelessHelper *m_pFramelessHelper = nullptr;
    // Set by the shell's initialisation when the discovery helper exists.
    QEasyInstallEx *m_pEasyInstall = nullptr;
    // Stored by the live event list when it creates its model.
    QAbstractItemModel *m_pEventListModel = nullptr;
};
