#pragma once

#include "Device/Catalogue/EntityRecord.h"

// Which device-protocol plug-in serves a device model. FileName is the plug-in's base name
// without "lib" and extension (DevProto4 for libDevProto4.so); the loader builds the file name
// from it alone and refuses a name that is not plain, so FileExtName is kept only as recorded.
#define RURIDURE_PROTOCOL_FIELDS(FIELD) \
    FIELD(qint64, ProtocolID) \
    FIELD(QString, Name) \
    FIELD(QString, FileName) \
    FIELD(QString, FileExtName)

RURIDURE_CATALOGUE_ENTITY(CEntityProtocolBase, CEntityProtocol, RURIDURE_PROTOCOL_FIELDS)
