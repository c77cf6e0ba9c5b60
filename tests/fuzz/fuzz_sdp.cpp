// Drives the SDP parser with arbitrary text. Whatever it stores must respect its limits, and
// every look-up it offers must answer with one of its own media.
#include "SDP.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const std::string text(reinterpret_cast<const char *>(data), size);
    CSDP sdp;
    sdp.SetControlAddr("rtsp://cam/live");
    sdp.SetSDP(text.c_str(), text.size());
    if (sdp.GetMediaCount() > CSDP::MaxMedia)
        abort();
    for (int i = 0; i < sdp.GetMediaCount(); ++i) {
        CSDP::_media_t *m = sdp.GetMedia(i);
        if (!m || m->index != 2 * i)
            abort();
        if (strnlen(m->mediaType, sizeof m->mediaType) >= sizeof m->mediaType
            || strnlen(m->encodingName, sizeof m->encodingName) >= sizeof m->encodingName
            || strnlen(m->aacMode, sizeof m->aacMode) >= sizeof m->aacMode)
            abort();
        if (int(m->formats.size()) > CSDP::MaxFormats || int(m->attributes.size()) > CSDP::MaxLinesPerLevel)
            abort();
        for (uint16_t pt : m->formats) {
            CSDP::_media_t *owner = sdp.GetMediaFmt(pt);
            if (!owner || owner->index > m->index)
                abort(); // the first medium that lists a type keeps it
        }
        if (sdp.GetMedia(m->control.c_str()) == nullptr && !m->control.empty() && m->control != sdp.GetSessionControl())
            abort();
    }
    // Parsing again replaces everything.
    sdp.SetSDP("v=0\r\n");
    if (sdp.GetMediaCount() != 0)
        abort();
    return 0;
}
