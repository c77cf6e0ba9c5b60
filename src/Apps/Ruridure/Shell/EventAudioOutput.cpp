/*
 * Plays short WAV sounds from memory. When a player is constructed, the chunk walk finds the
 * format and the place of the samples, the device is asked whether it takes that format, and only
 * then are the samples loaded and an output created. Any refusal along the way leaves the player
 * without an output, which the play methods check first. The output reads through a buffer over
 * the player's own byte array, so the array must stay unchanged and alive until the output has
 * stopped.
 */
#include "Shell/EventAudioOutput.h"
#include "Shell/ShellLog.h"

#include <QAudioOutput>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <functional>

Q_LOGGING_CATEGORY(lcEventSound, "ruridure.shell.sound", QtInfoMsg)

namespace {

// Reads `length` bytes at `offset` into `out`; answers how many it read.
using ReadAt = std::function<qint64(qint64 offset, char *out, qint64 length)>;

constexpr int kRiffHeaderSize = 12;
constexpr int kChunkHeaderSize = 8;
constexpr int kPcmFormatSize = 16;
// The 16 basic bytes, a 2-byte extension size and 22 bytes of extension, which ends with the
// 16-byte sub-format.
constexpr int kExtensibleFormatSize = 40;
constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

// KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which hold the format code, 1).
const unsigned char kPcmSubFormatTail[14]
    = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

quint16 u16(const char *at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(at));
}

quint32 u32(const char *at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(at));
}

void put16(char *at, quint16 value)
{
    qToLittleEndian<quint16>(value, reinterpret_cast<uchar *>(at));
}

void put32(char *at, quint32 value)
{
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar *>(at));
}

// Filled field by field during the walk, so the values count only when ParseWave answers an empty
// text.
struct WaveFormat
{
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
};

// Walks the RIFF chunks; answers an empty text on success, else why the file is refused.
QString ParseWave(qint64 fileSize, const ReadAt &readAt, WaveFormat *format)
{
    char riff[kRiffHeaderSize];
    if (fileSize < kRiffHeaderSize || readAt(0, riff, kRiffHeaderSize) != kRiffHeaderSize)
        return QStringLiteral("shorter than a RIFF header");
    // The size field in bytes 4 to 7 is not looked at; the real file size bounds the walk instead.
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return QStringLiteral("not a RIFF WAVE file");

    bool haveFormat = false;
    qint64 pos = kRiffHeaderSize;
    // Each round moves on by at least the 8 header bytes, so even zero-sized chunks cannot stall
    // the walk. Fewer than 8 bytes left over at the end are ignored.
    while (pos + kChunkHeaderSize <= fileSize) {
        char chunk[kChunkHeaderSize];
        if (readAt(pos, chunk, kChunkHeaderSize) != kChunkHeaderSize)
            return QStringLiteral("unreadable chunk header at %1").arg(pos);
        // Widened to 64 bits, so that adding a chunk size near 4 GB to the position cannot wrap
        // round.
        const qint64 size = u32(chunk + 4);
        const qint64 body = pos + kChunkHeaderSize;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < kPcmFormatSize || body + kPcmFormatSize > fileSize)
                return QStringLiteral("format chunk too short");
            char fmt[kExtensibleFormatSize] = {};
            // Takes what the chunk declares, at most 40 bytes and never past the file's end. A
            // chunk of 18 bytes gives 18, and the rest of fmt stays zero.
            const qint64 want = qMin<qint64>(qMin<qint64>(size, kExtensibleFormatSize), fileSize - body);
            if (readAt(body, fmt, want) != want)
                return QStringLiteral("unreadable format chunk");
            const quint16 tag = u16(fmt);
            bool pcm = tag == kFormatPcm;
            // The sub-format starts at byte 24: its first two bytes hold the format code, the
            // other 14 must match the fixed tail. A shorter chunk cannot hold it, so pcm stays
            // false.
            if (tag == kFormatExtensible && want >= kExtensibleFormatSize)
                pcm = u16(fmt + 24) == kFormatPcm && std::memcmp(fmt + 26, kPcmSubFormatTail, 14) == 0;
            if (!pcm)
                return QStringLiteral("not PCM (format code %1)").arg(tag);
            format->channels = u16(fmt + 2);
            const quint32 rate = u32(fmt + 4);
            const quint16 blockAlign = u16(fmt + 12);
            format->bits = u16(fmt + 14);
            if (format->channels < 1 || format->channels > kMaxChannels)
                return QStringLiteral("%1 channels").arg(format->channels);
            if (rate < 1 || rate > quint32(kMaxSampleRate))
                return QStringLiteral("sample rate %1").arg(rate);
            format->sampleRate = int(rate);
            if (format->bits != 8 && format->bits != 16 && format->bits != 24 && format->bits != 32)
                return QStringLiteral("%1 bits per sample").arg(format->bits);
            // Two channels of 16 bits must give 2 * 16 / 8 = 4 bytes per frame. Padded layouts,
            // such as 24-bit samples stored in 4 bytes, are refused, because the output would read
            // them out of step.
            if (blockAlign != format->channels * format->bits / 8)
                return QStringLiteral("block alignment %1 does not fit the format").arg(blockAlign);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The walk ends at the first data chunk, so a format chunk that came later would never
            // be seen.
            if (!haveFormat)
                return QStringLiteral("samples before the format chunk");
            format->dataOffset = body;
            // A cut file plays what it holds.
            format->dataSize = qMin(size, fileSize - body);
            if (format->dataSize <= 0)
                return QStringLiteral("no samples");
            // The cap also keeps the sizes within the 32-bit header fields and the int that a
            // QByteArray counts with.
            if (format->dataSize > CWaveFileInfo::kMaxDataSize)
                return QStringLiteral("%1 bytes of samples, more than an event sound may have").arg(format->dataSize);
            return QString();
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1);
    }
    return haveFormat ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk");
}

} // namespace

