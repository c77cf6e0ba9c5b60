#include "TextUtil.h"

#include <climits>
#include <cstring>

namespace {

const unsigned long kTokenStart = 8192;

struct Tables
{
    unsigned char eol[256] = {};
    unsigned char eolWhite[256] = {};
    unsigned char white[256] = {};
    unsigned char digit[256] = {};
    unsigned char word[256] = {};
    unsigned char fold[256] = {};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int c = 0; c < 256; ++c) {
        t.eol[c] = (c == 13 || c == 10) ? 1 : 0;
        t.eolWhite[c] = ((c >= 9 && c <= 13) || c == 32) ? 1 : 0;
        t.white[c] = t.eolWhite[c] ? 0 : 1;
        t.digit[c] = (c >= '0' && c <= '9') ? 1 : 0;
        t.word[c] = ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_') ? 1 : 0;
        t.fold[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
    return t;
}

constexpr Tables kTables = MakeTables();

template<typename Equal>
unsigned int Horspool(const char *text, unsigned long textLen, const char *pattern, unsigned long patLen, bool fold,
                      Equal equal)
{
    if (!text || !pattern || patLen == 0 || patLen > textLen || textLen > UINT_MAX)
        return 0xFFFFFFFFu;
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    const auto *p = reinterpret_cast<const unsigned char *>(pattern);
    if (patLen == 1) {
        for (unsigned long i = 0; i < textLen; ++i)
            if (equal(t[i], p[0]))
                return static_cast<unsigned int>(i);
        return 0xFFFFFFFFu;
    }
    unsigned long skip[256];
    for (unsigned long &s : skip)
        s = patLen;
    for (unsigned long i = 0; i + 1 < patLen; ++i) {
        skip[p[i]] = patLen - 1 - i;
        if (fold) {
            skip[kTables.fold[p[i]]] = patLen - 1 - i;
            // An upper-case text byte finds the entry of its lower-case pattern byte too.
            if (p[i] >= 'a' && p[i] <= 'z')
                skip[p[i] - 32] = patLen - 1 - i;
        }
    }
    unsigned long e = patLen - 1;
    while (e < textLen && t[e] != 0) {
        if (equal(t[e], p[patLen - 1])) {
            unsigned long k = 1;
            while (k < patLen && equal(t[e - k], p[patLen - 1 - k]))
                ++k;
            if (k == patLen)
                return static_cast<unsigned int>(e - (patLen - 1));
        }
        e += skip[t[e]];
    }
    return 0xFFFFFFFFu;
}

} // namespace

const unsigned char (&QStringLineParser::sEOLMask)[256] = kTables.eol;
const unsigned char (&QStringLineParser::sEOLWhitespaceMask)[256] = kTables.eolWhite;
const unsigned char (&QStringLineParser::sWhitespaceMask)[256] = kTables.white;
const unsigned char (&QStringLineParser::sDigitMask)[256] = kTables.digit;
const unsigned char (&QStringLineParser::sWordMask)[256] = kTables.word;
const unsigned char (&QStringLineParser::sCaseInsensitiveMask)[256] = kTables.fold;

QStringLineParser::QStringLineParser()
    : m_pToken(new char[kTokenStart])
    , m_nTokenCap(kTokenStart)
{
    m_pToken[0] = 0;
}

QStringLineParser::QStringLineParser(const char *text)
    : QStringLineParser()
{
    SetString(text);
}

QStringLineParser::~QStringLineParser()
{
    delete[] m_pToken;
}

void QStringLineParser::SetString(const char *text)
{
    if (text)
        m_pCursor = text;
}

void QStringLineParser::TakeToken(unsigned long n)
{
    if (n + 1 > m_nTokenCap) {
        unsigned long cap = m_nTokenCap;
        while (cap < n + 1)
            cap *= 2;
        delete[] m_pToken;
        m_pToken = new char[cap];
        m_nTokenCap = cap;
    }
    std::memcpy(m_pToken, m_pCursor, n);
    m_pToken[n] = 0;
    m_pCursor += n;
}

bool QStringLineParser::GoNextLine()
{
    if (!m_pCursor)
        return false;
    while (*m_pCursor && !sEOLMask[static_cast<unsigned char>(*m_pCursor)])
        ++m_pCursor;
    while (*m_pCursor && sEOLMask[static_cast<unsigned char>(*m_pCursor)])
        ++m_pCursor;
    return *m_pCursor != 0;
}

bool QStringLineParser::GoNextWord(char separator)
{
    if (!m_pCursor)
        return false;
    while (*m_pCursor && *m_pCursor != separator)
        ++m_pCursor;
    if (!*m_pCursor)
        return false;
    ++m_pCursor;
    return *m_pCursor != 0;
}

int QStringLineParser::CopyUntil(char *out, const unsigned char *mask) const
{
    int n = 0;
    if (m_pCursor && mask) {
        while (m_pCursor[n] && !mask[static_cast<unsigned char>(m_pCursor[n])] && n < INT_MAX)
            ++n;
    }
    if (out) {
        if (n)
            std::memcpy(out, m_pCursor, size_t(n));
        out[n] = 0;
    }
    return n;
}

unsigned long QStringLineParser::ConsumeUntil(const unsigned char *mask)
{
    if (!m_pCursor || !mask)
        return 0;
    unsigned long n = 0;
    while (m_pCursor[n] && !mask[static_cast<unsigned char>(m_pCursor[n])])
        ++n;
    TakeToken(n);
    return n;
}

unsigned long QStringLineParser::ConsumeUntil(char stop)
{
    if (!m_pCursor)
        return 0;
    unsigned long n = 0;
    while (m_pCursor[n] && m_pCursor[n] != stop)
        ++n;
    TakeToken(n);
    return n;
}

unsigned long QStringLineParser::ConsumeInteger()
{
    m_pToken[0] = 0;
    if (!m_pCursor)
        return 0;
    unsigned long n = 0;
    unsigned long value = 0;
    while (sDigitMask[static_cast<unsigned char>(m_pCursor[n])]) {
        value = value * 10 + static_cast<unsigned long>(m_pCursor[n] - '0');
        ++n;
    }
    TakeToken(n);
    return value;
}

float QStringLineParser::ConsumeFloat()
{
    m_pToken[0] = 0;
    if (!m_pCursor)
        return 0;
    unsigned long n = 0;
    float value = 0;
    while (sDigitMask[static_cast<unsigned char>(m_pCursor[n])])
        value = value * 10 + float(m_pCursor[n++] - '0');
    if (m_pCursor[n] == '.') {
        ++n;
        float weight = 0.1f;
        while (sDigitMask[static_cast<unsigned char>(m_pCursor[n])]) {
            value += float(m_pCursor[n++] - '0') * weight;
            weight *= 0.1f;
        }
    }
    TakeToken(n);
    return value;
}

bool QStringLineParser::NumEqualIgnoreCase(const char *word, unsigned long n) const
{
    if (n == 0)
        return true;
    if (!m_pCursor || !word)
        return false;
    // Either text ending inside the n bytes is a mismatch; nothing past a NUL is read.
    for (unsigned long i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(m_pCursor[i]);
        const auto b = static_cast<unsigned char>(word[i]);
        if (!a || !b || sCaseInsensitiveMask[a] != sCaseInsensitiveMask[b])
            return false;
    }
    return true;
}

bool QStringLineParser::NumEqualIgnoreCase(const char *) const
{
    return false;
}

void QStringLineParser::ConsumeLength(unsigned long) { }

unsigned int QStringLineParser::Find(const char *text, unsigned long textLen, const char *pattern, unsigned long patLen)
{
    return Horspool(text, textLen, pattern, patLen, false, [](unsigned char a, unsigned char b) { return a == b; });
}

unsigned int QStringLineParser::FindIgnoreCase(const char *text, unsigned long textLen, const char *pattern,
                                               unsigned long patLen)
{
    return Horspool(text, textLen, pattern, patLen, true,
                    [](unsigned char a, unsigned char b) { return kTables.fold[a] == kTables.fold[b]; });
}

// --- lists and tokens ---

CStrListA::CStrListA(const QString &, const char *) { }

CStrListA::~CStrListA()
{
    Reset();
}

bool CStrListA::Extract(const QString &, const char *)
{
    Reset();
    return false;
}

void CStrListA::Reset()
{
    delete[] m_pItems;
    m_pItems = nullptr;
    m_nCount = 0;
}

QString CStrListA::operator[](int i) const
{
    return (i >= 0 && i < m_nCount && m_pItems) ? m_pItems[i] : QString();
}

CStrListW::CStrListW(const QString &, const wchar_t *) { }

CStrListW::~CStrListW()
{
    Reset();
}

bool CStrListW::Extract(const QString &, const wchar_t *)
{
    Reset();
    return false;
}

void CStrListW::Reset()
{
    delete[] m_pItems;
    m_pItems = nullptr;
    m_nCount = 0;
}

QString CStrListW::operator[](int i) const
{
    return (i >= 0 && i < m_nCount && m_pItems) ? m_pItems[i] : QString();
}

CTokenA::CTokenA(const QString &, const char *) { }
CTokenA::~CTokenA() = default;
void CTokenA::Extract(const QString &, const char *) { }
CTokenW::CTokenW(const QString &, const wchar_t *) { }
CTokenW::~CTokenW() = default;
void CTokenW::Extract(const QString &, const wchar_t *) { }

// --- buffer ---

CBuffer::~CBuffer()
{
    delete[] m_pData;
}

bool CBuffer::Add(const unsigned char *bytes, int n)
{
    if (n < 0 || (n > 0 && !bytes) || n > INT_MAX - m_nLength)
        return false;
    if (m_nCapacity < m_nLength + n) {
        auto *grown = new unsigned char[size_t(m_nLength + n)];
        if (m_nLength)
            std::memcpy(grown, m_pData, size_t(m_nLength));
        delete[] m_pData;
        m_pData = grown;
        m_nCapacity = m_nLength + n;
    }
    if (n)
        std::memcpy(m_pData + m_nLength, bytes, size_t(n));
    m_nLength += n;
    return true;
}

// --- HTTP ---

bool CHttp::Connect(const char *host, int port)
{
    m_host = QString::fromUtf8(host ? host : "");
    m_nPort = port;
    return true;
}

void CHttp::Init()
{
    m_host.clear();
    m_nPort = 0;
    m_nState = 0;
    m_nSocket = 0;
}

bool CHttp::RequestUri(const char *, const char *, const char *, QString &, QString &, bool, bool)
{
    return false;
}

bool CHttp::RequestUri(const char *, const char *, const char *, QString &, CBuffer &, bool, bool)
{
    return false;
}

bool CHttp::UploadFile(const char *, const char *, const char *, QString &, CBuffer &, bool, bool)
{
    return false;
}

bool CHttp::PostFile(const char *, const char *, const char *name, CBuffer &, QString &, QString &, bool, bool)
{
    static const QByteArray boundary("MULTI-PARTS-FORM-DATA-BOUNDARY");
    const QByteArray n(name ? name : "");
    m_multipartHeader
        = "Content-Transfer-Encoding: binary\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    m_multipartHead = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + n + "\"; filename=\"" + n
        + "\"\r\nContent-Type: text/plain\r\n\r\n";
    m_multipartTail = "\r\n--" + boundary + "\r\n";
    return false;
}

// No reply is received here: saying otherwise would hand the caller empty texts as an answer.
bool CHttp::RecvReply(void *, QString &, QString &)
{
    return false;
}

bool CHttp::RecvReply(void *, QString &, CBuffer &)
{
    return false;
}
