#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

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

// Writes the picture in the format named by the text after the path's last "."; false, and
// nothing written, for an empty path, a name without "." or a format the writer does not know.
bool SaveImage(const QImage &image, const QString &path);

} // namespace LiveSnapshot
} // namespace REZEZIVED2
