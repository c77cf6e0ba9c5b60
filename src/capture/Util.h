#pragma once

#include "McxExport.h"

#include <QString>

// The capture library's static helpers. It keeps no files and no folders of its own: the file and
// folder operations report that they did nothing.
class MCX_EXPORT CUtil
{
public:
    static bool IsLeapYear(int year);
    static bool ExtractFileDir(const QString &path, QString &dir);
    static bool ExtractFileName(const QString &path, QString &name);
    static void ExtractDigit(int value, int *digits, int count);
    static int ScaleRatio(int size, int limit);
    // Percent-encodes every byte but letters, digits, '-', '.' and '_' into out (outCap bytes
    // with its NUL); the length written, or -1 (out empty) when it does not fit.
    static int UrlEncode(const char *text, char *out, int outCap);
    // Decodes %XX escapes ('+' stays); a '%' without two hexadecimal digits is kept as it is.
    // The length written, or -1 (out empty) when it does not fit.
    static int UrlDecode(char *out, const char *text, int outCap);
    static void a2w(const char *text, QString &out);
    static void w2a(const wchar_t *text, QString &out);
    static int GetDateFormat() { return 2; }
    static int GetScreenSize() { return -1; }
    static int GetBorderWidth() { return 0; }
    static int GetBorderHeight() { return 0; }
    static int GetTitleHeight() { return 0; }
    static bool ReadFile(const char *path, void *data, int len);
    static bool WriteFile2(const char *path, bool append, const void *data, int len);
    static bool GetUserPath(bool create, QString &path, const char *a, const char *b, const char *c);
    static bool GetSpecialFolder(int which, QString &path);
    static int GetFileLength(const char *) { return 0; }
    static bool DirectoryExists(const char *) { return false; }
};
