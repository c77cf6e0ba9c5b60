// Saving the picture of one live tile (or of a tile in instant playback) as an image file.
#include "LivePanel.h"

#include "LiveSnapshot.h"

#include "Config/GlobalConfig.h"
#include "vistaro/Vistaro.h"

#include <QDateTime>
#include <QImage>

namespace REZEZIVED2 {

void LivePanel::slotActSnapShot()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    QImage image;
    QString name;
    if (!m_pDisplay->GetImage(tile, image, name))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder
        = LiveSnapshot::SnapshotFolder(m_pConfig ? m_pConfig->m_PreferenceData.snapshot_path : QString());
    const QString proposed = LiveSnapshot::ProposedPath(folder, name, now);
    // Other windows (the quick-view pop-up's owner) leave the panel alone while the dialog is open.
    m_bDialogOpen = true;
    const QString chosen = LiveSnapshot::AskSaveName(this, tr("Save As"), proposed, LiveSnapshot::FileFilter());
    m_bDialogOpen = false;
    if (chosen.isEmpty())
        return;
    LiveSnapshot::SaveImage(image, chosen);
}

void LivePanel::slotActInstPlayCapture()
{
    slotActSnapShot();
}

} // namespace REZEZIVED2
