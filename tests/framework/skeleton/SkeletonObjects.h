#pragma once

#include "SkeletonWorker.h"

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <list>
#include <thread>

// The objects of the skeleton plug-in: a stand-in device whose "address" is a media file. The
// live object connects when the file exists and streams its packets as frames; the other
// families only connect and answer. Every notice and frame is delivered on the object's own
// worker thread, never on the caller's.

// Reads one value of an XML parameter record's root element ("" when absent or unreadable).
QString SkeletonXmlValue(const QString &xml, const QString &key);

// What the program asked of the skeleton, for tests of the program's side: when the environment
// names a file in SKELETON_CALL_LOG, each call appends one line to it (the call's text, UTF-8,
// percent-encoded so that a record's line breaks stay inside its line). Recording changes no
// answer of the skeleton; without the variable nothing is written.
void SkeletonRecord(const QString &line);

// Device events for harnesses: when the environment names a file in SKELETON_EVENTS, a live object
// that connects sends one event notice (50) per line of it, on its worker, after the connect
// notice: "kind;channel;value;value2" with an optional fifth field, the event time in seconds
// since 1970 (UTC; without it the program takes the time of arrival). A line that does not read
// as whole numbers is skipped; the file is read once per connect.
QList<_XDIEVENTDATA> SkeletonEvents(const QString &path);

// A video-analytics line (kind 14) carries its record in the notice's first reserved field: with
// value2 0 the rules half (a 320 x 240 analytics picture, one line rule across it at y 200), with
// any other value2 the objects half (one object, the box from 80,60 to 160,120).
struct _XDIVCAMETA;
void SkeletonAnalytics(bool objects, _XDIVCAMETA *meta);

class CSkeletonLive : public CXDILiveCamera, public CCameraHandlerManager
{
public:
    void Initialize() override { }
    void Uninitialize() override;

    bool Connect(const QString &xml) override;
    void Disconnect() override;
    bool IsConnected() override { return m_connected; }
    bool OpenStream(const QString &xml) override;
    void CloseStream(const QString &xml) override;
    void CloseStreamAll(const QString &xml) override;
    bool IsStreamOpened(const QString &xml) override;
    bool ToggleRelay(const QString &) override { return m_connected; }
    bool GetChannelStatus(const QString &xml, QString *result) override;
    bool ToggleManualRecording(const QString &) override { return false; }
    unsigned int *GetStreamName(unsigned long long channel) override;
    int OnPTZPanTilt(_XDIPTZPANTILT *) override { return 1; }
    int OnPTZPreset(_XDIPTZPRESET *action) override { return action->preset + 1; }
    int OnPTZPresetSet(_XDIPTZPRESET *action) override { return action->preset + 1; }
    int OnPTZTour(_XDIPTZTOUR *) override { return 1; }
    int OnPTZAux(_XDIPTZAUX *) override { return 1; }
    int OnManualTrigger(_XDITRIGGERBASE *trigger) override { return trigger->value1 + trigger->value2; }

    // Operations beyond the base family, reached by the skeleton's own forwarders.
    void SetViewLayout(int value) { m_viewLayout = value; }
    void SetStreamType(int type) { m_streamType = type; }
    bool EnableAudioTwoWay(int on);
    bool SetMicData(char *data, int length);
    int MicBytes() const { return m_micBytes; }

private:
    unsigned long long handle() const { return reinterpret_cast<quintptr>(static_cast<const CXDIBase *>(this)); }

    CSkeletonWorker m_worker;
    std::atomic<bool> m_connected {false};
    std::atomic<int> m_openChannel {-1};
    QString m_path;
    int m_viewLayout = 0;
    int m_streamType = 0;
    bool m_twoWay = false;
    int m_micBytes = 0;
};

// The search, export and setup objects: connect (notice 1 on their thread), disconnect
// (notice 2) and answer every query with nothing found.
template<class Base>
class CSkeletonSession : public Base, public CCameraHandlerManager
{
public:
    void Uninitialize() override { m_worker.Stop(); }

protected:
    bool connect()
    {
        m_connected = true;
        const auto self = reinterpret_cast<quintptr>(static_cast<const CXDIBase *>(this));
        m_worker.Post([this, self] { NotifyMessage(self, XDI_MSG_CONNECTED, 0, 0); });
        return true;
    }
    void disconnect()
    {
        if (!m_connected.exchange(false))
            return;
        const auto self = reinterpret_cast<quintptr>(static_cast<const CXDIBase *>(this));
        m_worker.Post([this, self] { NotifyMessage(self, XDI_MSG_DISCONNECTED, 0, 0); });
        m_worker.Drain();
    }

