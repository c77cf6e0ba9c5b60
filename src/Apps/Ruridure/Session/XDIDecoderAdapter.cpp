/*
 * Passes decoding, filter, callback and fisheye calls on to the exports of a loaded decoder
 * plug-in, and keeps some state of its own beside it. Load fetches the decoder's interface,
 * through which the picture calls go, and Close gives it up before the base closes. A decoded
 * picture is kept either as a copy or as pointers into the decoder's planes, and the second kind
 * is dropped before the next video frame is decoded. The kept picture and the list of display
 * channels each have their own lock.
 */
#include "XDIDecoderAdapter.h"

#include "Basis/Common/XmlSerializer.h"

#include "vistaro/DecoderInterface.h"

#include <QMutexLocker>
#include <QPoint>

#include <algorithm>
#include <cstring>

namespace {

// Each key goes with one export name wherever it is used; enableFilter uses its key twice, with
// the same name both times. A new export needs a number of its own, or two functions would be
// asked for under one key.
enum Key {
    KeySetCSPType = 110,
    KeyGetCSPType = 111,
    KeyEnableFilter = 112,
    KeyDecode = 113,
    KeyGetDecoderInterface = 114,
    KeyProcess = 115,
    KeyEnableHW = 116,
    KeyIsEnabledHW = 117,
    KeyAddCallbackFunction = 118,
    KeyUpdateCallbackFunction = 119,
    KeyRemoveCallbackFunction = 120,
    KeyRemoveCallbackFunctionAll = 121,
    KeySetVideoFilterOption = 122,
    KeySetFisheyeControl = 123,
    KeyGetFisheyePosition = 124,
    KeyGetImage = 125,
};

// The plug-ins export these five with C++ linkage only, so they are found under the names the
// compiler gives a function of these parameter types (Itanium C++ ABI: y unsigned long long,
// j unsigned int, b bool, P8CVistaro a CVistaro pointer).
const char EnableHWName[] = "_Z19XDIDECODER_EnableHWyb";
// The number before the name is its length, 30 for XDIDECODER_AddCallbackFunction. The leading y
// is the object's handle, which the wrappers below don't pass themselves; j, P8CVistaro and j are
// then id, display and tile. A changed name or parameter type needs a changed string, or the
// symbol is not found.
const char AddCallbackName[] = "_Z30XDIDECODER_AddCallbackFunctionyjP8CVistaroj";
const char UpdateCallbackName[] = "_Z33XDIDECODER_UpdateCallbackFunctionyjP8CVistaroj";
const char RemoveCallbackName[] = "_Z33XDIDECODER_RemoveCallbackFunctionyjP8CVistarojb";
const char RemoveCallbackAllName[] = "_Z36XDIDECODER_RemoveCallbackFunctionAllyb";

// The fisheye views, in the order in which SetVideoFilter switches them off.
const XDI_DECODER_FILTER_TYPE FisheyeViews[] = {
    XDI_DECODER_FILTER_PERI_CEILING,
    XDI_DECODER_FILTER_PERI_WALL,
    XDI_DECODER_FILTER_QUAD_CEILING,
    XDI_DECODER_FILTER_QUAD_WALL,
};

} // namespace

CXDIDecoderAdapter::~CXDIDecoderAdapter()
{
    ClearDisplayChannels();
    // The base's destructor closes the object and unloads; the interface goes with the object.
    m_pDecoderInterface = nullptr;
}

// The result is that of the base's load alone. A plug-in that yields no interface still counts as
// loaded; LockPicture and UnlockPicture then do nothing and GetPicture answers false.
bool CXDIDecoderAdapter::Load(QString path)
{
    const bool loaded = CXDIAdapterBase::Load(path);
    if (loaded)
        m_pDecoderInterface = Plain<XDIDECODER_GetDecoderInterface_t>(
            KeyGetDecoderInterface, "XDIDECODER_GetDecoderInterface", static_cast<CDecoderInterface *>(nullptr));
    return loaded;
}

// The picture is dropped first because its planes may point into memory of the decoder that is
// about to go. A picture copied by SetMediaBuffer is not touched and can still be fetched
// afterwards.
void CXDIDecoderAdapter::Close()
{
    // The decoder's buffers go with its object.
    dropDecoderPicture();
    m_pDecoderInterface = nullptr;
    CXDIAdapterBase::Close();
}

