#include "Device/SnapshotPath.h"

namespace SnapshotPath {

bool IsSafeHost(const QString &host)
{
    if (host.isEmpty() || host.size() > 253 || host.startsWith(QLatin1Char('.')) || host.startsWith(QLatin1Char('-'))
        || host.contains(QLatin1String("..")))
        return false;
    for (const QChar c : host) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
            || u == '-' || u == ':';
        if (!allowed)
            return false;
    }
    return true;
}

QString Folder(const QString &dataFolder)
{
    return QStringLiteral("%1/images/snapshot").arg(dataFolder);
}

QString FileName(const QString &host, int channel)
{
    return IsSafeHost(host) ? QStringLiteral("%1-%2.jpg").arg(host).arg(channel) : QString();
}

QString FilePath(const QString &dataFolder, const QString &host, int channel)
{
    const QString name = FileName(host, channel);
    return name.isEmpty() ? QString() : QStringLiteral("%1/images/snapshot/%2").arg(dataFolder, name);
}

} // namespace SnapshotPath
