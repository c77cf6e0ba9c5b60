#pragma once

// A caller of libMCX's exported functions: it opens a manager with callbacks that keep copies
// of every record they get (they run on the library's threads), and waits for what a test needs.
#include "capture/Mcx.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVector>

#include <cstring>
#include <functional>

struct CapturedFrame
{
    MCX_CAP_DATA cap;
    QByteArray payload;
};

struct CommandReport
{
    _MCX_CMD_DATA cmd;
    qint64 atMs;
    // The device record command 3 carried, read during the callback.
    MCX_DEV_INFO modified;
};

class McxHarness
{
public:
    McxHarness()
    {
        m_clock.start();
        m_handle = MCX_Create();
        MCX_Open(m_handle, &McxHarness::OnCapture, &McxHarness::OnCommand, nullptr, this, "capture test");
    }
    ~McxHarness()
    {
        if (m_handle)
            MCX_Delete(m_handle);
    }

    MCX_HANDLE handle() const { return m_handle; }

    // Run inside the callbacks, after the record is kept and outside the harness's lock, on the
    // library's thread; set before the first device starts.
    std::function<void(const _MCX_CMD_DATA &)> onCommand;
    std::function<void(const MCX_CAP_DATA &)> onCapture;

    static MCX_DEV_INFO device(const char *id, uint32_t kind, uint32_t transport, int port,
                               const char *password = "secret")
    {
        MCX_DEV_INFO info;
        std::memset(&info, 0, sizeof(info));
        std::strncpy(info.szDevID, id, sizeof(info.szDevID) - 1);
        info.nKind = kind;
        std::strncpy(info.szHost, "127.0.0.1", sizeof(info.szHost) - 1);
        info.nPort = static_cast<uint16_t>(port);
        std::strncpy(info.szUser, "admin", sizeof(info.szUser) - 1);
        std::strncpy(info.szPassword, password, sizeof(info.szPassword) - 1);
        info.nTransport = transport;
        return info;
    }

    static _MCX_CMD_DATA command(const char *id, int code, int64_t p1 = 0, int64_t p2 = 0, int64_t p3 = 0,
                                 int64_t p4 = 0, int64_t p5 = 0)
    {
        _MCX_CMD_DATA cmd;
        std::memset(&cmd, 0, sizeof(cmd));
        std::strncpy(cmd.szDevID, id, sizeof(cmd.szDevID) - 1);
        cmd.nCode = code;
        cmd.nParam1 = p1;
        cmd.nParam2 = p2;
        cmd.nParam3 = p3;
        cmd.nParam4 = p4;
        cmd.nParam5 = p5;
        return cmd;
    }

    bool send(const char *id, int code, int64_t p1 = 0, int64_t p2 = 0, int64_t p3 = 0, int64_t p4 = 0, int64_t p5 = 0)
    {
        _MCX_CMD_DATA cmd = command(id, code, p1, p2, p3, p4, p5);
        return MCX_Command(m_handle, &cmd);
    }

    // Waits (bounded) until the condition over the records holds.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (condition())
                return true;
            QThread::msleep(20);
        }
        return condition();
    }

    QVector<CapturedFrame> frames(uint32_t kind) const
    {
        QMutexLocker locker(&m_lock);
        QVector<CapturedFrame> out;
        for (const CapturedFrame &f : m_frames) {
            if (f.cap.kind == kind)
                out << f;
        }
        return out;
    }
    int frameCount(uint32_t kind, int tag = -1) const
    {
        QMutexLocker locker(&m_lock);
        int n = 0;
        for (const CapturedFrame &f : m_frames)
            n += f.cap.kind == kind && (tag < 0 || int(f.cap.deviceNumber) == tag) ? 1 : 0;
        return n;
    }
    QVector<CommandReport> reports(int code) const
    {
        QMutexLocker locker(&m_lock);
        QVector<CommandReport> out;
        for (const CommandReport &r : m_reports) {
            if (r.cmd.nCode == code)
                out << r;
        }
        return out;
    }
    int callbacks() const
    {
        QMutexLocker locker(&m_lock);
        return m_nCallbacks;
    }
    void clear()
    {
        QMutexLocker locker(&m_lock);
        m_frames.clear();
        m_reports.clear();
    }

private:
    static bool OnCapture(MCX_CAP_DATA *cap, void *context)
    {
        auto *self = static_cast<McxHarness *>(context);
        CapturedFrame frame {*cap, QByteArray()};
        if (cap->kind != MCX_CAP_TEXT && cap->payload && cap->payloadSize > 0)
            frame.payload = QByteArray(reinterpret_cast<const char *>(cap->payload), cap->payloadSize);
        frame.cap.payload = nullptr;
        {
            QMutexLocker locker(&self->m_lock);
            ++self->m_nCallbacks;
            self->m_frames << frame;
        }
        if (self->onCapture)
            self->onCapture(*cap);
        return true;
    }
    static bool OnCommand(_MCX_CMD_DATA *cmd, void *context)
    {
        auto *self = static_cast<McxHarness *>(context);
        CommandReport report {*cmd, self->m_clock.elapsed(), MCX_DEV_INFO()};
        if (cmd->nCode == MCX_CMD_MODIFY && cmd->nParam1)
            report.modified = *reinterpret_cast<const MCX_DEV_INFO *>(cmd->nParam1);
        {
            QMutexLocker locker(&self->m_lock);
            ++self->m_nCallbacks;
            self->m_reports << report;
        }
        if (self->onCommand)
            self->onCommand(*cmd);
        return true;
    }

    MCX_HANDLE m_handle = nullptr;
    QElapsedTimer m_clock;
    // Guards everything below: the callbacks run on the library's threads.
    mutable QMutex m_lock;
    QVector<CapturedFrame> m_frames;
    QVector<CommandReport> m_reports;
    int m_nCallbacks = 0;
};
