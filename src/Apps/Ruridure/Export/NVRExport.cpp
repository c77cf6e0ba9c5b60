/*
 * Builds a clip that starts with a copy of the player program, followed by optional related files,
 * a file header, channel names, stream headers, blocks of frames, a block index and, if asked for,
 * key-frame digests. The feeding thread hands records to AddQueue, which copies them into one
 * queue per channel; a worker thread merges the queues by time and passes each record through
 * ReceiveData to WriteData. Data is appended at m_endPos, and links, block headers and the file
 * header are written again in place once their final values are known. The order of calls is
 * channel list, Initailize, CreateOpenClipFile, then records, because Initailize clears the path.
 * An end notice followed by Uninitialize completes the clip, while Discard throws it away.
 */
#include "NVRExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <QtEndian>

#include <cstring>

namespace {

Q_LOGGING_CATEGORY(lcNvrExport, "ruridure.playback.nvrexport", QtWarningMsg)

constexpr int kFileHeaderSize = 4096;
constexpr int kNameSize = 256;
constexpr int kCodecPrivate = 1024;
// 1064 bytes for each video channel; the audio entry below takes 1048. Both end in a codec area
// that stays zero, because StreamHeaderImage fills just the leading fields.
constexpr int kVideoEntry = 40 + kCodecPrivate;
constexpr int kAudioEntry = 24 + kCodecPrivate;
// A 4-byte type followed by three 8-byte positions: first stream header, this one, next one.
constexpr int kStreamHead = 28;
// The last 16 bytes, at offsets 44 and 52, are the two links that WriteFrame patches once the
// channel's next frame is known.
constexpr int kFrameHeader = 60;
// 4 bytes of entry size, 256 of file name and three 4-byte values make 272.
constexpr int kRelatedEntry = 272;
constexpr int kExtensionHead = 48;
constexpr int kOpenAttempts = 5;

// Stores the value lowest byte first whatever the byte order of the machine, so 0x0102 becomes 02
// 01 00 00. The array must already reach offset + 4.
void Put32(QByteArray &bytes, int offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xff);
}

void Put64(QByteArray &bytes, int offset, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xff);
}

void Append32(QByteArray &bytes, uint32_t value)
{
    const int at = bytes.size();
    bytes.resize(at + 4);
    Put32(bytes, at, value);
}

void Append64(QByteArray &bytes, uint64_t value)
{
    const int at = bytes.size();
    bytes.resize(at + 8);
    Put64(bytes, at, value);
}

// Packs the date as decimal digits: 7 March 2024 becomes 20240307. Such numbers compare in time
// order but can't be subtracted to get a duration, which is why block lengths are measured in
// seconds instead.
uint32_t DateOf(const MCX_CAP_DATA &record)
{
    return uint32_t(record.year) * 10000 + uint32_t(record.month) * 100 + record.day;
}

// Packs the time as HHMMSSmmm: 13:05:09.250 becomes 130509250. The largest value, 235959999, fits
// in 32 bits.
uint32_t TimeOf(const MCX_CAP_DATA &record)
{
    return uint32_t(record.hour) * 10000000 + uint32_t(record.minute) * 100000 + uint32_t(record.second) * 1000
        + uint32_t(record.milliseconds);
}

} // namespace

// Sets every value back to its default and sizes the per-channel lists. Serialize writes the lists
// as long as they are, so a block has to be reset with the clip's channel count before it is
// written.
void _BlockHeader::Reset(int channels)
{
    *this = _BlockHeader();
    const size_t n = size_t(channels);
    // One 32-bit word for each 32 channels begun: 32 channels need one word, 33 need two.
    const size_t words = size_t((channels - 1) / 32 + 1);
    firstFramePos.assign(n, 0);
    firstKeyPos.assign(n, 0);
    firstKeySize.assign(n, 0);
    videoCount.assign(n, 0);
    audioCount.assign(n, 0);
    videoBytes.assign(n, 0);
    audioBytes.assign(n, 0);
    videoRunning.assign(n, 0);
    audioTotal.assign(n, 0);
    videoPresence.assign(words, 0);
    audioPresence.assign(words, 0);
}

// Must equal the length of what Serialize produces, since WriteFrame moves m_endPos on by this
// number and puts the first frame there. Four channels give 100 + 240 + 8 = 348 bytes. A field
// added to Serialize has to be counted here as well.
int _BlockHeader::Size(int channels)
{
    return 100 + 60 * channels + 8 * ((channels - 1) / 32 + 1);
}

// The order of the calls is the file layout. The length depends on the channel count alone and not
// on the values, so a block header can be written over itself later without touching the frames
// behind it.
QByteArray _BlockHeader::Serialize() const
{
    QByteArray bytes;
    bytes.reserve(Size(int(firstFramePos.size())));
    Append32(bytes, 4);
    Append32(bytes, number);
    Append32(bytes, 0);
    Append32(bytes, byteCount);
    Append32(bytes, 0);
    Append64(bytes, streamHeaderPos);
    Append64(bytes, prevPos);
    Append64(bytes, ownPos);
    Append64(bytes, nextPos);
    Append32(bytes, startDate);
    Append32(bytes, startTime);
    Append32(bytes, endDate);
    Append32(bytes, endTime);
    for (uint64_t value : firstFramePos)
        Append64(bytes, value);
    for (uint64_t value : firstKeyPos)
        Append64(bytes, value);
    for (uint32_t value : firstKeySize)
        Append32(bytes, value);
    for (uint32_t value : videoCount)
        Append32(bytes, value);
    for (uint32_t value : audioCount)
        Append32(bytes, value);
    Append32(bytes, 0);
    for (uint64_t value : videoBytes)
        Append64(bytes, value);
    for (uint64_t value : audioBytes)
        Append64(bytes, value);
    Append64(bytes, 0);
    for (uint64_t value : videoRunning)
        Append64(bytes, value);
    for (uint64_t value : audioTotal)
        Append64(bytes, value);
    Append64(bytes, 0);
    for (uint32_t value : videoPresence)
        Append32(bytes, value);
    for (uint32_t value : audioPresence)
        Append32(bytes, value);
    Append64(bytes, 0);
    Append32(bytes, 0);
    return bytes;
}

