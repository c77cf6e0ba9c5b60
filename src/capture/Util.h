#pragma once

#include "McxExport.h"

#include "Basis/Common/McxCapData.h"

#include <QString>

class QRect;
class QSize;

// An image buffer of the conversion helper; the library converts no images, so it stays opaque.
struct IMG_BUF;

// The capture library's static helpers. It keeps no files, folders, windows or debug logs of its
// own and starts no programs: those operations do nothing and report that they did nothing.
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
    static void GetCenterRect(QRect &) { }
    static void GetCenterRect(QRect &, QSize &) { }
    static void GetWindowVersion() { }
    // Nothing is written to the named file; false says so.
    static bool Write4Debug(const char *path, bool append, const char *format, ...)
        __attribute__((format(printf, 3, 4)));
    static void Write4Debug2(const char *path, bool append, const char *file, int line, const char *format, ...)
        __attribute__((format(printf, 5, 6)));
    static void MyTrace(const char *file, int line, const char *format, ...) __attribute__((format(printf, 3, 4)));
    // Runs nothing and hands nothing to a shell: the library starts no programs. 0, as for a
    // command that could not be started.
    static int RunExec(const char *command, ...);
    static int GetImageSize(VIDEO_FORMAT, int, int) { return 0; }
    static bool ConvertImage(IMG_BUF *, IMG_BUF *) { return false; }
};
