/*
 * Turns one export run into a set of writers keyed by channel number and settles their clips
 * together. Start replaces whatever an earlier run left, Write passes a record to the writer of
 * its channel, and Stop, Discard and the destructor all end in release, which keeps either the
 * whole set of clips or none. The writers open their clips only as frames arrive, so a run can
 * hold writers without an open clip.
 */
#include "Mp4Export.h"

#include "FFFileWriter.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace {

Q_LOGGING_CATEGORY(lcMp4Export, "ruridure.playback.mp4export", QtWarningMsg)

} // namespace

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
    // Whatever follows the marker is dropped: "cam_[CH].mp4" with channel 0 gives "cam_[1].mp4".
    const int marker = path.indexOf(QLatin1String("[CH]"));
    const QString number = QStringLiteral("[%1].mp4").arg(channel + 1);
    if (marker >= 0)
        return path.left(marker) + number;
    // "a.mp4" names "a_[1].mp4", not "a.mp4_[1].mp4".
    QString base = path;
    if (base.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QLatin1Char('_') + number;
}

QString Mp4Export::SafeFileTag(const QString &name)
{
    static const QRegularExpression refused(QStringLiteral("[\\\\/:?*<>|]"));
    QString tag = name;
    // The separators go before the leading dots are counted, since removing them can bring dots to
    // the front: "/../B" becomes "..B" and then "B". A name of dots alone ends up empty.
    tag.remove(refused);
    int dots = 0;
    while (dots < tag.size() && tag.at(dots) == QLatin1Char('.'))
        ++dots;
    return tag.mid(dots);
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
        const QString name = ClipName(path, channel, perChannel);
        const QFileInfo folder(QFileInfo(name).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            qCWarning(lcMp4Export) << "no folder to write the clip in:" << folder.filePath();
            // Writers made for earlier keys have opened nothing yet, so dropping them is enough.
            m_writers.clear();
            return 0;
        }
        auto writer = std::make_unique<FFFileWriter>();
        writer->setFilePath(name.toUtf8().constData());
        m_writers[channel] = std::move(writer);
    }
    if (m_writers.empty())
        qCWarning(lcMp4Export) << "no device of the export is one the configuration knows";
    return m_writers.empty() ? 0 : 1;
}

int Mp4Export::Write(MCX_CAP_DATA *record)
{
    if (!record)
        return -1;
    // A lookup with [] would insert a null writer for an unknown channel, which Failed and release
    // would then dereference.
    const auto found = m_writers.find(record->channel);
    if (found == m_writers.end())
        return -1;
    return found->second->write(record);
}

bool Mp4Export::Stop()
{
    return release(true);
}

bool Mp4Export::Failed() const
{
    for (const auto &entry : m_writers) {
        if (entry.second->failed())
            return true;
    }
    return false;
}

bool Mp4Export::HasOpenClip() const
{
    for (const auto &entry : m_writers) {
        if (entry.second->isOpen())
            return true;
    }
    return false;
}

void Mp4Export::Discard()
{
    release(false);
}

bool Mp4Export::release(bool keep)
{
    // One failed writer condemns the set before any clip is closed under its final name.
    keep = keep && !Failed();
    QStringList made;
    for (auto &entry : m_writers) {
        // A writer that saw no key frame has no clip: a listed channel without its clip fails
        // the export. One that did must close its clip whole.
        const bool opened = entry.second->isOpen();
        if (keep && opened && entry.second->close())
            made << QString::fromUtf8(entry.second->filePath());
        else {
            // From here on every remaining writer is discarded too. With three channels where the
            // second has no clip, the first is already closed and is removed by name below.
            keep = false;
            entry.second->discard();
        }
        keep = keep && !entry.second->failed();
    }
    // With the map empty, a later release, such as the destructor's after Stop, leaves the
    // finished clips alone.
    m_writers.clear();
    if (keep && !made.isEmpty())
        return true;
    // One channel's clip alone is not the export that was asked for.
    for (const QString &name : qAsConst(made))
        QFile::remove(name);
    return false;
}
