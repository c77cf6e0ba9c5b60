/*
 * Checks the stream records a plug-in delivers, translates their codes into those of the display
 * library and has m_decoder turn them into pictures and sound. Both frame paths start in
 * fillBuffer, which validates the record and maps its codec. Decode then describes the outcome in
 * the caller's record, while Process reports only success and the picture is fetched from
 * m_decoder through calls such as GetPicture. Filter settings are kept in m_filters and go along
 * with each frame as one mask. Initialize loads the library and has to run before frames flow; the
 * remaining methods mostly pass straight through to m_decoder.
 */
#include "Framework/XDIDecoder.h"
#include "Framework/FrameworkLog.h"

#include "Basis/Common/XmlSerializer.h"

#include <QDebug>

#include <cstring>

// The threshold is QtInfoMsg, so debug output of this category is off unless logging rules enable
// it; the warnings below are shown by default.
Q_LOGGING_CATEGORY(lcXdiDecoder, "ruridure.devices.decoder", QtInfoMsg)

namespace {

// The display library reads at most this much of one frame; a length beyond it is a record
// gone wrong, not a picture.
constexpr uint32_t MaxPayload = 64u << 20;

// Gives the typed header, or null when it is absent or shorter than Header. A longer one is
// accepted. The size alone does not prove the kind of header, so callers choose Header from the
// record's dataType first.
template<class Header>
const Header *headerOf(const _XDISTREAMDATA *stream)
{
    // The header is the plug-in's own record; its size field says how much of it exists.
    if (!stream->header || stream->header->m_size < static_cast<int32_t>(sizeof(Header)))
        return nullptr;
    return static_cast<const Header *>(stream->header);
}

} // namespace

// An unknown type falls back to YV12 instead of failing, so the caller gets no sign that its
// request was replaced.
_DISP_VIDEO_OUTPUT CXDIDecoderBase::OutputForCsp(XDI_CSP_TYPE type)
{
    switch (type) {
    case XDI_CSP_I420:
        return DISP_VIDEO_OUTPUT_I420;
    case XDI_CSP_YV12:
        return DISP_VIDEO_OUTPUT_YV12;
    case XDI_CSP_RGB32:
        return DISP_VIDEO_OUTPUT_RGB32;
    case XDI_CSP_YUY2:
        return DISP_VIDEO_OUTPUT_YUY2;
    case XDI_CSP_RGB24:
        return DISP_VIDEO_OUTPUT_RGB24;
    case XDI_CSP_RGB565:
        return DISP_VIDEO_OUTPUT_RGB565;
    default:
        return DISP_VIDEO_OUTPUT_YV12;
    }
}

// Only the codec decides success. A known codec with an unlisted frame type still returns true,
// with DISP_FRAME_UNKNOWN and no key flag. For example, H.265 with XDI_FRAME_SPS gives
// AV_CODEC_H265, DISP_FRAME_H265_VPS_SPS and a key flag of 1. All three outputs are written on
// every path, as zeros on failure.
bool CXDIDecoderBase::MapVideo(const _XDIDATAVIDEO &header, int32_t *codec, int32_t *frameType, uint8_t *keyFrame)
{
    int32_t type = DISP_FRAME_UNKNOWN;
    bool key = false;
    switch (header.codec) {
    // Each MJPEG picture is complete in itself, so it counts as a key frame whatever frameType
    // says.
    case XDI_VIDEO_CODEC_MJPEG:
        *codec = AV_CODEC_MJPEG;
        type = DISP_FRAME_KEY;
        key = true;
        break;
    case XDI_VIDEO_CODEC_MPEG4:
        *codec = AV_CODEC_MPEG4;
        switch (header.frameType) {
        case XDI_FRAME_I:
            type = DISP_FRAME_KEY;
            key = true;
            break;
        case XDI_FRAME_P:
            type = DISP_FRAME_MPEG4_P;
            break;
        case XDI_FRAME_B:
            type = DISP_FRAME_MPEG4_B;
            break;
        default:
            break;
        }
        break;
    case XDI_VIDEO_CODEC_H264:
    case XDI_VIDEO_CODEC_H265: {
        const bool h264 = header.codec == XDI_VIDEO_CODEC_H264;
        *codec = h264 ? AV_CODEC_H264 : AV_CODEC_H265;
        switch (header.frameType) {
        case XDI_FRAME_I:
            type = h264 ? DISP_FRAME_H264_I : DISP_FRAME_H265_I;
            key = true;
            break;
        case XDI_FRAME_P:
            type = h264 ? DISP_FRAME_H264_P : DISP_FRAME_H265_P;
            break;
        case XDI_FRAME_B:
            type = h264 ? DISP_FRAME_H264_B : DISP_FRAME_H265_B;
            break;
        // Parameter sets are flagged as key although they hold no picture: a decoder needs them
        // before it can decode the pictures that refer to them. SEI carries only supplementary
        // information and is not flagged.
        case XDI_FRAME_SPS:
            type = h264 ? DISP_FRAME_H264_SPS : DISP_FRAME_H265_VPS_SPS;
            key = true;
            break;
        case XDI_FRAME_PPS:
            type = h264 ? DISP_FRAME_H264_PPS : DISP_FRAME_H265_PPS;
            key = true;
            break;
        case XDI_FRAME_SEI:
            type = h264 ? DISP_FRAME_H264_SEI : DISP_FRAME_H265_SEI;
            break;
        default:
            break;
        }
        break;
    }
    default:
        *codec = 0;
        *frameType = 0;
        *keyFrame = 0;
        return false;
    }
    *frameType = type;
    *keyFrame = key ? 1 : 0;
    return true;
}

