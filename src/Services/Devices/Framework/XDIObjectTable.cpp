#include "Framework/XDIObjectTable.h"
#include "Framework/CameraHandlerManager.h"
#include "Framework/FrameworkLog.h"

#include <QDebug>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcXdiObjects, "ruridure.devices.objects", QtInfoMsg)

CXDIObjectTable &CXDIObjectTable::Instance()
{
    // One table per plug-in: the framework is linked into each plug-in with hidden symbols.
    static CXDIObjectTable table;
    return table;
}

void CXDIObjectTable::SetServiceHooks(Hook start, Hook stop)
{
    std::lock_guard<std::mutex> lifecycle(m_lifecycle);
    m_start = std::move(start);
    m_stop = std::move(stop);
}

unsigned long long CXDIObjectTable::Create(CXDIBase *object)
{
    if (!object)
        return 0;
    // Registered after the table and the service were made, so it runs before either goes.
    static const bool closesAtExit = [] {
        lcXdiObjects(); // made before, so gone only after
        std::atexit([] { CXDIObjectTable::Instance().CloseAll(); });
        return true;
    }();
    Q_UNUSED(closesAtExit);
    {
        std::lock_guard<std::mutex> lifecycle(m_lifecycle);
        bool first = false;
        {
            std::lock_guard<std::mutex> locker(m_lock);
            first = m_count++ == 0;
        }
        if (first && m_start)
            m_start();
    }
    // Freed when the last holder lets it go: the table, a call under way or a delivery.
    std::shared_ptr<CXDIBase> owned(object, [this](CXDIBase *freed) {
        if (XDIInDelivery()) {
            FreeApart(freed);
            return;
        }
        delete freed;
        Freed();
    });
    // A failed initialisation leaves an object that answers false or 0; the program is given
    // it all the same and closes it as usual.
    try {
        object->Initialize();
    } catch (const std::exception &error) {
        qCWarning(lcXdiObjects) << "XDICreate: initialising an object of kind" << object->GetKind()
                                << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcXdiObjects) << "XDICreate: initialising an object of kind" << object->GetKind() << "failed";
    }
    const auto handle = static_cast<unsigned long long>(reinterpret_cast<quintptr>(object));
    std::lock_guard<std::mutex> locker(m_lock);
    m_objects.emplace(handle, std::move(owned));
    return handle;
}

void CXDIObjectTable::FreeApart(CXDIBase *object)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        ++m_apart;
    }
    const auto free = [this, object] {
        delete object;
        Freed();
        {
            std::lock_guard<std::mutex> locker(m_lock);
            --m_apart;
        }
        m_apartDone.notify_all();
    };
    try {
        std::thread(free).detach();
    } catch (const std::system_error &error) {
        qCWarning(lcXdiObjects) << "freeing an object on a thread of its own failed:" << error.what();
        free();
    }
}

void CXDIObjectTable::Freed()
{
    // After the object's connections closed, so their completions run out on the workers
    // instead of waiting, unrun, for the next start.
    std::lock_guard<std::mutex> lifecycle(m_lifecycle);
    bool last = false;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        last = --m_count == 0;
    }
    if (last && m_stop)
        m_stop();
}

void CXDIObjectTable::Close(unsigned long long *handle)
{
    if (!handle || *handle == 0)
        return;
    std::shared_ptr<CXDIBase> object;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        const auto it = m_objects.find(*handle);
        if (it != m_objects.end()) {
            object = std::move(it->second);
            m_objects.erase(it);
        }
    }
    if (!object) {
        qCWarning(lcXdiObjects).nospace() << "XDIClose: handle 0x" << Qt::hex << *handle << " is not a live object";
        *handle = 0;
        return;
    }
    try {
        object->Uninitialize();
    } catch (...) {
        qCWarning(lcXdiObjects) << "XDIClose: uninitialising an object of kind" << object->GetKind() << "failed";
    }
    // Waits for the handler calls under way on other threads (not for one that waits for this
    // thread), so that the caller's handlers hear nothing once this returns.
    if (auto *registry = dynamic_cast<CCameraHandlerManager *>(object.get())) {
        registry->UnregisterAllMessageHandlers();
        registry->UnregisterAllStreamHandlers();
    }
    object.reset();
    *handle = 0;
}

std::shared_ptr<CXDIBase> CXDIObjectTable::Find(unsigned long long handle, int kind, const char *caller) const
{
    std::shared_ptr<CXDIBase> object;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        const auto it = m_objects.find(handle);
        if (it != m_objects.end())
            object = it->second;
    }
    if (!object) {
        if (handle != 0)
            qCWarning(lcXdiObjects).nospace()
                << caller << ": handle 0x" << Qt::hex << handle << " is not a live object";
        return nullptr;
    }
    if (kind >= 0 && object->GetKind() != kind) {
        qCWarning(lcXdiObjects).nospace() << caller << ": handle 0x" << Qt::hex << handle << " is an object of kind "
                                          << Qt::dec << object->GetKind() << ", not " << kind;
        return nullptr;
    }
    return object;
}

void CXDIObjectTable::CloseAll()
{
    std::vector<unsigned long long> handles;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        handles.reserve(m_objects.size());
        for (const auto &entry : m_objects)
            handles.push_back(entry.first);
    }
    if (!handles.empty())
        qCInfo(lcXdiObjects) << "closing" << handles.size() << "objects left open";
    for (unsigned long long handle : handles)
        Close(&handle);
    // The frees handed to threads of their own end before the statics go.
    std::unique_lock<std::mutex> locker(m_lock);
    m_apartDone.wait_for(locker, std::chrono::seconds(10), [this] { return m_apart == 0; });
}

int CXDIObjectTable::OpenCount() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_count;
}
