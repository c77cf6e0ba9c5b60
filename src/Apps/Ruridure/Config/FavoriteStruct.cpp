#include "Config/FavoriteStruct.h"

void RegisterFavoriteRecordType()
{
    qRegisterMetaType<TySpFavoriteInfo>("TySpFavoriteInfo");
}