namespace {

// Guards the default name shared by all exporters in the process. Each exporter takes its own copy
// when it is built, so a later change reaches new exporters only.
QMutex g_playerLock; // g_playerName
QString g_playerName = QStringLiteral("Framecast.exe");

} // namespace

CNVRExport::CNVRExport(bool hashFrames)
    : m_hashFrames(hashFrames)
    , m_playerName(DefaultPlayerName())
{ }

// A rejected name leaves the previous default in force.
bool CNVRExport::SetDefaultPlayerName(const QString &name)
{
    if (!IsPlayerName(name))
        return false;
    QMutexLocker lock(&g_playerLock);
    g_playerName = name;
    return true;
}

QString CNVRExport::DefaultPlayerName()
{
    QMutexLocker lock(&g_playerLock);
    return g_playerName;
}

// Completes a clip that is still being written rather than dropping it. To drop it, Discard has to
// be called first.
CNVRExport::~CNVRExport()
{
    Uninitialize();
}

// Takes a copy of the entry. A path already in the list is skipped, so the values given first stay
// in force; paths are compared as plain strings, so two spellings of one file count as two.
void CNVRExport::AddRelatedFile(_EXPORTRELFILEINFO *file)
{
    if (!file)
        return;
    for (const _EXPORTRELFILEINFO &entry : m_related) {
        if (entry.path == file->path)
            return;
    }
    m_related.push_back(*file);
}

// Stops at the first match, which is enough because AddRelatedFile keeps paths unique. The
// iterator is invalid after the erase, so the loop must not go on.
void CNVRExport::RemoveRelatedFile(const QString &path)
{
    for (auto it = m_related.begin(); it != m_related.end(); ++it) {
        if (it->path == path) {
            m_related.erase(it);
            return;
        }
    }
}

bool CNVRExport::IsPlayerName(const QString &name)
{
    // Only a name in the program's folder: a path would let a setting copy any file into clips.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && QFileInfo(name).fileName() == name && !name.contains(QLatin1Char('\\'));
}

// Takes effect only if called before CreateOpenClipFile, which copies the named program into the
// clip.
bool CNVRExport::SetPlayerName(const QString &name)
{
    if (!IsPlayerName(name))
        return false;
    m_playerName = name;
    return true;
}

// Gives 32 hex characters, or an empty array for an empty password, in which case the field in the
// file header stays all zero.
QByteArray CNVRExport::PasswordToHash(const QString &password)
{
    if (password.isEmpty())
        return QByteArray();
    // The player hashes the first 2 × L bytes of the password's UTF-32 form, L its length in
    // UTF-16 units: half the password. The format fixes it; it is no protection.
    const QVector<uint> ucs4 = password.toUcs4();
    QByteArray utf32;
    for (uint code : ucs4)
        Append32(utf32, code);
    const int length = 2 * password.size();
    return QCryptographicHash::hash(utf32.left(length), QCryptographicHash::Md5).toHex();
}

// Unknown formats become 0 and their frames are still written. ReceiveData compares these mapped
// numbers, so a switch between two unknown formats of the same picture size does not lead to a new
// stream header.
uint32_t CNVRExport::TransVideoType(uint32_t format)
{
    switch (format) {
    case VIDEO_FORMAT_JPEG:
        return 1;
    case VIDEO_FORMAT_MPEG4:
        return 2;
    case VIDEO_FORMAT_H264:
        return 5;
    case VIDEO_FORMAT_H265:
        return 9;
    default:
        return 0;
    }
}

uint32_t CNVRExport::TransAudioType(uint32_t format)
{
    switch (format) {
    case 1:
        return 1;
    case AUDIO_FORMAT_G711A:
        return 4;
    case AUDIO_FORMAT_G711U:
        return 3;
    case AUDIO_FORMAT_G726:
        return 5;
    case AUDIO_FORMAT_AAC:
        return 6;
    default:
        return 0;
    }
}

// Ends any earlier clip, resets the state for a new one and starts the worker. On false the object
// stays uninitialised, and AddQueue then ignores records.
bool CNVRExport::Initailize()
{
    // The list set for this clip stays: dropping it here would leave every clip empty.
    const std::vector<_EXPORTCHANNELINFO> channels = m_channels;
    // Has to run before the resets below: it joins the old worker and finishes the old clip, which
    // still needs its own path, channel count and headers.
    Uninitialize();
    m_channels = channels;
    m_path.clear();
    m_owned = false;
    m_firstSec = 0;
    m_stopLimit = 0;
    m_started = false;
    m_finished = false;
    m_failed = false;
    m_count = int(m_channels.size());
    if (m_count < 1 || m_count > kMaxChannels) {
        qCWarning(lcNvrExport) << "a clip holds 1 to" << kMaxChannels << "channels, not" << m_count;
        return false;
    }
    const size_t n = size_t(m_count);
    InitFileHeader();
    m_firstStreamHeaderPos = 0;
    m_lastStreamHeaderPos = 0;
    m_streamHeaderChanged = false;
    m_videoCodec.assign(n, 0);
    m_videoWidth.assign(n, 0);
    m_videoHeight.assign(n, 0);
    m_audioCodec.assign(n, 0);
    m_audioRate.assign(n, 0);
    m_audioBitRate.assign(n, 0);
    m_hasVideo.assign(n, false);
    m_hasAudio.assign(n, false);
    m_block.Reset(m_count);
    m_blockStartSec = 0;
    m_closedBlocks.clear();
    m_lastFramePos.assign(n, 0);
    m_lastKeyPos.assign(n, 0);
    // Sized by kMaxChannels and not by the channel count, because AddQueue picks the slot from the
    // channel number modulo kMaxChannels.
    m_unknownLogged.assign(size_t(kMaxChannels), false);
    {
        QMutexLocker queue(&m_queueLock);
        m_queues.clear();
        m_queues.resize(n);
    }
    {
        QMutexLocker horizon(&m_horizonLock);
        m_latestSecond.assign(n, 0);
        m_lastArrivalMs.assign(n, 0);
        m_since.start();
    }
    if (!m_worker) {
        // Both flags are set before the thread starts, as its loop reads them at once. An
        // m_endFlag left over from the last clip would make it find empty queues and finish
        // straight away.
        m_running = true;
        m_endFlag = false;
        m_worker.reset(QThread::create([this] { WriteQueueCompare(); }));
        m_worker->setObjectName(QStringLiteral("NVRExport"));
        m_worker->start();
    }
    m_initialised = true;
    return true;
}

