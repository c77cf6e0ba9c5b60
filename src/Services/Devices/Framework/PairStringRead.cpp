#include "Framework/PairStringRead.h"

#include <QStringList>

CPairStringRead::CPairStringRead()
    : m_keySeparator(QLatin1Char('='))
    , m_pairSeparator(QLatin1Char('&'))
{ }

CPairStringRead::CPairStringRead(char *text, QChar keySeparator, QChar pairSeparator)
    : m_keySeparator(QChar(0))
    , m_pairSeparator(QChar(0))
{
    SetString(text, keySeparator, pairSeparator);
}

CPairStringRead::CPairStringRead(QString &text, QChar keySeparator, QChar pairSeparator)
{
    SetString(text, keySeparator, pairSeparator);
}

CPairStringRead::~CPairStringRead() = default;

void CPairStringRead::SetString(QString &text, QChar keySeparator, QChar pairSeparator)
{
    m_pairs.clear();
    m_keySeparator = keySeparator;
    m_pairSeparator = pairSeparator;
    const QStringList parts = text.split(pairSeparator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(keySeparator, Qt::SkipEmptyParts, Qt::CaseSensitive);
        if (pieces.isEmpty())
            continue; // only key separators: no key to store
        m_pairs[pieces.at(0)] = pieces.size() > 1 ? pieces.at(1) : QString();
    }
}

void CPairStringRead::SetString(char *text, QChar keySeparator, QChar pairSeparator)
{
    if (!text)
        return;
    QString decoded = QString::fromUtf8(text);
    SetString(decoded, keySeparator, pairSeparator);
}

QString CPairStringRead::GetParamValue(char const *key)
{
    QString name = QString::fromUtf8(key ? key : "");
    return GetParamValue(name);
}

QString CPairStringRead::GetParamValue(QString &key)
{
    const auto it = m_pairs.find(key);
    return it == m_pairs.end() ? QString() : it->second;
}

bool CPairStringRead::GetParamValue(char const *key, QString &value)
{
    QString name = QString::fromUtf8(key ? key : "");
    return GetParamValue(name, value);
}

bool CPairStringRead::GetParamValue(QString &key, QString &value)
{
    const auto it = m_pairs.find(key);
    if (it == m_pairs.end())
        return false;
    value = it->second;
    return true;
}

bool CPairStringRead::GetParamValue(QString &key, std::string &value)
{
    const auto it = m_pairs.find(key);
    if (it == m_pairs.end())
        return false;
    value = it->second.toUtf8().toStdString();
    return true;
}
