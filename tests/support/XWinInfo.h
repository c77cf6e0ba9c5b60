#pragma once

// Where the X server has a window: xwininfo's report of it read. Needs Qt Core only, so that the
// program tests, which link no widgets, share it with the X server tests' mouse helpers.
#include <QRect>
#include <QRegularExpression>
#include <QString>

namespace XWinInfo {

// The place and size in xwininfo's report of a window; null when the window is not viewable.
inline QRect parseWindowGeometry(const QString &text)
{
    if (!text.contains(QLatin1String("IsViewable")))
        return QRect();
    const auto value = [&text](const char *label) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
        return re.match(text).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

} // namespace XWinInfo