// Updates the entry of this type if there is one, so repeated calls don't add a second. A type for
// which MakeFilter has no object leaves the parameters unchanged.
void CXDIDecoderAdapter::AddFilter(CXDIDecoderFilterParam &param, int type, bool enable)
{
    for (const auto &filter : param.m_filters) {
        if (filter->type == type) {
            filter->enable = enable;
            return;
        }
    }
    std::unique_ptr<_XDIFILTERBASE> filter = CXDIDecoderFilterParam::MakeFilter(type);
    if (!filter)
        return;
    filter->enable = enable;
    param.m_filters.push_back(std::move(filter));
}

void CXDIDecoderAdapter::SetCSPType(XDI_CSP_TYPE type)
{
    PlainVoid<XDIDECODER_SetCSPType_t>(KeySetCSPType, "XDIDECODER_SetCSPType", type);
}

XDI_CSP_TYPE CXDIDecoderAdapter::GetCSPType()
{
    return Plain<XDIDECODER_GetCSPType_t>(KeyGetCSPType, "XDIDECODER_GetCSPType", static_cast<XDI_CSP_TYPE>(0));
}

void CXDIDecoderAdapter::enableFilter(XDI_DECODER_FILTER_TYPE type, bool enable)
{
    // Asked first so that no XML is built for a plug-in without this export.
    if (!ResolveFamily<XDIDECODER_EnableFilter_t>(KeyEnableFilter, "XDIDECODER_EnableFilter"))
        return;
    // The parameters start empty on each call, so the XML names at most this one filter; switching
    // several takes one call each, as SetVideoFilter does.
    CXDIDecoderFilterParam param;
    AddFilter(param, type, enable);
    const QString xml = CXmlSerializer::ToXml(&param);
    PlainVoid<XDIDECODER_EnableFilter_t>(KeyEnableFilter, "XDIDECODER_EnableFilter", xml);
}

void CXDIDecoderAdapter::EnableDeinterlaceFilter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_DEINTERLACE, enable);
}

// The two rotations are separate filters: switching one on sends nothing about the other.
void CXDIDecoderAdapter::EnableRotationCW90Filter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_ROTATION_CW90, enable);
}

void CXDIDecoderAdapter::EnableRotationACW90Filter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_ROTATION_ACW90, enable);
}

// Called directly, this and the three view switches below leave m_nVideoFilter and the other views
// alone; SetVideoFilter is the one that keeps the views exclusive.
void CXDIDecoderAdapter::EnableQuadCeilingFilter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_QUAD_CEILING, enable);
}

void CXDIDecoderAdapter::EnableQuadWallFilter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_QUAD_WALL, enable);
}

void CXDIDecoderAdapter::EnablePeriCeilingFilter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_PERI_CEILING, enable);
}

void CXDIDecoderAdapter::EnablePeriWallFilter(bool enable)
{
    enableFilter(XDI_DECODER_FILTER_PERI_WALL, enable);
}

// Affects only a picture kept by KeepDecodedPicture; one with its own bytes stays. After a drop
// GetKeptPicture answers false until a new picture is kept.
void CXDIDecoderAdapter::dropDecoderPicture()
{
    // Once dropped, no redraw reads the decoder's planes; a redraw copying them holds the lock.
    QMutexLocker locker(&m_pictureLock);
    if (!m_bKeptInDecoder)
        return;
    m_bKeptInDecoder = false;
    m_bKept = false;
}

// The drop comes before the call, since decoding may overwrite the planes the kept picture points
// at. A redraw during the decode therefore finds no picture, and a failed decode doesn't bring the
// old one back. Audio leaves the picture in place.
bool CXDIDecoderAdapter::Decode(_XDISTREAMDATA *stream, _XDIDECODEDATA *result)
{
    // Only a video frame replaces the decoder's picture.
    if (stream && stream->dataType == XDI_STREAM_DATA_VIDEO)
        dropDecoderPicture();
    return Plain<XDIDECODER_Decode_t>(KeyDecode, "XDIDECODER_Decode", false, stream, result);
}

bool CXDIDecoderAdapter::Process(_XDISTREAMDATA *stream)
{
    // Same rule as in Decode: both ways of feeding video must drop the picture first.
    if (stream && stream->dataType == XDI_STREAM_DATA_VIDEO)
        dropDecoderPicture();
    return Plain<XDIDECODER_Process_t>(KeyProcess, "XDIDECODER_Process", false, stream);
}

