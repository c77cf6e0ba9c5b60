#include "Framework/DorozeDecoder.h"
#include "Framework/FrameworkLog.h"

#include <QDebug>
#include <QPoint>

const char *const CDorozeDecoder::LibraryName = "libVistaro.so";

namespace {

// Cache ids of the wrapper's look-ups, one per entry.
enum Entry {
    EntryCreate = 1,
    EntryRelease,
    EntrySetDecodeMode,
    EntrySetDecodeAudio,
    EntrySetVideoOutput,
    EntryDecode,
    EntryProcess,
    EntryLockPicture,
    EntryUnlockPicture,
    EntryGetPicture,
    EntryWidth,
    EntryHeight,
    EntryEnableHW,
    EntryIsEnabledHW,
    EntryGetImage,
    EntryAddCallback,
    EntryUpdateCallback,
    EntryRemoveCallback,
    EntryRemoveAllCallbacks,
    EntrySetFisheyePosition,
    EntryGetPosition,
    EntryPositionFromInputPoint,
    EntryPositionFromOutputPoint,
    EntryInputPointFromPosition,
    EntryOutputPointFromPosition,
};

template<class T>
T entry(CLibWrapBase &library, int id, const char *name)
{
    return reinterpret_cast<T>(library.GetProc(id, name));
}

} // namespace

CDorozeDecoder::~CDorozeDecoder()
{
    // The wrapper's destructor cannot reach this class's Unload, which releases the instance.
    CDorozeDecoder::Unload();
}

bool CDorozeDecoder::Load()
{
    return Load(QString::fromLatin1(LibraryName));
}

bool CDorozeDecoder::Load(QString file)
{
    if (m_instance)
        return true;
    if (!CLibWrapBase::Load(file))
        return false;
    const auto create = entry<PFN_DECODER_Create>(*this, EntryCreate, "DECODER_Create");
    if (!create) {
        qCWarning(lcXdiDecoder) << "CDorozeDecoder:" << file << "has no DECODER_Create";
        CLibWrapBase::Unload();
        return false;
    }
    m_instance = create();
    if (!m_instance) {
        qCWarning(lcXdiDecoder) << "CDorozeDecoder:" << file << "made no decoder";
        CLibWrapBase::Unload();
        return false;
    }
    if (const auto mode = entry<PFN_DECODER_SetDecodeMode>(*this, EntrySetDecodeMode, "DECODER_SetDecodeMode"))
        mode(m_instance, 1);
    if (const auto audio = entry<PFN_DECODER_SetDecodeAudio>(*this, EntrySetDecodeAudio, "DECODER_SetDecodeAudio"))
        audio(m_instance, 1);
    m_decode = entry<PFN_DECODER_Decode>(*this, EntryDecode, "DECODER_Decode");
    m_process = entry<PFN_DECODER_Process>(*this, EntryProcess, "DECODER_Process");
    m_lockPicture = entry<PFN_DECODER_LockPicture>(*this, EntryLockPicture, "DECODER_LockPicture");
    m_unlockPicture = entry<PFN_DECODER_UnlockPicture>(*this, EntryUnlockPicture, "DECODER_UnlockPicture");
    m_getPicture = entry<PFN_DECODER_GetPicture>(*this, EntryGetPicture, "DECODER_GetPicture");
    m_width = entry<PFN_DECODER_Width>(*this, EntryWidth, "DECODER_Width");
    m_height = entry<PFN_DECODER_Height>(*this, EntryHeight, "DECODER_Height");
    m_enableHW = entry<PFN_DECODER_EnableHW>(*this, EntryEnableHW, "DECODER_EnableHW");
    m_isEnabledHW = entry<PFN_DECODER_IsEnabledHW>(*this, EntryIsEnabledHW, "DECODER_IsEnabledHW");
    m_getImage = entry<PFN_DECODER_GetImage>(*this, EntryGetImage, "DECODER_GetImage");
    m_addCallback = entry<PFN_DECODER_AddCallbackFunction>(*this, EntryAddCallback, "DECODER_AddCallbackFunction");
    m_updateCallback
        = entry<PFN_DECODER_UpdateCallbackFunction>(*this, EntryUpdateCallback, "DECODER_UpdateCallbackFunction");
    m_removeCallback
        = entry<PFN_DECODER_RemoveCallbackFunction>(*this, EntryRemoveCallback, "DECODER_RemoveCallbackFunction");
    m_removeAllCallbacks = entry<PFN_DECODER_RemoveCallbackFunctionAll>(*this, EntryRemoveAllCallbacks,
                                                                        "DECODER_RemoveCallbackFunctionAll");
    m_setFisheyePosition
        = entry<PFN_DECODER_SetFisheyePosition>(*this, EntrySetFisheyePosition, "DECODER_SetFisheyePosition");
    m_getPosition = entry<PFN_DECODER_GetPosition>(*this, EntryGetPosition, "DECODER_GetPosition");
    m_positionFromInputPoint = entry<PFN_DECODER_GetPositionFromInputVideoPoint>(
        *this, EntryPositionFromInputPoint, "DECODER_GetPositionFromInputVideoPoint");
    m_positionFromOutputPoint = entry<PFN_DECODER_GetPositionFromOutputVideoPoint>(
        *this, EntryPositionFromOutputPoint, "DECODER_GetPositionFromOutputVideoPoint");
    m_inputPointFromPosition = entry<PFN_DECODER_GetInputVideoPointFromPosition>(
        *this, EntryInputPointFromPosition, "DECODER_GetInputVideoPointFromPosition");
    m_outputPointFromPosition = entry<PFN_DECODER_GetOutputVideoPointFromPosition>(
        *this, EntryOutputPointFromPosition, "DECODER_GetOutputVideoPointFromPosition");
    return true;
}

