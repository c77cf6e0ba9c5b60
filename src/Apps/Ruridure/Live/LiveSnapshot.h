#pragma once

#include "Widgets/SaveFileDialog.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace REZEZIVED2 {

// The pieces of saving a tile's or the wall's picture that do not need the save dialog: where
// the file is proposed, what the dialog offers and how the chosen file is written.
namespace LiveSnapshot {

// The folder a snapshot is proposed in: the "snapshot_path" preference when it is set, else the
// user's pictures folder (never the process's current folder, which belongs to nobody).
QString SnapshotFolder(const QString &preference);

// folder + "/" + base + ".bmp", the base being the picture's name or, without one, the time as
// yyyyMMdd_hhmmss. The name comes from the device (its caption): separators and ".." in it are
// replaced, so the proposed file always lies directly in `folder`.
QString ProposedPath(const QString &folder, const QString &name, const QDateTime &now);

// "BMP Files (*.bmp);;JPG Files (*.jpg);;All Files (*)"
QString FileFilter();

// The picture encoded in the format named by the text after the path's last "."; empty for an
// empty path or picture, a name without "." or a format the writer does not know.
QByteArray EncodeImage(const QImage &image, const QString &path);

// Writes the picture so encoded, whole or not at all; false, and nothing written, when it cannot
// be encoded or written.
bool SaveImage(const QImage &image, const QString &path);

// The screen that shows the widget's window. A wall on a second monitor is there, not on the
// primary screen; null only when the application has no screen at all.
QScreen *ScreenOf(QWidget *widget);

// What `widget` shows, grabbed from its window's screen: its rectangle mapped to that screen's
// coordinates, width and height divided by `ratio` (the display's device pixel ratio). A null
// image without a screen.
QImage GrabWidgetFromScreen(QWidget *widget, double ratio);

// The save dialog of a snapshot (Qt's save dialog by default): the path as chosen, empty when
// cancelled, and the filter selected with it. Tests put a stand-in in its place.
using SaveNameAsker = UI::SaveNameAsker;
void SetSaveNameAsker(SaveNameAsker asker);
// The file to write: the path chosen, given the suffix of the filter selected (".jpg" for "JPG
// Files"; ".bmp" for "All Files" or a dialog that does not say) when its name has none, so that a
// name typed bare is saved in the type chosen; the proposal handed back with its ".bmp" untouched
// while "JPG Files" is selected (GTK's dialog leaves the name as it is) is saved as ".jpg" too, and a
// suffix the operator typed wins. When the suffix so given names a file that exists, the skin's box
// asks whether to replace it, and No asks for a name again. Empty when cancelled.
QString AskSaveName(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &proposed,
                    const QString &filter);

// The picture of the display's selected tile and the tile's name; false without a display or a
// picture. `Display` is the panels' video wall (CVistaro).
template<class Display>
bool SelectedTileImage(Display *display, QImage &image, QString &name)
{
    return display && display->GetImage(display->GetSelect(), image, name);
}

// The save of a panel's snapshot: the dialog titled `caption` (in the caller's language) proposes
// the file in the folder of the "snapshot_path" preference, named by `name` or by the time, and
// the picture is written where the user chose. No value when the dialog was cancelled, else
// whether the file was written.
std::optional<bool> AskAndSave(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QImage &image,
                               const QString &preference, const QString &name = QString());

} // namespace LiveSnapshot
} // namespace REZEZIVED2
