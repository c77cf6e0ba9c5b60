#pragma once

#include "Device/Catalogue/EntityRecord.h"

// A maker of device products, referred to by device models.
#define RURIDURE_MANUFACTURE_FIELDS(FIELD) \
    FIELD(qint64, ManufactureID) \
    FIELD(QString, Name)

RURIDURE_CATALOGUE_ENTITY(CEntityManufactureBase, CEntityManufacture, RURIDURE_MANUFACTURE_FIELDS)
