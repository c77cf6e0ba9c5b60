// Feeds arbitrary bytes as the recorder's side of the export-size connection: the login answer,
// the information answer, the overlapped sections and the size, in pieces whose sizes the
// input's first byte picks. Checks: every request goes out whole and in order (login,
// information, sections, size), nothing is read past the answer bound, a refused login asks
// nothing more, and a size is reported only after four answers.
#include "RztExportSizeQuery.h"
#include "RztSearchWire.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace rzt;

namespace {

constexpr size_t kBound = 4096;

class Link : public RztSideLink
{
public:
    Link(const uint8_t *data, size_t size, size_t piece)
        : m_data(data)
        , m_size(size)
        , m_piece(piece)
    { }

    bool send(const QByteArray &bytes) override
    {
        if (bytes.size() < int(kHeaderSize))
            abort();
        codes.push_back(ReadU32(bytes, 8) == 5 ? ReadU32(bytes, 12) : 0);
        return true;
    }

    long receive(char *into, size_t room) override
    {
        if (room == 0 || room > kBound)
            abort();
        const size_t left = m_size - m_at;
        const size_t n = std::min({room, left, m_piece});
        std::memcpy(into, m_data + m_at, n);
        m_at += n;
        return long(n);
    }

    std::vector<uint32_t> codes; // 0 for the login
    size_t m_at = 0;

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_piece;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Link link(data + 1, size - 1, size_t(data[0] % 97) + 1);
    RztExportSizeRequest request;
    request.user = "admin";
    request.password = "secret";
    request.channelMask = 3;
    request.start.year = 2026;
    request.start.month = 3;
    request.start.day = 2;
    const RztExportSizeResult result = QueryExportSize(request, link);
    static const uint32_t kOrder[] = {0, kInformation, kOverlap, kExportSize};
    if (link.codes.size() > 4)
        abort();
    for (size_t i = 0; i < link.codes.size(); ++i)
        if (link.codes[i] != kOrder[i])
            abort();
    if (result.refused && link.codes.size() != 1)
        abort();
    if (result.ok && link.codes.size() != 4)
        abort();
    return 0;
}