// Fills in the values known from the start. The rest follows while the clip is written: the first
// frame's time at 1084, the end of the index at 1092, the last frame's time at 1100, the start of
// the index at 1108, the latest block number at 1116 and the password hash at 1120.
void CNVRExport::InitFileHeader()
{
    m_fileHeader = QByteArray(kFileHeaderSize, '\0');
    Put32(m_fileHeader, 0, 1);
    Put32(m_fileHeader, 4, 10100);
    Put32(m_fileHeader, 8, 1);
    Put32(m_fileHeader, 1048, 1);
    Put32(m_fileHeader, 1052, 1);
    Put32(m_fileHeader, 1056, uint32_t(m_count));
    Put32(m_fileHeader, 1060, uint32_t(m_count));
    Put32(m_fileHeader, 1064, kCodecPrivate);
    Put32(m_fileHeader, 1068, kCodecPrivate);
    Put32(m_fileHeader, 1072, 2);
}

// Writes the part in front of the clip data and closes the file again; the worker reopens it when
// the first record arrives. A failure removes the file, so no half-written program stays at the
// path.
bool CNVRExport::CreateOpenClipFile(const QString &path)
{
    // A longer old file at the path would leave its tail behind the clip: truncate.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qCDebug(lcNvrExport) << "cannot create the clip" << path << file->errorString();
        return false;
    }
    m_path = path;
    unsigned int playerSize = 0;
    unsigned int extensionSize = 0;
    // The player has to come first: the extension part begins at the file position where the
    // player's bytes end, and it is not tried if the player could not be copied.
    const bool made = WriteFramecast(file.get(), &playerSize) && WriteExtenstionHeader(file.get(), &extensionSize);
    // Clip positions count from the start of the whole file, player included. As the player is
    // never empty, no header or frame can lie at position 0, which lets 0 mean "none yet" in the
    // position fields.
    if (made)
        m_endPos = uint64_t(playerSize) + extensionSize;
    m_owned = made;
    QMutexLocker lock(&m_fileLock);
    file->close();
    if (!made) {
        file->remove();
        qCWarning(lcNvrExport) << "cannot write the player program or the related files into" << path;
    }
    return made;
}

bool CNVRExport::WriteFramecast(QFile *file, unsigned int *size)
{
    const QString folder = QCoreApplication::applicationDirPath();
    QFile player(QDir(folder).filePath(m_playerName));
    if (!player.open(QIODevice::ReadOnly)) {
        qCWarning(lcNvrExport) << "no player program" << player.fileName();
        return false;
    }
    const qint64 length = player.size();
    // The size is handed back as a 32-bit number, so a larger program is refused rather than cut.
    if (length <= 0 || length > qint64(UINT32_MAX)) {
        qCWarning(lcNvrExport) << "the player program has no usable size:" << length;
        return false;
    }
    qint64 copied = 0;
    while (copied < length) {
        const QByteArray chunk = player.read(1 << 20);
        // An empty chunk before the full length means a read error or a file that has shrunk;
        // without this test the loop would never end.
        if (chunk.isEmpty() || file->write(chunk) != chunk.size())
            return false;
        copied += chunk.size();
    }
    *size = unsigned(length);
    // If the program file grew during the copy, the last chunk can run past the length measured at
    // the start, and the copy then counts as failed.
    return copied == length;
}

// Writes a 48-byte head, then for each related file a 272-byte entry followed by its bytes. With
// no related files nothing is written and the size is 0. Files of 100 and 200 bytes give a total
// of 2 × 272 + 300 = 844 and a size of 892.
bool CNVRExport::WriteExtenstionHeader(QFile *file, unsigned int *size)
{
    *size = 0;
    if (m_related.empty())
        return true;
    const qint64 start = file->pos();
    QByteArray head(kExtensionHead, '\0');
    std::memcpy(head.data(), "VIEWER_EXTDATA", 14);
    Put32(head, 24, 24);
    Put32(head, 28, 24);
    Put32(head, 32, 0);
    Put32(head, 36, uint32_t(m_related.size()));
    Put64(head, 40, 24);
    // Written now to hold the place, and again after the loop, because the total at offset 40 is
    // known only once all files have been copied.
    if (file->write(head) != head.size())
        return false;
    uint64_t total = 0;
    for (const _EXPORTRELFILEINFO &related : m_related) {
        QFile source(related.path);
        if (!source.exists() || !source.open(QIODevice::ReadOnly))
            return false;
        QByteArray entry(kRelatedEntry, '\0');
        Put32(entry, 0, kRelatedEntry);
        // 255 bytes at most leave a closing zero in the 256-byte name field.
        const QByteArray name = QFileInfo(related.path).fileName().toUtf8().left(255);
        std::memcpy(entry.data() + 4, name.constData(), size_t(name.size()));
        Put32(entry, 260, related.value1);
        Put32(entry, 264, related.value2);
        Put32(entry, 268, uint32_t(source.size()));
        if (file->write(entry) != entry.size())
            return false;
        // Every byte, not just some: a cut file is not the file that was asked for.
        const QByteArray bytes = source.readAll();
        if (bytes.size() != source.size() || file->write(bytes) != bytes.size())
            return false;
        total += kRelatedEntry + uint64_t(bytes.size());
    }
    Put64(head, 40, total);
    const qint64 end = file->pos();
    if (!file->seek(start) || file->write(head) != head.size() || !file->seek(end))
        return false;
    if (kExtensionHead + total > UINT32_MAX)
        return false;
    *size = unsigned(kExtensionHead + total);
    return true;
}

