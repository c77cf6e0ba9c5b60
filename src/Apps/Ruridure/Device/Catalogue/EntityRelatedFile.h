#pragma once

#include "Device/Catalogue/EntityRecord.h"

// A file the catalogue names, with codes for its use and its installation that are kept as
// read and given no further meaning here.
#define RURIDURE_RELATED_FILE_FIELDS(FIELD) \
    FIELD(qint64, RelatedFileID) \
    FIELD(qint32, UsageType) \
    FIELD(QString, FileName) \
    FIELD(QString, Path) \
    FIELD(qint32, InstallAction)

RURIDURE_CATALOGUE_ENTITY(CEntityRelatedFileBase, CEntityRelatedFile, RURIDURE_RELATED_FILE_FIELDS)
