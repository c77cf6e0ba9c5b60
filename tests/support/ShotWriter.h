#pragma once

// Writes screenshots to their PNG files on a worker thread of its own, so that a test taking a
// shot waits only for the grab. At most a few wait to be written: past that the caller writes
// its own, and a test polling the screen cannot heap up pictures faster than they are written.
// The files are written when waitForAll() returns, and at the latest when the writer goes.
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <atomic>

class ShotWriter
{
public:
    ShotWriter() { m_pool.setMaxThreadCount(1); }
    ~ShotWriter() { waitForAll(); }
    ShotWriter(const ShotWriter &) = delete;
    ShotWriter &operator=(const ShotWriter &) = delete;

    void write(const QImage &image, const QString &file)
    {
        if (m_pending.load() >= kMaxPending) {
            save(image, file);
            return;
        }
        ++m_pending;
        // The image is shared, not copied: neither side changes it.
        m_pool.start([this, image, file] {
            save(image, file);
            --m_pending;
        });
    }

    void waitForAll() { m_pool.waitForDone(); }

private:
    static constexpr int kMaxPending = 3;
    // zlib's fastest level in Qt's PNG writer: the pictures are kept only when a test fails.
    static constexpr int kPngQuality = 80;

    static void save(const QImage &image, const QString &file) { image.save(file, "PNG", kPngQuality); }

    QThreadPool m_pool;
    std::atomic<int> m_pending {0};
};
