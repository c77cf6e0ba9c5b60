#pragma once

// The entry functions of a device-protocol plug-in: every plug-in defines them and the
// program's adapters resolve them by these plain names. Each family of the interface has one
// header like this one; a plug-in's entry file includes them so that the compiler holds each
// definition to its declaration, and the program takes the types of what it resolves from the
// `_t` aliases, so both sides read the same line.

#include <QChar>

#ifndef XDI_EXPORT
#define XDI_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Required: the plug-in's protocol number.
XDI_EXPORT unsigned int XDIGetProtocolID();
// Required: a new object of the kind (0 live, 1 search, 2 decoder, 3 export, 4 setup,
// 5 encoder); 0 for a kind the plug-in does not make or when it cannot run here.
XDI_EXPORT unsigned long long XDICreate(unsigned int kind);
// Required: frees the object and sets the caller's handle to 0.
XDI_EXPORT void XDIClose(unsigned long long *handle);
// Optional (no plug-in has it yet): frees a text the plug-in handed out; without it the program
// frees the text with array delete.
XDI_EXPORT void XDIFreeStrMemory(QChar **text);

} // extern "C"

using XDIGetProtocolID_t = decltype(&XDIGetProtocolID);
using XDICreate_t = decltype(&XDICreate);
using XDIClose_t = decltype(&XDIClose);
using XDIFreeStrMemory_t = decltype(&XDIFreeStrMemory);
