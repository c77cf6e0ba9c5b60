#pragma once

#include "Base64.h"
#include "Containers.h"
#include "Mcx.h"
#include "Thread.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

class CBaseDev;

// The device's worker: one job step per pass, and the device's clean-up when the loop ends.
class CDevWorker : public CThread
{
public:
    explicit CDevWorker(CBaseDev *dev)
        : m_pDev(dev)
    { }
    bool DoJob() override;
    void OnExit() override;

private:
    CBaseDev *m_pDev;
};

// The base of every capture device: its copy of the creation record, the queue of commands its
// worker executes one by one, the video state and what it learned of the device's streams.
//
// Commands come from the caller's threads (through the manager, under its bucket lock) and are
// queued; only the worker takes them. The owner calls Shutdown() before destroying a device: it
// queues the stop, asks the worker to end and joins it, so that no job step and no callback of
// the device runs after it returns. A job thread (inside a callback) only calls RequestStop().
class CBaseDev
{
public:
    explicit CBaseDev(const DEV_CREATE_PARAM &param);
    virtual ~CBaseDev();
    CBaseDev(const CBaseDev &) = delete;
    CBaseDev &operator=(const CBaseDev &) = delete;

    // An MCX_ERR value, 0 or 1.
    virtual int Command(_MCX_CMD_DATA *cmd);
    virtual int Notify(MCX_NOTIFY_DATA *notice);
    // Lowers the keep-alive counter once per idle pass and queues a keep-alive when it runs out.
    virtual bool SendKA();
    virtual bool Open();
    virtual bool Close();
    bool SendCmdToQ(int code, int64_t p1, int64_t p2, int64_t p3);
    void OnCommand(_MCX_CMD_DATA *cmd, MCX_ERR err);
    static void MakeCommand(_MCX_CMD_DATA *cmd, const QString &id, _MCX_CMD code, int64_t p1, int64_t p2, int64_t p3);

    static int Base64Encode(const unsigned char *data, int len, unsigned char **out)
    {
        return CBase64::Encode(data, len, out);
    }
    static int Base64Encode(const unsigned char *data, int len, QString &out)
    {
        return CBase64::Encode(data, len, out);
    }
    static int Base64Decode(const char *text, int len, unsigned char **out) { return CBase64::Decode(text, len, out); }

    // Stops and joins the worker; afterwards nothing of the device runs. Safe to call twice.
    // Never on one of the library's job threads (CThread::OnJobThread): it may be this worker.
    void Shutdown();
    // Queues the stop without waiting: the worker runs what was queued before it, then ends.
    void RequestStop();
    bool IsWorking() const { return m_worker.IsRunning(); }
    // The id the device was added with (the table's key; it never changes).
    const char *Id() const { return m_szKey; }
    // Hands a frame record to the caller's capture callback.
    void Capture(MCX_CAP_DATA *cap);

    // Read by the stream receiver: written by the worker before a receiver exists.
    uint8_t ByteOrder() const { return m_nByteOrder; }
    int AudioCodec() const { return m_nAudioCodec; }
    int SampleRate() const { return m_nSampleRate; }
    int BitRate() const { return m_nBitRate; }
    int BitsPerSample() const { return m_nBitsPerSample; }
    int AudioChannels() const { return m_nAudioChannels; }
    int VideoState() const { return m_nVideoState; }

    // A copy of the creation record; the recorder's ModifyDev changes it from its own worker.
    DEV_CREATE_PARAM Param() const;
    void SetDevInfo(const MCX_DEV_INFO &info);

    // Frees a command record and what it carries (the device record copy of command 3).
    static void FreeCommand(_MCX_CMD_DATA *cmd);

protected:
    friend class CDevWorker;

    // One pass of the worker: the oldest command, or an idle step after waiting for one.
    virtual bool DoJob();
    // Executes one command; false after a stop, which ends the worker.
    virtual bool Execute(_MCX_CMD_DATA *cmd) = 0;
    // Nothing was queued within the idle wait.
    virtual void OnIdle() { SendKA(); }
    // How long an idle worker waits for a command, in milliseconds.
    virtual int IdleWaitMs() const { return 1000; }
    // The worker's loop has ended (a stop, or an exit request): close what is still open.
    virtual void OnWorkerExit() { }

    bool Push(_MCX_CMD_DATA *cmd);
    _MCX_CMD_DATA *PeekCommand() { return static_cast<_MCX_CMD_DATA *>(m_queue.Peek(false)); }
    _MCX_CMD_DATA *TakeCommand() { return static_cast<_MCX_CMD_DATA *>(m_queue.Pop(false)); }
    // Waits up to ms for a command to arrive (or for an exit request); true when one is queued.
    bool WaitForCommand(int ms);

    CLockQueue m_queue;
    CDevWorker m_worker {this};
    // Guards m_param (the device part changes through ModifyDev).
    mutable QMutex m_paramLock;
    DEV_CREATE_PARAM m_param;
    char m_szKey[64] = {};
    // 0 closed, 1 open, 2 closed with a reconnect pending; written by the worker only.
    std::atomic<int> m_nVideoState {0};
    int64_t m_nKA = 0;
    uint8_t m_nByteOrder = 0;
    int m_nVideoCodec = 0;
    int m_nAudioCodec = 0;
    int m_nSampleRate = 0;
    int m_nBitRate = 0;
    int m_nBitsPerSample = 0;
    int m_nAudioChannels = 1;
    int m_nTimeMode = 0;

private:
    // Guards nothing but the wake-up of an idle worker (paired with m_arrived).
    QMutex m_waitLock;
    QWaitCondition m_arrived;
    bool m_bShutdown = false;
};
