#pragma once

#include "Framework/XDIBase.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

// The objects of one plug-in that XDICreate made and XDIClose has not yet closed. A handle is
// the object's address; every exported function finds its object here first, so a handle that
// is 0, was never handed out, is closed already or belongs to another kind is refused with a
// log line instead of being followed. A call that found its object keeps it alive until it
// returns, even when another thread closes the handle meanwhile, and so may a delivery into it
// (CXDIBase::weak_from_this): the object is freed, and uncounted, when the last of them ends.
class CXDIObjectTable
{
public:
    using Hook = std::function<void()>;

    static CXDIObjectTable &Instance();

    // Called when the count of objects goes from 0 to 1 and back to 0, the last one freed (the
    // plug-ins that share one network I/O service start and stop it here). Stop may be called
    // on a thread of that service, when a delivery there held the last object last.
    void SetServiceHooks(Hook start, Hook stop);

    // Takes the object, counts it, initialises it and returns its handle; 0 for null.
    unsigned long long Create(CXDIBase *object);
    // Uninitialises the object, unregisters its handlers (nothing reaches them once this
    // returns), lets it go (freed at once unless a call or a delivery still holds it) and sets
    // the caller's handle to 0. A null pointer or a handle of 0 does nothing. No lock of the
    // table is held while the object uninitialises or goes, so a close made from inside a
    // delivery does not wait for another close. An object whose last hold goes inside a
    // delivery is freed on a thread of its own.
    void Close(unsigned long long *handle);

    // The live object of `handle` when it is of `kind` (-1: any kind), else null and a log line
    // naming `caller`.
    std::shared_ptr<CXDIBase> Find(unsigned long long handle, int kind, const char *caller) const;
    template<class T>
    std::shared_ptr<T> FindAs(unsigned long long handle, int kind, const char *caller) const
    {
        return std::dynamic_pointer_cast<T>(Find(handle, kind, caller));
    }

    int OpenCount() const;

    // Closes every object still open, as XDIClose would. Run at process exit before the
    // plug-in's statics go: an object left open would otherwise be freed with the table, after
    // the I/O service its connections stand on had stopped.
    void CloseAll();

private:
    CXDIObjectTable() = default;
    // The object's deleter: uncounts it once freed, and stops the service after the last one.
    void Freed();

    // Frees on a thread of its own (the teardown may wait for the delivering thread).
    void FreeApart(CXDIBase *object);

    mutable std::mutex m_lock; // guards m_objects, m_count and m_apart
    std::condition_variable m_apartDone;
    int m_apart = 0; // frees under way on threads of their own
    std::mutex m_lifecycle; // one count change with its hook at a time
    std::unordered_map<unsigned long long, std::shared_ptr<CXDIBase>> m_objects;
    int m_count = 0;
    Hook m_start;
    Hook m_stop;
};
