// The stream gauge fed on a stream's thread while the channel status reads it on another.
#include "Framework/StreamGauge.h"

#include "Framework/XDIRecords.h"

#include <QTest>

#include <atomic>
#include <thread>

// Feeds one gauge from a second thread while the test thread keeps reading it, and counts valid
// readings whose resolution was never fed.
class tst_StreamGauge : public QObject
{
    Q_OBJECT

private slots:
    void feedAndReadAtOnce();
};

void tst_StreamGauge::feedAndReadAtOnce()
{
    CStreamGauge gauge;
    std::atomic<bool> done {false};
    std::thread stream([&] {
        for (int i = 0; i < 200000; ++i) {
            // Even i feeds 640x360 and odd i 1280x360, so the size changes with every frame.
            gauge.AddVideo(i, 1000, 640 + (i & 1) * 640, 360, XDI_VIDEO_CODEC_H264);
            gauge.AddAudio(i, 160);
            // The last reset is at i = 150000; the 49999 rounds after it leave data for the final
            // reading.
            if (i % 50000 == 0)
                gauge.Reset();
        }
        done = true;
    });
    int torn = 0; // readings of a size never fed
    while (!done) {
        const CStreamGauge::Reading reading = gauge.Read(200000);
        if (reading.valid && reading.resolution != QLatin1String("640x360")
            && reading.resolution != QLatin1String("1280x360"))
            ++torn;
    }
    // Joined before the checks, since a failing QCOMPARE returns and destroying a joinable
    // std::thread terminates the program.
    stream.join();
    QCOMPARE(torn, 0);
    const CStreamGauge::Reading last = gauge.Read(199999);
    QVERIFY(last.valid);
    QCOMPARE(last.codec, QStringLiteral("H264"));
}

QTEST_GUILESS_MAIN(tst_StreamGauge)
#include "tst_streamgauge.moc"