void CXDIDecoderAdapter::EnableHW(bool enable)
{
    PlainVoid<XDIDECODER_EnableHW_t>(KeyEnableHW, EnableHWName, enable);
}

bool CXDIDecoderAdapter::IsEnabledHW()
{
    return Plain<XDIDECODER_IsEnabledHW_t>(KeyIsEnabledHW, "XDIDECODER_IsEnabledHW", false);
}

bool CXDIDecoderAdapter::AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return Plain<XDIDECODER_AddCallbackFunction_t>(KeyAddCallbackFunction, AddCallbackName, false, id, display, tile);
}

bool CXDIDecoderAdapter::UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return Plain<XDIDECODER_UpdateCallbackFunction_t>(KeyUpdateCallbackFunction, UpdateCallbackName, false, id, display,
                                                      tile);
}

bool CXDIDecoderAdapter::RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all)
{
    return Plain<XDIDECODER_RemoveCallbackFunction_t>(KeyRemoveCallbackFunction, RemoveCallbackName, false, id, display,
                                                      tile, all);
}

bool CXDIDecoderAdapter::RemoveCallbackFunctionAll(bool all)
{
    return Plain<XDIDECODER_RemoveCallbackFunctionAll_t>(KeyRemoveCallbackFunctionAll, RemoveCallbackAllName, false,
                                                         all);
}

// True says that the export was found and called, not that the option was accepted. The text
// passed is valid only as long as the caller's string is.
bool CXDIDecoderAdapter::SetVideoFilterOption(std::string const &option)
{
    auto fn
        = ResolveFamily<XDIDECODER_SetVideoFilterOption_t>(KeySetVideoFilterOption, "XDIDECODER_SetVideoFilterOption");
    if (!fn)
        return false;
    fn(m_hHandle, option.c_str());
    return true;
}

void CXDIDecoderAdapter::SetFisheyeControl(_XDI_FISHEYE_CONTROL *control)
{
    // The export answers an int that no caller reads.
    Plain<XDIDECODER_SetFisheyeControl_t>(KeySetFisheyeControl, "XDIDECODER_SetFisheyeControl", 0, control);
}

bool CXDIDecoderAdapter::GetFisheyePosition(QPoint const &point, float *pan, float *tilt)
{
    return Plain<XDIDECODER_GetFIsheyePositionFromPoint_t>(
        KeyGetFisheyePosition, "XDIDECODER_GetFIsheyePositionFromPoint", false, point, pan, tilt);
}

bool CXDIDecoderAdapter::GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize)
{
    return Plain<XDIDECODER_GetImage_t>(KeyGetImage, "XDIDECODER_GetImage", false, format, data, size, original,
                                        imageSize);
}

// This is the decoder's own lock, not m_pictureLock, which guards the kept picture.
void CXDIDecoderAdapter::LockPicture()
{
    if (m_pDecoderInterface)
        m_pDecoderInterface->LockPicture();
}

void CXDIDecoderAdapter::UnlockPicture()
{
    if (m_pDecoderInterface)
        m_pDecoderInterface->UnlockPicture();
}

bool CXDIDecoderAdapter::GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format)
{
    return m_pDecoderInterface && m_pDecoderInterface->GetPicture(data, size, format);
}

// A channel is listed once, however often it is added, so one removal is enough. Adding 3, 5 and 3
// again gives the list 3, 5 and the count 2; removing 3 then makes 5 the first channel.
void CXDIDecoderAdapter::AddDisplayChannel(int channel)
{
    QMutexLocker locker(&m_channelLock);
    if (FindDisplayChannel(channel) != m_listDisplayChannels.end())
        return;
    m_listDisplayChannels.push_back(channel);
    ++m_nDisplayChannelCount;
}

bool CXDIDecoderAdapter::HaveAssigned(int channel)
{
    QMutexLocker locker(&m_channelLock);
    return FindDisplayChannel(channel) != m_listDisplayChannels.end();
}

void CXDIDecoderAdapter::RemoveDisplayChannel(int channel)
{
    QMutexLocker locker(&m_channelLock);
    const auto position = FindDisplayChannel(channel);
    if (position == m_listDisplayChannels.end())
        return;
    m_listDisplayChannels.erase(position);
    --m_nDisplayChannelCount;
}

