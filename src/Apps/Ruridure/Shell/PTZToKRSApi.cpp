#include "Shell/PTZToKRSApi.h"

#include "Config/GlobalConfig.h"

namespace KRS {

CPTZToKRSApi::CPTZToKRSApi()
{
    InitPtzCommand();
}

void CPTZToKRSApi::InitPtzCommand()
{
    m_mapCommand.clear();
    static const int kTable[][2] = {
        {-1, 0}, // stop moving
        {0, 1}, // up
        {1, 26}, // up and right
        {2, 4}, // right
        {3, 27}, // down and right
        {4, 2}, // down
        {5, 25}, // down and left
        {6, 3}, // left
        {7, 24}, // up and left
        {8, 8}, // zoom out
        {9, 7}, // zoom in
        {10, 5}, // focus near
        {11, 6}, // focus far
        {12, 10}, // iris close
        {13, 9}, // iris open
        {14, 11}, // go to preset
        {15, 12}, // save preset
        {16, 13},
        {17, 14}, // go to tour
        {18, 15},
        {19, 49},
        {20, 30}, // focus stop
        {21, 32}, // iris stop
        {22, 31}, // zoom stop
        {23, 16},
        {24, 22},
        {25, 39},
        {26, 18},
        {27, 19},
        {28, 20},
        {29, 21},
        {30, 42}, // smart focus
        {31, 43}, // auto focus on
        {32, 44}, // auto focus off
    };
    for (const auto &entry : kTable)
        m_mapCommand.insert(entry[0], entry[1]);
}

bool CPTZToKRSApi::GetPtzActionReq(QString const &streamId, int command, int param, std::string &out, bool withUrl,
                                   int panSpeed, int tiltSpeed, unsigned int channel)
{
    const auto code = m_mapCommand.constFind(command);
    if (streamId.isEmpty() || code == m_mapCommand.constEnd())
        return false;

    QString text = QStringLiteral("%1<PTZActionReq req_id=\"%2\">%3<StreamID>%4</StreamID><Command>%5</Command>"
                                  "<Param>%6</Param><Channel>%7</Channel>")
                       .arg(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), QGlobalConfig::CreateGUID(),
                            withUrl ? QStringLiteral("<URL>/mptz/control.php</URL>") : QString(), streamId,
                            QString::number(code.value()), QString::number(param), QString::number(channel));
    if (panSpeed == 0)
        panSpeed = 1;
    if (tiltSpeed == 0)
        tiltSpeed = 1;
    if (panSpeed > 0 && tiltSpeed > 0)
        text += QStringLiteral("<Speed pan=\"%1\" tilt=\"%2\" />").arg(panSpeed).arg(tiltSpeed);
    text += QStringLiteral("</PTZActionReq>");
    out = text.toStdString();
    return true;
}

} // namespace KRS