int32_t CXDIDecoderBase::MapAudioCodec(uint32_t codec)
{
    switch (codec) {
    case XDI_AUDIO_CODEC_PCM:
        return AV_CODEC_PCM;
    case XDI_AUDIO_CODEC_G711U:
        return AV_CODEC_G711U;
    case XDI_AUDIO_CODEC_G711A:
        return AV_CODEC_G711A;
    case XDI_AUDIO_CODEC_G726:
        return AV_CODEC_G726;
    case XDI_AUDIO_CODEC_AAC:
        return AV_CODEC_AAC;
    default:
        return 0;
    }
}

void CXDIDecoderBase::Initialize()
{
    // Initialize returns nothing, so a failed load shows only in the log and through
    // IsDisplayLibraryLoaded; the object itself stays in existence.
    if (!m_decoder.Load())
        qCWarning(lcXdiDecoder) << "CXDIDecoder: the display library is not available; frames will not be decoded";
}

void CXDIDecoderBase::Uninitialize()
{
    m_decoder.Unload();
}

bool CXDIDecoderBase::LoadDisplayLibrary(const QString &file)
{
    return m_decoder.Load(file);
}

// The type is stored as given, even without a loaded library. GetCSPType therefore reports what
// was asked for, including an unknown type for which the library was told YV12.
void CXDIDecoderBase::SetCSPType(XDI_CSP_TYPE type)
{
    m_cspType = type;
    if (m_decoder.IsLoaded())
        m_decoder.SetVideoOutput(OutputForCsp(type));
}

XDI_CSP_TYPE CXDIDecoderBase::GetCSPType()
{
    return m_cspType;
}

// Enabling a filter again replaces its record pointer; disabling one that is not enabled changes
// nothing. `record` is ignored when disabling.
void CXDIDecoderBase::EnableFilter(bool enable, XDI_DECODER_FILTER_TYPE type, void *record)
{
    if (enable)
        AddFilterInfo(type, record);
    else
        RemoveFilterInfo(type);
}

// Filters the text does not mention keep their state, and if a type occurs twice the last entry
// wins. Each entry takes the lock separately, so a frame decoded meanwhile may see only some of
// the changes.
void CXDIDecoderBase::EnableFilters(const QString &xml)
{
    CXDIDecoderFilterParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return;
    for (const auto &filter : param.m_filters)
        EnableFilter(filter->enable, static_cast<XDI_DECODER_FILTER_TYPE>(filter->type), nullptr);
}

void CXDIDecoderBase::AddFilterInfo(XDI_DECODER_FILTER_TYPE type, void *record)
{
    std::lock_guard<std::mutex> locker(m_filterLock);
    // Only the pointer is kept; the map neither copies nor frees the record.
    m_filters[type] = record;
}

void CXDIDecoderBase::RemoveFilterInfo(XDI_DECODER_FILTER_TYPE type)
{
    std::lock_guard<std::mutex> locker(m_filterLock);
    m_filters.erase(type);
}

bool CXDIDecoderBase::HaveFilterInfo(XDI_DECODER_FILTER_TYPE type)
{
    std::lock_guard<std::mutex> locker(m_filterLock);
    // Tests for the key, not the pointer: filters switched on by EnableFilters have a null record
    // and still count as enabled.
    return m_filters.count(type) != 0;
}

bool CXDIDecoderBase::IsFilterEnabled(XDI_DECODER_FILTER_TYPE type)
{
    return HaveFilterInfo(type);
}

