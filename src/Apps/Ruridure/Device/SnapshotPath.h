#pragma once

#include <QString>

// Where a camera's snapshot lives: "%1/images/snapshot/%2" in the application data folder, the
// file named "%1-%2.jpg" after the camera's address and channel. The downloader writes (and
// deletes) these files and the trees and maps read them, all through these functions, because
// the address is device data: a text beyond address and host-name characters would name a file
// elsewhere, so it gets no path at all.
namespace SnapshotPath {

// Letters, digits, '.', '-' and ':' (IPv6), at most 253 characters, not starting with '.' or
// '-' and without "..".
bool IsSafeHost(const QString &host);
// The snapshot folder of a data folder.
QString Folder(const QString &dataFolder);
// Empty for a refused host.
QString FileName(const QString &host, int channel);
QString FilePath(const QString &dataFolder, const QString &host, int channel);

} // namespace SnapshotPath
