#pragma once

#include <QMap>
#include <QString>

#include <string>

namespace KRS {

// Turns an application PTZ command (the small numbers the live panel, the quick view and the
// event-policy PTZ action use) into the PTZActionReq text that a device session's DoPTZ reads.
// One instance per request, on the caller's stack.
class CPTZToKRSApi
{
public:
    CPTZToKRSApi();

    // Empties and refills the command table.
    void InitPtzCommand();

    // Writes the request for `command` into out (UTF-8) and answers true; false, with out
    // unchanged, for an empty stream id or a command the table lacks. A speed of 0 counts as 1;
    // a negative speed leaves the Speed element out.
    bool GetPtzActionReq(QString const &streamId, int command, int param, std::string &out, bool withUrl,
                         int panSpeed, int tiltSpeed, unsigned int channel);

private:
    QMap<int, int> m_mapCommand; // application command -> request command code
};

} // namespace KRS
