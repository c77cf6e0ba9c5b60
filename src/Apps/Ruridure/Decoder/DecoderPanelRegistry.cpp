/*
 * Keeps one process-wide list of decoder panels and answers from it which panels belong together
 * for volume and for streams. The list holds plain pointers and owns none, so a panel must be
 * unregistered before it is destroyed. DecoderPanels narrows the list to the panels found in the
 * main window; StreamPeers passes that result on, while VolumePeers takes the whole list.
 */
#include "DecoderPanelRegistry.h"

#include "DecoderPanel.h"

#include "MainFrame/MainPanel.h"
#include "MainFrame/MainWindowLink.h"

namespace REZEZIVED2 {

namespace {

QList<DecoderPanel *> &registry()
{
    // Made on first use, so a panel can register at any time, whatever the order of static
    // construction.
    static QList<DecoderPanel *> panels;
    return panels;
}

bool isDecoderKind(int kind)
{
    return kind == 16 || kind == 17;
}

} // namespace

void RegisterDecoderPanel(DecoderPanel *panel)
{
    // Registering twice leaves one entry, so no peer is listed twice.
    if (!registry().contains(panel))
        registry().append(panel);
}

void UnregisterDecoderPanel(DecoderPanel *panel)
{
    registry().removeAll(panel);
}

QList<DecoderPanel *> DecoderPanels()
{
    IMainWindowLink *window = IMainWindowLink::Get();
    // Without a main window there is nothing to narrow by, and each registered panel counts.
    if (!window)
        return registry();
    QList<DecoderPanel *> panels;
    for (MainPanel *main : window->GetMainPanel()) {
        if (!main)
            continue;
        main->forEachDisplay([&panels](DispPanel *display) {
            auto *decoder = qobject_cast<DecoderPanel *>(display);
            if (decoder && isDecoderKind(decoder->GetPrimaryClassification()) && registry().contains(decoder))
                panels.append(decoder);
        });
    }
    return panels;
}

QList<DispPanel *> DecoderPanel::VolumePeers()
{
    QList<DispPanel *> panels;
    for (DecoderPanel *panel : registry())
        panels.append(panel);
    return panels;
}

QList<DispPanel *> DecoderPanel::StreamPeers()
{
    QList<DispPanel *> panels;
    for (DecoderPanel *panel : DecoderPanels())
        panels.append(panel);
    return panels;
}

} // namespace REZEZIVED2
