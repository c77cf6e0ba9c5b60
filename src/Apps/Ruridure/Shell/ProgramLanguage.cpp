/*
 * Sets up the program for a language number: InstallTranslators loads Qt's and the program's own
 * texts, and UseLanguageFonts changes the skin's fonts for Japanese.
 */
#include "ProgramLanguage.h"

#include "Config/PreferenceData.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguage, "ruridure.shell.language", QtInfoMsg)

namespace ProgramLanguage {

namespace {

// In the order of the language list.
const char *const kCodes[] = {"en", "ko", "it", "ja", "ru", "de", "fr"};
constexpr int kLanguageCount = int(sizeof kCodes / sizeof kCodes[0]);

// The skin's font ids run 0-40 with a few left unused.
constexpr int kLastSkinFontId = 40;

void install(const QString &name, const QString &folder)
{
    // The application owns an installed translator, which must live as long as it is in use; one
    // that fails to load is deleted at once.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        qCDebug(lcLanguage).noquote() << "no translation" << name << "in" << folder;
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace

void InstallTranslators(int language)
{
    // An unknown number falls back to English, so 7 or -1 loads "en" while 3 loads "ja".
    if (language < 0 || language >= kLanguageCount)
        language = LANGUAGE_ENGLISH;
    const QString code = QLatin1String(kCodes[language]);
    // Qt's own texts are English in the source and need no translation.
    if (language != LANGUAGE_ENGLISH)
        install(QStringLiteral("qtbase_") + code, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    // Qt searches the last installed translator first, so the program's texts take precedence.
    install(QStringLiteral("ruridure_") + code, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
}

void UseLanguageFonts(GUI_SKIN::CSkinEntry *skin, int language)
{
    if (!skin || language != LANGUAGE_JAPANESE)
        return;
    const QStringList families {QStringLiteral("IPAPGothic"), QStringLiteral("NanumGothic")};
    for (int id = 0; id <= kLastSkinFontId; ++id) {
        // Unused ids may have no font.
        if (QFont *font = skin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(id)))
            font->setFamilies(families);
    }
}

} // namespace ProgramLanguage
