/*
 * Loads the layouts before layoutChanged() reads them; destruction deletes the surface first.
 */
#include "vistaro/Vistaro.h"

#include "vistaro/VistaroPrivate.h"

CVistaro::CVistaro()
    : d(new Private)
{
    d->layouts.Initialize();
    layoutChanged();
}

CVistaro::~CVistaro()
{
    Destroy();
}
