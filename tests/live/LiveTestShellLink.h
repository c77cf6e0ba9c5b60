/*
 * Answers the live panel's questions from memory and keeps a log that a test can read afterwards.
 * Adding a recording enters the device's GUID in a map, which the enabled and file name queries
 * read until an error with code 6 takes the entry out. PTZ requests are built as XML text and
 * change nothing but their own log.
 */
#pragma once

#include "LiveShellLink.h"

#include <QMap>
#include <QStringList>
#include <QUuid>

// Stands in for the shell beside the live panel: a PTZ command mapping that writes the request
// the device sessions parse, with the command table of the shell's mapping, and an emergency
// recording registry that records what the panel asks.
class CLiveTestShellLink : public REZEZIVED2::ILiveShellLink
{
public:
    bool GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz, int panSpeed,
                         int tiltSpeed, unsigned int channel) override
    {
        static const QMap<int, int> commands {{-1, 0},  {0, 1},   {1, 26},  {2, 4},   {3, 27},  {4, 2},   {5, 25},
                                              {6, 3},   {7, 24},  {8, 8},   {9, 7},   {10, 5},  {11, 6},  {12, 10},
                                              {13, 9},  {14, 11}, {15, 12}, {16, 13}, {17, 14}, {18, 15}, {19, 49},
                                              {20, 30}, {21, 32}, {22, 31}, {23, 16}, {24, 22}, {25, 39}, {26, 18},
                                              {27, 19}, {28, 20}, {29, 21}, {30, 42}, {31, 43}, {32, 44}};
        // An empty stream id, or an action outside -1 to 32, returns false, leaves out untouched
        // and logs nothing.
        if (streamId.isEmpty() || !commands.contains(action))
            return false;
        // The three texts go in with one arg call; the numbers then fill the lowest markers left,
        // %4 to %6, so their order matters.
        QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><PTZActionReq req_id=\"%1\">%2"
                                      "<StreamID>%3</StreamID><Command>%4</Command><Param>%5</Param>"
                                      "<Channel>%6</Channel>")
                           .arg(QUuid::createUuid().toString(),
                                mptz ? QStringLiteral("<URL>/mptz/control.php</URL>") : QString(), streamId)
                           .arg(commands.value(action))
                           .arg(value)
                           .arg(channel);
        // A speed of 0 becomes 1, and a negative pan or tilt leaves out the Speed element: 0 and 5
        // give pan 1 and tilt 5.
        const int pan = panSpeed == 0 ? 1 : panSpeed;
        const int tilt = tiltSpeed == 0 ? 1 : tiltSpeed;
        if (pan > 0 && tilt > 0)
            text += QStringLiteral("<Speed pan=\"%1\" tilt=\"%2\" />").arg(pan).arg(tilt);
        text += QStringLiteral("</PTZActionReq>");
        out = text.toStdString();
        requests << QStringLiteral("%1 %2").arg(action).arg(value);
        return true;
    }

    bool IsEnableERecord(const QString &key) override { return recording.contains(key); }
    QString GetRecordFileName(const QString &key) override { return recording.value(key); }
    bool AddERecord(QSharedPointer<DEVICE_INFO> device, bool report) override
    {
        // Logged before the decision, so refused and null devices show up in calls too.
        calls << QStringLiteral("add %1 %2").arg(device ? device->GetGuid() : QStringLiteral("null")).arg(report);
        if (!acceptRecording || !device)
            return false;
        recording.insert(device->GetGuid(), QStringLiteral("record.bin"));
        return true;
    }
    void ReportERecordError(int code, QString key, QString text) override
    {
        calls << QStringLiteral("error %1 %2 %3").arg(code).arg(key, text);
        // Other codes are logged but leave the recording in place.
        if (code == 6)
            recording.remove(key);
    }

    QStringList requests; // "action value" of every request built
    QStringList calls;
    QMap<QString, QString> recording;
    // A test sets this to false to have new recordings refused.
    bool acceptRecording = true;
};
