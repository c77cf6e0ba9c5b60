// A device-protocol plug-in for the session's playback tests: its search family records every
// call with the XML record it carried and answers what the test sets, so that a test can see
// which play commands and searches a session sends and in which order.
#include "xdiplaybackplugin.h"

#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIInterfaceTypes.h"

#include <QMutex>

#include <list>

#define PLAYBACK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

PlaybackPluginState g_state;
QMutex g_lock;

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
