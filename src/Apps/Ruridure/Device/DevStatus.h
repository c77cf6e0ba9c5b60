#pragma once

#include "Basis/Common/TimeB64.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <atomic>

class DEVICE_INFO;

// One timed text of a device's status.
struct _DEVSTATUS_TEXT
{
    __timeb64 time;
    QString text;
};

// The live status of one device or channel as the running system observes it; never stored.
//
// Written by the sessions' network threads and the status poller, read by the GUI thread. The
// codec lock guards the codec names and the resolution, the text lock the timed texts and both
// time stamps; no operation holds both. Flags and numbers are atomics, so a reader on another
// thread sees either the old or the new value.
class _DEVSTATUS
{
    Q_DISABLE_COPY(_DEVSTATUS)

public:
    // Most timed texts kept: adding to a full list drops the oldest.
    static constexpr int MAX_TEXTS = 41;

    _DEVSTATUS();
    virtual ~_DEVSTATUS();

    void SetDevice(QSharedPointer<DEVICE_INFO> &device); // also takes the record's GUID as device id
    QSharedPointer<DEVICE_INFO> GetDevice() const;
    QString GetDeviceID() const;

    bool IsConnected() const { return m_bConnected; }
    void SetConnected(bool connected) { m_bConnected = connected; }
    bool IsAvailablePTZ() const { return m_bAvailablePTZ; }
    void SetAvailablePTZ(bool available) { m_bAvailablePTZ = available; }
    bool IsRecordingVideo() const { return m_bRecordingVideo; }
    void SetRecordVideo(bool recording) { m_bRecordingVideo = recording; }
    bool IsRecordingAudio() const { return m_bRecordingAudio; }
    void SetRecordAudio(bool recording) { m_bRecordingAudio = recording; }
    bool IsRecordingError() const { return m_bRecordingError; }
    void SetRecordingError(bool error) { m_bRecordingError = error; }
    bool GetEventStatus() const { return m_bEventStatus; }
    void SetEventStatus(bool status) { m_bEventStatus = status; }
    bool IsRecording() const { return m_bRecordingVideo || m_bRecordingAudio; }
    void SetRecord(bool) { } // recording is told apart by video and audio

    int GetFPSMon() const { return m_nFPSMon; }
    void SetFPSMon(int fps) { m_nFPSMon = fps; }
    int GetBPSMon() const { return m_nBPSMon; }
    void SetBPSMon(int bps) { m_nBPSMon = bps; }
    int GetFPSRec() const { return m_nFPSRec; }
    void SetFPSRec(int fps) { m_nFPSRec = fps; }
    int GetBPSRec() const { return m_nBPSRec; }
    void SetBPSRec(int bps) { m_nBPSRec = bps; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int height) { m_nHeight = height; }

    void SetVideoCodec(QString const &codec);
    void SetAudioCodec(QString const &codec);
    void SetResolutionStr(QString const &resolution);
    QString GetVideoCodec() const;
    QString GetAudioCodec() const;
    QString GetResolutionStr() const;
    // What the live stream measured (frame and bit rate, codec, picture size) and whether the device
    // records go: a device out of reach delivers nothing, and its last figures would show for as long
    // as the loss lasts.
    void ClearLiveFigures();
    void MakeResolution(); // "WxH" from width and height, "-" when either is 0

    // Timed texts, oldest first. A null time stamps the entry with the current time.
    void AddText(__timeb64 *time, QString text);
    void ClearText();
    // A copy taken under the text lock, so a reader never sees the list half-changed and cannot
    // keep the lock held; ReleaseTextList() is kept for callers that pair the two.
    QList<_DEVSTATUS_TEXT> GetTextList() const;
    void ReleaseTextList() const { }

    void UpdateTextTime();
    void UpdateEventTime();
    __timeb64 GetTextTime() const;
    __timeb64 GetEventTime() const;
    // True when now is at least ms milliseconds after the text time.
    bool IsOvertimeTextEvent(__timeb64 &now, int ms) const;
    // True when to is at least ms milliseconds after from; 64-bit, so lags of any length compare.
    static bool TimeLag(__timeb64 *from, __timeb64 *to, int ms);

    // False once the device refused the session's login, until a login is accepted. A device
    // that has not been tried yet has refused nothing: counted as refusing, every device would
    // show as logged out from a login until the first status pass.
    std::atomic<bool> bLoginAccepted {true};

private:
    QString m_strDeviceID;
    std::atomic<int> m_nFPSMon {0};
    std::atomic<int> m_nBPSMon {0};
    std::atomic<int> m_nFPSRec {0};
    std::atomic<int> m_nBPSRec {0};
    std::atomic<int> m_nWidth {0};
    std::atomic<int> m_nHeight {0};
    std::atomic<bool> m_bRecordingVideo {false};
    std::atomic<bool> m_bRecordingAudio {false};
    QString m_strVideoCodec;
    QString m_strAudioCodec;
    std::atomic<bool> m_bEventStatus {false};
    std::atomic<bool> m_bConnected {false};
    std::atomic<bool> m_bAvailablePTZ {true};
    std::atomic<bool> m_bRecordingError {false};
    QString m_strResolution;
    __timeb64 m_eventTime;
    __timeb64 m_textTime;
    QSharedPointer<DEVICE_INFO> m_device;
    QList<_DEVSTATUS_TEXT> m_texts;
    mutable QMutex m_codecLock;
    mutable QMutex m_textLock;
};