    CSkeletonWorker m_worker;
    std::atomic<bool> m_connected {false};
};

// Text-in (POS) records come from the file "<address>.textin" of the connect, one record a line
// as the searches answer it: channel (from 0), text and "yyyy-MM-dd hh:mm:ss" (UTC), separated by
// ";". A search keeps the lines of its channels and time range that its filter's keyword matches.
class CSkeletonSearch : public CSkeletonSession<CXDISearchCamera>
{
public:
    bool Connect(QString xml) override
    {
        m_textInPath = SkeletonXmlValue(xml, QStringLiteral("Address")) + QStringLiteral(".textin");
        return connect();
    }
    // The number of matching records, at most the request's limit.
    int TextInCount(const QString &xml);
    // The matching records from the request's start index to its end index.
    QString TextInPage(const QString &xml);
    void Disconnect() override { disconnect(); }
    bool IsConnected() override { return m_connected; }
    bool OpenStream(QString) override { return false; }
    void CloseStream(QString) override { }
    void CloseStreamAll(QString) override { }
    bool IsStreamOpened(QString) override { return false; }
    bool GetRecordStatus(QString, QString *) override { return false; }
    void DoPlayback(QString) override { }
    bool GetOverlappedInfo(QString, QString *) override { return false; }
    bool SelectOverlappedSection(QString) override { return false; }
    bool QueryEventCount(QString) override { return false; }
    bool QueryEvents(QString, QString *) override { return false; }
    long long CalcExportDataSize(QString) override { return 0; }

private:
    QStringList MatchingTextIn(const QString &xml, int *first, int *last, int *limit);

    QString m_textInPath; // set by Connect; the searches run on the connecting caller's thread
};

// With SKELETON_EXPORT_START_MS set, for tests of the program's export owner: its streams open
// as asked, and Start records "export start", takes that many milliseconds and then refuses, so
// that a test can act while the program is inside the call.
class CSkeletonExport : public CSkeletonSession<CXDIExportCamera>
{
public:
    bool Connect(QString) override { return connect(); }
    void Disconnect() override { disconnect(); }
    bool IsConnected() override { return m_connected; }
    bool OpenStream(QString) override { return slowStart() >= 0; }
    void CloseStream(QString) override { }
    void CloseStreamAll(QString) override { }
    bool IsStreamOpened(QString) override { return slowStart() >= 0; }
    bool Start(QString) override
    {
        const int ms = slowStart();
        if (ms < 0)
            return false;
        SkeletonRecord(QStringLiteral("export start"));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    }
    void Stop() override { }
    bool IsStarted() override { return false; }
    long long CalcDataSize(QString) override { return 0; }
    long long CalcExportDataSize(QString) override { return 0; }

private:
    static int slowStart()
    {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("SKELETON_EXPORT_START_MS", &ok);
        return ok ? ms : -1;
    }
};

// Records its connects and firmware upgrades; an upgrade of a connected device reports 57 %
// done (message 80) and then reason 4 (message 81) on the object's thread.
class CSkeletonSetup : public CSkeletonSession<CXDISetupBase>
{
public:
    bool Connect(const QString &xml) override
    {
        SkeletonRecord(QStringLiteral("SetupConnect ") + xml);
        return connect();
    }
    void Disconnect() override { disconnect(); }
    bool IsConnected() override { return m_connected; }
    bool ShowSetup() override { return false; }
    bool UpgradeFirmware(const QString &path)
    {
        SkeletonRecord(QStringLiteral("UpgradeFirmware ") + path);
        if (!m_connected)
            return false;
        const auto self = reinterpret_cast<quintptr>(static_cast<const CXDIBase *>(this));
        m_worker.Post([this, self] {
            NotifyMessage(self, XDI_MSG_FWUPGRADE_PROGRESS, 57, 0);
            NotifyMessage(self, XDI_MSG_FWUPGRADE_STATUS, 4, 0);
        });
        return true;
    }
};
