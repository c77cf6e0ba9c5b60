#include "VistaroLog.h"
#include "vistaro/Vistaro.h"

#include "vistaro/FisheyeDewarp.h"
#include "vistaro/TileConverter.h"
#include "vistaro/VistaroAudio.h"
#include "vistaro/VistaroOverlay.h"
#include "vistaro/VistaroPrivate.h"
#include "vistaro/VistaroSurface.h"

#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>

#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/macros.h>
#include <libavutil/mem.h>
}

Q_LOGGING_CATEGORY(lcVistaroDisplay, "ruridure.vistaro.display", QtInfoMsg)

namespace {

constexpr int MaxPictureSide = 16384;
constexpr int MaxAudioBlockBytes = 1 << 20;
constexpr int MaxAudioChannels = 8;
constexpr int MaxSampleRate = 192000;
constexpr int ScalerAlign = 64;

// One converter per decoding thread: streams render from fixed worker threads, so its scaler and
// reduced planes are reused frame after frame without a lock.
thread_local CTileConverter t_converter;

// The source of a picture described by a decode (MediaTypes.h, bytes 8 to 55), checked against
// the size it declares.
using Source = CTileConverter::Source;

bool describeSource(const _MEDIA_INFO_T &media, Source *source, QString *error)
{
    const int width = media.width;
    const int height = media.height;
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide) {
        *error = QStringLiteral("picture size %1 x %2 out of range").arg(width).arg(height);
        return false;
    }
    if (!media.planes[0]) {
        *error = QStringLiteral("picture without data");
        return false;
    }
    qint64 needed = 0;
    int bytesPerPixel = 0;
    switch (media.format) {
    case DISP_VIDEO_OUTPUT_I420:
    case DISP_VIDEO_OUTPUT_YV12: {
        if (!media.planes[1] || !media.planes[2] || media.stride0 < width || media.stride12 < (width + 1) / 2) {
            *error = QStringLiteral("planar picture with missing planes or short strides");
            return false;
        }
        source->format = AV_PIX_FMT_YUV420P;
        // YV12 keeps V before U; the scaler takes Y, U, V.
        const bool yv12 = media.format == DISP_VIDEO_OUTPUT_YV12;
        source->planes[0] = media.planes[0];
        source->planes[1] = yv12 ? media.planes[2] : media.planes[1];
        source->planes[2] = yv12 ? media.planes[1] : media.planes[2];
        source->strides[0] = media.stride0;
        source->strides[1] = source->strides[2] = media.stride12;
        needed = qint64(media.stride0) * height + 2 * qint64(media.stride12) * ((height + 1) / 2);
        break;
    }
    case DISP_VIDEO_OUTPUT_YUY2:
        source->format = AV_PIX_FMT_YUYV422;
        bytesPerPixel = 2;
        break;
    case DISP_VIDEO_OUTPUT_UYVY:
        source->format = AV_PIX_FMT_UYVY422;
        bytesPerPixel = 2;
        break;
    case DISP_VIDEO_OUTPUT_RGB32:
        source->format = AV_PIX_FMT_BGRA;
        bytesPerPixel = 4;
        break;
    case DISP_VIDEO_OUTPUT_RGB24:
        source->format = AV_PIX_FMT_RGB24;
        bytesPerPixel = 3;
        break;
    case DISP_VIDEO_OUTPUT_RGB565:
        source->format = AV_PIX_FMT_RGB565LE;
        bytesPerPixel = 2;
        break;
    default:
        *error = QStringLiteral("unknown picture format %1").arg(media.format);
        return false;
    }
    if (bytesPerPixel) {
        if (media.stride0 < width * bytesPerPixel) {
            *error = QStringLiteral("stride %1 short of %2 pixels").arg(media.stride0).arg(width);
            return false;
        }
        source->planes[0] = media.planes[0];
        source->strides[0] = media.stride0;
        needed = qint64(media.stride0) * height;
    }
    if (media.pictureSize < needed) {
        *error = QStringLiteral("picture of %1 bytes declared, %2 described").arg(media.pictureSize).arg(needed);
        return false;
    }
    source->width = width;
    source->height = height;
    return true;
}

