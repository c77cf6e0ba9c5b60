#include "Framework/XDIRecords.h"

#include <algorithm>
#include <cstring>

void _XDISTRUCTUREBASE::CopyTo(_XDISTRUCTUREBASE *destination) const
{
    if (!destination || destination == this)
        return;
    const int32_t ownSize = destination->m_size;
    const int32_t count = std::min(ownSize, m_size);
    if (count <= 0)
        return;
    // The records are plain data behind their table pointer, which is copied too: the
    // destination takes the source's type, as the program's frame copies expect.
    std::memcpy(static_cast<void *>(destination), static_cast<const void *>(this), static_cast<size_t>(count));
    // The size field stays the destination's own: a smaller record that took a larger one's size
    // would later copy itself past its end.
    destination->m_size = ownSize;
}
