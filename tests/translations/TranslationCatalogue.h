#pragma once

// One translation source file (.ts) read into memory: its messages by context and source text,
// with the flags the checks look at. Numerus forms are kept in order.
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

struct TranslationEntry
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    QString type;             // "", "unfinished", "vanished" or "obsolete"
    bool numerus = false;
};

class TranslationCatalogue
{
public:
    // False with the reason in `error` when the file cannot be read or is not well formed.
    bool load(const QString &path, QString *error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        QXmlStreamReader xml(&file);
        QString context;
        TranslationEntry entry;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto name = xml.name();
                if (name == QLatin1String("TS")) {
                    m_language = xml.attributes().value(QLatin1String("language")).toString();
                } else if (name == QLatin1String("name")) {
                    context = xml.readElementText();
                } else if (name == QLatin1String("message")) {
                    entry = TranslationEntry();
                    entry.context = context;
                    entry.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                } else if (name == QLatin1String("source")) {
                    entry.source = xml.readElementText();
                } else if (name == QLatin1String("translation")) {
                    entry.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (!entry.numerus)
                        entry.translations << xml.readElementText();
                } else if (name == QLatin1String("numerusform")) {
                    entry.translations << xml.readElementText();
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                m_byKey.insert(key(entry.context, entry.source), m_entries.size());
                m_entries << entry;
            }
        }
        if (xml.hasError()) {
            *error = xml.errorString();
            return false;
        }
        return true;
    }

    QString language() const { return m_language; }
    const QVector<TranslationEntry> &entries() const { return m_entries; }

    // The finished translation of `source` in `context`; the source itself when there is none.
    QString text(const QString &context, const QString &source) const
    {
        const auto it = m_byKey.constFind(key(context, source));
        if (it == m_byKey.constEnd())
            return source;
        const TranslationEntry &entry = m_entries.at(*it);
        if (!entry.type.isEmpty() || entry.translations.isEmpty() || entry.translations.first().isEmpty())
            return source;
        return entry.translations.first();
    }

private:
    static QString key(const QString &context, const QString &source) { return context + QChar(0) + source; }

    QString m_language;
    QVector<TranslationEntry> m_entries;
    QHash<QString, int> m_byKey;
};
