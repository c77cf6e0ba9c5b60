#pragma once

#include <QString>
#include <QStringList>

// What the test plug-in saw, read by the adapter tests through TestPlugin_State().
struct TestPluginState
{
    unsigned long long createResult = 0x1234; // what XDICreate answers
    unsigned int lastKind = 99;
    int creates = 0;
    int closes = 0;
    QStringList calls; // "<export name>" per call
    QString lastText; // the XML text of the last call that took one
    QString answer; // the answer text of GetChannelStatus / GetOverlappedInfo
    int result = 1; // what the answering functions return
    bool throwNext = false;
    int ptz[10] = {}; // size, channel, action, result, then the kind's fields
    bool flag = false;
    int count = 0;
    unsigned long long handle = 0;
};