void CDorozeDecoder::Unload()
{
    if (m_instance) {
        if (const auto release = entry<PFN_DECODER_Release>(*this, EntryRelease, "DECODER_Release"))
            release(&m_instance);
    }
    clear();
    CLibWrapBase::Unload();
}

void CDorozeDecoder::clear()
{
    m_instance = nullptr;
    m_decode = nullptr;
    m_process = nullptr;
    m_lockPicture = nullptr;
    m_unlockPicture = nullptr;
    m_getPicture = nullptr;
    m_width = nullptr;
    m_height = nullptr;
    m_enableHW = nullptr;
    m_isEnabledHW = nullptr;
    m_getImage = nullptr;
    m_addCallback = nullptr;
    m_updateCallback = nullptr;
    m_removeCallback = nullptr;
    m_removeAllCallbacks = nullptr;
    m_setFisheyePosition = nullptr;
    m_getPosition = nullptr;
    m_positionFromInputPoint = nullptr;
    m_positionFromOutputPoint = nullptr;
    m_inputPointFromPosition = nullptr;
    m_outputPointFromPosition = nullptr;
}

bool CDorozeDecoder::Decode(_MEDIA_BUFFER_T *buffer, _MEDIA_INFO_T *info, _DISP_FILTER_OPTION *filter)
{
    return m_instance && m_decode && m_decode(m_instance, buffer, info, filter) != 0;
}

bool CDorozeDecoder::Process(_MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter)
{
    return m_instance && m_process && m_process(m_instance, buffer, filter) != 0;
}

void CDorozeDecoder::SetVideoOutput(_DISP_VIDEO_OUTPUT output)
{
    if (!m_instance)
        return;
    // Looked up at every call, as the display library may add it later than the others.
    if (const auto set = entry<PFN_DECODER_SetVideoOutput>(*this, EntrySetVideoOutput, "DECODER_SetVideoOutput"))
        set(m_instance, output);
}

int CDorozeDecoder::LockPicture()
{
    return m_instance && m_lockPicture ? m_lockPicture(m_instance) : 0;
}

int CDorozeDecoder::UnlockPicture()
{
    return m_instance && m_unlockPicture ? m_unlockPicture(m_instance) : 0;
}

bool CDorozeDecoder::GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format)
{
    return m_instance && m_getPicture && (m_getPicture(m_instance, data, size, format) & 0xFF) != 0;
}

int CDorozeDecoder::Width()
{
    return m_instance && m_width ? m_width(m_instance) : 0;
}

int CDorozeDecoder::Height()
{
    return m_instance && m_height ? m_height(m_instance) : 0;
}

int CDorozeDecoder::EnableHW(bool enable)
{
    return m_instance && m_enableHW ? m_enableHW(m_instance, enable) : 0;
}

bool CDorozeDecoder::IsEnabledHW()
{
    return m_instance && m_isEnabledHW && m_isEnabledHW(m_instance) != 0;
}

bool CDorozeDecoder::GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize)
{
    return m_instance && m_getImage && m_getImage(m_instance, format, data, size, original, imageSize) != 0;
}

bool CDorozeDecoder::AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return m_instance && m_addCallback && m_addCallback(m_instance, id, display, tile) != 0;
}

bool CDorozeDecoder::UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile)
{
    return m_instance && m_updateCallback && m_updateCallback(m_instance, id, display, tile) != 0;
}

bool CDorozeDecoder::RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all)
{
    return m_instance && m_removeCallback && m_removeCallback(m_instance, id, display, tile, all) != 0;
}

bool CDorozeDecoder::RemoveCallbackFunctionAll(bool all)
{
    return m_instance && m_removeAllCallbacks && m_removeAllCallbacks(m_instance, all) != 0;
}

int CDorozeDecoder::SetFisheyeControl(_FISHEYE_CONTROL *control)
{
    return m_instance && m_setFisheyePosition ? m_setFisheyePosition(m_instance, control) : -1;
}

bool CDorozeDecoder::GetPosition(float *pan, float *tilt, float *zoom, unsigned long long view)
{
    return m_instance && m_getPosition && m_getPosition(m_instance, pan, tilt, zoom, view) == 0;
}

bool CDorozeDecoder::GetFisheyePositionFromPoint(const QPoint &point, float *pan, float *tilt)
{
    return m_instance && m_positionFromOutputPoint
        && m_positionFromOutputPoint(m_instance, point.x(), point.y(), pan, tilt) == 0;
}
