#include "SdkBinding.h"

#include "DevProto6Log.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>

#include <thread>

Q_LOGGING_CATEGORY(lcDevProto6, "ruridure.devproto6", QtWarningMsg)

clsNVSDK *g_handleSDK = nullptr;
CreateSDK_t g_pfnCreateSDK = nullptr;
CreateSDKEx_t g_pfnCreateSDKEx = nullptr;
DeleteSDK_t g_pfnDeleteSDK = nullptr;
CreateDevice_t g_pfnCreateDevice = nullptr;
DeleteDevice_t g_pfnDeleteDevice = nullptr;
SetResponseFunction_t g_pfnSetResponseFunction = nullptr;
RequestCmd_t g_pfnRequestCmd = nullptr;
SetDeviceSessionID_t g_pfnSetDeviceSessionID = nullptr;
SetConnectNotify_t g_pfnSetConnectNotify = nullptr;
SetDisconnectNotify_t g_pfnSetDisconnectNotify = nullptr;
SetSDKType_t g_pfnSetSDKType = nullptr;

namespace {

// Never unloaded: see the header.
QLibrary g_libSDK;
QMutex g_mtxSDK; // serialises InitDorozeSDK and guards everything above while it runs

template<class F>
void resolve(F &pointer, const char *name)
{
    if (!pointer)
        pointer = reinterpret_cast<F>(g_libSDK.resolve(name));
}

} // namespace

QString DorozeSDKPath()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&InitDorozeSDK), &info) || !info.dli_fname)
        return {};
    const QFileInfo self(QString::fromLocal8Bit(info.dli_fname));
    return self.absolutePath() + QStringLiteral("/libNVSDK.so");
}

bool InitDorozeSDK()
{
    QMutexLocker lock(&g_mtxSDK);
    if (g_libSDK.isLoaded() && g_handleSDK)
        return true;
    const QString path = DorozeSDKPath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qCWarning(lcDevProto6, "the device SDK is not beside the plug-in (%s)", qPrintable(path));
        return false;
    }
    g_libSDK.setFileName(path);
    if (!g_libSDK.load()) {
        qCWarning(lcDevProto6, "the device SDK did not load: %s", qPrintable(g_libSDK.errorString()));
        return false;
    }
    resolve(g_pfnCreateSDK, "CreateSDK");
    resolve(g_pfnCreateSDKEx, "CreateSDKEx");
    resolve(g_pfnDeleteSDK, "DeleteSDK");
    resolve(g_pfnCreateDevice, "CreateDevice");
    resolve(g_pfnDeleteDevice, "DeleteDevice");
    resolve(g_pfnSetResponseFunction, "SetResponseFunction");
    resolve(g_pfnRequestCmd, "RequestCmd");
    resolve(g_pfnSetDeviceSessionID, "SetDeviceSessionID");
    resolve(g_pfnSetConnectNotify, "SetConnectNotify");
    resolve(g_pfnSetDisconnectNotify, "SetDisconnectNotify");
    resolve(g_pfnSetSDKType, "SetSDKType");
    if (!g_handleSDK && g_pfnCreateSDKEx)
        g_handleSDK = g_pfnCreateSDKEx(int(2 * std::max(1u, std::thread::hardware_concurrency())));
    if (!g_handleSDK) {
        qCWarning(lcDevProto6, "the device SDK gave no handle");
        return false;
    }
    // Raw answer packets: the dispatch reads the protocol's own layout.
    if (g_pfnSetSDKType)
        g_pfnSetSDKType(g_handleSDK, 0);
    return true;
}
