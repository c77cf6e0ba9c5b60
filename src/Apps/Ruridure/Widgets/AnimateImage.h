#pragma once

// Steps through a list of pixmaps on a worker thread and emits each frame; receivers on the GUI
// thread get the frames queued. The frames are not owned and must not change while it runs.
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <atomic>
#include <thread>

namespace UI {

class QAnimateImage : public QObject
{
    Q_OBJECT
public:
    explicit QAnimateImage(QObject *parent = nullptr);
    QAnimateImage(const QStringList &paths, QObject *parent = nullptr);
    ~QAnimateImage() override;

    void setPixmapList(QList<QPixmap *> &frames);
    void setTimerSec(double seconds);
    // A start after stop() waits for the previous worker to end first. Invokable: the tree's
    // painter starts the animation of a row it shows by name.
    Q_INVOKABLE void start();
    void stop();
    QPixmap getCurrentPixmap() const;

signals:
    void frameChanged(QPixmap frame);

private slots:
    void changeImage();

private:
    void step();

    QList<QPixmap *> m_frames; // set before start(), read by the worker
    QList<QPixmap> m_loaded; // frames loaded from paths, owned
    std::thread m_worker;
    std::atomic<double> m_period {0.1};
    std::atomic<qint64> m_position {0};
    std::atomic<bool> m_running {false};
};

} // namespace UI
