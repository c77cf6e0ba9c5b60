#include "HttpReply.h"

#include <cctype>
#include <cstring>

namespace {

bool startsWithNoCase(const char *line, size_t length, const char *word)
{
    const size_t n = std::strlen(word);
    if (length < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

// Reads the decimal digits at `p` (at most `length` bytes); false when there are none or the value
// passes `limit`.
bool readNumber(const char *p, size_t length, unsigned long long limit, unsigned long long *value)
{
    size_t i = 0;
    unsigned long long v = 0;
    while (i < length && p[i] >= '0' && p[i] <= '9') {
        v = v * 10 + unsigned(p[i] - '0');
        if (v > limit)
            return false;
        ++i;
    }
    *value = v;
    return i > 0;
}

} // namespace

int PanTiltHttp::parseHeader(const char *data, size_t headerLength, int *status, unsigned long long *bodyLength)
{
    const char *end = data + (headerLength >= 4 ? headerLength - 4 : 0);
    unsigned long long body = 0;
    int code = 0;
    const char *line = data;
    while (line < end) {
        const char *next = static_cast<const char *>(std::memchr(line, '\n', size_t(end - line)));
        const char *lineEnd = next ? next : end;
        const size_t lineLength = size_t(lineEnd - line);
        if (startsWithNoCase(line, lineLength, "HTTP")) {
            const char *p = static_cast<const char *>(std::memchr(line, ' ', lineLength));
            while (p && p < lineEnd && !(*p >= '0' && *p <= '9'))
                ++p;
            unsigned long long value = 0;
            if (p && p < lineEnd && readNumber(p, size_t(lineEnd - p), 999, &value))
                code = int(value);
        } else if (startsWithNoCase(line, lineLength, "Content-Length:")) {
            const char *p = line + 15;
            while (p < lineEnd && (*p == ' ' || *p == '\t'))
                ++p;
            if (!readNumber(p, size_t(lineEnd - p), kMaxBody, &body))
                return -1;
        }
        line = next ? next + 1 : end;
    }
    *status = code;
    *bodyLength = body;
    return 0;
}

int PanTiltHttp::parseReply(const char *data, size_t length, int *status)
{
    const char *end = nullptr;
    for (size_t i = 0; i + 3 < length; ++i) {
        if (std::memcmp(data + i, "\r\n\r\n", 4) == 0) {
            end = data + i;
            break;
        }
    }
    if (!end)
        return 1;
    const unsigned long long headerLength = static_cast<unsigned long long>(end - data) + 4;
    unsigned long long bodyLength = 0;
    int code = 0;
    if (parseHeader(data, size_t(headerLength), &code, &bodyLength) < 0)
        return -1;
    if (headerLength + bodyLength > length)
        return 1;
    *status = code;
    return 0;
}

int PanTiltHttp::CReplyCollector::append(const char *data, size_t length)
{
    if (m_result != 1)
        return m_result;
    const int before = m_bytes.size();
    m_bytes.append(data, int(length));
    if (m_needed < 0) {
        // The blank line may straddle the previous chunk's last three bytes.
        const int end = m_bytes.indexOf("\r\n\r\n", qMax(0, before - 3));
        if (end < 0 || end + 4 > kMaxHeader) {
            if (end >= 0 || m_bytes.size() > kMaxHeader)
                m_result = -1;
            return m_result;
        }
        unsigned long long body = 0;
        if (parseHeader(m_bytes.constData(), size_t(end + 4), &m_status, &body) < 0) {
            m_result = -1;
            return m_result;
        }
        m_needed = end + 4 + static_cast<long long>(body);
    }
    if (m_bytes.size() >= m_needed)
        m_result = 0;
    return m_result;
}
