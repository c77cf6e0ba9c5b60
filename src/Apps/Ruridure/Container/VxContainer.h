#pragma once

// The container of shared objects that the main window hands to every panel, dialog and widget
// that needs the skin or the command dispatcher. Header-only, so that the widget set can read
// it without linking the shell; the main window derives from it and implements COMMAND.

#include <QReadWriteLock>

namespace GUI_SKIN {
class CSkinEntry;
}
class PxFramelessHelper;
class QEasyInstallEx;
class QAbstractItemModel;
namespace UI {
class QPxTreeItemModel;
}

class VxContrainer_callback
{
public:
    // Message families: 0 tab, 1 title, 2 main frame, 3 display panel. Answers 0 for every code
    // but the panel count (0, 2) and the docking test (1, 0).
    virtual int COMMAND(unsigned int type, unsigned int code, long long param) = 0;
    virtual ~VxContrainer_callback() = default;
};

// What the shared live event model needs to hear from the container: that the container goes
// first. The main window is the container, and its bases are destroyed before its child widgets
// (the list view owning the model), so the model must not reach the lock after that.
class IVxContainerModelLink
{
public:
    virtual void containerDestroyed() = 0;

protected:
    ~IVxContainerModelLink() = default;
};

class VxContainer : public VxContrainer_callback
{
public:
    VxContainer() = default;
    ~VxContainer() override
    {
        QWriteLocker locker(&m_lock);
        if (m_pEventListLink)
            m_pEventListLink->containerDestroyed();
        m_pEventListLink = nullptr;
        m_pEventListModel = nullptr;
    }
    VxContainer(const VxContainer &) = delete;
    VxContainer &operator=(const VxContainer &) = delete;

    GUI_SKIN::CSkinEntry *GetSkinEntry() const { return m_pSkinEntry; }

    // Set by the main window's start-up once the skin library is loaded; cleared when it unloads.
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    // Created by the main window's setFramelessHelper(); title bars register their window with it.
    PxFramelessHelper *m_pFramelessHelper = nullptr;
    // Set by the shell's initialisation when the discovery helper exists.
    QEasyInstallEx *m_pEasyInstall = nullptr;
    // Stored by the live event list when it creates its model; the device event worker feeds it
    // under m_lock (read for feeding, write for replacing the model).
    QAbstractItemModel *m_pEventListModel = nullptr;
    IVxContainerModelLink *m_pEventListLink = nullptr; // the same model, told when the container dies; under m_lock
    // One item model per kind of side-panel tree, shared by the trees of every side panel: the
    // first tree of a kind creates it (owned by the application object), later ones show it too.
    UI::QPxTreeItemModel *m_pDeviceTreeModel = nullptr;
    UI::QPxTreeItemModel *m_pGroupTreeModel = nullptr;
    UI::QPxTreeItemModel *m_pFavoriteTreeModel = nullptr;
    UI::QPxTreeItemModel *m_pMapTreeModel = nullptr;
    UI::QPxTreeItemModel *m_pDecoderTreeModel = nullptr;
    QReadWriteLock m_lock;
};
