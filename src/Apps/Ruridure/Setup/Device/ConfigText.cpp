#include "ConfigText.h"

#include <QStringList>

namespace SetupConfigText {

namespace {
QString latin1UpToZero(const QByteArray &text)
{
    const int zero = text.indexOf('\0');
    return QString::fromLatin1(zero >= 0 ? text.left(zero) : text);
}
} // namespace

QMap<QString, QString> Parse(const QByteArray &text)
{
    QMap<QString, QString> pairs;
    const QStringList lines = latin1UpToZero(text).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() == 2)
            pairs.insert(parts.at(0), parts.at(1));
    }
    return pairs;
}

bool IsSecondForm(const QByteArray &text)
{
    return latin1UpToZero(text).left(10).contains(QLatin1String("ver=2"), Qt::CaseInsensitive);
}

QString SafeFirmware(const QString &text)
{
    QString safe;
    for (const QChar c : text) {
        if (safe.size() >= 64)
            break;
        if (c.isPrint())
            safe.append(c);
    }
    return safe;
}

} // namespace SetupConfigText
