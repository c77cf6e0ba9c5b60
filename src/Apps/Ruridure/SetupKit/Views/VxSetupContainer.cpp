/*
 * Keeps a lazily made process-wide record that the open Setup window fills through SetWindow() and
 * partly empties through ClearWindow().
 */
#include "VxSetupContainer.h"

#include "Container/VxContainer.h"
#include "SetupUxCallback.h"

VxSetupContainer *VxSetupContainer::sVxsetupContainer = nullptr;

VxSetupContainer *VxSetupContainer::instance()
{
    // Never freed: pages of later windows and the discovery dialogs keep reading it until the end.
    if (!sVxsetupContainer)
        sVxsetupContainer = new VxSetupContainer;
    return sVxsetupContainer;
}

void VxSetupContainer::SetWindow(VxContainer *container, SetupUxCallback *callback, QGlobalConfig *config)
{
    m_pContainer = container;
    m_pSkinEntry = container ? container->GetSkinEntry() : nullptr;
    m_pCallback = callback;
    m_pConfig = config;
}

void VxSetupContainer::ClearWindow(SetupUxCallback *callback)
{
    // If a second window has called SetWindow() before the first one clears, the callbacks differ
    // and the second window's fields survive. A null callback never clears anything.
    if (!callback || callback != m_pCallback)
        return;
    m_pCallback = nullptr;
    m_pConfig = nullptr;
}

void VxSetupContainer::EnableWindow(bool bEnable) const
{
    if (m_pCallback)
        m_pCallback->onEnableWindow(bEnable);
}
