#pragma once

// libMCX is built with hidden visibility; only what carries this macro is its interface.
#define MCX_EXPORT __attribute__((visibility("default")))
