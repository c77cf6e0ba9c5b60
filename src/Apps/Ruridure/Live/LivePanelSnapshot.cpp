// Saving the picture of one live tile (or of a tile in instant playback) as an image file.
#include "LivePanel.h"

#include "LiveSnapshot.h"

#include "Config/GlobalConfig.h"
#include "vistaro/Vistaro.h"

#include <QImage>
#include <QPointer>

namespace REZEZIVED2 {

void LivePanel::slotActSnapShot()
{
    QImage image;
    QString name;
    if (!LiveSnapshot::SelectedTileImage(m_pDisplay, image, name))
        return;
    // Other windows (the quick-view pop-up's owner) leave the panel alone while the dialog is open.
    m_bDialogOpen = true;
    // The dialog runs an event loop of its own: the panel may be gone when it returns.
    const QPointer<LivePanel> alive(this);
    LiveSnapshot::AskAndSave(this, m_pSkin, tr("Save As"), image,
                             m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString(), name);
    if (alive)
        m_bDialogOpen = false;
}

void LivePanel::slotActInstPlayCapture()
{
    slotActSnapShot();
}

} // namespace REZEZIVED2