// Turns a camera's channel number into its place in the clip's list, or -1 if it isn't there. That
// place, not the camera's number, indexes the queues and per-channel lists and is what the clip
// itself stores. If a number is listed twice, the first place wins.
int CNVRExport::ChannelIndex(int channel) const
{
    for (size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].channel == channel)
            return int(i);
    }
    return -1;
}

// Called by the feeding side; does no file work. Returns -1 once the clip has failed, so the
// feeder can stop, and 0 both for records taken and for records dropped.
int CNVRExport::AddQueue(MCX_CAP_DATA *record)
{
    if (m_failed)
        return -1;
    if (!record || !m_initialised)
        return 0;
    // An end notice carries no frame: dropping it by the range would drop the queued tail too.
    if (m_stopLimit != 0 && record->seconds > m_stopLimit && record->kind != MCX_CAP_END)
        return 0;
    int index = 0;
    if (record->kind == MCX_CAP_VIDEO || record->kind == MCX_CAP_AUDIO) {
        index = ChannelIndex(record->channel);
        if (index < 0) {
            // Filing it under another channel would mix two cameras in one stream.
            const size_t slot = size_t(uint32_t(record->channel) % kMaxChannels);
            if (!m_unknownLogged[slot]) {
                m_unknownLogged[slot] = true;
                qCWarning(lcNvrExport) << "dropped the frames of channel" << record->channel
                                       << "which is not in the clip";
            }
            return 0;
        }
        if (record->payloadSize < 0 || (record->payloadSize > 0 && !record->payload))
            return 0;
        // The queue gets its own copy of the payload, as the worker may write it long after this
        // call has returned.
        QueuedRecord copy;
        copy.record = *record;
        copy.payload.reset(new uint8_t[size_t(record->payloadSize) + 32]);
        if (record->payloadSize > 0)
            std::memcpy(copy.payload.get(), record->payload, size_t(record->payloadSize));
        // Moving the copy through the queue moves the owner of the buffer and not the bytes, so
        // this pointer stays right until the record has been written.
        copy.record.payload = copy.payload.get();
        QMutexLocker queue(&m_queueLock);
        m_queues[size_t(index)].push_back(std::move(copy));
    } else if (record->kind == MCX_CAP_END) {
        // The notice is a flag and not a queued record. Frames handed in before it are already
        // queued when the worker sees it, and it lets the worker write them without waiting for
        // other channels.
        m_endFlag = true;
    } else {
        return 0;
    }
    // When m_waitForSyncFlag is set, records without the sync flag are queued but neither move
    // their channel's latest second nor wake the worker; they go out once a later record moves the
    // horizon.
    if (!m_waitForSyncFlag || record->syncFlag == 1 || record->kind == MCX_CAP_END) {
        {
            QMutexLocker horizon(&m_horizonLock);
            if (record->seconds != 0 && record->kind != MCX_CAP_END) {
                m_latestSecond[size_t(index)] = uint32_t(record->seconds);
                m_lastArrivalMs[size_t(index)] = m_since.elapsed();
            }
        }
        QMutexLocker wake(&m_wakeLock);
        // Remembers a wake-up that comes while the worker is busy writing. Without it the signal
        // would be lost and the worker would sleep out its full timeout.
        m_wakePending = true;
        m_wake.wakeAll();
    }
    if (m_firstSec == 0 && record->seconds != 0) {
        m_firstSec = uint32_t(record->seconds);
        // Without a length there is no range to cut at.
        if (m_totalSeconds != 0)
            m_stopLimit = uint32_t(m_firstSec + m_totalSeconds);
        qCDebug(lcNvrExport) << "first frame at" << QDateTime::fromSecsSinceEpoch(m_firstSec, Qt::UTC) << "export"
                             << m_start << "to" << m_end << "stop limit"
                             << QDateTime::fromSecsSinceEpoch(m_stopLimit, Qt::UTC);
    }
    return m_failed ? -1 : 0;
}

// Finds the second up to which queued records may be written without an active channel still
// bringing an earlier one: the smallest latest second among the channels that are delivering.
// Latest seconds of 100, 97 and 0 give 97, as the third channel has not begun; if the second has
// gone quiet, the result is 100.
uint64_t CNVRExport::HorizonOf(const std::vector<uint32_t> &latest, const std::vector<qint64> &quietMs)
{
    if (latest.size() == 1)
        return latest[0];
    uint32_t newest = 0;
    for (uint32_t second : latest)
        newest = qMax(newest, second);
    uint32_t horizon = 0;
    for (size_t i = 0; i < latest.size(); ++i) {
        // A channel that has not begun, or has gone quiet, holds nobody back.
        if (latest[i] == 0 || (i < quietMs.size() && quietMs[i] > kQuietMs))
            continue;
        if (horizon == 0 || latest[i] < horizon)
            horizon = latest[i];
    }
    // If every channel was skipped above, nobody is left to wait for, and the newest second lets
    // the queued records out.
    if (horizon == 0)
        horizon = newest;
    // Limits how far a slow channel can hold back the others, and with it how much piles up in
    // memory. The first test keeps the subtraction from going below zero.
    if (newest > kHorizonLagSec && horizon < newest - kHorizonLagSec)
        horizon = newest - kHorizonLagSec;
    return horizon;
}

bool CNVRExport::IsQueueEmpty()
{
    QMutexLocker queue(&m_queueLock);
    for (const auto &fifo : m_queues) {
        if (!fifo.empty())
            return false;
    }
    return true;
}

