#include "SqliteFileCheck.h"

#include <QDir>
#include <QFileInfo>

namespace Ledgerix {

namespace {

// The mode bits, not only access(): a file whose owner made it read-only stays refused for a
// process that runs as root, which access() (and so WriteUser) would let write.
bool HasWriteBit(const QFileInfo &info)
{
    return info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

} // namespace

CSqliteFileCheck CSqliteFileCheck::Inspect(const QString &path)
{
    CSqliteFileCheck check;
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        check.ok = true;
        return check;
    }
    const QFileInfo file(path);
    // The folder holds the rollback journal next to the database, so it must be writable too.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        check.error = QStringLiteral("the folder of %1 does not exist").arg(path);
        return check;
    }
    if (!folder.isWritable() || !HasWriteBit(folder)) {
        check.error = QStringLiteral("the folder of %1 is read-only").arg(path);
        return check;
    }
    check.existed = file.exists() || file.isSymLink();
    if (!check.existed) {
        check.ok = true;
        return check;
    }
    if (!file.isFile()) {
        check.error = QStringLiteral("%1 is not a regular file").arg(path);
    } else if (file.size() == 0) {
        check.error = QStringLiteral("%1 is empty (0 bytes), not an SQLite database").arg(path);
    } else if (!file.isReadable()) {
        check.error = QStringLiteral("%1 cannot be read").arg(path);
    } else if (!file.isWritable() || !HasWriteBit(file)) {
        check.error = QStringLiteral("%1 is read-only").arg(path);
    } else {
        check.ok = true;
    }
    return check;
}

} // namespace Ledgerix