// Builds the mask from the map's keys alone, so filter types have to be distinct bits to stay
// apart. Enabled types 1 and 4, for example, give 5; an empty map gives 0.
unsigned int CXDIDecoderBase::GetFilter()
{
    std::lock_guard<std::mutex> locker(m_filterLock);
    unsigned int filters = 0;
    for (const auto &entry : m_filters)
        filters |= static_cast<unsigned int>(entry.first);
    return filters;
}

void CXDIDecoderBase::SetVideoFilterOption(const std::string &option)
{
    m_videoFilterOption = option;
}

std::string CXDIDecoderBase::GetVideoFilterOption()
{
    return m_videoFilterOption;
}

bool CXDIDecoderBase::fillBuffer(_XDISTREAMDATA *stream, _MEDIA_BUFFER_T *buffer)
{
    // The size has to be checked before any other field is read, since a shorter record may end
    // before that field.
    if (stream->m_size < static_cast<int32_t>(sizeof(_XDISTREAMDATA))) {
        qCWarning(lcXdiDecoder) << "CXDIDecoder: stream record of" << stream->m_size << "bytes is too short";
        return false;
    }
    // Exactly 67108864 bytes still pass, one more is refused. An empty payload may come with a
    // null data pointer.
    if (stream->length > MaxPayload || (stream->length > 0 && !stream->data)) {
        qCWarning(lcXdiDecoder) << "CXDIDecoder: channel" << stream->channel << ": payload of" << stream->length
                                << "bytes without data or too long";
        return false;
    }
    buffer->channel = stream->channel;
    // The payload is not copied here, so the stream record has to outlive the use of the buffer.
    // Process replaces this pointer with its own copy.
    buffer->data = stream->data;
    buffer->length = stream->length;
    buffer->timeSec = stream->arrivalSec;
    buffer->timeMsec = stream->arrivalMsec;

    if (stream->dataType == XDI_STREAM_DATA_VIDEO) {
        const auto *video = headerOf<_XDIDATAVIDEO>(stream);
        if (!video) {
            qCWarning(lcXdiDecoder) << "CXDIDecoder: channel" << stream->channel
                                    << ": video frame without a video header";
            return false;
        }
        buffer->width = static_cast<int32_t>(video->width);
        buffer->height = static_cast<int32_t>(video->height);
        buffer->audio = 0;
        // A frame of a codec the display library does not know would be taken for MJPEG (its
        // code 0); it is refused here instead.
        if (!MapVideo(*video, &buffer->codec, &buffer->frameType, &buffer->keyFrame)) {
            qCWarning(lcXdiDecoder) << "CXDIDecoder: channel" << stream->channel << ": video frame of unknown codec"
                                    << video->codec;
            return false;
        }
    } else if (stream->dataType == XDI_STREAM_DATA_AUDIO) {
        const auto *audio = headerOf<_XDIDATAAUDIO>(stream);
        if (!audio) {
            qCWarning(lcXdiDecoder) << "CXDIDecoder: channel" << stream->channel
                                    << ": audio frame without an audio header";
            return false;
        }
        // Checked for all audio codecs, though only AAC uses the configuration. Without it a bad
        // length would let the library read past the field.
        if (audio->configLength > _XDIDATAAUDIO::MaxConfig) {
            qCWarning(lcXdiDecoder) << "CXDIDecoder: channel" << stream->channel << ": audio configuration of"
                                    << audio->configLength << "bytes is longer than its field";
            return false;
        }
        buffer->codec = MapAudioCodec(audio->codec);
        if (audio->codec == XDI_AUDIO_CODEC_AAC) {
            // Points into the plug-in's header, which therefore has to stay alive until the
            // library call returns.
            buffer->config = audio->config;
            buffer->configLength = audio->configLength;
        }
        buffer->audio = 1;
        // With `audio` set to 1, the picture size fields carry the sound parameters: a clockRate
        // of 8000 arrives as a width of 8000.
        buffer->width = audio->clockRate;
        buffer->height = audio->rate;
    }
    return true;
}

