/*
 * Splits recorded data into one MP4 writer per device channel. Start builds the set, Write routes
 * a record by its channel number, and Stop or Discard ends the set through release, which closes
 * or discards the writers and empties the map. A set still present at the next Start is discarded.
 */
#include "Mp4Export.h"

#include "FFFileWriter.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"

Mp4Export::Mp4Export() = default;

Mp4Export::~Mp4Export()
{
    // Nobody said the clips were complete.
    release(false);
}

QString Mp4Export::ClipName(const QString &path, int channel, bool perChannel)
{
    if (!perChannel)
        return path + QStringLiteral(".mp4");
    // For channel 2, "clip[CH]x" gives "clip[3].mp4": the marker and the text after it are
    // dropped.
    const int marker = path.indexOf(QLatin1String("[CH]"));
    return (marker < 0 ? path : path.left(marker)) + QStringLiteral("[%1].mp4").arg(channel + 1);
}

int Mp4Export::Start(QString path, std::vector<QString> *keys, bool perChannel, QGlobalConfig *config)
{
    m_keys = keys ? *keys : std::vector<QString>();
    release(false);
    if (!config)
        config = QGlobalConfig::GetInstance();
    for (const QString &key : m_keys) {
        const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
        if (!device)
            continue;
        const int channel = device->GetDeviceChannel();
        auto writer = std::make_unique<FFFileWriter>();
        writer->setFilePath(ClipName(path, channel, perChannel).toUtf8().constData());
        m_writers[channel] = std::move(writer);
    }
    // Returned even when no key matched a device; Write then answers -1 for every record.
    return 1;
}

int Mp4Export::Write(MCX_CAP_DATA *record)
{
    if (!record)
        return -1;
    const auto found = m_writers.find(record->channel);
    if (found == m_writers.end())
        return -1;
    return found->second->write(record);
}

void Mp4Export::Stop()
{
    release(true);
}

void Mp4Export::Discard()
{
    release(false);
}

void Mp4Export::release(bool keep)
{
    for (auto &entry : m_writers) {
        if (keep)
            entry.second->close();
        else
            entry.second->discard();
    }
    m_writers.clear();
}
