#include "Device/Catalogue/EntityRelatedFile.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityRelatedFileBase, RURIDURE_RELATED_FILE_FIELDS, RelatedFileID, "RelatedFiles",
                                 "RelatedFile")
