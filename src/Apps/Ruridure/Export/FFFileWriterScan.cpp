// The start-code scan of a key frame, apart from the media library so that it can be fuzzed alone.
#include "FFFileWriter.h"

namespace {

// The next start code (00 00 01) at or after `from`, or `size`.
int nextStartCode(const uint8_t *data, int size, int from)
{
    for (int i = from; i + 3 <= size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i;
    }
    return size;
}

} // namespace

QByteArray FFFileWriter::ParameterSets(const uint8_t *payload, int size, bool hevc)
{
    QByteArray sets;
    if (!payload || size < 4)
        return sets;
    int at = nextStartCode(payload, size, 0);
    while (at < size) {
        const int begin = at + 3;
        const int end = nextStartCode(payload, size, begin);
        // A four-byte start code leaves its leading zero at the end of the previous unit.
        int last = end;
        while (end < size && last > begin && payload[last - 1] == 0)
            --last;
        if (begin < last) {
            const uint8_t header = payload[begin];
            const int type = hevc ? (header >> 1) & 0x3f : header & 0x1f;
            const bool parameterSet = hevc ? type >= 32 && type <= 34 : type == 7 || type == 8;
            const bool picture = hevc ? type < 32 : type >= 1 && type <= 5;
            if (picture)
                break;
            if (parameterSet) {
                sets.append("\0\0\0\1", 4);
                sets.append(reinterpret_cast<const char *>(payload + begin), last - begin);
            }
        }
        at = end;
    }
    return sets;
}
