#pragma once

#include "McxExport.h"

#include <QString>

// Base64 (RFC 4648, "=" padding) as the request builders and the parameter-set reader use it.
class MCX_EXPORT CBase64
{
public:
    // Encodes into a new zero-terminated buffer that the caller frees with delete[]; the text length.
    static int Encode(const unsigned char *data, int len, unsigned char **out);
    static int Encode(const unsigned char *data, int len, QString &out);
    // Decodes into a new zero-terminated buffer that the caller frees with delete[]; the byte count,
    // or -1 (and no buffer) for a character outside the alphabet, a length that is not a multiple
    // of four, or padding anywhere but at the end.
    static int Decode(const char *text, int len, unsigned char **out);
};
