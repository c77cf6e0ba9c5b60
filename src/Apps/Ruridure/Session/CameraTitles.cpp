#include "CameraTitles.h"

#include "Framework/XDIInterfaceTypes.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace CameraTitles {

QStringList SplitCameraTitles(const QByteArray &body)
{
    const int zero = body.indexOf('\0');
    const QString text = QString::fromUtf8(body.constData(), zero < 0 ? body.size() : zero);
    return text.split(QLatin1Char('\n'));
}

QString ReadDeviceName(const QByteArray &body, bool configText)
{
    const QString text = QString::fromUtf8(body);
    static const QRegularExpression lineEnd(QStringLiteral("[\\n\\r|]"));
    const QStringList parts
        = configText ? text.split(lineEnd, Qt::SkipEmptyParts) : text.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    QString name;
    for (const QString &part : parts) {
        if (part == QLatin1String("="))
            continue;
        const QStringList pair = part.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pair.value(0) == QLatin1String("device_name"))
            name = pair.value(1);
    }
    return name;
}

QStringList SatelliteTitles(const _XDI_SATELLITE_STATE &state, unsigned int channels)
{
    QStringList titles;
    const unsigned int count = std::min(channels, unsigned(_XDI_SATELLITE_STATE::MaxChannels));
    for (unsigned int i = 0; i < count; ++i) {
        const char *slot = state.titles[i];
        const void *zero = std::memchr(slot, 0, size_t(_XDI_SATELLITE_STATE::TitleSize));
        const int length = zero ? int(static_cast<const char *>(zero) - slot) : _XDI_SATELLITE_STATE::TitleSize;
        titles << QString::fromLatin1(slot, length);
    }
    return titles;
}

QString QueryValue(const QString &title)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(title));
}

} // namespace CameraTitles
