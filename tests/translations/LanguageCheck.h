#pragma once

// What the offscreen language checks share: switching the process to one of the seven languages
// with the program's own start-up code (its catalogue and Qt's, the Japanese font face), a
// translator that notes every text asked for in one of the program's contexts that the catalogue
// lacks, and a window shown until its layout settled and then measured for cut texts.
#include "TranslationCatalogue.h"

#include "Shell/ProgramLanguage.h"
#include "Widgets/TextFitWatcher.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QWidget>

namespace LanguageCheck {

struct Language
{
    int index; // of the language list, English 0
    const char *code;
};

// Japanese last: its font face stays on the skin's fonts once set.
inline const QVector<Language> &Languages()
{
    static const QVector<Language> languages {{0, "en"}, {1, "ko"}, {2, "it"}, {4, "ru"},
                                              {5, "de"}, {6, "fr"}, {3, "ja"}};
    return languages;
}

// Drops the translators installed before, then installs those of `language` as the program does.
inline void Use(int language, GUI_SKIN::CSkinEntry *skin)
{
    // A translator leaves the application's list when it is deleted.
    qDeleteAll(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly));
    ProgramLanguage::InstallTranslators(language);
    ProgramLanguage::UseLanguageFonts(skin, language);
}

// Installed last (asked first), it answers nothing and notes each look-up in a context of the
// catalogue whose text the catalogue does not hold: a text that shows in English. Texts that are
// translations already (a caption translated twice) and texts without letters are not noted.
class MissRecorder : public QTranslator
{
public:
    explicit MissRecorder(const TranslationCatalogue &catalogue)
    {
        for (const TranslationEntry &entry : catalogue.entries()) {
            m_contexts.insert(entry.context);
            m_keys.insert(entry.context + QLatin1Char('\x1f') + entry.source);
            for (const QString &text : entry.translations)
                m_translations.insert(text);
        }
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString ctx = QString::fromUtf8(context);
        const QString text = QString::fromUtf8(source);
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
        if (!m_contexts.contains(ctx) || m_translations.contains(text) || !text.contains(word))
            return QString();
        if (!m_keys.contains(ctx + QLatin1Char('\x1f') + text)) {
            QMutexLocker lock(&m_lock);
            m_misses.insert(QStringLiteral("%1: \"%2\"").arg(ctx, text));
        }
        return QString();
    }

    QStringList misses() const
    {
        QMutexLocker lock(&m_lock);
        QStringList list = m_misses.values();
        list.sort();
        return list;
    }

private:
    QSet<QString> m_contexts;
    QSet<QString> m_keys;
    QSet<QString> m_translations;
    mutable QMutex m_lock; // guards m_misses: widgets on other threads may translate
    mutable QSet<QString> m_misses;
};

// The data rows of a check run once per language: its index and its code.
inline void AddLanguageRows()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("code");
    for (const Language &language : Languages())
        QTest::newRow(language.code) << language.index << QString::fromLatin1(language.code);
}

// One language in use for a check: the program's translators, the language's catalogue read from
// its source and, but for English (its catalogue holds no entries, so every look-up would read as
// missing), the miss recorder.
class LanguageInUse
{
public:
    // False with the reason in `error` when the catalogue cannot be read.
    bool start(int language, const QString &code, GUI_SKIN::CSkinEntry *skin, QString *error)
    {
        Use(language, skin);
        const QString source = QStringLiteral(RURIDURE_TRANSLATIONS_DIR "/ruridure_%1.ts").arg(code);
        if (!m_catalogue.load(source, error)) {
            *error = source + QStringLiteral(": ") + *error;
            return false;
        }
        if (language != 0) {
            m_recorder.reset(new MissRecorder(m_catalogue));
            QCoreApplication::installTranslator(m_recorder.data());
        }
        return true;
    }

    const TranslationCatalogue &catalogue() const { return m_catalogue; }
    QStringList misses() const { return m_recorder ? m_recorder->misses() : QStringList(); }

private:
    TranslationCatalogue m_catalogue;
    QScopedPointer<MissRecorder> m_recorder;
};

// Shows `window` offscreen, lets its layouts settle and returns the texts its widgets cut.
inline QStringList ClippedWhenShown(QWidget *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("not exposed: ") + window->metaObject()->className()};
    QApplication::processEvents();
    return QTextFitWatcher::ClippedTexts(window);
}

} // namespace LanguageCheck
