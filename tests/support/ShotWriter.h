#pragma once

// Writes screenshots to their PNG files on a worker thread of its own, so that a test taking a
// shot waits only for the grab. At most a few wait to be written: past that the caller writes
// its own, and a test polling the screen cannot heap up pictures faster than they are written.
// The files are written when waitForAll() returns, and at the latest when the writer goes. A shot
// the same as the one before it is a link to that one's file.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QThreadPool>

#include <atomic>

// `rect` of the screen (global points; null: the whole screen) as this process reads it from its
// own X server of one screen, in a few milliseconds and after every request this process sent
// before; a null image elsewhere (offscreen, several screens), where a tool must take it.
inline QImage GrabOwnScreen(const QRect &rect = QRect())
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("xcb") || QGuiApplication::screens().size() != 1)
        return QImage();
    const QPixmap grabbed = rect.isNull()
        ? QGuiApplication::primaryScreen()->grabWindow(0)
        : QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

class ShotWriter
{
public:
    ShotWriter() { m_pool.setMaxThreadCount(1); }
    ~ShotWriter() { waitForAll(); }
    ShotWriter(const ShotWriter &) = delete;
    ShotWriter &operator=(const ShotWriter &) = delete;

    void write(const QImage &image, const QString &file)
    {
        // Tests poll the screen until it changes or rests, so most shots repeat the one before:
        // such a shot is a link to that one's file, and only a changed picture is encoded.
        if (!m_lastFile.isEmpty() && image == m_last && QFile::link(QFileInfo(m_lastFile).fileName(), file))
            return;
        m_last = image;
        m_lastFile = file;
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

    // Writes `image` to `file` at once, in the same form.
    static void save(const QImage &image, const QString &file) { image.save(file, "PNG", kPngQuality); }

private:
    static constexpr int kMaxPending = 3;
    // zlib's fastest level in Qt's PNG writer: the pictures are kept only when a test fails.
    static constexpr int kPngQuality = 80;

    QThreadPool m_pool;
    std::atomic<int> m_pending {0};
    QImage m_last;
    QString m_lastFile;
};
