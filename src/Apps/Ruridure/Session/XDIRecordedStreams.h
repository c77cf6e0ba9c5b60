#pragma once

#include "XDIAdapterBase.h"

#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"

#include <QDateTime>

#include <list>

// The names of the recorded-stream exports the search and export families share, under the
// family's prefix, with the family's stream record.
#define XDI_RECORDED_STREAM_EXPORTS(Prefix, Record) \
    using StreamRecord = Record; \
    using OpenStreamEx_t = Prefix##_OpenStreamEx_t; \
    using CloseStream_t = Prefix##_CloseStream_t; \
    using CloseStreamAll_t = Prefix##_CloseStreamAll_t; \
    static constexpr const char *OpenStreamEx = #Prefix "_OpenStreamEx"; \
    static constexpr const char *CloseStream = #Prefix "_CloseStream"; \
    static constexpr const char *CloseStreamAll = #Prefix "_CloseStreamAll";

// A family that opens and closes recorded streams by the family's stream record (search,
// export): the same guarded calls, only while a plug-in object exists.
template<class Names>
class CXDIRecordedStreams : public CXDIRelayFamily<Names>
{
public:
    int OpenStreamEx(XDI_STREAM_DATA_TYPE type, std::list<int> channels, QDateTime time)
    {
        if (!this->IsReady())
            return 0;
        const QString xml = StreamRecordText<typename Names::StreamRecord>(int(type), -1, &time);
        return this->template Guarded<typename Names::OpenStreamEx_t>(Names::Format, "OpenStream",
                                                                      CXDIAdapterBase::KeyRecordedOpenStreamEx,
                                                                      Names::OpenStreamEx, 0, xml, channels);
    }
    void CloseStream(XDI_STREAM_DATA_TYPE type, int channel)
    {
        if (!this->IsReady())
            return;
        const QString xml = StreamRecordText<typename Names::StreamRecord>(int(type), channel);
        this->template GuardedVoid<typename Names::CloseStream_t>(
            Names::Format, "CloseStream", CXDIAdapterBase::KeyRecordedCloseStream, Names::CloseStream, xml);
    }
    void CloseStreamAll(XDI_STREAM_DATA_TYPE type)
    {
        if (!this->IsReady())
            return;
        const QString xml = StreamRecordText<typename Names::StreamRecord>(int(type), -1);
        this->template GuardedVoid<typename Names::CloseStreamAll_t>(
            Names::Format, "CloseStreamAll", CXDIAdapterBase::KeyRecordedCloseStreamAll, Names::CloseStreamAll, xml);
    }
};
