#pragma once

#include "Basis/Common/LibWrapBase.h"
#include "SessionLog.h"

#include "Framework/XDIEntryFunctions.h"

#include <QChar>
#include <QDebug>
#include <QString>

#include <list>
#include <utility>

class CXDIExportCalcSizeParam;
class QDateTime;

// The common base of the six plug-in adapters. An adapter loads the plug-in library by file
// name, creates one plug-in object of its kind through XDICreate, passes the handle first to
// every exported function it resolves by name (once per loaded library, a missing name too),
// and frees the object through XDIClose.
//
// The calling rule of every family operation: library not loaded or function missing gives
// the operation's empty result and calls nothing; a guarded operation catches whatever the
// plug-in throws, writes one debug line with the adapter's format and the operation's name,
// and gives the empty result. Closing or unloading while another thread is inside an
// operation is the owner's to prevent: the handle is not guarded.
class CXDIAdapterBase : public CLibWrapBase
{
public:
    enum Key { KeyCreate = 0, KeyClose = 1, KeyFreeStrMemory = 50 };

    CXDIAdapterBase() = default;
    ~CXDIAdapterBase() override;

    bool Load(QString path) override;
    void Unload() override;
    virtual bool Create();
    virtual void Close();
    virtual int GetKind() = 0;

    void FreeStrMemory(QChar **text);
    unsigned long long GetHandle() const { return m_hHandle; }
    // A plug-in object exists. The library alone is not enough: QLibrary keeps a file loaded
    // while any other object (another family's adapter) still holds it, so after Unload the
    // library may still be mapped while this adapter owns no object in it.
    bool IsReady() const { return m_hHandle != 0 && IsLoaded(); }

protected:
    // Resolves `name` under `key` as a function of type Fn; null when unloaded or missing.
    template<class Fn>
    Fn Resolve(int key, const char *name)
    {
        return reinterpret_cast<Fn>(GetProc(key, name));
    }
    // A family function: only while this adapter owns a plug-in object.
    template<class Fn>
    Fn ResolveFamily(int key, const char *name)
    {
        return m_hHandle ? Resolve<Fn>(key, name) : nullptr;
    }

    // The size record of an export window as the search and export families send it (method 0).
    static CXDIExportCalcSizeParam SizeRecord(const std::list<int> *channels, const QDateTime &start,
                                              const QDateTime &end, bool useStartDst, bool useEndDst, int overlappedID,
                                              bool includeViewer, bool stream1, int overlapID);

    // The connection fields the families' connection records share; a wait time of 0 or less
    // keeps the record's default.
    template<class ConnParam>
    static void SetConnection(ConnParam &param, const QString &address, int port, bool ssl, int webAuthType,
                              int apiAuthType, const QString &user, const QString &password, const QString &modelParam,
                              int oemCode, bool isAsync, int asyncWaitTime)
    {
        param.Address = address;
        param.Port = port;
        param.SSL = ssl;
        param.WebAuthType = webAuthType;
        param.ApiAuthType = apiAuthType;
        param.User = user;
        param.Password = password;
        param.ModelParam = modelParam;
        param.OemCode = oemCode;
        param.IsAsync = isAsync;
        if (asyncWaitTime > 0)
            param.AsyncWaitTime = asyncWaitTime;
    }

    // The operations below take Fn, the `_t` type of the function's declaration in the
    // framework's family headers, so that what the adapter passes is checked against what the
    // plug-ins define; the handle goes first.
    template<class Fn>
    struct ResultOf;
    template<class R, class... Params>
    struct ResultOf<R (*)(unsigned long long, Params...)>
    {
        using type = R;
    };
    template<class Fn>
    using Result = typename ResultOf<Fn>::type;

    // Calls the function with the handle first, inside the guard; `empty` when it cannot.
    template<class Fn, class... Args>
    Result<Fn> Guarded(const char *format, const char *operation, int key, const char *name, Result<Fn> empty,
                       Args &&...args)
    {
        auto fn = ResolveFamily<Fn>(key, name);
        if (!fn)
            return empty;
        try {
            return fn(m_hHandle, std::forward<Args>(args)...);
        } catch (...) {
            qCDebug(lcSessionAdapter, format, operation);
            return empty;
        }
    }

    template<class Fn, class... Args>
    void GuardedVoid(const char *format, const char *operation, int key, const char *name, Args &&...args)
    {
        auto fn = ResolveFamily<Fn>(key, name);
        if (!fn)
            return;
        try {
            fn(m_hHandle, std::forward<Args>(args)...);
        } catch (...) {
            qCDebug(lcSessionAdapter, format, operation);
        }
    }

    // Unguarded: exceptions reach the caller.
    template<class Fn, class... Args>
    Result<Fn> Plain(int key, const char *name, Result<Fn> empty, Args &&...args)
    {
        auto fn = ResolveFamily<Fn>(key, name);
        return fn ? fn(m_hHandle, std::forward<Args>(args)...) : empty;
    }

    template<class Fn, class... Args>
    void PlainVoid(int key, const char *name, Args &&...args)
    {
        if (auto fn = ResolveFamily<Fn>(key, name))
            fn(m_hHandle, std::forward<Args>(args)...);
    }

    unsigned long long m_hHandle = 0;
};
