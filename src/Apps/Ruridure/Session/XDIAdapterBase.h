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
    // Keys of the exports every family has; a family numbers its own from 110.
    enum Key {
        KeyCreate = 0,
        KeyClose = 1,
        KeyFreeStrMemory = 50,
        KeyRecordedOpenStreamEx = 90,
        KeyRecordedCloseStream = 91,
        KeyRecordedCloseStreamAll = 92,
        KeyRegisterHandler = 100,
        KeyUnregisterHandler = 101,
        KeyUnregisterAllHandlers = 102,
        KeyIsSupportLocrly = 103,
        KeySetSupportLocrly = 104,
        KeyGetLocrlyAddress = 105,
        KeyIsEnableP2P = 106,
        KeySetP2PInfo = 107,
    };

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

// The names of the exports that several families share, each under the family's prefix
// (XDILIVE, XDISEARCH, ...): written into a family's names record (CXDILiveNames, ...).
#define XDI_HANDLER_EXPORTS(Prefix, Handler, Adapter) \
    using HandlerType = Handler; \
    using RegisterHandler_t = Prefix##_RegisterHandler_t; \
    using UnregisterHandler_t = Prefix##_UnregisterHandler_t; \
    using UnregisterAllHandlers_t = Prefix##_UnregisterAllHandlers_t; \
    static constexpr const char *Format = "[" #Adapter "::%s] ERROR - Unexpected Exception\n"; \
    static constexpr const char *RegisterHandler = #Prefix "_RegisterHandler"; \
    static constexpr const char *UnregisterHandler = #Prefix "_UnregisterHandler"; \
    static constexpr const char *UnregisterAllHandlers = #Prefix "_UnregisterAllHandlers";

#define XDI_RELAY_EXPORTS(Prefix) \
    using IsSupportLocrly_t = Prefix##_IsSupportLocrly_t; \
    using SetSupportLocrly_t = Prefix##_SetSupportLocrly_t; \
    using GetLocrlyAddress_t = Prefix##_GetLocrlyAddress_t; \
    using IsEnableP2P_t = Prefix##_IsEnableP2P_t; \
    using SetP2PInfo_t = Prefix##_SetP2PInfo_t; \
    static constexpr const char *IsSupportLocrly = #Prefix "_IsSupportLocrly"; \
    static constexpr const char *SetSupportLocrly = #Prefix "_SetSupportLocrly"; \
    static constexpr const char *GetLocrlyAddress = #Prefix "_GetLocrlyAddress"; \
    static constexpr const char *IsEnableP2P = #Prefix "_IsEnableP2P"; \
    static constexpr const char *SetP2PInfo = #Prefix "_SetP2PInfo";

// A family that takes handlers (live, search, export, setup): the registration is the same
// guarded call in each, only the names differ.
template<class Names>
class CXDIHandlerFamily : public CXDIAdapterBase
{
public:
    void RegisterHandler(typename Names::HandlerType type, void *function, void *context)
    {
        GuardedVoid<typename Names::RegisterHandler_t>(Names::Format, "RegisterHandler", KeyRegisterHandler,
                                                       Names::RegisterHandler, int(type), function, context);
    }
    void UnregisterHandler(typename Names::HandlerType type, void *function, void *context)
    {
        GuardedVoid<typename Names::UnregisterHandler_t>(Names::Format, "UnregisterHandler", KeyUnregisterHandler,
                                                         Names::UnregisterHandler, int(type), function, context);
    }
    void UnregisterAllHandlers(typename Names::HandlerType type)
    {
        GuardedVoid<typename Names::UnregisterAllHandlers_t>(
            Names::Format, "UnregisterAllHandlers", KeyUnregisterAllHandlers, Names::UnregisterAllHandlers, int(type));
    }
};

// A family that also carries the relay (Locrly) and P2P settings (live, search, export): plain
// calls, exceptions reach the caller.
template<class Names>
class CXDIRelayFamily : public CXDIHandlerFamily<Names>
{
public:
    bool IsSupportLocrly()
    {
        return this->template Plain<typename Names::IsSupportLocrly_t>(CXDIAdapterBase::KeyIsSupportLocrly,
                                                                       Names::IsSupportLocrly, 0)
            != 0;
    }
    void SetSupportLocrly(bool on, QString a, QString b, QString c)
    {
        this->template PlainVoid<typename Names::SetSupportLocrly_t>(CXDIAdapterBase::KeySetSupportLocrly,
                                                                     Names::SetSupportLocrly, on, a, b, c);
    }
    int GetLocrlyAddress(QString &address)
    {
        return this->template Plain<typename Names::GetLocrlyAddress_t>(CXDIAdapterBase::KeyGetLocrlyAddress,
                                                                        Names::GetLocrlyAddress, 0, address);
    }
    bool IsEnableP2P()
    {
        return this->template Plain<typename Names::IsEnableP2P_t>(CXDIAdapterBase::KeyIsEnableP2P, Names::IsEnableP2P,
                                                                   0)
            != 0;
    }
    void SetP2PInfo(bool on, QString a, QString b, QString c)
    {
        this->template PlainVoid<typename Names::SetP2PInfo_t>(CXDIAdapterBase::KeySetP2PInfo, Names::SetP2PInfo, on, a,
                                                               b, c);
    }
};
