#include "Util.h"

#include <cstring>

bool CUtil::IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

bool CUtil::ExtractFileDir(const QString &path, QString &dir)
{
    const int i = path.lastIndexOf(QLatin1Char('\\'));
    if (i < 0)
        return false;
    dir = path.left(i);
    return true;
}

bool CUtil::ExtractFileName(const QString &path, QString &name)
{
    name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    return true;
}

void CUtil::ExtractDigit(int value, int *digits, int count)
{
    if (!digits || count <= 0)
        return;
    unsigned int v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = int(v % 10);
        v /= 10;
    }
}

int CUtil::ScaleRatio(int size, int limit)
{
    int ratio = 1;
    while (size > limit && size > 0 && ratio < (1 << 30)) {
        ratio *= 2;
        size /= 2;
    }
    return ratio;
}

int CUtil::UrlEncode(const char *text, char *out, int outCap)
{
    if (!out || outCap <= 0)
        return -1;
    static const char hex[] = "0123456789ABCDEF";
    int n = 0;
    for (const char *p = text ? text : ""; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_';
        const int need = plain ? 1 : 3;
        if (n + need >= outCap) {
            out[0] = 0;
            return -1;
        }
        if (plain) {
            out[n++] = char(c);
        } else {
            out[n++] = '%';
            out[n++] = hex[c >> 4];
            out[n++] = hex[c & 15];
        }
    }
    out[n] = 0;
    return n;
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

int CUtil::UrlDecode(char *out, const char *text, int outCap)
{
    if (!out || outCap <= 0)
        return -1;
    int n = 0;
    for (const char *p = text ? text : ""; *p;) {
        if (n + 1 >= outCap) {
            out[0] = 0;
            return -1;
        }
        int hi = -1;
        int lo = -1;
        if (*p == '%' && p[1] && p[2]) {
            hi = HexValue(p[1]);
            lo = HexValue(p[2]);
        }
        if (hi >= 0 && lo >= 0) {
            out[n++] = char((hi << 4) | lo);
            p += 3;
        } else {
            out[n++] = *p++;
        }
    }
    out[n] = 0;
    return n;
}

void CUtil::a2w(const char *text, QString &out)
{
    out = QString::fromLatin1(text ? text : "");
}

void CUtil::w2a(const wchar_t *, QString &) { }

// Nothing is read or written: the result says so instead of reporting success.
bool CUtil::ReadFile(const char *, void *, int)
{
    return false;
}

bool CUtil::WriteFile2(const char *, bool, const void *, int)
{
    return false;
}

bool CUtil::GetUserPath(bool, QString &, const char *, const char *, const char *)
{
    return false;
}

bool CUtil::GetSpecialFolder(int, QString &)
{
    return false;
}

bool CUtil::Write4Debug(const char *, bool, const char *, ...)
{
    return false;
}

void CUtil::Write4Debug2(const char *, bool, const char *, int, const char *, ...) { }

void CUtil::MyTrace(const char *, int, const char *, ...) { }

int CUtil::RunExec(const char *, ...)
{
    return 0;
}
