#pragma once

#include "Device/Catalogue/EntityRecord.h"

// A link from a protocol entry to a related file that goes with its exports.
#define RURIDURE_EXPORT_FILE_FIELDS(FIELD) \
    FIELD(qint64, ExportFileID) \
    FIELD(qint64, ProtocolID) \
    FIELD(qint64, RelatedFileID)

RURIDURE_CATALOGUE_ENTITY(CEntityExportFileBase, CEntityExportFile, RURIDURE_EXPORT_FILE_FIELDS)
