#pragma once

#include "MainFrame/EventWait.h" // mSleepAndProceeEvent, for the shell's own waits
#include "skin/SkinEntry.h"

#include <QString>

class QDialog;
class QWidget;

// The skin plug-in's file, loaded by bare name from the program's folder.
extern const char *const kSkinLibraryFileName; // "libRezeziveD2.so"

// Loads the skin plug-in once, initialises it with the themes and hands out its interface; later
// calls return the same interface whatever themes they pass. Null when the plug-in cannot be
// loaded, lacks SKIN_Initialize or gives no interface; nothing is cached then, so a later call
// tries again, and GetSkinLoadError() says why.
GUI_SKIN::CSkinEntry *GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR color, GUI_SKIN::CSkinEntry::THEME_FONT font);
// The same from a given file (tests load a missing one); the cache is shared.
GUI_SKIN::CSkinEntry *GetSkinLibrary(const QString &fileName, GUI_SKIN::CSkinEntry::THEME_COLOR color,
                                     GUI_SKIN::CSkinEntry::THEME_FONT font);
QString GetSkinLoadError();

// A modal wait dialog with the message and no close button; the caller shows and deletes it.
QDialog *CreateLoadingDialog(const QString &text, QWidget *parent);
