#pragma once

#include "Framework/XDIRecords.h"

#include <QString>

#include <memory>

// The plug-in side roots of every object that XDICreate hands out. The family bases fix the
// order of the virtual operations that the exported forwarders call; a plug-in implements the
// family operations and inherits the rest. (The program has an unrelated device-session class
// of the same name; plug-ins are built with hidden symbols, so the two never meet.)

// The kinds of XDICreate.
enum XDI_OBJECT_KIND : int {
    XDI_KIND_LIVE = 0,
    XDI_KIND_SEARCH = 1,
    XDI_KIND_DECODER = 2,
    XDI_KIND_EXPORT = 3,
    XDI_KIND_SETUP = 4,
    XDI_KIND_ENCODER = 5,
};

// XDICreate keeps each object in a shared pointer (CXDIObjectTable); a delivery may take a
// share of it for its time (weak_from_this).
class CXDIBase : public std::enable_shared_from_this<CXDIBase>
{
public:
    CXDIBase() = default;
    virtual ~CXDIBase() = default;

    CXDIBase(const CXDIBase &) = delete;
    CXDIBase &operator=(const CXDIBase &) = delete;

    virtual int GetKind() = 0;
    // XDICreate calls Initialize once after construction, XDIClose Uninitialize once before
    // the object is freed; family operations run only between the two.
    virtual void Initialize() { }
    virtual void Uninitialize() { }
};

class CXDILiveBase : public CXDIBase
{
public:
    int GetKind() override { return XDI_KIND_LIVE; }
    virtual bool Connect(const QString &xml) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool OpenStream(const QString &xml) = 0;
    virtual void CloseStream(const QString &xml) = 0;
    virtual void CloseStreamAll(const QString &xml) = 0;
    virtual bool IsStreamOpened(const QString &xml) = 0;
};

// The base of every live object: PTZ and trigger records are dispatched here to the On…
// operations, and each result is also written into its record.
class CXDILiveCamera : public CXDILiveBase
{
public:
    virtual int DoPTZAction(_XDIPTZBASE *action);
    virtual void DoPTZActions(_XDIPTZACTIONS *actions);
    virtual int SetPTZAction(_XDIPTZBASE *action);
    virtual bool ToggleRelay(const QString &xml) = 0;
    virtual bool GetChannelStatus(const QString &xml, QString *result) = 0;
    virtual bool ToggleManualRecording(const QString &xml) = 0;
    // A zero-terminated UCS-4 text that the object keeps until its next call of this; or null.
    virtual unsigned int *GetStreamName(unsigned long long channel) = 0;
    virtual int DoManualTrigger(_XDITRIGGERBASE *trigger);
    virtual int OnPTZPanTilt(_XDIPTZPANTILT *action) = 0;
    virtual int OnPTZPreset(_XDIPTZPRESET *action) = 0;
    virtual int OnPTZPresetSet(_XDIPTZPRESET *action) = 0;
    virtual int OnPTZTour(_XDIPTZTOUR *action) = 0;
    virtual int OnPTZAux(_XDIPTZAUX *action) = 0;
    virtual int OnManualTrigger(_XDITRIGGERBASE *trigger) = 0;
};

class CXDISearchBase : public CXDIBase
{
public:
    int GetKind() override { return XDI_KIND_SEARCH; }
    virtual bool Connect(QString xml) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool OpenStream(QString xml) = 0;
    virtual void CloseStream(QString xml) = 0;
    virtual void CloseStreamAll(QString xml) = 0;
    virtual bool IsStreamOpened(QString xml) = 0;
};

class CXDISearchCamera : public CXDISearchBase
{
public:
    virtual bool GetRecordStatus(QString xml, QString *result) = 0;
    virtual void DoPlayback(QString xml) = 0;
    virtual bool GetOverlappedInfo(QString xml, QString *result) = 0;
    virtual bool SelectOverlappedSection(QString xml) = 0;
    virtual bool QueryEventCount(QString xml) = 0;
    virtual bool QueryEvents(QString xml, QString *result) = 0;
    virtual long long CalcExportDataSize(QString xml) = 0;
};

class CXDIExportBase : public CXDIBase
{
public:
    int GetKind() override { return XDI_KIND_EXPORT; }
    virtual bool Connect(QString xml) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool OpenStream(QString xml) = 0;
    virtual void CloseStream(QString xml) = 0;
    virtual void CloseStreamAll(QString xml) = 0;
    virtual bool IsStreamOpened(QString xml) = 0;
};

class CXDIExportCamera : public CXDIExportBase
{
public:
    virtual bool Start(QString xml) = 0;
    virtual void Stop() = 0;
    virtual bool IsStarted() = 0;
    virtual long long CalcDataSize(QString xml) = 0;
    virtual long long CalcExportDataSize(QString xml) = 0;
};

class CXDISetupBase : public CXDIBase
{
public:
    int GetKind() override { return XDI_KIND_SETUP; }
    virtual bool Connect(const QString &xml) = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool ShowSetup() = 0;
};
