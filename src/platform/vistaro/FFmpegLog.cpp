#include "vistaro/FFmpegLog.h"

#include "vistaro/RepeatedLines.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>

extern "C" {
#include <libavutil/log.h>
}

Q_LOGGING_CATEGORY(lcFFmpeg, "ruridure.ffmpeg", QtWarningMsg)

namespace {

// A line libav never ends is let out at this length.
constexpr size_t kLineLimit = 4096;
// libav's own messages are short; a longer one is cut here.
constexpr int kMessageLimit = 65536;

// The part of a line libav sends in pieces, on the thread that sends them: its messages come from
// every decoding, scaling and writing thread at once.
struct PendingLine
{
    std::string text;
    int level = AV_LOG_TRACE; // the most severe of its pieces
    int printPrefix = 1; // av_log_format_line2's state: the next piece starts a line
};
thread_local PendingLine t_line;

bool Enabled(int level)
{
    const QLoggingCategory &category = lcFFmpeg();
    if (level <= AV_LOG_FATAL)
        return category.isCriticalEnabled();
    if (level <= AV_LOG_WARNING)
        return category.isWarningEnabled();
    if (level <= AV_LOG_VERBOSE)
        return category.isInfoEnabled();
    return category.isDebugEnabled();
}

// Guards g_repeats: lines come whole from every thread, also while the process ends (both are
// never destroyed for that).
std::mutex &g_repeatsLock = *new std::mutex;
CRepeatedLines &g_repeats = *new CRepeatedLines;

void Say(int level, const std::string &text)
{
    if (level <= AV_LOG_FATAL)
        qCCritical(lcFFmpeg, "%s", text.c_str());
    else if (level <= AV_LOG_WARNING)
        qCWarning(lcFFmpeg, "%s", text.c_str());
    else if (level <= AV_LOG_VERBOSE)
        qCInfo(lcFFmpeg, "%s", text.c_str());
    else
        qCDebug(lcFFmpeg, "%s", text.c_str());
}

void SayAll(const std::vector<CRepeatedLines::Line> &lines)
{
    for (const CRepeatedLines::Line &line : lines)
        Say(line.level, line.text);
}

// Sends a whole line, or counts it when it is a repeat; its control characters are replaced in
// place.
void Emit(int level, std::string &text)
{
    // Names and texts inside a message may come from a file or a stream: no control character
    // reaches the log.
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            c = '?';
    }
    std::vector<CRepeatedLines::Line> due;
    {
        std::lock_guard<std::mutex> locker(g_repeatsLock);
        due = g_repeats.Take(level, text, CRepeatedLines::Clock::now());
    }
    // Said outside the lock: a message handler may log again.
    SayAll(due);
}

// Formats one piece with the thread's prefix state; the state moves on as libav's own does.
std::string Format(void *context, int level, const char *format, va_list args, int *printPrefix)
{
    char buffer[1024];
    const int start = *printPrefix;
    va_list copy;
    va_copy(copy, args);
    const int length = av_log_format_line2(context, level, format, copy, buffer, int(sizeof(buffer)), printPrefix);
    va_end(copy);
    if (length < 0)
        return {};
    if (length < int(sizeof(buffer)))
        return std::string(buffer, size_t(length));
    std::vector<char> larger(size_t(std::min(length, kMessageLimit)) + 1);
    *printPrefix = start;
    va_copy(copy, args);
    const int again = av_log_format_line2(context, level, format, copy, larger.data(), int(larger.size()), printPrefix);
    va_end(copy);
    return again < 0 ? std::string() : std::string(larger.data(), std::min(size_t(again), larger.size() - 1));
}

void OnLibavLog(void *context, int level, const char *format, va_list args)
{
    if (level < 0 || !format) // AV_LOG_QUIET
        return;
    PendingLine &line = t_line;
    if (!Enabled(level)) {
        // Not formatted; whether it ends a line still decides the next piece's prefix, and lets
        // out the part of the line sent before it at a level that is on.
        const size_t length = std::strlen(format);
        line.printPrefix = length > 0 && format[length - 1] == '\n';
        if (line.printPrefix && !line.text.empty()) {
            Emit(line.level, line.text);
            line.text.clear();
        }
        return;
    }
    if (line.text.empty())
        line.level = level;
    else
        line.level = std::min(line.level, level);
    line.text += Format(context, level, format, args, &line.printPrefix);
    size_t end;
    while ((end = line.text.find('\n')) != std::string::npos) {
        std::string whole = line.text.substr(0, end);
        line.text.erase(0, end + 1);
        if (!whole.empty() && whole.back() == '\r')
            whole.pop_back();
        if (!whole.empty())
            Emit(line.level, whole);
    }
    if (line.text.size() >= kLineLimit) {
        Emit(line.level, line.text);
        line.text.clear();
    }
}

void Install()
{
    // libav keeps the callback's address for the life of the process: the library that holds
    // it must never be unloaded, even when it was loaded by name and let go.
    Dl_info self;
    if (dladdr(reinterpret_cast<void *>(&OnLibavLog), &self) && self.dli_fname)
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    av_log_set_callback(&OnLibavLog);
}

} // namespace

namespace Vistaro {

void InstallFFmpegLog()
{
    static std::once_flag once;
    std::call_once(once, &Install);
}

void FlushFFmpegLog()
{
    std::vector<CRepeatedLines::Line> due;
    {
        std::lock_guard<std::mutex> locker(g_repeatsLock);
        due = g_repeats.Flush();
    }
    SayAll(due);
}

} // namespace Vistaro
