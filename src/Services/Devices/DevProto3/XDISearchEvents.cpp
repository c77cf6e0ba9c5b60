// The search object's event, VA-event and POS searches: the record's event types mapped to the
// interface's, the session's waits, and the kept hits as the texts the program parses.
#include "XDISearch.h"

#include "Basis/Common/XmlSerializer.h"

using namespace rzt;

namespace {

// The program's event filter values 0-4 as interface event types; -1 drops a value.
int eventType(int value)
{
    static const int kTypes[5] = {6, 2, 3, 12, 13};
    return value >= 0 && value < 5 ? kTypes[value] : -1;
}

// The program's VA filter values 6-13 as interface VA event types 15-22.
int vaEventType(int value)
{
    return value >= 6 && value <= 13 ? value + 9 : -1;
}

} // namespace

bool CXDISearch::ReadEventQuery(const QString &xml, CXDISearchEventParam &param, std::list<int> &types, int (*map)(int))
{
    if (!IsConnected() || !m_session || !CXmlSerializer::FromXml(xml, &param))
        return false;
    for (const int value : param.EventTypes) {
        const int type = map ? map(value) : value;
        if (type >= 0)
            types.push_back(type);
    }
    return true;
}

bool CXDISearch::GetEventCount(const QString &xml, int &count)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, &eventType))
        return false;
    if (!m_manager->HasEventSearch()) {
        count = -1;
        return true;
    }
    return m_session->GetEventCount(&param.Channels, &types, param.StartTime, param.EndTime, param.UseStartDst,
                                    param.UseEndDst, count, param.OverlapID);
}

bool CXDISearch::GetEvents(const QString &xml, QString &out)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, &eventType) || !m_manager->HasEventSearch())
        return false;
    if (!m_session->GetEvents(&param.Channels, &types, unsigned(param.StartIndex), unsigned(param.EndIndex),
                              param.StartTime, param.EndTime, param.UseStartDst, param.UseEndDst, param.OverlapID))
        return false;
    out += EventHitsText(m_manager->Hits(CRztSearchCmdManager::Search::Event));
    return true;
}

bool CXDISearch::GetVAEventCount(const QString &xml, int &count)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, &vaEventType))
        return false;
    if (!m_manager->HasEventSearch()) {
        count = -1;
        return true;
    }
    return m_session->GetVAEventCount(&param.Channels, &types, param.StartTime, param.EndTime, param.UseStartDst,
                                      param.UseEndDst, count, param.OverlapID);
}

bool CXDISearch::GetVAEvents(const QString &xml, QString &out)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, &vaEventType) || !m_manager->HasEventSearch())
        return false;
    if (!m_session->GetVAEvents(&param.Channels, &types, unsigned(param.StartIndex), unsigned(param.EndIndex),
                                param.StartTime, param.EndTime, param.UseStartDst, param.UseEndDst, param.OverlapID))
        return false;
    out += VaEventHitsText(m_manager->Hits(CRztSearchCmdManager::Search::VaEvent));
    return true;
}

bool CXDISearch::GetPosEventCount(const QString &xml, int &count)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, nullptr))
        return false;
    if (!m_manager->HasPosSearch()) {
        count = -1;
        return true;
    }
    return m_session->GetPosEventCount(&param.Channels, param.StartTime, param.EndTime, param.UseStartDst,
                                       param.UseEndDst, param.OverlapID, param.Filter, param.MaxLimits, count);
}

bool CXDISearch::GetPosEvents(const QString &xml, QString &out)
{
    CXDISearchEventParam param;
    std::list<int> types;
    if (!ReadEventQuery(xml, param, types, nullptr) || !m_manager->HasPosSearch())
        return false;
    if (!m_session->GetPosEvents(&param.Channels, unsigned(param.StartIndex), unsigned(param.EndIndex), param.StartTime,
                                 param.EndTime, param.UseStartDst, param.UseEndDst, param.OverlapID, param.Filter,
                                 param.MaxLimits))
        return false;
    out += PosHitsText(m_manager->Hits(CRztSearchCmdManager::Search::Pos));
    return true;
}
