/*
 * Declares the decoder calls as free functions on an object handle, so that a program can look
 * them up in a plug-in at run time. The function pointer types at the end are derived with
 * decltype from the declarations, so a changed signature carries over to the code that uses them.
 */
#pragma once

// The decoder family of the plug-in interface (objects of kind 2), declared once for the
// plug-ins (XDIDecoderExports.inc defines them all) and the program's decoder adapter (see
// XDIEntryFunctions.h). Five functions have C++ linkage: a plug-in exports them only under
// names that carry their parameter types, so a look-up by the plain name finds nothing.

#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIInterfaceTypes.h"

// Incomplete types are enough here, as they appear only behind pointers and references; code that
// calls these functions or fills the records includes the full definitions.
class CDecoderInterface;
class CVistaro;
class QPoint;
class QSize;
class QString;
struct _XDIDECODEDATA;
struct _XDISTREAMDATA;
struct _XDI_FISHEYE_CONTROL;

extern "C" {

XDI_EXPORT void XDIDECODER_SetCSPType(unsigned long long handle, XDI_CSP_TYPE type);
XDI_EXPORT XDI_CSP_TYPE XDIDECODER_GetCSPType(unsigned long long handle);
// The text of a decoder filter record (DecoderFilterParam.h).
XDI_EXPORT void XDIDECODER_EnableFilter(unsigned long long handle, const QString &filters);
// The result record has to be constructed, not just allocated: its constructor sets the m_size
// that CXDIDecoderBase::Decode checks before writing.
XDI_EXPORT bool XDIDECODER_Decode(unsigned long long handle, _XDISTREAMDATA *stream, _XDIDECODEDATA *result);
XDI_EXPORT bool XDIDECODER_Process(unsigned long long handle, _XDISTREAMDATA *stream);
// The interface is the decoder object itself, so the pointer is not the caller's to delete and
// must not be used after the object is freed.
XDI_EXPORT CDecoderInterface *XDIDECODER_GetDecoderInterface(unsigned long long handle);
// This query has C linkage while its counterpart XDIDECODER_EnableHW has not, so the plain name
// finds only the query.
XDI_EXPORT bool XDIDECODER_IsEnabledHW(unsigned long long handle);
XDI_EXPORT bool XDIDECODER_GetImage(unsigned long long handle, int &format, unsigned char **data, int *size,
                                    bool original, QSize *imageSize);
XDI_EXPORT void XDIDECODER_SetVideoFilterOption(unsigned long long handle, const char *option);
XDI_EXPORT int XDIDECODER_SetFisheyeControl(unsigned long long handle, _XDI_FISHEYE_CONTROL *control);
// The unusual capitals in the name are part of the exported symbol; a look-up has to spell it the
// same way.
XDI_EXPORT bool XDIDECODER_GetFIsheyePositionFromPoint(unsigned long long handle, const QPoint &point, float *pan,
                                                       float *tilt);

} // extern "C"

// From here on the parameter types are part of the symbol. Under the Itanium C++ ABI used by GCC
// this one is exported as _Z19XDIDECODER_EnableHWyb, where y stands for unsigned long long and b
// for bool, so changing a parameter changes the name to look up.
XDI_EXPORT void XDIDECODER_EnableHW(unsigned long long handle, bool enable);
XDI_EXPORT bool XDIDECODER_AddCallbackFunction(unsigned long long handle, unsigned int id, CVistaro *display,
                                               unsigned int tile);
XDI_EXPORT bool XDIDECODER_UpdateCallbackFunction(unsigned long long handle, unsigned int id, CVistaro *display,
                                                  unsigned int tile);
XDI_EXPORT bool XDIDECODER_RemoveCallbackFunction(unsigned long long handle, unsigned int id, CVistaro *display,
                                                  unsigned int tile, bool all);
XDI_EXPORT bool XDIDECODER_RemoveCallbackFunctionAll(unsigned long long handle, bool all);

using XDIDECODER_SetCSPType_t = decltype(&XDIDECODER_SetCSPType);
using XDIDECODER_GetCSPType_t = decltype(&XDIDECODER_GetCSPType);
using XDIDECODER_EnableFilter_t = decltype(&XDIDECODER_EnableFilter);
using XDIDECODER_Decode_t = decltype(&XDIDECODER_Decode);
using XDIDECODER_Process_t = decltype(&XDIDECODER_Process);
using XDIDECODER_GetDecoderInterface_t = decltype(&XDIDECODER_GetDecoderInterface);
using XDIDECODER_IsEnabledHW_t = decltype(&XDIDECODER_IsEnabledHW);
using XDIDECODER_GetImage_t = decltype(&XDIDECODER_GetImage);
using XDIDECODER_SetVideoFilterOption_t = decltype(&XDIDECODER_SetVideoFilterOption);
using XDIDECODER_SetFisheyeControl_t = decltype(&XDIDECODER_SetFisheyeControl);
using XDIDECODER_GetFIsheyePositionFromPoint_t = decltype(&XDIDECODER_GetFIsheyePositionFromPoint);
using XDIDECODER_EnableHW_t = decltype(&XDIDECODER_EnableHW);
using XDIDECODER_AddCallbackFunction_t = decltype(&XDIDECODER_AddCallbackFunction);
using XDIDECODER_UpdateCallbackFunction_t = decltype(&XDIDECODER_UpdateCallbackFunction);
using XDIDECODER_RemoveCallbackFunction_t = decltype(&XDIDECODER_RemoveCallbackFunction);
using XDIDECODER_RemoveCallbackFunctionAll_t = decltype(&XDIDECODER_RemoveCallbackFunctionAll);
