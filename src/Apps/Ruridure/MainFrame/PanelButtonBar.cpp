/*
 * Helpers for the bottom bars that work on the widgets and skin passed in; the shared state they
 * read is the pair of mute flags in DispPanel, guarded by its mutex. A missing skin, image set or
 * button is skipped without an error, but the layout given to AddBarPageNavi must exist.
 */
#include "PanelButtonBar.h"

#include "DispPanel.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QMutexLocker>

namespace REZEZIVED2 {

namespace {

constexpr int kTooltipMs = 3000;
constexpr unsigned int kMutedMicImage = 10;
constexpr unsigned int kMutedSpeakerImage = 12;

} // namespace

void SetBarButtonImage(GUI_SKIN::CSkinEntry *skin, QOrviaButton *button, unsigned int image)
{
    GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(image) : nullptr;
    if (!button || !images)
        return;
    const QRect geometry = button->geometry();
    button->SetImage(images->normal, images->over, images->pressed, images->selected, images->disabled);
    button->setGeometry(geometry);
}

void ShowSharedMuteImages(GUI_SKIN::CSkinEntry *skin, QOrviaButton *mic, QOrviaButton *speaker)
{
    bool micMute = false;
    bool speakerMute = false;
    {
        // The lock covers just the two copies, so no widget is touched while it is held.
        QMutexLocker locker(&DispPanel::m_mtMicSpeaker);
        micMute = DispPanel::m_bMicMute;
        speakerMute = DispPanel::m_bSpeakerMute;
    }
    // An unmuted state changes nothing here: the button keeps the image it has, so putting the
    // normal one back is left to the caller.
    if (micMute)
        SetBarButtonImage(skin, mic, kMutedMicImage);
    if (speakerMute)
        SetBarButtonImage(skin, speaker, kMutedSpeakerImage);
}

QOrviaPageNavi *AddBarPageNavi(QWidget *panel, int tileCount, QHBoxLayout *layout, const QString &previousTip,
                               const QString &nextTip)
{
    auto *navi = new QOrviaPageNavi(panel, tileCount);
    if (QOrviaButton *previous = navi->GetPrevButton())
        previous->SetTooltip(previousTip, kTooltipMs);
    if (QOrviaButton *next = navi->GetNextButton())
        next->SetTooltip(nextTip, kTooltipMs);
    layout->addWidget(navi, 0);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return navi;
}

} // namespace REZEZIVED2