// The picture as an RGB32 image of `size` (its own size when `size` is empty), made by the
// thread's converter. `reuse` lends its buffer when it is of that size and nobody else holds it.
QImage convertPicture(const Source &source, QSize size, QImage reuse)
{
    if (size.isEmpty())
        size = QSize(source.width, source.height);
    QImage image;
    if (reuse.size() == size && reuse.format() == QImage::Format_RGB32 && reuse.isDetached()
        && reuse.bytesPerLine() % ScalerAlign == 0)
        image = std::move(reuse);
    if (image.isNull()) {
        // The scaler's vector code writes whole groups of pixels, past the last one of a line
        // whose width is no multiple of its group: lines padded to the scaler's alignment keep
        // that inside the buffer (a packed QImage's last line would spill into the next heap
        // block).
        const qsizetype stride = FFALIGN(qsizetype(size.width()) * 4, qsizetype(ScalerAlign));
        auto *bits = static_cast<uchar *>(av_malloc(size_t(stride) * size_t(size.height())));
        if (!bits)
            return QImage();
        image = QImage(bits, size.width(), size.height(), stride, QImage::Format_RGB32, av_free, bits);
        if (image.isNull()) {
            av_free(bits);
            return image;
        }
    }
    if (!ThreadTileConverter().Convert(source, image.bits(), int(image.bytesPerLine()), size.width(), size.height()))
        return QImage();
    return image;
}

} // namespace

CTileConverter &ThreadTileConverter()
{
    return t_converter;
}