// The worker's loop. Each round takes at most one record, the earliest among the queue fronts, so
// records of one channel keep their order of arrival while channels are merged by time.
void CNVRExport::WriteQueueCompare()
{
    while (m_running) {
        // Read once, before the queues are looked at. If it were read again after an empty look,
        // frames queued in between, just ahead of the notice, could be left behind.
        const bool ending = m_endFlag;
        uint64_t horizon = UINT64_MAX;
        if (!ending) {
            QMutexLocker lock(&m_horizonLock);
            const qint64 now = m_since.elapsed();
            std::vector<qint64> quiet(m_lastArrivalMs.size());
            for (size_t i = 0; i < quiet.size(); ++i)
                quiet[i] = now - m_lastArrivalMs[i];
            horizon = HorizonOf(m_latestSecond, quiet);
        }
        QueuedRecord taken;
        bool have = false;
        {
            QMutexLocker queue(&m_queueLock);
            int chosen = -1;
            for (size_t i = 0; i < m_queues.size(); ++i) {
                if (m_queues[i].empty())
                    continue;
                const MCX_CAP_DATA &front = m_queues[i].front().record;
                if (chosen < 0)
                    chosen = int(i);
                const MCX_CAP_DATA &best = m_queues[size_t(chosen)].front().record;
                // Equal times: the later channel goes first, as the player expects.
                if (front.seconds < best.seconds
                    || (front.seconds == best.seconds && front.milliseconds <= best.milliseconds))
                    chosen = int(i);
            }
            // A front record past the horizon stays queued, since another channel may still
            // deliver an earlier one: with a horizon of 97, a frame of second 98 waits.
            if (chosen >= 0 && m_queues[size_t(chosen)].front().record.seconds <= horizon) {
                taken = std::move(m_queues[size_t(chosen)].front());
                m_queues[size_t(chosen)].pop_front();
                have = true;
            }
        }
        if (have) {
            // Runs after the queue lock is released, so a slow disk does not block AddQueue.
            ReceiveData(&taken.record);
            continue;
        }
        if (ending) {
            if (IsQueueEmpty())
                break;
            continue;
        }
        QMutexLocker wake(&m_wakeLock);
        // The timeout is needed even without new records: a channel that goes quiet raises the
        // horizon by the passing of time alone, and nobody signals that.
        if (!m_wakePending && m_running)
            m_wake.wait(&m_wakeLock, 1000);
        m_wakePending = false;
    }
    // Discard deletes the clip, so completing it first would be wasted and would also give up the
    // ownership that Discard relies on.
    if (!m_discarding)
        WriteData(WRITE_FINISH);
}

// Writes what a record needs in front of it, then the frame. The clip is opened and its file
// header written at the first record; m_started is set only if both worked.
void CNVRExport::ReceiveData(MCX_CAP_DATA *record)
{
    QMutexLocker receive(&m_receiveLock);
    if (m_failed)
        return;
    if (!m_started) {
        if (!WriteData(WRITE_OPEN) || !WriteData(WRITE_FILE_HEADER))
            return;
        m_started = true;
    }
    const int index = ChannelIndex(record->channel);
    if (index < 0 && record->kind != MCX_CAP_END)
        return;
    // An end record may have no valid index, so only the two frame branches may use i.
    const size_t i = size_t(index);
    if (record->kind == MCX_CAP_VIDEO) {
        const uint32_t codec = TransVideoType(record->format);
        // A new stream header is due at a channel's first frame and whenever codec or picture size
        // changes. m_hasVideo is needed because an unknown codec without a size would equal the
        // zeros set at the start.
        if (!m_hasVideo[i] || codec != m_videoCodec[i] || record->width != m_videoWidth[i]
            || record->height != m_videoHeight[i]) {
            m_hasVideo[i] = true;
            m_videoCodec[i] = codec;
            m_videoWidth[i] = record->width;
            m_videoHeight[i] = record->height;
            // The new values have to be stored before this call, since the stream header is built
            // from them.
            if (!WriteData(WRITE_VIDEO_STREAM_HEADER))
                return;
        }
        m_frameKind = 1;
        m_frameKey = record->video.keyFrame == 1;
    } else if (record->kind == MCX_CAP_AUDIO) {
        const uint32_t codec = TransAudioType(record->format);
        if (!m_hasAudio[i] || codec != m_audioCodec[i] || record->bitRate != m_audioBitRate[i]
            || record->audio.sampleRate != m_audioRate[i]) {
            m_hasAudio[i] = true;
            m_audioCodec[i] = codec;
            m_audioBitRate[i] = record->bitRate;
            m_audioRate[i] = record->audio.sampleRate;
            if (!WriteData(WRITE_AUDIO_STREAM_HEADER))
                return;
        }
        m_frameKind = 2;
        m_frameKey = false;
    } else {
        if (record->kind == MCX_CAP_END)
            WriteData(WRITE_FINISH);
        return;
    }
    // WriteData takes only a step, so the frame travels in these fields. The payload is borrowed
    // from the record and is valid only until this method returns.
    m_frameChannel = index;
    m_frameDate = DateOf(*record);
    m_frameTime = TimeOf(*record);
    m_frameSec = record->seconds;
    m_framePayload = record->payload;
    m_frameSize = record->payloadSize;
    WriteData(WRITE_FRAME);
}

// The exchange lets just the first failure be logged. From then on WriteAt refuses to write,
// AddQueue returns -1 and FinishFiles removes the clip instead of keeping it.
void CNVRExport::Fail(const char *what)
{
    if (!m_failed.exchange(true))
        qCWarning(lcNvrExport) << "the clip" << m_path << "cannot be written:" << what
                               << (m_file ? m_file->errorString() : QString());
}

// Seeks before every write, so appending and patching earlier parts can alternate freely. It does
// not move m_endPos; callers that append do so themselves after success. A size of 0 is fine.
bool CNVRExport::WriteAt(uint64_t position, const char *bytes, qint64 size)
{
    if (m_failed || !m_file || !m_file->isOpen())
        return false;
    if (!m_file->seek(qint64(position)) || m_file->write(bytes, size) != size) {
        Fail("a write fell short");
        return false;
    }
    return true;
}

bool CNVRExport::WriteAt(uint64_t position, const QByteArray &bytes)
{
    return WriteAt(position, bytes.constData(), bytes.size());
}

