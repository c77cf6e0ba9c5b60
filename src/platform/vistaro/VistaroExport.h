#pragma once

// Everything in libVistaro is built with hidden visibility; only what carries this macro is its
// interface. The program and the plug-ins hold classes of the same names, which would bind across
// libraries on Linux if they were visible. Users see the same attribute, so that calls into the
// library are never taken for calls to hidden symbols of their own.
#define VISTARO_EXPORT __attribute__((visibility("default")))
