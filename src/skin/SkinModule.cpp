// The plug-in's one export. Resources register when the module loads (the OBJECT library's static
// initialisers), so ":/RezeziveD2/..." paths resolve before this is first called.
#include "skin/RezeziveD2.h"

extern "C" GUI_SKIN::CSkinEntry *SKIN_Initialize()
{
    return new GUI_SKIN::RezeziveD2;
}