CWaveFileInfo::CWaveFileInfo() = default;

CWaveFileInfo::CWaveFileInfo(std::string path)
    : m_strPath(std::move(path))
{ }

CWaveFileInfo::~CWaveFileInfo()
{
    delete[] m_pHeader;
}

// Frees the header, so a pointer handed out by an earlier successful call is no longer valid. The
// format getters keep the values of the last file that parsed.
bool CWaveFileInfo::fail(const QString &reason)
{
    m_strError = reason;
    delete[] m_pHeader;
    m_pHeader = nullptr;
    return false;
}

const char *CWaveFileInfo::GetWaveFileInfo(QString path)
{
    if (!path.isEmpty())
        m_strPath = path.toStdString();
    if (m_strPath.empty()) {
        fail(QStringLiteral("no path"));
        return nullptr;
    }
    QFile file(QString::fromStdString(m_strPath));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot be opened: ") + file.errorString());
        return nullptr;
    }
    // A failed seek answers -1, which never equals the wanted length, so the parser reports it as
    // unreadable.
    const ReadAt readAt = [&file](qint64 offset, char *out, qint64 length) -> qint64 {
        return file.seek(offset) ? file.read(out, length) : -1;
    };
    return parse(file.size(), readAt);
}

const char *CWaveFileInfo::GetWaveFileInfo(std::string path)
{
    if (!path.empty())
        m_strPath = path;
    if (m_strPath.empty()) {
        fail(QStringLiteral("no path"));
        return nullptr;
    }
    std::FILE *file = std::fopen(m_strPath.c_str(), "rb");
    if (!file) {
        fail(QStringLiteral("cannot be opened"));
        return nullptr;
    }
    qint64 size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = qint64(std::ftell(file));
    const ReadAt readAt = [file](qint64 offset, char *out, qint64 length) -> qint64 {
        if (std::fseek(file, long(offset), SEEK_SET) != 0)
            return -1;
        return qint64(std::fread(out, 1, size_t(length), file));
    };
    // Covers a failed seek to the end as well as ftell answering -1. Both branches fall through to
    // the fclose below.
    const char *header = size < 0 ? (fail(QStringLiteral("size unknown")), nullptr) : parse(size, readAt);
    std::fclose(file);
    return header;
}