// Describes every channel of the clip, also those that have sent nothing yet: head, all video
// entries, then all audio entries. Two channels take 28 + 2 × (1064 + 1048) = 4252 bytes.
QByteArray CNVRExport::StreamHeaderImage() const
{
    QByteArray image(kStreamHead + m_count * (kVideoEntry + kAudioEntry), '\0');
    Put32(image, 0, 3);
    Put64(image, 4, m_firstStreamHeaderPos);
    Put64(image, 12, m_endPos);
    // The link to the next stream header stays 0 until WriteStreamHeader adds another one, so 0
    // marks the last in the chain.
    Put64(image, 20, 0);
    for (int i = 0; i < m_count; ++i) {
        const int at = kStreamHead + i * kVideoEntry;
        Put32(image, at, m_videoCodec[size_t(i)]);
        Put32(image, at + 8, uint32_t(i));
        Put32(image, at + 12, m_videoWidth[size_t(i)]);
        Put32(image, at + 16, m_videoHeight[size_t(i)]);
    }
    for (int i = 0; i < m_count; ++i) {
        const int at = kStreamHead + m_count * kVideoEntry + i * kAudioEntry;
        Put32(image, at, m_audioCodec[size_t(i)]);
        Put32(image, at + 8, uint32_t(i));
        Put32(image, at + 12, m_audioRate[size_t(i)]);
        Put32(image, at + 16, m_audioBitRate[size_t(i)]);
    }
    return image;
}

// Appends a stream header and chains it to the one before. It also sets m_streamHeaderChanged,
// which makes WriteFrame close a running block, as a block refers to a single stream header.
bool CNVRExport::WriteStreamHeader()
{
    const uint64_t position = m_endPos;
    if (m_lastStreamHeaderPos != 0) {
        // Only the link of the last one changes: its 28-byte head is written again.
        QByteArray head(8, '\0');
        Put64(head, 0, position);
        if (!WriteAt(m_lastStreamHeaderPos + 20, head))
            return false;
    }
    const QByteArray image = StreamHeaderImage();
    if (!WriteAt(position, image))
        return false;
    if (m_firstStreamHeaderPos == 0)
        m_firstStreamHeaderPos = position;
    m_lastStreamHeaderPos = position;
    m_streamHeaderChanged = true;
    m_endPos = position + uint64_t(image.size());
    return true;
}

// Writes the current state of the block at its own place. The first call reserves the space in
// front of the frames; the call at the block's close replaces it with the final counts and links.
bool CNVRExport::WriteBlockHeader()
{
    return WriteAt(m_block.ownPos, m_block.Serialize());
}

// Closes the current block. Its end time is that of the frame about to open the next block, and
// its next link is the end of the file, where that block's header will go.
bool CNVRExport::WriteBeforeBlockHeader(uint32_t date, uint32_t time)
{
    Put32(m_fileHeader, 1100, date);
    Put32(m_fileHeader, 1104, time);
    m_block.endDate = date;
    m_block.endTime = time;
    m_block.nextPos = m_endPos;
    if (!WriteBlockHeader())
        return false;
    InsertArrayBlockHeader();
    Put32(m_fileHeader, 1116, m_block.number);
    return true;
}

// Stores a copy, so the Reset that follows for the next block doesn't touch it. It has to run
// after end time and next link are set, because the index is built from these copies.
void CNVRExport::InsertArrayBlockHeader()
{
    m_closedBlocks.push_back(m_block);
}

