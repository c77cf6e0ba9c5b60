#include "Device/Catalogue/EntityModelType.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityModelTypeBase, RURIDURE_MODEL_TYPE_FIELDS, ModelTypeID, "ModelTypes",
                                 "ModelType")