QRect CVistaro::Private::tileRect(int tile) const
{
    if (tile < 0 || tile >= tileCount || surfaceSize.isEmpty() || gridRows <= 0 || gridColumns <= 0)
        return QRect();
    const int view = tile % viewCount();
    QRectF cells(0, 0, 1, 1);
    if (gridViews.contains(view))
        cells = gridViews.value(view);
    else if (!gridViews.isEmpty())
        cells = std::next(gridViews.cbegin(), view).value();
    const double columnWidth = double(surfaceSize.width()) / gridColumns;
    const double rowHeight = double(surfaceSize.height()) / gridRows;
    // Edges on whole pixels from the grid lines, so neighbouring tiles share no pixel and leave
    // none between them.
    const int left = int(std::floor(cells.left() * columnWidth + 0.5));
    const int top = int(std::floor(cells.top() * rowHeight + 0.5));
    const int right = int(std::floor(cells.right() * columnWidth + 0.5)) - 1;
    const int bottom = int(std::floor(cells.bottom() * rowHeight + 0.5)) - 1;
    if (right < left || bottom < top)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

CVistaro *CVistaro::CreateVistaro()
{
    return new CVistaro;
}

void CVistaro::DestroyVistaro(CVistaro *display)
{
    delete display;
}

bool CVistaro::Create(int tiles, QRect rect, bool, QWidget *parent)
{
    if (d->surface || tiles <= 0 || tiles > Private::MaxTiles)
        return false;
    auto *surface = new CVistaroSurface(d.get(), parent);
    auto *audio = new CVistaroAudioOutput(surface);
    surface->setGeometry(rect);
    {
        QMutexLocker locker(&d->tileLock);
        d->tileCount = tiles;
        d->surfaceSize = rect.size();
        d->surface = surface;
        d->audioOutput = audio;
    }
    layoutChanged();
    if (parent)
        surface->show();
    return true;
}

void CVistaro::Destroy()
{
    CVistaroSurface *surface = nullptr;
    {
        QMutexLocker locker(&d->tileLock);
        surface = d->surface;
        d->surface = nullptr;
        d->audioOutput = nullptr;
        d->surfaceSize = QSize();
    }
    // Repaints posted by decoding threads go with the surface.
    delete surface;
}

QWidget *CVistaro::GetSurface()
{
    QMutexLocker locker(&d->tileLock);
    return d->surface;
}

int CVistaro::GetTileCount()
{
    QMutexLocker locker(&d->tileLock);
    return d->tileCount;
}

void CVistaro::layoutChanged()
{
    const CLayoutItem item = GetCurrentLayoutItem();
    CVistaroSurface *surface = nullptr;
    int page = 1;
    int views = 1;
    {
        QMutexLocker locker(&d->tileLock);
        if (item.m_nRowCount > 0 && item.m_nColCount > 0 && !item.m_mapViews.isEmpty()) {
            d->gridRows = item.m_nRowCount;
            d->gridColumns = item.m_nColCount;
            d->gridViews = item.m_mapViews;
        } else {
            // A layout without a grid shows one tile over the whole surface.
            d->gridRows = d->gridColumns = 1;
            d->gridViews = {{0, QRectF(0, 0, 1, 1)}};
        }
        d->page = std::min(std::max(d->page, 1), d->pageCount());
        surface = d->surface;
        page = d->page;
        views = d->viewCount();
    }
    if (!surface)
        return;
    surface->update();
    // The panel keeps its navigator and its sessions' tile count by this: a layout saved under a
    // new id, or changed under the same one, reaches it only so.
    if (d->viewLayout == d->reportedLayout && views == d->reportedViews && page == d->reportedPage)
        return;
    d->reportedLayout = d->viewLayout;
    d->reportedViews = views;
    d->reportedPage = page;
    emit surface->signalUpdatePage(d->viewLayout, page, true);
}

void CVistaro::SetViewLayout(int id)
{
    d->viewLayout = id;
    layoutChanged();
}

int CVistaro::GetViewLayout()
{
    return d->viewLayout;
}

void CVistaro::SetCurPage(int page)
{
    CVistaroSurface *surface = nullptr;
    {
        QMutexLocker locker(&d->tileLock);
        if (page < 1 || page > d->pageCount() || page == d->page)
            return;
        d->page = page;
        surface = d->surface;
    }
    if (surface)
        surface->update();
}

int CVistaro::GetCurPage()
{
    QMutexLocker locker(&d->tileLock);
    return d->page;
}

bool CVistaro::IsShowChannel(int tile)
{
    QMutexLocker locker(&d->tileLock);
    return d->isShown(tile);
}

void CVistaro::SetDecoder(int tile, CDecoderInterface *decoder)
{
    QMutexLocker locker(&d->tileLock);
    if (tile >= 0 && tile < Private::MaxTiles)
        d->tiles[static_cast<size_t>(tile)].decoder = decoder;
}

CDecoderInterface *CVistaro::GetDecoder(int tile)
{
    QMutexLocker locker(&d->tileLock);
    return tile >= 0 && tile < Private::MaxTiles ? d->tiles[static_cast<size_t>(tile)].decoder : nullptr;
}

bool CVistaro::GetRect(int tile, QRect &rect)
{
    QMutexLocker locker(&d->tileLock);
    const QRect place = d->tileRect(tile);
    if (!place.isValid())
        return false;
    rect = place;
    return true;
}

bool CVistaro::MediaRender(_MEDIA_INFO_T *media, bool)
{
    if (!media)
        return false;
    const int tile = media->tile;
    if (tile < 0 || tile >= Private::MaxTiles) {
        qCWarning(lcVistaroDisplay) << "Vistaro: media for tile" << tile << "refused: no such tile";
        return false;
    }
    if (media->mediaType >= AV_CODEC_PCM && media->mediaType <= AV_CODEC_AAC) {
        // Audio: the decode gave signed 16-bit samples, the channel count and the rate.
        const int bytes = media->stride0;
        const int channels = media->width > 0 ? media->width : 1;
        const int rate = media->height > 0 ? media->height : media->audioSampleRate;
        if (!media->planes[0] || bytes <= 0 || bytes > MaxAudioBlockBytes || bytes % (2 * channels) != 0
            || channels > MaxAudioChannels || rate <= 0 || rate > MaxSampleRate) {
            qCWarning(lcVistaroDisplay) << "Vistaro: audio block for tile" << tile << "refused:" << bytes << "bytes,"
                                        << channels << "channel(s)," << rate << "Hz";
            return false;
        }
        QMutexLocker locker(&d->tileLock);
        if (tile != d->audioTile || !d->tiles[static_cast<size_t>(tile)].audio || !d->audioOutput)
            return true; // not heard: nothing to do
        const QByteArray samples(reinterpret_cast<const char *>(media->planes[0]), bytes);
        CVistaroAudioOutput *output = d->audioOutput;
        QMetaObject::invokeMethod(
            output, [output, tile, samples, rate, channels] { output->Play(tile, samples, rate, channels); },
            Qt::QueuedConnection);
        return true;
    }
    if (media->mediaType < AV_CODEC_MJPEG || media->mediaType > AV_CODEC_H265) {
        qCWarning(lcVistaroDisplay) << "Vistaro: media for tile" << tile << "refused: unknown media type"
                                    << media->mediaType;
        return false;
    }
    Source source;
    QString error;
    if (!describeSource(*media, &source, &error)) {
        qCWarning(lcVistaroDisplay).noquote() << "Vistaro: picture for tile" << tile << "refused:" << error;
        return false;
    }
    QSize target;
    std::shared_ptr<CFisheyeDewarp> fisheye;
    bool vaRules = false, vaObjects = false;
    QImage flameTag;
    QImage spare;
    {
        QMutexLocker locker(&d->tileLock);
        Private::Tile &state = d->tiles[static_cast<size_t>(tile)];
        // A tile on another page shows nothing of this picture: once it has one (that the
        // panel sees its video on), it waits for the first picture after its page is turned to.
        if (!state.picture.isNull() && d->surface && !d->isShown(tile)) {
            state.sourceSize = QSize(media->width, media->height);
            ++state.pictures;
            return true;
        }
        const QRect place = d->tileRect(tile);
        fisheye = state.fisheye;
        if (place.isValid()) {
            const QRect inner = place.adjusted(1, 1, -1, -1);
            target = inner.size();
            // Converted straight to the size it is drawn at, so that painting is a copy. A
            // digital zoom draws a part of the whole tile's picture, scaled.
            if (!fisheye && !state.digitalZoom && !inner.isEmpty()) {
                target
                    = Private::pictureTarget(inner, QSize(media->width, media->height), state.aspectRatio, state.angle)
                          .size();
                if (std::fmod(std::fabs(state.angle), 180.0f) == 90.0f)
                    target.transpose();
            }
        }
        vaRules = state.vaRules;
        vaObjects = state.vaObjects;
        flameTag = d->flameTagForRender;
        spare = std::move(d->spares[static_cast<size_t>(tile)]);
    }
    // Scaled here, on the decoding thread; a tile resized meanwhile is scaled again by the
    // painter until the next picture. Fisheye views are dewarped from the whole picture.
    QImage picture = convertPicture(source, fisheye && !target.isEmpty() ? QSize() : target, std::move(spare));
    if (fisheye && !target.isEmpty() && !picture.isNull()) {
        const QImage views = fisheye->Render(picture, target);
        if (!views.isNull())
            picture = views;
        else
            picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (picture.isNull()) {
        qCWarning(lcVistaroDisplay) << "Vistaro: picture for tile" << tile << "could not be converted";
        return false;
    }
    // Overlays lie on the plain picture; a dewarped one has no place for them.
    if (media->metadata && (vaRules || vaObjects) && !fisheye)
        DrawVistaroOverlay(&picture, *static_cast<const CVistaroOverlay *>(media->metadata), vaRules, vaObjects,
                           flameTag);
    QMutexLocker locker(&d->tileLock);
    Private::Tile &state = d->tiles[static_cast<size_t>(tile)];
    d->spares[static_cast<size_t>(tile)] = std::move(state.picture);
    state.picture = std::move(picture);
    state.pictureTime = media->mediaTimeSec;
    state.sourceSize = QSize(media->width, media->height);
    ++state.pictures;
    if (d->surface && !state.updatePosted) {
        state.updatePosted = true;
        Private *display = d.get();
        CVistaroSurface *surface = d->surface;
        QMetaObject::invokeMethod(
            surface,
            [display, surface, tile] {
                QRect place;
                {
                    QMutexLocker locker(&display->tileLock);
                    display->tiles[static_cast<size_t>(tile)].updatePosted = false;
                    // The inside of the frame line: the line changes only with the tile's
                    // state, and those changes repaint the whole tile.
                    if (display->isShown(tile))
                        place = display->tileRect(tile).adjusted(1, 1, -1, -1);
                }
                if (place.isValid())
                    surface->update(place);
            },
            Qt::QueuedConnection);
    }
    return true;
}

void CVistaro::ClearVideo(int tile)
{
    CVistaroSurface *surface = nullptr;
    QRect place;
    {
        QMutexLocker locker(&d->tileLock);
        if (tile < 0 || tile >= Private::MaxTiles)
            return;
        d->tiles[static_cast<size_t>(tile)].picture = QImage();
        d->tiles[static_cast<size_t>(tile)].pictureTime = 0;
        surface = d->surface;
        if (surface && d->isShown(tile))
            place = d->tileRect(tile);
        if (!place.isValid())
            return;
        // From a decoding thread the repaint goes by the GUI thread's queue, like a picture's.
        QMetaObject::invokeMethod(
            surface, [surface, place] { surface->update(place); }, Qt::QueuedConnection);
    }
}

void CVistaro::SetEnableMic(int tile, bool on)
{
    QMutexLocker locker(&d->tileLock);
    if (tile < 0 || tile >= Private::MaxTiles || d->tiles[static_cast<size_t>(tile)].mic == on)
        return;
    d->tiles[static_cast<size_t>(tile)].mic = on;
    if (d->surface && d->isShown(tile)) {
        CVistaroSurface *surface = d->surface;
        const QRect place = d->tileRect(tile);
        QMetaObject::invokeMethod(
            surface, [surface, place] { surface->update(place); }, Qt::QueuedConnection);
    }
}

bool CVistaro::IsEnableMic(int tile)
{
    QMutexLocker locker(&d->tileLock);
    return tile >= 0 && tile < Private::MaxTiles && d->tiles[static_cast<size_t>(tile)].mic;
}

void CVistaro::SetEnableAudio(int tile, bool on)
{
    QMutexLocker locker(&d->tileLock);
    if (tile < 0 || tile >= Private::MaxTiles)
        return;
    d->tiles[static_cast<size_t>(tile)].audio = on;
    if (on) {
        d->audioTile = tile;
    } else if (d->audioTile == tile) {
        d->audioTile = -1;
        if (CVistaroAudioOutput *output = d->audioOutput)
            QMetaObject::invokeMethod(
                output, [output, tile] { output->Clear(tile); }, Qt::QueuedConnection);
    }
}

bool CVistaro::IsEnableAudio(int tile)
{
    QMutexLocker locker(&d->tileLock);
    return tile >= 0 && tile < Private::MaxTiles && d->tiles[static_cast<size_t>(tile)].audio;
}

void CVistaro::SetAudioClear(int key)
{
    QMutexLocker locker(&d->tileLock);
    if (CVistaroAudioOutput *output = d->audioOutput)
        QMetaObject::invokeMethod(
            output, [output, key] { output->Clear(key); }, Qt::QueuedConnection);
}