// Appends one frame, opening a block first where needed, and links the channel's previous frame to
// it. Block counts are kept in memory and reach the file when the block is closed.
bool CNVRExport::WriteFrame()
{
    const size_t ch = size_t(m_frameChannel);
    if (m_block.number == 0) {
        m_block.Reset(m_count);
        m_block.number = 1;
        m_block.streamHeaderPos = m_lastStreamHeaderPos;
        m_block.ownPos = m_endPos;
        if (!WriteBlockHeader())
            return false;
        m_endPos += uint64_t(_BlockHeader::Size(m_count));
        Put32(m_fileHeader, 1116, 1);
        m_blockStartSec = m_frameSec;
    } else {
        // A block covers about one second: if it began at second 100, a frame of second 100 stays
        // in it and one of 101 opens the next. An older frame that comes late stays in the current
        // block.
        const bool late = m_block.startDate != 0 && m_frameDate != 0 && m_frameSec >= m_blockStartSec + 1;
        if (m_streamHeaderChanged || late) {
            if (!WriteBeforeBlockHeader(m_frameDate, m_frameTime))
                return false;
            // The number and position of the old block have to be saved here, because Reset clears
            // them and the new block needs both.
            const uint32_t number = m_block.number + 1;
            const uint64_t previous = m_block.ownPos;
            m_block.Reset(m_count);
            m_block.number = number;
            m_block.streamHeaderPos = m_lastStreamHeaderPos;
            m_block.prevPos = previous;
            m_block.ownPos = m_endPos;
            m_block.startDate = m_frameDate;
            m_block.startTime = m_frameTime;
            m_blockStartSec = m_frameSec;
            m_streamHeaderChanged = false;
            if (!WriteBlockHeader())
                return false;
            m_endPos += uint64_t(_BlockHeader::Size(m_count));
        }
    }
    const uint64_t framePos = m_endPos;
    const uint64_t recordSize = kFrameHeader + uint64_t(m_frameSize);
    // Position 0 means no frame of this channel yet, so just the first in the block is noted; the
    // key frame below works alike.
    if (m_block.firstFramePos[ch] == 0)
        m_block.firstFramePos[ch] = framePos;
    const bool videoKey = m_frameKind == 1 && m_frameKey;
    if (videoKey && m_block.firstKeyPos[ch] == 0) {
        m_block.firstKeyPos[ch] = framePos;
        m_block.firstKeySize[ch] = uint32_t(recordSize);
    }
    if (m_frameKind == 1) {
        ++m_block.videoCount[ch];
        m_block.videoBytes[ch] += recordSize;
        // Adds up the running totals, not the sizes. Records of 160 and 110 bytes make videoBytes
        // 160, then 270, and videoRunning 160 + 270 = 430. The sizes include the 60-byte frame
        // header.
        m_block.videoRunning[ch] += m_block.videoBytes[ch];
        m_block.videoPresence[0] = 1;
    } else {
        ++m_block.audioCount[ch];
        m_block.audioBytes[ch] += recordSize;
        m_block.audioTotal[ch] = m_block.audioBytes[ch];
        m_block.audioPresence[0] = 1;
    }
    m_block.byteCount = uint32_t(m_block.byteCount + recordSize);
    // Set before the links are written, so that a key frame is also entered in the header of the
    // frame just before it.
    if (videoKey)
        m_lastKeyPos[ch] = framePos;
    // Completes the previous frame of the same channel. With frames at 5000, a key frame, and
    // 9000, which is none, this writes 5000 at 5044 and 9000 at 5052. A channel's first frame has
    // no predecessor to patch.
    if (m_lastFramePos[ch] != 0) {
        QByteArray links(16, '\0');
        Put64(links, 0, m_lastKeyPos[ch]);
        Put64(links, 8, framePos);
        if (!WriteAt(m_lastFramePos[ch] + 44, links))
            return false;
        Put32(m_fileHeader, 1100, m_frameDate);
        Put32(m_fileHeader, 1104, m_frameTime);
        m_block.endDate = m_frameDate;
        m_block.endTime = m_frameTime;
    } else {
        Put32(m_fileHeader, 1084, m_frameDate);
        Put32(m_fileHeader, 1088, m_frameTime);
        m_block.startDate = m_frameDate;
        m_block.startTime = m_frameTime;
        m_blockStartSec = m_frameSec;
    }
    // The next-frame link at offset 52 stays 0 here, so it is still 0 in the channel's last frame.
    QByteArray header(kFrameHeader, '\0');
    Put32(header, 0, 5);
    Put32(header, 8, uint32_t(m_frameChannel));
    Put32(header, 12, uint32_t(m_frameSize));
    Put32(header, 20, m_frameKind);
    Put32(header, 24, videoKey ? 1 : 0);
    Put32(header, 28, m_frameDate);
    Put32(header, 32, m_frameTime);
    Put64(header, 36, m_block.ownPos);
    Put64(header, 44, m_lastKeyPos[ch]);
    if (!WriteAt(framePos, header)
        || !WriteAt(framePos + kFrameHeader, reinterpret_cast<const char *>(m_framePayload), m_frameSize))
        return false;
    // Moved on only after header and payload are both written, so the next frame neither links to
    // nor lands behind an incomplete one.
    m_lastFramePos[ch] = framePos;
    m_endPos = framePos + recordSize;
    if (videoKey && m_hashFrames)
        return WriteHash(framePos, m_framePayload, m_frameSize);
    return true;
}

// Adds the frame position and the digest of one key frame to a separate file beside the clip. The
// digests wait there because they belong behind the block index, whose place is known only at the
// end.
bool CNVRExport::WriteHash(uint64_t position, const uint8_t *payload, int size)
{
    if (!m_hashFile) {
        // baseName stops at the first dot, so "gate.v2.exe" gives "gate.hash".
        const QFileInfo clip(m_path);
        m_hashFile = std::make_unique<QFile>(clip.absolutePath() + QLatin1Char('/') + clip.baseName()
                                             + QStringLiteral(".hash"));
        // The digests were asked for: a clip without them is not the clip that was asked for.
        if (!m_hashFile->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
            Fail("the key-frame digests have no file");
            return false;
        }
        qCDebug(lcNvrExport) << "hash file open";
    }
    m_hasher.addData(reinterpret_cast<const char *>(payload), size);
    QByteArray entry(4, '\0');
    Put32(entry, 0, uint32_t(position));
    entry += m_hasher.result();
    // Clears the hasher, so that each digest covers one frame and not all frames so far.
    m_hasher.reset();
    if (m_hashFile->write(entry) != entry.size()) {
        Fail("a key-frame digest fell short");
        return false;
    }
    return true;
}

// Repeats the headers of all closed blocks behind the last frame, newest first: blocks 1, 2, 3 are
// listed as 3, 2, 1. Without blocks nothing is written and m_endPos stays at the given position.
bool CNVRExport::WriteBlockIndexList(unsigned long long position)
{
    QByteArray list;
    for (auto it = m_closedBlocks.rbegin(); it != m_closedBlocks.rend(); ++it)
        list += it->Serialize();
    if (!WriteAt(position, list))
        return false;
    m_endPos = position + uint64_t(list.size());
    return true;
}

// Writes the whole file header again over the one put down at the start, now with the times,
// positions and block number gathered since.
bool CNVRExport::WriteUpdateFileHeader(unsigned long long position)
{
    const QByteArray hash = PasswordToHash(m_password);
    // Clears 33 bytes for at most 32 hex characters, so the text always ends in a zero.
    std::memset(m_fileHeader.data() + 1120, 0, 33);
    std::memcpy(m_fileHeader.data() + 1120, hash.constData(), size_t(qMin(hash.size(), 32)));
    return WriteAt(position, m_fileHeader);
}