// Takes no lock itself: the caller must hold m_channelLock for the search and for as long as it
// uses the iterator.
std::list<int>::iterator CXDIDecoderAdapter::FindDisplayChannel(int channel)
{
    return std::find(m_listDisplayChannels.begin(), m_listDisplayChannels.end(), channel);
}

void CXDIDecoderAdapter::ClearDisplayChannels()
{
    QMutexLocker locker(&m_channelLock);
    m_listDisplayChannels.clear();
    m_nDisplayChannelCount = 0;
}

// The channel added earliest among those still listed, or -1 when there is none.
int CXDIDecoderAdapter::GetFirstDisplayChannel()
{
    QMutexLocker locker(&m_channelLock);
    return m_listDisplayChannels.empty() ? -1 : m_listDisplayChannels.front();
}

int CXDIDecoderAdapter::GetDisplayChannelCount()
{
    QMutexLocker locker(&m_channelLock);
    return m_nDisplayChannelCount;
}

// The copy is made under the lock, so the caller can walk it while other threads add or remove
// channels.
std::list<int> CXDIDecoderAdapter::GetDisplayChannels()
{
    QMutexLocker locker(&m_channelLock);
    return m_listDisplayChannels;
}

// Works as a toggle: choosing the filter already in force clears it. From 0, QUAD_WALL switches
// all four views off and then itself on; QUAD_WALL again stores 0, switches the four off and stops
// there.
void CXDIDecoderAdapter::SetVideoFilter(unsigned int filter)
{
    const bool same = filter == m_nVideoFilter;
    m_nVideoFilter = same ? 0 : filter;
    for (XDI_DECODER_FILTER_TYPE view : FisheyeViews)
        enableFilter(view, false);
    if (same)
        return;
    switch (filter) {
    case XDI_DECODER_FILTER_QUAD_CEILING:
    case XDI_DECODER_FILTER_QUAD_WALL:
    case XDI_DECODER_FILTER_PERI_CEILING:
    case XDI_DECODER_FILTER_PERI_WALL:
        enableFilter(static_cast<XDI_DECODER_FILTER_TYPE>(filter), true);
        break;
    default:
        break; // a device's deinterlace and rotation bits are only kept
    }
}

namespace {

// The bytes of each plane of a decoded picture, as the display reads them; all zero for a
// picture it could not describe, which is then kept without its bytes.
bool PlaneSizes(const _MEDIA_INFO_T &media, size_t sizes[3])
{
    // Bounds the sizes: a stride may reach 65536 bytes, four per pixel at the greatest width, so a
    // plane has at most 65536 * 16384 = 2^30 bytes and a three-plane picture 2^31, which fits even
    // a 32-bit size_t.
    constexpr int kMaxSide = 16384;
    // Zeroed before any check, because the callers ignore the result and work from the sizes
    // alone.
    sizes[0] = sizes[1] = sizes[2] = 0;
    if (!media.planes[0] || media.width <= 0 || media.height <= 0 || media.width > kMaxSide || media.height > kMaxSide
        || media.stride0 <= 0 || media.stride0 > 4 * kMaxSide)
        return false;
    const size_t lines = size_t(media.height);
    switch (media.format) {
    case DISP_VIDEO_OUTPUT_I420:
    case DISP_VIDEO_OUTPUT_YV12:
        if (!media.planes[1] || !media.planes[2] || media.stride12 <= 0 || media.stride12 > 4 * kMaxSide)
            return false;
        sizes[0] = size_t(media.stride0) * lines;
        // Chroma has half the lines, rounded up so that an odd last line is covered: 1081 lines
        // give 541. At 1920x1080 with strides 1920 and 960 the planes take 2073600, 518400 and
        // 518400 bytes.
        sizes[1] = sizes[2] = size_t(media.stride12) * ((lines + 1) / 2);
        return true;
    case DISP_VIDEO_OUTPUT_YUY2:
    case DISP_VIDEO_OUTPUT_UYVY:
    case DISP_VIDEO_OUTPUT_RGB32:
    case DISP_VIDEO_OUTPUT_RGB24:
    case DISP_VIDEO_OUTPUT_RGB565:
        // Packed formats have one plane, and the stride already counts bytes, so the pixel width
        // doesn't matter here.
        sizes[0] = size_t(media.stride0) * lines;
        return true;
    default:
        return false;
    }
}

// Points the planes of `picture` at its own bytes, laid out plane after plane.
void PointPlanes(CXDIDecoderAdapter::CKeptPicture *picture, const size_t sizes[3])
{
    // Must run after the bytes have their final size, since a resize can move them. With sizes
    // 2073600, 518400 and 518400 the planes start at 0, 2073600 and 2592000; a plane of size zero
    // becomes null.
    size_t offset = 0;
    for (int plane = 0; plane < 3; ++plane) {
        picture->media.planes[plane] = sizes[plane] ? picture->bytes.data() + offset : nullptr;
        offset += sizes[plane];
    }
}

} // namespace