// Members change only after the whole walk succeeded, so a refused file never leaves half of its
// format behind.
const char *CWaveFileInfo::parse(qint64 fileSize, const std::function<qint64(qint64, char *, qint64)> &readAt)
{
    WaveFormat format;
    const QString error = ParseWave(fileSize, readAt, &format);
    if (!error.isEmpty()) {
        fail(error);
        return nullptr;
    }
    m_strError.clear();
    m_nChannels = format.channels;
    m_nSampleRate = format.sampleRate;
    m_nBitsPerSample = format.bits;
    m_nDataOffset = format.dataOffset;
    m_nDataSize = format.dataSize;

    // The buffer is reused: a later successful call overwrites the bytes that an earlier returned
    // pointer shows.
    if (!m_pHeader)
        m_pHeader = new char[kHeaderSize];
    const int blockAlign = m_nChannels * m_nBitsPerSample / 8;
    std::memcpy(m_pHeader, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the samples: 1000
    // bytes of samples give 1036.
    put32(m_pHeader + 4, quint32(36 + m_nDataSize));
    std::memcpy(m_pHeader + 8, "WAVEfmt ", 8);
    put32(m_pHeader + 16, kPcmFormatSize);
    put16(m_pHeader + 20, kFormatPcm);
    put16(m_pHeader + 22, quint16(m_nChannels));
    put32(m_pHeader + 24, quint32(m_nSampleRate));
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400. The limits on rate, channels and
    // bits keep the product within an int.
    put32(m_pHeader + 28, quint32(m_nSampleRate * blockAlign));
    put16(m_pHeader + 32, quint16(blockAlign));
    put16(m_pHeader + 34, quint16(m_nBitsPerSample));
    std::memcpy(m_pHeader + 36, "data", 4);
    put32(m_pHeader + 40, quint32(m_nDataSize));
    return m_pHeader;
}

QEventAudioOutput::QEventAudioOutput(QAudioDeviceInfo device, QString path, QObject *parent)
    : QObject(parent)
    , m_strPath(std::move(path))
    , m_device(std::move(device))
{
    init();
}

// The output is stopped and deleted here because it reads from m_samples. Left to QObject's child
// cleanup, it would go only after the buffer and the bytes were destroyed.
QEventAudioOutput::~QEventAudioOutput()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_pOutput) {
        m_pOutput->stop();
        delete m_pOutput;
        m_pOutput = nullptr;
    }
}