// The one way to the clip's data, under m_fileLock. WRITE_FINISH calls FinishFiles, which takes
// the same lock again, so that lock has to be recursive.
bool CNVRExport::WriteData(WRITE_DATA step)
{
    QMutexLocker lock(&m_fileLock);
    switch (step) {
    case WRITE_OPEN:
        // A short hold on the file by another program can pass: five tries with 250 ms between
        // them wait one second at most.
        for (int attempt = 0; !m_file && attempt < kOpenAttempts; ++attempt) {
            if (attempt > 0)
                QThread::msleep(250);
            auto file = std::make_unique<QFile>(m_path);
            // Opened without Truncate, because the player program and the related files are
            // already in it.
            if (file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                m_file = std::move(file);
        }
        if (!m_file)
            Fail("it cannot be opened again");
        return m_file != nullptr;
    case WRITE_FILE_HEADER: {
        // Kept because the finished file header has to be written to this same place at the end.
        m_p0 = m_endPos;
        QByteArray names(m_count * kNameSize, '\0');
        for (int i = 0; i < m_count; ++i) {
            const QByteArray name = m_channels[size_t(i)].name.toUtf8().left(kNameSize);
            std::memcpy(names.data() + i * kNameSize, name.constData(), size_t(name.size()));
        }
        if (!WriteAt(m_p0, m_fileHeader) || !WriteAt(m_p0 + kFileHeaderSize, names))
            return false;
        m_endPos = m_p0 + kFileHeaderSize + uint64_t(names.size());
        return true;
    }
    case WRITE_VIDEO_STREAM_HEADER:
    case WRITE_AUDIO_STREAM_HEADER:
        return WriteStreamHeader();
    case WRITE_FRAME:
        return WriteFrame();
    case WRITE_FINISH:
        // Both the worker and Uninitialize ask for the finish. Whichever comes second finds no
        // open file and changes nothing.
        if (!m_file)
            return true;
        // The order matters from here on: the last block is closed so that the index includes it,
        // the index is written so that its start and end are known, and only then does the file
        // header get its final form.
        if (!m_failed && m_block.number != 0) {
            // The last block ends where the clip's last frame was written.
            m_block.endDate = qFromLittleEndian<uint32_t>(m_fileHeader.constData() + 1100);
            m_block.endTime = qFromLittleEndian<uint32_t>(m_fileHeader.constData() + 1104);
            m_block.nextPos = m_endPos;
            if (WriteBlockHeader()) {
                InsertArrayBlockHeader();
                Put32(m_fileHeader, 1116, m_block.number);
            }
        }
        if (!m_failed) {
            const uint64_t indexPos = m_endPos;
            Put64(m_fileHeader, 1108, indexPos);
            if (WriteBlockIndexList(indexPos)) {
                Put64(m_fileHeader, 1092, m_endPos);
                WriteUpdateFileHeader(m_p0);
            }
        }
        // The digests go behind the index, starting at the position that the file header holds at
        // offset 1092.
        if (!m_failed && m_hashFile) {
            qCDebug(lcNvrExport) << "exportfilesize : " << m_file->size() << "hashfilesize : " << m_hashFile->size();
            m_hashFile->seek(0);
            const QByteArray digests = m_hashFile->readAll();
            if (digests.size() != m_hashFile->size())
                Fail("the key-frame digests cannot be read back");
            else
                WriteAt(m_endPos, digests);
            m_endPos += uint64_t(digests.size());
        }
        // Comes before the result is read, since a failing flush in there still sets m_failed.
        FinishFiles(!m_failed);
        return !m_failed;
    }
    return false;
}

// Closes the files and decides whether the clip stays. The digest file goes in either case,
// because a kept clip already contains its content.
void CNVRExport::FinishFiles(bool keep)
{
    QMutexLocker lock(&m_fileLock);
    if (m_hashFile) {
        m_hashFile->close();
        m_hashFile->remove();
        m_hashFile.reset();
    }
    if (m_file) {
        qCDebug(lcNvrExport) << "export + hash size : " << m_file->size();
        if (keep && !m_file->flush())
            Fail("the last bytes do not reach the disk");
        // Closed before it is removed, since Windows does not delete a file that is still open
        // this way.
        m_file->close();
        if (!keep || m_failed)
            QFile::remove(m_path);
        m_file.reset();
        m_finished = keep && !m_failed;
        // A finished clip is the owner's from now on; a failed one is gone.
        m_owned = false;
    } else if (m_failed && m_owned) {
        QFile::remove(m_path);
        m_owned = false;
    }
}

// Joins the worker. It must not be called with m_receiveLock held: the worker takes that lock in
// ReceiveData and would never come to its end.
void CNVRExport::StopWorker(bool drain)
{
    if (!m_worker)
        return;
    // Draining needs an end notice, on which the worker empties the queues and leaves by itself.
    // In the other cases it stops after the record in hand, and FreeQueue drops the rest.
    if (!drain || !m_endFlag)
        m_running = false;
    {
        // Wakes a waiting worker, so that it need not sleep out its timeout before it sees the
        // change.
        QMutexLocker wake(&m_wakeLock);
        m_wakePending = true;
        m_wake.wakeAll();
    }
    m_worker->wait();
    m_worker.reset();
}

void CNVRExport::FreeQueue()
{
    QMutexLocker queue(&m_queueLock);
    for (auto &fifo : m_queues)
        fifo.clear();
}

// Ends the clip and may be called again at any time. The related files, the password and the
// player name stay for the next clip.
void CNVRExport::Uninitialize()
{
    m_streamHeaderChanged = false;
    StopWorker(true);
    {
        QMutexLocker receive(&m_receiveLock);
        WriteData(WRITE_FINISH);
        // A clip that failed leaves nothing behind, also when it failed before it started.
        if (m_failed)
            FinishFiles(false);
    }
    // A channel list set before the first Initailize is kept, because the object does not yet
    // count as initialised.
    if (m_initialised) {
        m_closedBlocks.clear();
        m_channels.clear();
    }
    FreeQueue();
    m_initialised = false;
}

// Stops at once and removes the unfinished clip. Unlike Uninitialize, it leaves the channel list
// in place.
void CNVRExport::Discard()
{
    // Has to be set before the worker is stopped, because the worker reads it on its way out.
    m_discarding = true;
    StopWorker(false);
    m_discarding = false;
    QMutexLocker receive(&m_receiveLock);
    // Removes the clip if it is open. If no record ever arrived, the file was created but not
    // reopened, and the ownership test below removes it.
    FinishFiles(false);
    // A clip that was finished before stays; only one still being made goes.
    if (m_owned)
        QFile::remove(m_path);
    m_owned = false;
    FreeQueue();
    m_initialised = false;
}
