#pragma once

// A PulseAudio server with a null sink and a null source (tests/peers/pulseaudio.sh), started as a
// child of the test in a folder of its own and stopped by its process id, for tests that need
// real Qt audio devices.
#include "PeerProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

class PulseAudioPeer
{
public:
    ~PulseAudioPeer() { stop(); }

    // Points this process's audio at the server (before the first audio call: Qt's backend
    // connects once) and starts it in `folder`; waits until its socket accepts.
    bool start(const QString &folder, QString *error)
    {
        const QString socketPath = folder + QStringLiteral("/native");
        const QString logPath = folder + QStringLiteral("/pulseaudio.log");
        qputenv("PULSE_SERVER", QByteArray("unix:") + socketPath.toLocal8Bit());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(logPath);
        m_process.start(QStringLiteral(TEST_PEERS_DIR "/pulseaudio.sh"), {folder});
        if (!m_process.waitForStarted(5000)) {
            *error = QStringLiteral("pulseaudio.sh did not start: ") + m_process.errorString();
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000) {
            if (m_process.state() == QProcess::NotRunning) {
                QFile log(logPath);
                log.open(QIODevice::ReadOnly);
                *error
                    = QStringLiteral("PulseAudio ended at once: ") + QString::fromLocal8Bit(log.readAll().right(2000));
                return false;
            }
            QLocalSocket probe;
            probe.connectToServer(socketPath);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(100);
        }
        *error = QStringLiteral("PulseAudio did not open its socket within 15 s");
        return false;
    }

    void stop() { stopPeer(m_process); }

private:
    QProcess m_process;
};
