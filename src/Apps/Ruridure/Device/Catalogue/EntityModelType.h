#pragma once

#include "Device/Catalogue/EntityRecord.h"

// A model family name, referred to by device models.
#define RURIDURE_MODEL_TYPE_FIELDS(FIELD) \
    FIELD(qint64, ModelTypeID) \
    FIELD(QString, Name)

RURIDURE_CATALOGUE_ENTITY(CEntityModelTypeBase, CEntityModelType, RURIDURE_MODEL_TYPE_FIELDS)
