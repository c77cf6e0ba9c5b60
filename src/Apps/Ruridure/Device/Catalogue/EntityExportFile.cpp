#include "Device/Catalogue/EntityExportFile.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityExportFileBase, RURIDURE_EXPORT_FILE_FIELDS, ExportFileID, "ExportFiles",
                                 "ExportFile")
