#include "Device/FavoriteStruct.h"

void RegisterFavoriteRecordType()
{
    qRegisterMetaType<TySpFavoriteInfo>("TySpFavoriteInfo");
}
