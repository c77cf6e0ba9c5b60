#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// What the playback test plug-in answers and saw; the test reaches it through
// PlaybackPlugin_State() and PlaybackPlugin_TakeCalls() of the loaded library.
struct PlaybackPluginState
{
    QStringList calls; // "<name> <XML>" per call, guarded by the plug-in's lock
    int connectResult = 1;
    std::atomic<bool> connected {false};
    QString answer; // the answer text of the event and text-in pages
    int count = 0; // the answer of the counts
};
