#pragma once

#include "Basis/Common/McxCapData.h"

#include <QDateTime>
#include <QString>

#include <vector>

// One channel of an own-format clip: the device channel and the name shown for it.
struct _EXPORTCHANNELINFO
{
    int channel = 0;
    QString name;
};

// The writer of the system's own clip format. Its file format is not written yet: it keeps what
// it is given, opens no clip (CreateOpenClipFile fails, so an own-format export fails before it
// starts) and takes no frame.
class CNVRExport
{
public:
    explicit CNVRExport(bool hashFrames);
    virtual ~CNVRExport();

    void SetSelectedCh(const std::vector<_EXPORTCHANNELINFO> &channels) { m_channels = channels; }
    void SetExpStartTime(const QDateTime &start) { m_start = start; }
    void SetExpEndTime(const QDateTime &end) { m_end = end; }
    void SetPassword(const QString &password) { m_password = password; }
    void SetTotalBackupSec(unsigned long long seconds) { m_totalSeconds = seconds; }
    virtual bool Initailize();
    virtual bool CreateOpenClipFile(const QString &path);
    // -1: no clip is open to take the record.
    virtual int AddQueue(MCX_CAP_DATA *record);
    virtual void Uninitialize();

    bool HashFrames() const { return m_hashFrames; }
    const std::vector<_EXPORTCHANNELINFO> &SelectedChannels() const { return m_channels; }

private:
    const bool m_hashFrames;
    std::vector<_EXPORTCHANNELINFO> m_channels;
    QDateTime m_start;
    QDateTime m_end;
    QString m_password;
    unsigned long long m_totalSeconds = 0;
};
