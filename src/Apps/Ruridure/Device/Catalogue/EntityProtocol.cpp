#include "Device/Catalogue/EntityProtocol.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityProtocolBase, RURIDURE_PROTOCOL_FIELDS, ProtocolID, "Protocols", "Protocol")
