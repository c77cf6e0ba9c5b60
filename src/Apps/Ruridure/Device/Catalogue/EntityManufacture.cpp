#include "Device/Catalogue/EntityManufacture.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityManufactureBase, RURIDURE_MANUFACTURE_FIELDS, ManufactureID, "Manufactures",
                                 "Manufacture")
