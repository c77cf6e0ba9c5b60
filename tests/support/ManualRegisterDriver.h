#pragma once

// The Setup window's "Add device" window of the real program, driven with xdotool as an operator
// would: the device type picked from its list, fields clicked and typed, its buttons pressed and
// the message boxes it raises found by their window names (a box is named by its message).
// Places are in the window's own coordinates and follow its layout: a 20-pixel margin, labels 100
// wide with 16 pixels before the field, 34-pixel rows 8 apart below the title bar; the rows under
// the address move with the groups each device type shows.
//
//     ManualRegisterDriver add(driver, program.processId(), setupFrame);
//     QVERIFY(add.open());
//     QVERIFY(add.chooseType(ManualRegisterDriver::Rtsp));
//     add.fill(ManualRegisterDriver::Name, "lane camera");
//     ... add.press(ManualRegisterDriver::Ok); add.waitClosed(); ...
//
// Of the recorder kinds "Recorder" and "Recorder Type B" have their rows here; the others get theirs
// when a test registers one.
#include "ProgramDriver.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

class ManualRegisterDriver
{
public:
    // The entries of the device type list in add mode, top to bottom.
    enum Type { Recorder = 0, IpCamera = 1, OnvifCamera = 2, Rtsp = 3, RecorderTypeB = 4 };
    enum Field { Name, Address, HttpPort, HttpsPort, VideoPort, OnvifUri, HighUri, LowUri, LoginId, Password };
    enum Button { Load, TestConnection, Ok, Cancel };

    ManualRegisterDriver(ProgramDriver &driver, qint64 pid, const QRect &setupFrame)
        : m_driver(driver)
        , m_pid(pid)
        , m_setup(setupFrame)
    { }

    // "Add Device", the second of the four device buttons at the right end of the Setup window's
    // button strip; waits for the window. False when it did not come.
    bool open()
    {
        const QStringList before = m_driver.windowsOf(m_pid);
        for (int attempt = 0; attempt < 3 && m_window.isEmpty(); ++attempt) {
            m_driver.click(m_setup.x() + 927, m_setup.y() + 127);
            m_window = m_driver.waitForNewWindowOf(m_pid, before, 15000);
        }
        if (m_window.isEmpty())
            return false;
        m_type = Recorder;
        // Painted once the type list's face stops changing.
        QImage last;
        for (int i = 0; i < 10; ++i) {
            const QImage next = m_driver.shot(QStringLiteral("add-window")).copy(typeFace());
            if (!last.isNull() && next == last)
                break;
            last = next;
            QThread::msleep(300);
        }
        m_at = m_driver.xwininfo(m_window);
        return true;
    }

    QString window() const { return m_window; }
    QRect frame() const { return m_at; }

