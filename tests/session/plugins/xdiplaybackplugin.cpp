// A device-protocol plug-in for the session's playback tests: its search family records every
// call with the XML record it carried and answers what the test sets, so that a test can see
// which play commands and searches a session sends and in which order.
#include "xdiplaybackplugin.h"

#include "Framework/HandlerManager.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Framework/XDIRecords.h"
#include "Framework/XDISearchRecords.h"

#include <QDateTime>
#include <QMutex>

#include <list>
#include <thread>

#define PLAYBACK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

PlaybackPluginState g_state;
QMutex g_lock;
constexpr unsigned long long kSearchHandle = 0x5000 + 1; // XDICreate's answer for the search family

// The search object's message handlers, as a real plug-in keeps them, and the thread that
// announces a recorded range to them over and over, as a plug-in's search thread does.
using MessageHandler = void (*)(unsigned long long, _XDINOTIFYMSG *, void *);
CHandlerManager<MessageHandler> g_messageHandlers;
std::thread g_notifier;
std::atomic<bool> g_notifying {false};
std::atomic<unsigned long long> g_notices {0}; // rounds of the notifier so far

void called(const QString &name, const QString &text = QString())
{
    QMutexLocker locker(&g_lock);
    g_state.calls << (text.isEmpty() ? name : name + QLatin1Char(' ') + text);
}

} // namespace

PLAYBACK_EXPORT PlaybackPluginState *PlaybackPlugin_State()
{
    return &g_state;
}

PLAYBACK_EXPORT QStringList PlaybackPlugin_TakeCalls()
{
    QMutexLocker locker(&g_lock);
    const QStringList calls = g_state.calls;
    g_state.calls.clear();
    return calls;
}

// Starts the thread that notifies every registered search message handler of a recorded range
// until PlaybackPlugin_StopNotifier.
PLAYBACK_EXPORT void PlaybackPlugin_StartNotifier()
{
    if (g_notifying.exchange(true))
        return;
    g_notifier = std::thread([] {
        REC_START_END_INFO range;
        range.first = QDateTime::fromSecsSinceEpoch(1462191540, Qt::UTC);
        range.last = QDateTime::fromSecsSinceEpoch(1462264200, Qt::UTC);
        while (g_notifying) {
            range.now = QDateTime::currentDateTimeUtc();
            _XDINOTIFYMSG message;
            message.type = XDI_MSG_RECORD_RANGE;
            message.param1 = reinterpret_cast<quintptr>(&range);
            g_messageHandlers.Notify(kSearchHandle, &message, "playback plug-in: a handler failed");
            ++g_notices;
            std::this_thread::yield();
        }
    });
}

PLAYBACK_EXPORT unsigned long long PlaybackPlugin_Notices()
{
    return g_notices;
}

PLAYBACK_EXPORT void PlaybackPlugin_StopNotifier()
{
    if (!g_notifying.exchange(false))
        return;
    g_notifier.join();
}

PLAYBACK_EXPORT void XDISEARCH_RegisterHandler(unsigned long long, int type, void *handler, void *context)
{
    if (type == XDI_SEARCH_HANDLER_MESSAGE)
        g_messageHandlers.Register(reinterpret_cast<MessageHandler>(handler), context);
}

PLAYBACK_EXPORT void XDISEARCH_UnregisterAllHandlers(unsigned long long, int type)
{
    if (type == XDI_SEARCH_HANDLER_MESSAGE)
        g_messageHandlers.UnregisterAll();
}

PLAYBACK_EXPORT unsigned int XDIGetProtocolID()
{
    return 905;
}

PLAYBACK_EXPORT unsigned long long XDICreate(unsigned int kind)
{
    // One object per family, told apart by the kind.
    return 0x5000 + kind;
}

PLAYBACK_EXPORT void XDIClose(unsigned long long *handle)
{
    *handle = 0;
}

PLAYBACK_EXPORT int XDISEARCH_Connect(unsigned long long, const QString &xml)
{
    called(QStringLiteral("Connect"), xml);
    g_state.connected = g_state.connectResult != 0;
    return g_state.connectResult;
}

PLAYBACK_EXPORT void XDISEARCH_Disconnect(unsigned long long)
{
    called(QStringLiteral("Disconnect"));
    g_state.connected = false;
}

PLAYBACK_EXPORT int XDISEARCH_IsConnected(unsigned long long)
{
    return g_state.connected ? 1 : 0;
}

PLAYBACK_EXPORT int XDISEARCH_OpenStream(unsigned long long, const QString &xml)
{
    called(QStringLiteral("OpenStream"), xml);
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_OpenStreamEx(unsigned long long, const QString &xml, std::list<int> channels)
{
    QStringList list;
    for (int channel : channels)
        list << QString::number(channel);
    called(QStringLiteral("OpenStreamEx [") + list.join(QLatin1Char(',')) + QLatin1Char(']'), xml);
    return 1;
}

PLAYBACK_EXPORT void XDISEARCH_CloseStream(unsigned long long, const QString &xml)
{
    called(QStringLiteral("CloseStream"), xml);
}

PLAYBACK_EXPORT void XDISEARCH_DoPlayback(unsigned long long, const QString &xml)
{
    called(QStringLiteral("DoPlayback"), xml);
}

PLAYBACK_EXPORT int XDISEARCH_SelectOverlappedSection(unsigned long long, const QString &xml)
{
    called(QStringLiteral("SelectOverlappedSection"), xml);
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long, const QString &xml, QString *)
{
    called(QStringLiteral("GetRecordStatus"), xml);
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetEventCount(unsigned long long, const QString &xml, int &count)
{
    called(QStringLiteral("GetEventCount"), xml);
    count = g_state.count;
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetEvents(unsigned long long, const QString &xml, QString &answer)
{
    called(QStringLiteral("GetEvents"), xml);
    answer = g_state.answer;
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetVAEvents(unsigned long long, const QString &xml, QString &answer)
{
    called(QStringLiteral("GetVAEvents"), xml);
    answer = g_state.answer;
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long, const QString &xml, int &count)
{
    called(QStringLiteral("GetPosEventCount"), xml);
    count = g_state.count;
    return 1;
}

PLAYBACK_EXPORT int XDISEARCH_GetPosEvents(unsigned long long, const QString &xml, QString &answer)
{
    called(QStringLiteral("GetPosEvents"), xml);
    answer = g_state.answer;
    return 1;
}
