#pragma once

// The decoder panels of the process: those of the main window's main panels when the main window
// exists, else every decoder panel made (a harness without a main window). Who shows a device
// and which stream it gets is decided over these; GUI thread only.
#include <QList>

namespace REZEZIVED2 {

class DecoderPanel;

void RegisterDecoderPanel(DecoderPanel *panel);
void UnregisterDecoderPanel(DecoderPanel *panel);
QList<DecoderPanel *> DecoderPanels();

} // namespace REZEZIVED2
