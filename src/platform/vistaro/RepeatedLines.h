#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Folds a line said over and over into the line and a count: libav says some of its warnings for
// every picture of a stream (thousands an hour), which buried every other line. A line is said the
// first time; its repeats within the window after are counted, not said; the count is said as
// "<line> (repeated N more times)" with the first line of any kind that comes after the window,
// or at the end (Flush). Lines are told apart by their text after libav's "[name @ 0x...] " prefix,
// since the same message comes from contexts made anew at new addresses.
//
// Not thread-safe: its one owner guards it.
class CRepeatedLines
{
public:
    using Clock = std::chrono::steady_clock;
    struct Line
    {
        int level;
        std::string text;
    };

    explicit CRepeatedLines(Clock::duration window = std::chrono::seconds(60), size_t kept = 32)
        : m_window(window)
        , m_kept(kept == 0 ? 1 : kept)
    { }

    // What to say now for `text`, sent at `level`: the counts that are due, then the line itself
    // unless it is a repeat within its window.
    std::vector<Line> Take(int level, const std::string &text, Clock::time_point now)
    {
        std::vector<Line> said;
        const std::string key = KeyOf(text);
        Entry *same = nullptr;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->key == key) {
                same = &*it;
                ++it;
                continue;
            }
            if (now - it->saidAt >= m_window) {
                sayCount(*it, said);
                it = m_entries.erase(it);
                continue;
            }
            ++it;
        }
        if (same) {
            same->text = text;
            same->level = level;
            if (now - same->saidAt < m_window) {
                ++same->held;
                return said;
            }
            // Due: its count and this one said together.
            if (same->held > 0)
                said.push_back({level, withCount(text, same->held)});
            else
                said.push_back({level, text});
            same->held = 0;
            same->saidAt = now;
            return said;
        }
        if (m_entries.size() >= m_kept) {
            auto oldest = m_entries.begin();
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
                if (it->saidAt < oldest->saidAt)
                    oldest = it;
            }
            sayCount(*oldest, said);
            m_entries.erase(oldest);
        }
        m_entries.push_back({key, text, level, now, 0});
        said.push_back({level, text});
        return said;
    }

    // The counts still held back, and nothing kept.
    std::vector<Line> Flush()
    {
        std::vector<Line> said;
        for (const Entry &entry : m_entries)
            sayCount(entry, said);
        m_entries.clear();
        return said;
    }

    // The text after libav's "[name @ 0x...] " prefixes (a context may have a parent's too).
    static std::string KeyOf(const std::string &text)
    {
        size_t start = 0;
        while (start < text.size() && text[start] == '[') {
            const size_t end = text.find("] ", start);
            if (end == std::string::npos || text.find(" @ 0x", start) > end)
                break;
            start = end + 2;
        }
        return text.substr(start);
    }

private:
    struct Entry
    {
        std::string key;
        std::string text; // as last sent
        int level;
        Clock::time_point saidAt;
        unsigned long long held; // repeats not said since saidAt
    };

    static std::string withCount(const std::string &text, unsigned long long count)
    {
        return text + " (repeated " + std::to_string(count) + (count == 1 ? " more time)" : " more times)");
    }
    static void sayCount(const Entry &entry, std::vector<Line> &said)
    {
        if (entry.held > 0)
            said.push_back({entry.level, withCount(entry.text, entry.held)});
    }

    Clock::duration m_window;
    size_t m_kept;
    std::vector<Entry> m_entries;
};
