#pragma once

// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks). The transform itself is
// Qt's; these functions keep the calling convention the plug-in's parsers rely on.

// A new NUL-terminated text (malloc; the caller frees it), empty for length 0; null when the
// block cannot be had.
char *base64_encode(const void *data, unsigned int length);

// Decodes in place, four characters at a time from the start, and returns the number of bytes
// written. Stops at a NUL at the start of a group, after a group with "=" in its third or
// fourth place, or after `length` characters. A character outside the alphabet (white space
// included) and a group cut short give -1; nothing beyond `length` is ever read.
int base64_decode(unsigned char *text, unsigned int length);
