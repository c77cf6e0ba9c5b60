#pragma once

#include "VistaroExport.h"

namespace Vistaro {

// Sends libav's own messages (its decoders', the scaler's) to the category ruridure.ffmpeg, in
// place of standard error. The callback is the process's one: the first call installs it, later
// calls (from any thread) do nothing. The program calls it at start; the library's decoder and
// encoder entries call it for callers that load the library on their own.
VISTARO_EXPORT void InstallFFmpegLog();

// A message repeated within a minute of its saying is counted, not said again (RepeatedLines.h);
// this says the counts still held back. The program calls it at its end.
VISTARO_EXPORT void FlushFFmpegLog();

} // namespace Vistaro
