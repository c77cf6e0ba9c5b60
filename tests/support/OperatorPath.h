#pragma once

// What the operator's path through the real program needs besides the Setup window's dialogs
// (ManualRegisterDriver.h): the tests' ONVIF device as a process of its own, and the main window's
// side panel device list and live tiles: a row dragged onto a tile, the tile's place found from the
// display's grid lines.
//
//     OnvifRunnerPeer onvif;
//     onvif.start({"--stream-uri", "rtsp://127.0.0.1:8554/"}, &error);
//     LiveWall wall(driver, skin, main);
//     wall.unfoldDevices();
//     wall.dropRow(0, 1);                          // the first device onto the second tile
//     driver.videoMoves(wall.tile(1), "second");
#include "PeerProcess.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"

#include "skin/SkinEntry.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QThread>

// build/bin/onvif_device_runner on a free loopback port, ended by its process id.
class OnvifRunnerPeer
{
public:
    ~OnvifRunnerPeer() { stop(); }

    // On a free port, or again on its last one (`samePort`, after stop()).
    bool start(const QStringList &options, QString *error, bool samePort = false)
    {
        if (!samePort || !m_port)
            m_port = freeReturningPort();
        const int from = m_log.size();
        m_process.start(QStringLiteral(TEST_BIN_DIR "/onvif_device_runner"),
                        QStringList {QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                     QString::number(m_port)}
                            + options);
        if (!m_process.waitForStarted(10000)) {
            *error = QStringLiteral("onvif_device_runner did not start: ") + m_process.errorString();
            return false;
        }
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            m_process.waitForReadyRead(200);
            m_log += QString::fromUtf8(m_process.readAllStandardOutput());
            if (m_log.mid(from).contains(QLatin1String("LISTENING")))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                break;
        }
        *error = QStringLiteral("the ONVIF device does not listen: ")
            + QString::fromUtf8(m_process.readAllStandardError());
        stop();
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_port; }
    // The requests the device has logged ("REQUEST <action>").
    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_log;
    }

private:
    QProcess m_process;
    QString m_log;
    quint16 m_port = 0;
};

// The side panel's device list and the live display's tiles of the main window.
class LiveWall
{
public:
    LiveWall(ProgramDriver &driver, GUI_SKIN::CSkinEntry *skin, const WindowGeometry &main)
        : m_driver(driver)
        , m_screen(driver, skin)
        , m_main(main)
        , m_header(int(skin->get_coordinate_size(12)))
        , m_rowHeight(int(skin->get_coordinate_size(20)))
    { }

    // The "Devices" section heads the panel; a click on it unfolds its list, seen once the panel
    // has changed and rests.
    void unfoldDevices() const
    {
        const QPoint section = sectionTop();
        m_screen.toggleSectionAt(QPoint(section.x() + 60, section.y() + m_header / 2), m_main);
    }

    // The centre of device row `row` (from 0) of the unfolded list.
    QPoint row(int row) const
    {
        const QPoint section = sectionTop();
        return QPoint(section.x() + 40, section.y() + m_header / 2 + m_rowHeight * (row + 1));
    }

    // The rectangle of tile `index` (row by row) of the display's grid in a new screenshot, inset
    // from its grid lines; the whole display when it shows one tile.
    QRect tile(int index)
    {
        if (m_lines.vertical.isEmpty() && m_lines.horizontal.isEmpty())
            m_lines = m_screen.gridLines(m_main, QStringLiteral("grid"));
        const QRect display = m_screen.displayArea(m_main);
        const QList<int> xs = QList<int> {0} + m_lines.vertical + QList<int> {display.width()};
        const QList<int> ys = QList<int> {0} + m_lines.horizontal + QList<int> {display.height()};
        const int columns = xs.size() - 1;
        const int column = index % columns, line = index / columns;
        if (line + 1 >= ys.size())
            return QRect();
        return QRect(display.left() + xs[column] + 6, display.top() + ys[line] + 6, xs[column + 1] - xs[column] - 12,
                     ys[line + 1] - ys[line] - 12);
    }

    void dropRow(int deviceRow, int tileIndex)
    {
        const QRect target = tile(tileIndex);
        m_driver.dragAndDrop(row(deviceRow), target.center());
    }

    void parkPointer() const { m_screen.parkPointer(m_main); }

private:
    QPoint sectionTop() const { return QPoint(m_main.x + 1 + 26, m_main.y + 1 + 107 - m_header / 2); }

    ProgramDriver &m_driver;
    ProgramScreen m_screen;
    WindowGeometry m_main;
    int m_header;
    int m_rowHeight;
    ProgramScreen::GridLines m_lines;
};
