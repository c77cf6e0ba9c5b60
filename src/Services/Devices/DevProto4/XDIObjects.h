#pragma once

#include "Framework/CameraHandlerManager.h"
#include "Framework/XDIBase.h"

#include <QDateTime>
#include <QSharedPointer>

class CRTSPManager;
class CXDISearchRecStatusParam;
class QWidget;

// The camera plug-in's search, export and setup objects. A camera offers no recorded-data
// search, playback, export, setup page or firmware upgrade, so each object exists (the program
// opens every family for every device) and answers with fixed results. Their handler
// registries stay empty: the registering exports of these families store nothing.

class CXDISearch : public CXDISearchCamera, public CCameraHandlerManager
{
public:
    bool Connect(QString) override { return false; }
    void Disconnect() override { }
    bool IsConnected() override { return false; }
    bool OpenStream(QString) override { return false; }
    void CloseStream(QString) override { }
    void CloseStreamAll(QString) override { }
    bool IsStreamOpened(QString) override { return false; }
    // -1 as a count; true as the family's bool.
    bool GetRecordStatus(QString, QString *) override { return true; }
    void DoPlayback(QString) override { }
    bool GetOverlappedInfo(QString, QString *) override { return false; }
    bool SelectOverlappedSection(QString) override { return true; }
    bool QueryEventCount(QString) override { return false; }
    bool QueryEvents(QString, QString *) override { return false; }
    long long CalcExportDataSize(QString) override { return 0; }

    int GetRecordStatus(const CXDISearchRecStatusParam &, QString *) { return 0; }
    int GetThumbnail(int, const QDateTime &, unsigned long long, int) { return 0; }
    int GetEventCount(const QString &, int &) { return 0; }
    int GetEvents(const QString &, QString &) { return 0; }
    void OnPlaybackStream(unsigned long long, unsigned long long) { }
    void OnRecStatus(unsigned long long, unsigned long long, void *) { }

private:
    QSharedPointer<CRTSPManager> m_playback[2];
    QDateTime m_playTime;
    quint16 m_searchFlags = 0;
    quint8 m_searchFlag = 0;
};

class CXDIExport : public CXDIExportCamera, public CCameraHandlerManager
{
public:
    bool Connect(QString) override { return false; }
    void Disconnect() override { }
    bool IsConnected() override { return false; }
    bool OpenStream(QString) override { return false; }
    void CloseStream(QString) override { }
    void CloseStreamAll(QString) override { }
    bool IsStreamOpened(QString) override { return false; }
    bool Start(QString) override { return false; }
    void Stop() override { }
    bool IsStarted() override { return false; }
    long long CalcDataSize(QString) override { return 0; }
    long long CalcExportDataSize(QString) override
    {
        IsConnected();
        return 0;
    }

private:
    QSharedPointer<CRTSPManager> m_export;
    QDateTime m_start;
    QDateTime m_end;
};

class CXDISetup : public CXDISetupBase, public CCameraHandlerManager
{
public:
    bool Connect(const QString &) override { return false; }
    void Disconnect() override { }
    bool IsConnected() override { return false; }
    bool ShowSetup() override { return false; }

    bool Connect(const QString &, unsigned int, const QString &, const QString &) { return true; }
    bool OpenSetup(const QString &) { return false; }
    bool UpgradeFirmware() { return false; }
    bool UpgradeFirmware(QWidget *, unsigned int, const QString &) { return false; }
};
