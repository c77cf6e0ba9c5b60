#pragma once

// What the bottom button bars of the live and decoder panels share: skin images on their buttons,
// the shared mute state shown on the volume buttons, and the page navigator in the middle.

class QHBoxLayout;
class QOrviaButton;
class QOrviaPageNavi;
class QString;
class QWidget;

namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {

// Gives `button` the skin's image set `image` where both exist, keeping its geometry.
void SetBarButtonImage(GUI_SKIN::CSkinEntry *skin, QOrviaButton *button, unsigned int image);

// Shows the process-wide microphone and speaker mute state on the two volume buttons.
void ShowSharedMuteImages(GUI_SKIN::CSkinEntry *skin, QOrviaButton *mic, QOrviaButton *speaker);

// A page navigator for `tileCount` tiles, owned by `panel`, its arrows given the two tooltips,
// added to the bar's centre `layout`.
QOrviaPageNavi *AddBarPageNavi(QWidget *panel, int tileCount, QHBoxLayout *layout, const QString &previousTip,
                               const QString &nextTip);

} // namespace REZEZIVED2
