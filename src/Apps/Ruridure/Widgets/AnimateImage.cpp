#include "AnimateImage.h"

#include <chrono>

namespace UI {

QAnimateImage::QAnimateImage(QObject *parent)
    : QObject(parent)
{ }

QAnimateImage::QAnimateImage(const QStringList &paths, QObject *parent)
    : QObject(parent)
{
    for (const QString &path : paths)
        m_loaded.append(QPixmap(path));
    for (QPixmap &pixmap : m_loaded)
        m_frames.append(&pixmap);
}

QAnimateImage::~QAnimateImage()
{
    m_running = false;
    if (m_worker.joinable())
        m_worker.join();
}

void QAnimateImage::setPixmapList(QList<QPixmap *> &frames)
{
    m_frames = frames;
}

void QAnimateImage::setTimerSec(double seconds)
{
    m_period = seconds;
}

void QAnimateImage::start()
{
    if (m_running)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_worker = std::thread([this] {
        while (m_running) {
            step();
            const auto ms = qint64(m_period.load() * 1000.0);
            if (ms > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    });
}

void QAnimateImage::stop()
{
    m_running = false;
}

void QAnimateImage::changeImage()
{
    step();
}

void QAnimateImage::step()
{
    const qint64 count = m_frames.size();
    if (count == 0)
        return;
    qint64 position = m_position.load();
    if (position >= count)
        position = 0;
    const QPixmap frame = *m_frames.at(int(position));
    m_position = position + 1;
    emit frameChanged(frame);
}

QPixmap QAnimateImage::getCurrentPixmap() const
{
    const qint64 count = m_frames.size();
    if (count == 0)
        return QPixmap();
    qint64 position = m_position.load();
    if (position >= count)
        position = 0;
    return *m_frames.at(int(position));
}

} // namespace UI
