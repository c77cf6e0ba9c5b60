#pragma once

namespace GUI_SKIN {
class CSkinEntry;
}

// The interface language chosen in the preferences, applied once at start-up: a change takes
// effect at the next start, as the System page says.
namespace ProgramLanguage {

// Installs the program's translation of `language` (an index of the language list, English 0)
// and Qt's own for its standard dialogs. English installs the program's plural forms only.
void InstallTranslators(int language);

// NanumGothic carries some kanji in their Korean forms: for Japanese the skin's fonts name the
// Japanese face first and keep NanumGothic behind it.
void UseLanguageFonts(GUI_SKIN::CSkinEntry *skin, int language);

} // namespace ProgramLanguage