    // Picks `type` in the device type list; again when a loaded machine lost the pick (the face
    // did not change).
    bool chooseType(Type type)
    {
        if (type == m_type)
            return true;
        const QImage before = m_driver.shot(QStringLiteral("type-before")).copy(typeFace());
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QStringList windows = m_driver.windowsOf(m_pid);
            m_driver.click(m_at.x() + 326, m_at.y() + 65);
            const QString list = m_driver.waitForNewWindowOf(m_pid, windows, 15000);
            if (list.isEmpty())
                continue;
            QThread::msleep(300);
            const WindowGeometry rows = m_driver.geometry(list);
            m_driver.click(rows.x + rows.width / 2, rows.y + 22 * int(type) + 11);
            QDeadlineTimer gone(15000);
            while (m_driver.windowsOf(m_pid).contains(list) && !gone.hasExpired())
                QThread::msleep(200);
            QThread::msleep(300);
            if (m_driver.shot(QStringLiteral("type-picked")).copy(typeFace()) != before) {
                m_type = type;
                m_at = m_driver.xwininfo(m_window);
                return true;
            }
        }
        return false;
    }

    // The stream protocol of cameras: "TCP" (RTSP on the video port) or "HTTP" (tunnelled through
    // the HTTP port), the window's default.
    enum Protocol { Tcp = 0, Http = 1 };
    bool chooseProtocol(Protocol protocol)
    {
        const QPoint at = protocolPlace() + m_at.topLeft();
        const QRect face(at.x() - 55, at.y() - 10, 90, 20);
        const QImage before = m_driver.shot(QStringLiteral("protocol-before")).copy(face);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QStringList windows = m_driver.windowsOf(m_pid);
            m_driver.click(at.x(), at.y());
            const QString list = m_driver.waitForNewWindowOf(m_pid, windows, 15000);
            if (list.isEmpty())
                continue;
            QThread::msleep(300);
            const WindowGeometry rows = m_driver.geometry(list);
            m_driver.click(rows.x + rows.width / 2, rows.y + 22 * int(protocol) + 11);
            QDeadlineTimer gone(15000);
            while (m_driver.windowsOf(m_pid).contains(list) && !gone.hasExpired())
                QThread::msleep(200);
            QThread::msleep(300);
            if (m_driver.shot(QStringLiteral("protocol-picked")).copy(face) != before)
                return true;
        }
        return false;
    }

    // Clicks the field, empties it and types `text`.
    void fill(Field field, const QString &text) const
    {
        const QPoint at = place(field);
        m_driver.click(m_at.x() + at.x(), m_at.y() + at.y());
        m_driver.clearField();
        m_driver.typeText(text);
    }

    // The field's place on the screen, a rectangle of its 34-pixel row around the click point.
    QRect fieldArea(Field field, int width = 100) const
    {
        const QPoint at = place(field) + m_at.topLeft();
        return QRect(at.x() - width / 2, at.y() - 12, width, 24);
    }

    void press(Button button) const
    {
        QPoint at;
        switch (button) {
        case Load:
            at = QPoint(m_at.width() - 20 - 60, 149);
            break;
        case TestConnection:
            at = QPoint(20 + 67, m_at.height() - 27);
            break;
        case Ok:
            at = QPoint(m_at.width() - 20 - 134 - 8 - 67, m_at.height() - 27);
            break;
        case Cancel:
            at = QPoint(m_at.width() - 20 - 67, m_at.height() - 27);
            break;
        }
        m_driver.click(m_at.x() + at.x(), m_at.y() + at.y());
    }

    // Waits for a box of the program whose name is the message `text` (literally); the box, or empty.
    QString waitForBox(const QString &text, int timeoutMs = 30000) const
    {
        return m_driver.waitForWindow(QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$'),
                                      timeoutMs);
    }

    // Waits for the box that ends a Load: its port question, "Successfully Loaded" or the message
    // of a failed read; the box, or empty. Not any new window: the nameless "Please wait." window
    // comes first, and stays for the whole read on a loaded machine.
    QString waitForLoadBox(int timeoutMs = 60000) const { return m_driver.waitForWindow(LoadBoxNames(), timeoutMs); }
    // The names of the boxes that end a Load, as a window name pattern.
    static QString LoadBoxNames()
    {
        return QStringLiteral("^(Different input port|Successfully Loaded|Connect Failed|Failed to obtain|"
                              "Invalid User ID|The model does not)");
    }

    // Presses a box's one button ("Done"), or the first ("Yes") of a box with two; whether the
    // box went away.
    bool answerDone(const QString &box) const { return m_driver.answerBoxOf(box, m_pid, 2.0 / 3); }
    // Yes stands left of the middle, its centre 74 pixels from it however wide the message makes
    // the box.
    bool answerYes(const QString &box) const
    {
        const WindowGeometry at = m_driver.geometry(box);
        return at.width > 0 && m_driver.answerBoxOf(box, m_pid, 0.5 - 74.0 / at.width);
    }

    bool isOpen() const { return !m_window.isEmpty() && m_driver.windowsOf(m_pid).contains(m_window); }

    // Waits until the window has closed (after a successful "OK").
    bool waitClosed(int timeoutMs = 30000) const
    {
        return m_window.isEmpty() || m_driver.waitForWindowGone(m_pid, m_window, timeoutMs);
    }

private:
    QRect typeFace() const
    {
        const QRect at = m_at.isNull() ? m_driver.xwininfo(m_window) : m_at;
        return QRect(at.x() + 140, at.y() + 55, 280, 20);
    }

    // The protocol list of cameras, first row of the stream group.
    QPoint protocolPlace() const { return QPoint(196, 250 + (m_type == OnvifCamera ? 42 : 0) + 8 + 17); }

    // The click point of a field in the window, for the current type.
    QPoint place(Field field) const
    {
        // Below the general group's five rows: the ONVIF row (42) for ONVIF cameras, then the
        // stream group (8 + protocol 34 + 12 + a 42-pixel row) for cameras, or the recorder group
        // (8 + channel 42 + "Use Zovero" 40 + Zovero user 42) for the "Recorder" type, then the
        // login group.
        const bool onvif = m_type == OnvifCamera;
        const bool camera = m_type == IpCamera || m_type == OnvifCamera || m_type == Rtsp;
        const int general = 250 + (onvif ? 42 : 0);
        const int streams = camera ? 8 + 34 + 12 + 42 : 0;
        const int recorder = m_type == Recorder ? 8 + 42 + 40 + 42 : 0;
        // Recorder Type B: its channel and connection type block.
        const int typeB = m_type == RecorderTypeB ? 135 : 0;
        const int login = general + streams + recorder + typeB + 8 + 17;
        switch (field) {
        case Name:
            return QPoint(262, 107);
        case Address:
            return QPoint(262, 149);
        case HttpPort:
            return QPoint(182, 191);
        case HttpsPort:
            return QPoint(182, 233);
        case VideoPort:
            return QPoint(m_at.width() - 20 - 60, 191);
        case OnvifUri:
            return QPoint(326, 250 + 21);
        case HighUri:
            return QPoint(196, general + 8 + 34 + 12 + 21);
        case LowUri:
            return QPoint(m_at.width() - 20 - 60, general + 8 + 34 + 12 + 21);
        case LoginId:
            return QPoint(262, login);
        case Password:
            return QPoint(262, login + 42);
        }
        return QPoint();
    }

    ProgramDriver &m_driver;
    qint64 m_pid;
    QRect m_setup;
    QString m_window;
    QRect m_at;
    Type m_type = Recorder;
};
