#pragma once

// What the null sink of the tests' PulseAudio server (PulseAudioPeer.h) plays, recorded from its
// monitor with parec as 16-bit stereo at 48 kHz, and the frequency of a tone in it.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <functional>

class SinkRecorder
{
public:
    static constexpr int kRate = 48000;

    ~SinkRecorder() { stop(); }

    bool start()
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=2"),
                       QStringLiteral("--rate=48000"), QStringLiteral("--latency-msec=20"), QStringLiteral("-d"),
                       QStringLiteral("null.monitor")});
        return m_parec.waitForStarted(5000);
    }

    // Records for `ms`, or less once `until` holds. The caller's events go on meanwhile (a media
    // player fed from a stream is fed by them).
    void recordFor(int ms, const std::function<bool()> &until = {})
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && !(until && until())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_parec.waitForReadyRead(20);
            m_recorded += m_parec.readAllStandardOutput();
        }
    }

    QByteArray stop()
    {
        if (m_parec.state() != QProcess::NotRunning) {
            m_parec.terminate();
            m_parec.waitForFinished(5000);
            m_recorded += m_parec.readAllStandardOutput();
        }
        return m_recorded;
    }

    // The frequency of the recording's loud part (louder than a quarter of its peak, first to last
    // sample) by its rising zero crossings in the left channel; 0 when the peak stays under 500.
    static double ToneFrequency(const QByteArray &recorded, int *peak)
    {
        const int frames = int(recorded.size() / 4);
        QVector<int> left(frames);
        *peak = 0;
        for (int i = 0; i < frames; ++i) {
            left[i] = qFromLittleEndian<qint16>(reinterpret_cast<const uchar *>(recorded.constData() + 4 * i));
            *peak = qMax(*peak, qAbs(left[i]));
        }
        if (*peak < 500)
            return 0;
        int first = 0, last = frames - 1;
        while (first < frames && qAbs(left[first]) < *peak / 4)
            ++first;
        while (last > first && qAbs(left[last]) < *peak / 4)
            --last;
        int crossings = 0, firstCrossing = -1, lastCrossing = -1;
        for (int i = first + 1; i <= last; ++i) {
            if (left[i - 1] < 0 && left[i] >= 0) {
                if (firstCrossing < 0)
                    firstCrossing = i;
                lastCrossing = i;
                ++crossings;
            }
        }
        if (crossings < 2)
            return 0;
        return double(crossings - 1) * kRate / double(lastCrossing - firstCrossing);
    }

private:
    QProcess m_parec;
    QByteArray m_recorded;
};