// On each false return `result` is left untouched, since it is written only after the library has
// succeeded.
bool CXDIDecoderBase::Decode(_XDISTREAMDATA *stream, _XDIDECODEDATA *result)
{
    if (!stream || !result || result->m_size < static_cast<int32_t>(sizeof(_XDIDECODEDATA)))
        return false;
    _MEDIA_BUFFER_T buffer {};
    _MEDIA_INFO_T info {};
    // Both sides are needed for a size request; 640 by 0 counts as none. The decoded size is
    // written to these same fields, so a record reused for the next frame requests the previous
    // size unless the caller clears them.
    if (result->width != 0 && result->height != 0) {
        info.requestWidth = result->width;
        info.requestHeight = result->height;
    }
    if (!fillBuffer(stream, &buffer))
        return false;
    const std::string option = GetVideoFilterOption(); // alive until the library returns
    // The mask is taken once per frame, so a filter changed by another thread during the call
    // takes effect with the next frame.
    _DISP_FILTER_OPTION filter {GetFilter(), option.c_str()};
    if (!m_decoder.Decode(&buffer, &info, &filter))
        return false;

    // Copies info bytes 8 to 55 over result bytes 16 to 63, from planes to pictureSize. The
    // record's m_size before them and outputFormat at 64 are not touched, so both layouts have to
    // change together with these numbers.
    std::memcpy(reinterpret_cast<uint8_t *>(result) + 16, reinterpret_cast<const uint8_t *>(&info) + 8, 48);
    // Without a format from the library, the caller's preset stays.
    if (info.outputFormat)
        result->outputFormat = *info.outputFormat;
    if (stream->dataType == XDI_STREAM_DATA_AUDIO) {
        // The cast holds because fillBuffer has already checked the header's size for audio. The
        // decoded values overwrite the plug-in's own header, where the caller reads them.
        auto *audio = static_cast<_XDIDATAAUDIO *>(stream->header);
        audio->channels = info.audioChannels;
        audio->clockRate = info.audioSampleRate;
    }
    return true;
}

bool CXDIDecoderBase::Process(_XDISTREAMDATA *stream)
{
    if (!stream)
        return false;
    _MEDIA_BUFFER_T buffer {};
    if (!fillBuffer(stream, &buffer))
        return false;
    // The copy comes after fillBuffer, which has bounded the length and ruled out a null pointer
    // with data. The next call overwrites it.
    m_processBuffer.assign(stream->data, stream->data + stream->length);
    buffer.data = m_processBuffer.data();
    const std::string option = GetVideoFilterOption();
    _DISP_FILTER_OPTION filter {GetFilter(), option.c_str()};
    return m_decoder.Process(&buffer, &filter);
}

// Nothing in this class takes the picture lock by itself, so the caller has to pair each lock with
// an unlock.
void CXDIDecoderBase::LockPicture()
{
    m_decoder.LockPicture();
}

void CXDIDecoderBase::UnlockPicture()
{
    m_decoder.UnlockPicture();
}

bool CXDIDecoderBase::GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format)
{
    return m_decoder.GetPicture(data, size, format);
}

int CXDIDecoderBase::Width()
{
    return m_decoder.Width();
}

int CXDIDecoderBase::Height()
{
    return m_decoder.Height();
}

void CXDIDecoderBase::EnableHW(bool enable)
{
    m_decoder.EnableHW(enable);
}

bool CXDIDecoderBase::IsEnabledHW()
{
    return m_decoder.IsEnabledHW();
}

bool CXDIDecoderBase::GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize)
{
    return m_decoder.GetImage(format, data, size, original, imageSize);
}

bool CXDIDecoderBase::AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return m_decoder.AddCallbackFunction(id, display, tile);
}

bool CXDIDecoderBase::UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return m_decoder.UpdateCallbackFunction(id, display, tile);
}

bool CXDIDecoderBase::RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all)
{
    return m_decoder.RemoveCallbackFunction(id, display, tile, all);
}

bool CXDIDecoderBase::RemoveCallbackFunctionAll(bool all)
{
    return m_decoder.RemoveCallbackFunctionAll(all);
}

int CXDIDecoderBase::SetFisheyeControl(_XDI_FISHEYE_CONTROL *control)
{
    if (!control)
        return -1;
    _FISHEYE_CONTROL converted {};
    // The 20 bytes cover pan, tilt, zoom, carried and view. `enable` lies behind them and is set
    // separately, so that any non-zero value, such as 7, becomes 1.
    std::memcpy(&converted, control, 20);
    converted.enable = control->enable != 0 ? 1 : 0;
    return m_decoder.SetFisheyeControl(&converted);
}

bool CXDIDecoderBase::GetPosition(float *pan, float *tilt, float *zoom, unsigned long long view)
{
    return m_decoder.GetPosition(pan, tilt, zoom, view);
}

bool CXDIDecoderBase::GetFIsheyePositionFromPoint(const QPoint &point, float *pan, float *tilt)
{
    return m_decoder.GetFisheyePositionFromPoint(point, pan, tilt);
}
