#pragma once

// libPanTilt is built with hidden visibility; only what carries this macro is its interface. The
// program and the plug-ins hold classes of the same names, which would bind across libraries on
// Linux if they were visible.
#define PANTILT_EXPORT __attribute__((visibility("default")))
