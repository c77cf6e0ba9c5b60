#pragma once

// The XML parameter records of the plug-in interface: the program writes them with
// CXmlSerializer::ToXml and the plug-ins read them with the same classes, so the element
// names, the field order and the read defaults below are the contract between the two.
// Every record writes its scalar fields first, then each list that has entries.

#include "Framework/XDIInterfaceTypes.h"

#include "Basis/Common/ISerializable.h"
#include "Basis/Common/XmlSerializer.h"

#include <QDateTime>
#include <QString>

#include <list>
#include <vector>

// Live family --------------------------------------------------------------------------------

class CXDILiveConnParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    QString Address;
    int Port = 0;
    int Webport = 0;
    int https_port = 0;
    bool SSL = false;
    QString User;
    QString Password;
    bool IsAsync = false;
    QString ModelParam;
    int AsyncWaitTime = 10000;
    QString Protocol = QStringLiteral("TCP");
    QString PtzType;
    int OemCode = 0;
    int WebAuthType = 0;
    int ApiAuthType = 2;
    QString StreamUri1;
    QString StreamUri2;
};

class CXDILiveStreamParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    int StreamDataType = 0;
    int Channel = -1;
    QString Protocol = QStringLiteral("TCP");
    int Port = 554;
    QString URL1 = QStringLiteral("/1/stream1");
    QString URL2 = QStringLiteral("/1/stream3");
};

class CXDIChannelStatus : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void CopyFrom(const CXDIChannelStatus &other);

    int Channel = 0;
    int StatusType = 0;
    QString Value;
};

class CXDIChannelStatusParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    int ChannelType = 0;
    int MaxChannel = 0;
    int StatusType = 0;
    std::list<int> ReqChannels;
    std::list<CXDIChannelStatus> StatusItems;
};

class CXDILiveRelayParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    int Channel = 0;
    int Relay = 0;
    bool On = false;
};

// Search, export and setup families ----------------------------------------------------------

class CXDISearchConnParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    QString Address;
    int Port = 0;
    int StreamPort = 0;
    int SearchPort = 0;
    QString User;
    QString Password;
    bool IsAsync = false;
    QString ModelParam;
    int AsyncWaitTime = 10000;
    QString StreamUri;
    int OemCode = 0;
    bool Stream1 = false;
    bool SSL = false;
    int WebAuthType = 0;
    int ApiAuthType = 2;
};

class CXDIExportConnParam : public CXDISearchConnParam
{
};

class CXDISearchStreamParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    // Seconds since the epoch in the unsigned 32-bit range; an invalid time gives 4294967295.
    static long long PlayTimeOf(const QDateTime &time);

    int StreamDataType = 0;
    int Channel = -1;
    long long PlaybackTime = 0;
    QString Protocol = QStringLiteral("TCP");
};

class CXDIExportStreamParam : public CXDISearchStreamParam
{
};

// The XML text of a search or export stream record: data kind and channel, the play time and
// the protocol when they are given (the record's defaults otherwise).
template<class StreamParam>
QString StreamRecordText(int type, int channel, const QDateTime *time = nullptr, const QString *protocol = nullptr)
{
    StreamParam param;
    param.StreamDataType = type;
    param.Channel = channel;
    if (time)
        param.PlaybackTime = CXDISearchStreamParam::PlayTimeOf(*time);
    if (protocol)
        param.Protocol = *protocol;
    return CXmlSerializer::ToXml(&param);
}

class CXDIExportInfoParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void CopyFrom(const CXDIExportInfoParam &other);
    virtual QString RootName() const { return QStringLiteral("ExportInfo"); }
    virtual void WriteExtra(CSerializationInfo *) { }
    virtual void ReadExtra(CSerializationInfo *) { }

    void SetStartTime(const QDateTime &time);

    int Method = 0;
    QDateTime StartTime;
    QDateTime EndTime;
    int OverlappedID = 0;
    QString Password;
    QString FilePath;
    bool IncludeViewer = true;
    int OverlapID = -1;
    bool Stream1 = false;
    bool UseStartDst = false;
    bool UseEndDst = false;
    std::list<int> Channels;
};

class CXDIExportCalcSizeParam : public CXDIExportInfoParam
{
public:
    QString RootName() const override { return QStringLiteral("ExportCalcSize"); }
};

class CXDISearchRecStatusParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void CopyFrom(const CXDISearchRecStatusParam &other);

    int Channel = 0;
    int StatusUnit = 0;
    QDateTime RequestTime;
    int OverlapID = -1;
    bool Read = false;
    int Range = 0;
    std::vector<unsigned short> Status;
};

class CXDISearchOverlappedInfoParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void CopyFrom(const CXDISearchOverlappedInfoParam &other);

    QDateTime PlaybackTime;
    bool Dst = true;
    std::list<unsigned char> OverlappedIDs;
};

class CXDISearchPlaybackParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    int PlaybackType = 0;
    float Speed = 0;
    bool UseTime = true;
    bool IsStop = true;
    bool IsResume = false;
    int OverlapID = -1;
    int StreamQuality = 0;
    QDateTime PlaybackTime;
};

class CXDISearchEventParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    QDateTime StartTime;
    QDateTime EndTime;
    int OverlappedID = 0;
    int StartIndex = 0;
    int EndIndex = 0;
    int OverlapID = -1;
    QString Filter;
    int MaxLimits = 30;
    bool UseStartDst = false;
    bool UseEndDst = false;
    std::list<int> Channels;
    std::list<int> EventTypes;
};

class CXDISetupConnParam : public ISerializable
{
public:
    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    QString Address;
    int Port = 0;
    QString User;
    QString Password;
    bool IsAsync = false;
    QString ModelParam;
    int AsyncWaitTime = 10000;
    int OemCode = 0;
    bool SSL = false;
    int WebAuthType = 0;
    int ApiAuthType = 2;
};
