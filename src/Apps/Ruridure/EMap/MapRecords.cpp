#include "EMap/MapRecords.h"

void RegisterMapRecordTypes()
{
    qRegisterMetaType<tySpMap>("tySpMap");
    qRegisterMetaType<tySpMapGroup>("tySpMapGroup");
    qRegisterMetaType<tySpMapItem>("tySpMapItem");
    qRegisterMetaType<tySpMapItemGroup>("tySpMapItemGroup");
}