void QEventAudioOutput::init()
{
    if (m_strPath.isEmpty())
        return;
    // A copy, so that m_strPath keeps the name as given. "qrc:/a.wav" becomes ":/a.wav", the form
    // in which QFile opens resources.
    QString path = m_strPath;
    // "qrc:/..." names a resource; only the exact lower-case prefix does.
    if (path.startsWith(QLatin1String("qrc")))
        path.remove(0, 3);

    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEventSound).noquote() << "event sound" << path << "cannot be opened:" << m_file.errorString();
        return;
    }
    CWaveFileInfo info;
    // Parses through a file handle of its own; m_file stays open beside it for reading the samples
    // later.
    if (!info.GetWaveFileInfo(path)) {
        qCWarning(lcEventSound).noquote() << "event sound" << path << "refused:" << info.GetError();
        m_file.close();
        return;
    }

    m_format.setSampleRate(info.GetSampleRate());
    m_format.setChannelCount(info.GetChannels());
    m_format.setSampleSize(info.GetBitsPerSample());
    // WAV stores 8-bit samples unsigned with silence at 128, and wider ones signed around 0.
    m_format.setSampleType(info.GetBitsPerSample() == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
    m_format.setByteOrder(QAudioFormat::LittleEndian);
    m_format.setCodec(QStringLiteral("audio/pcm"));

    // The samples are handed over as they are, so a format the device cannot take is refused:
    // playing them in the device's nearest format would play noise.
    if (m_device.isNull() || !m_device.isFormatSupported(m_format)) {
        qCWarning(lcEventSound).noquote() << "event sound" << path << "refused: the output device"
                                          << m_device.deviceName() << "does not take" << m_format.sampleRate()
                                          << "Hz," << m_format.channelCount() << "channels,"
                                          << m_format.sampleSize() << "bits";
        m_file.close();
        return;
    }

    if (!m_file.seek(info.GetDataOffset())) {
        qCWarning(lcEventSound).noquote() << "event sound" << path << "cannot be read";
        m_file.close();
        return;
    }
    m_sampleBytes = m_file.read(info.GetDataSize());
    m_file.close();
    // A short read is refused as a whole, and the bytes are cleared so that no partial sound is
    // kept.
    if (m_sampleBytes.size() != info.GetDataSize()) {
        qCWarning(lcEventSound).noquote() << "event sound" << path << "cannot be read";
        m_sampleBytes.clear();
        return;
    }
    // The buffer refers to m_sampleBytes without copying it, so the array must not be changed
    // while a sound plays.
    m_samples.setBuffer(&m_sampleBytes);
    m_samples.open(QIODevice::ReadOnly);

    if (!m_pOutput)
        m_pOutput = new QAudioOutput(m_device, m_format, this);
}

// Returns while the sound is still playing. The player must have been created with new, since it
// ends through deleteLater(), which takes effect only when control is back in an event loop.
void QEventAudioOutput::playAndDestory()
{
    if (!m_pOutput) {
        // Nothing will ever report the end of a sound that cannot play.
        deleteLater();
        return;
    }
    m_pOutput->setVolume(kVolume);
    // Unique, so that a second call does not connect the slot twice. Direct, so that the slot runs
    // inside the output's own signal, which is why it uses deleteLater() and not delete.
    connect(m_pOutput, &QAudioOutput::stateChanged, this, &QEventAudioOutput::slotStateChanged,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::DirectConnection));
    m_samples.seek(0);
    m_pOutput->start(&m_samples);
    // A start that fails from the stopped state need not report a state change, so the result is
    // also checked here. Should the slot have run as well, the second deleteLater() does no harm.
    if (m_pOutput->state() == QAudio::StoppedState && m_pOutput->error() != QAudio::NoError) {
        qCWarning(lcEventSound).noquote() << "event sound" << m_strPath << "could not start, error"
                                          << int(m_pOutput->error());
        deleteLater();
    }
}

// Plays without the self-deletion: dropping the connection cancels what an earlier
// playAndDestory() set up, so the caller or the parent owns the player and may play it again.
void QEventAudioOutput::play()
{
    if (!m_pOutput)
        return;
    disconnect(m_pOutput, &QAudioOutput::stateChanged, this, &QEventAudioOutput::slotStateChanged);
    // The last run left the buffer at its end; without the rewind a repeat would find no samples.
    m_samples.seek(0);
    m_pOutput->start(&m_samples);
}

void QEventAudioOutput::slotStateChanged(QAudio::State state)
{
    // The output goes idle when the buffer has no more data, which here means that the sound has
    // been played. A plain stop() reports StoppedState without an error and leaves the player
    // alive.
    if (state == QAudio::IdleState) {
        deleteLater();
        return;
    }
    // An output that stopped on an error will not play on; nobody else holds the player.
    if (state == QAudio::StoppedState && m_pOutput && m_pOutput->error() != QAudio::NoError)
        deleteLater();
}
