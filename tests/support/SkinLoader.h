#pragma once

// Loads the skin plug-in the way the program does: by bare file name (found beside the test through
// its $ORIGIN run path), SKIN_Initialize resolved by name, then loadGui with one theme number for
// colours and fonts. Unlike the program, the result of loadGui is checked.
#include "skin/SkinEntry.h"

#include <QLibrary>
#include <QString>

inline GUI_SKIN::CSkinEntry *createSkin(QString *error)
{
    static QLibrary library(QStringLiteral("libRezeziveD2.so"));
    if (!library.isLoaded() && !library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    const auto initialize = reinterpret_cast<SkinInitializeFunction>(library.resolve("SKIN_Initialize"));
    if (!initialize) {
        *error = QStringLiteral("no SKIN_Initialize: ") + library.errorString();
        return nullptr;
    }
    GUI_SKIN::CSkinEntry *skin = initialize();
    if (!skin)
        *error = QStringLiteral("SKIN_Initialize returned null");
    return skin;
}

inline GUI_SKIN::CSkinEntry *loadSkin(int theme, QString *error)
{
    GUI_SKIN::CSkinEntry *skin = createSkin(error);
    if (!skin)
        return nullptr;
    if (!skin->loadGui(GUI_SKIN::CSkinEntry::THEME_COLOR(theme), GUI_SKIN::CSkinEntry::THEME_FONT(theme))) {
        *error = QStringLiteral("loadGui(%1, %1) failed").arg(theme);
        skin->unloadGui(); // a skin that did not load stays as it is; nothing to free
        return nullptr;
    }
    return skin;
}
