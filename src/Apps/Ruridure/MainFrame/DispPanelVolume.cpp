/*
 * Carries one panel's mute or volume change to the others. The mute functions hand the change to
 * the main window link when there is one, and otherwise loop over the caller's list. The volume is
 * set directly on the display object of each panel that everyDisplay gathers.
 */
#include "DispPanelVolume.h"

#include "DispPanel.h"
#include "MainPanel.h"
#include "MainWindowLink.h"

#include "vistaro/Vistaro.h"

namespace REZEZIVED2 {

namespace {

// Lists each panel of the main windows once, skipping nulls. The starting panel is added if it was
// not found: A and B with C as the start give A, B, C; with B as the start, A, B.
QList<DispPanel *> everyDisplay(DispPanel *from, const QList<DispPanel *> &fallback)
{
    QList<DispPanel *> panels;
    if (IMainWindowLink *window = IMainWindowLink::Get()) {
        for (MainPanel *main : window->GetMainPanel())
            if (main)
                main->forEachDisplay([&panels](DispPanel *display) {
                    if (display && !panels.contains(display))
                        panels.append(display);
                });
    } else {
        panels = fallback;
    }
    if (from && !panels.contains(from))
        panels.append(from);
    return panels;
}

} // namespace

void SpreadMicMute(DispPanel *from, bool mute, const QList<DispPanel *> &fallback)
{
    if (IMainWindowLink *window = IMainWindowLink::Get()) {
        window->EnableMicBtn(mute);
        return;
    }
    // The starting panel is skipped here, so its own button is left to the caller.
    for (DispPanel *panel : fallback)
        if (panel && panel != from)
            panel->EnableMicBtn(mute);
}

void SpreadSpeakerMute(DispPanel *from, bool mute, const QList<DispPanel *> &fallback)
{
    if (IMainWindowLink *window = IMainWindowLink::Get()) {
        window->EnableAudioBtn(mute);
        return;
    }
    for (DispPanel *panel : fallback)
        if (panel && panel != from)
            panel->EnableAudioBtn(mute);
}

void SpreadSpeakerVolume(DispPanel *from, int volume, const QList<DispPanel *> &fallback)
{
    for (DispPanel *panel : everyDisplay(from, fallback))
        if (CVistaro *display = panel->GetVistaro())
            display->SetAudioVolume(volume);
}

} // namespace REZEZIVED2