// Takes a full copy, so the picture outlives later decodes and the closing of the decoder.
void CXDIDecoderAdapter::SetMediaBuffer(const _MEDIA_INFO_T &media, unsigned int format)
{
    size_t sizes[3];
    PlaneSizes(media, sizes);
    QMutexLocker locker(&m_pictureLock);
    m_kept.media = media;
    m_kept.format = format;
    m_kept.bytes.resize(sizes[0] + sizes[1] + sizes[2]);
    size_t offset = 0;
    for (int plane = 0; plane < 3; ++plane) {
        // A plane of size zero may have a null pointer, which memcpy must not be given.
        if (sizes[plane])
            std::memcpy(m_kept.bytes.data() + offset, media.planes[plane], sizes[plane]);
        offset += sizes[plane];
    }
    PointPlanes(&m_kept, sizes);
    std::copy(sizes, sizes + 3, m_keptSizes);
    // The format pointer belonged to the decode that is over.
    m_kept.media.outputFormat = nullptr;
    m_bKept = true;
    m_bKeptInDecoder = false;
}

// Copies no pixels: the planes go on pointing at the decoder's memory, and the copying is left to
// GetKeptPicture. This holds only while each video decode passes through Decode or Process, which
// drop the picture first.
void CXDIDecoderAdapter::KeepDecodedPicture(const _MEDIA_INFO_T &media, unsigned int format)
{
    size_t sizes[3];
    PlaneSizes(media, sizes);
    QMutexLocker locker(&m_pictureLock);
    m_kept.media = media;
    m_kept.format = format;
    m_kept.media.outputFormat = nullptr;
    std::copy(sizes, sizes + 3, m_keptSizes);
    m_bKept = true;
    m_bKeptInDecoder = true;
}

// The caller gets bytes of its own, usable after the lock is released. True doesn't promise
// pixels: a picture PlaneSizes could not describe comes back with null planes and no bytes.
bool CXDIDecoderAdapter::GetKeptPicture(CKeptPicture *picture) const
{
    if (!picture)
        return false;
    QMutexLocker locker(&m_pictureLock);
    if (!m_bKept)
        return false;
    if (m_bKeptInDecoder) {
        // Copied from the decoder's planes, which no decode replaces while the lock is held.
        picture->media = m_kept.media;
        picture->format = m_kept.format;
        picture->bytes.resize(m_keptSizes[0] + m_keptSizes[1] + m_keptSizes[2]);
        size_t offset = 0;
        for (int plane = 0; plane < 3; ++plane) {
            if (m_keptSizes[plane])
                std::memcpy(picture->bytes.data() + offset, m_kept.media.planes[plane], m_keptSizes[plane]);
            offset += m_keptSizes[plane];
        }
    } else {
        *picture = m_kept;
    }
    // Needed in both cases: until now the planes point at the decoder's memory or at m_kept's
    // bytes, which the next picture replaces.
    PointPlanes(picture, m_keptSizes);
    return true;
}

// The size of the description structure, not of the pixels; 0 when no picture is kept.
unsigned int CXDIDecoderAdapter::GetMediaBufferSize() const
{
    QMutexLocker locker(&m_pictureLock);
    return m_bKept ? unsigned(sizeof(_MEDIA_INFO_T)) : 0u;
}

// Doesn't look at m_bKept, so after a drop it still gives the format of the last picture kept.
unsigned int CXDIDecoderAdapter::GetSavedFormat() const
{
    QMutexLocker locker(&m_pictureLock);
    return m_kept.format;
}
