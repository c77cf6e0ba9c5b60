/*
 * Drives an animated image with three one-colour frames and reads the red value of each emitted
 * pixmap to tell which frame came. The recording slot runs on the emitting worker thread, so it
 * shares its two lists with the test thread under a mutex. A second test triggers the frame change
 * by hand on an object without frames.
 */
#include "Widgets/AnimateImage.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

class TestAnimateImage : public QObject
{
    Q_OBJECT
private slots:
    void emitsFramesInTurnFromItsThread();
    void noFramesEmitNothing();
};

// Three frames come round as f1 f2 f3 f1 ... from the worker thread, which the destructor joins.
void TestAnimateImage::emitsFramesInTurnFromItsThread()
{
    QPixmap frames[3];
    for (int i = 0; i < 3; ++i) {
        frames[i] = QPixmap(4, 4);
        frames[i].fill(QColor(10 * (i + 1), 0, 0));
    }
    QList<QPixmap *> list {&frames[0], &frames[1], &frames[2]};
    QMutex mutex; // guards seen and threads, written by the worker
    QList<int> seen;
    QList<QThread *> threads;
    const auto seenCount = [&] {
        QMutexLocker locker(&mutex);
        return seen.size();
    };
    {
        // The inner scope destroys the image before the mutex and lists that its slot captures by
        // reference.
        UI::QAnimateImage image;
        image.setPixmapList(list);
        image.setTimerSec(0.005);
        // With a direct connection the slot runs in the emitting thread; a queued one would record
        // the test thread instead.
        connect(
            &image, &UI::QAnimateImage::frameChanged, this,
            [&](const QPixmap &frame) {
                QMutexLocker locker(&mutex);
                seen << frame.toImage().pixelColor(0, 0).red();
                threads << QThread::currentThread();
            },
            Qt::DirectConnection);
        QCOMPARE(image.getCurrentPixmap().toImage().pixelColor(0, 0).red(), 10);
        image.start();
        QTRY_VERIFY_WITH_TIMEOUT(seenCount() >= 4, 10000);
        image.stop();
    }
    // Destroyed: the worker has been joined, so nothing is emitted any more.
    const int count = seen.size();
    // Thirty milliseconds spans several 5 ms periods, enough for a running worker to show itself.
    QTest::qWait(30);
    QCOMPARE(seen.size(), count);
    QCOMPARE(seen.mid(0, 4), QList<int>({10, 20, 30, 10}));
    QVERIFY(threads.first() != QThread::currentThread());
}

void TestAnimateImage::noFramesEmitNothing()
{
    UI::QAnimateImage image;
    QSignalSpy frames(&image, &UI::QAnimateImage::frameChanged);
    QMetaObject::invokeMethod(&image, "changeImage");
    QCOMPARE(frames.count(), 0);
    QVERIFY(image.getCurrentPixmap().isNull());
}

QTEST_MAIN(TestAnimateImage)
#include "tst_animateimage.moc"
