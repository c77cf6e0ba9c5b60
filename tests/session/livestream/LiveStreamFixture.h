#pragma once

#include "XDILiveStream.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/IDataStore.h"
#include "MainFrame/DispPanel.h"
#include "vistaro/Vistaro.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QWidget>

#include <memory>
#include <vector>

// The configuration hub of the live-stream tests: its catalogue knows one model whose protocol
// is the given test plug-in, so that a real device session binds it and the streams load its
// decoder and encoder objects (which decode and encode through libVistaro).
class CPluginHub : public QGlobalConfig
{
public:
    static constexpr qint64 kModelId = 9101;
    static constexpr qint64 kProtocolId = 9102;

    explicit CPluginHub(const QString &plugin)
        : m_plugin(plugin)
    { }

    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override
    {
        if (kind == CatalogueKind::DeviceModel && id == kModelId) {
            auto *model = dynamic_cast<CEntityDeviceModelBase *>(entity);
            if (!model)
                return false;
            model->SetDeviceModelID(id);
            model->SetProtocolID(kProtocolId);
            return true;
        }
        if (kind == CatalogueKind::Protocol && id == kProtocolId) {
            auto *protocol = dynamic_cast<CEntityProtocolBase *>(entity);
            if (!protocol)
                return false;
            protocol->SetProtocolID(id);
            protocol->SetFileName(m_plugin);
            protocol->SetFileExtName(QStringLiteral("so"));
            return true;
        }
        return QGlobalConfig::GetEntity(kind, id, entity);
    }

private:
    QString m_plugin;
};

// One encoded frame of a clip, as a plug-in would hand it over.
struct ClipFrame
{
    QByteArray payload;
    _XDIDATAVIDEO header;
};

// Splits a raw H.264 stream into access units at its access-unit delimiters (the clip is made
// with them) and marks the units that carry an IDR picture as key frames.
inline std::vector<ClipFrame> ReadAccessUnits(const QByteArray &bytes, int width, int height)
{
    auto nalAt = [&bytes](int i) { return bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1; };
    std::vector<ClipFrame> frames;
    QList<int> starts;
    for (int i = 0; i + 3 < bytes.size(); ++i) {
        if (nalAt(i) && (bytes[i + 3] & 0x1F) == 9)
            starts << (i > 0 && bytes[i - 1] == 0 ? i - 1 : i);
    }
    starts << bytes.size();
    for (int n = 0; n + 1 < starts.size(); ++n) {
        ClipFrame frame;
        frame.payload = bytes.mid(starts[n], starts[n + 1] - starts[n]);
        frame.header.codec = XDI_VIDEO_CODEC_H264;
        frame.header.width = uint32_t(width);
        frame.header.height = uint32_t(height);
        bool key = false;
        for (int i = starts[n]; i + 3 < starts[n + 1] && !key; ++i)
            key = nalAt(i) && (bytes[i + 3] & 0x1F) == 5;
        frame.header.frameType = key ? XDI_FRAME_I : XDI_FRAME_P;
        frames.push_back(frame);
    }
    return frames;
}

// A 320x240 H.264 clip from ffmpeg's test source (or another lavfi source, such as "color",
// black): 25 pictures a second, a key frame every `gop` pictures, no B-frames (a live camera's
// order) unless `bFrames` asks for them.
inline bool MakeClip(const QString &path, int frames, int gop, const QString &size = QStringLiteral("320x240"),
                     const QString &source = QStringLiteral("testsrc"), int bFrames = 0)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QProcess process;
    process.start(ffmpeg,
                  {"-v",
                   "error",
                   "-y",
                   "-f",
                   "lavfi",
                   "-i",
                   QStringLiteral("%1=size=%2:rate=25").arg(source, size),
                   "-frames:v",
                   QString::number(frames),
                   "-c:v",
                   "libx264",
                   "-preset",
                   "ultrafast",
                   "-bf",
                   QString::number(bFrames),
                   "-g",
                   QString::number(gop),
                   "-x264-params",
                   "repeat-headers=1",
                   "-pix_fmt",
                   "yuv420p",
                   "-bsf:v",
                   "h264_metadata=aud=insert",
                   "-f",
                   "h264",
                   path});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A plug-in record over a clip frame, with the times a camera would give it.
struct FrameRecord
{
    FrameRecord(const ClipFrame &frame, qint64 mediaMs, qint64 frameTimeMs, int channel = 0)
    {
        frame.header.CopyTo(&header);
        record.dataType = XDI_STREAM_DATA_VIDEO;
        record.channel = channel;
        record.data = reinterpret_cast<const uint8_t *>(frame.payload.constData());
        record.length = uint32_t(frame.payload.size());
        record.header = &header;
        record.arrivalSec = frameTimeMs / 1000;
        record.arrivalMsec = frameTimeMs % 1000;
        record.mediaSec = mediaMs / 1000;
        record.mediaMsec = mediaMs % 1000;
    }
    _XDIDATAVIDEO header;
    _XDISTREAMDATA record;
};

// Whether the tile shows a picture on the panel's surface: an empty tile is one background
// colour inside its frame line; the test source has many colours.
inline bool TileShowsPicture(REZEZIVED2::DispPanel *panel, int tile)
{
    QRect rect;
    if (!panel->m_pDisplay->GetRect(tile, rect))
        return false;
    const QImage image = panel->m_pDisplay->GetSurface()->grab().toImage();
    const QRect inner = rect.adjusted(3, 3, -3, -3) & image.rect();
    QSet<QRgb> colours;
    for (int y = inner.top(); y <= inner.bottom(); y += 4) {
        for (int x = inner.left(); x <= inner.right(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return colours.size() > 8;
}
