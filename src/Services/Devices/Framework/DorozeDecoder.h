#pragma once

#include "Basis/Common/LibWrapBase.h"

#include "vistaro/MediaApi.h"

class QPoint;

// Binds the display library's decoder entry points by name and holds one decoder instance of
// it. Every operation answers false, 0 or -1 while the library, the instance or the entry it
// needs is missing. Callers serialise their use of one binder, except the picture operations,
// which a renderer calls from its own thread between LockPicture and UnlockPicture.
class CDorozeDecoder : public CLibWrapBase
{
public:
    static const char *const LibraryName; // "libVistaro.so"

    CDorozeDecoder() = default;
    ~CDorozeDecoder() override;

    // Loads the display library by its bare file name.
    bool Load();
    bool Load(QString file) override;
    void Unload() override;
    bool HasInstance() const { return m_instance != nullptr; }

    bool Decode(_MEDIA_BUFFER_T *buffer, _MEDIA_INFO_T *info, _DISP_FILTER_OPTION *filter);
    bool Process(_MEDIA_BUFFER_T *buffer, _DISP_FILTER_OPTION *filter);
    void SetVideoOutput(_DISP_VIDEO_OUTPUT output);
    int LockPicture();
    int UnlockPicture();
    bool GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format);
    int Width();
    int Height();
    int EnableHW(bool enable);
    bool IsEnabledHW();
    bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize);
    bool AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    bool UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    bool RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all);
    bool RemoveCallbackFunctionAll(bool all);
    int SetFisheyeControl(_FISHEYE_CONTROL *control);
    bool GetPosition(float *pan, float *tilt, float *zoom, unsigned long long view);
    bool GetFisheyePositionFromPoint(const QPoint &point, float *pan, float *tilt);

private:
    void clear();

    void *m_instance = nullptr;
    PFN_DECODER_Decode m_decode = nullptr;
    PFN_DECODER_Process m_process = nullptr;
    PFN_DECODER_LockPicture m_lockPicture = nullptr;
    PFN_DECODER_UnlockPicture m_unlockPicture = nullptr;
    PFN_DECODER_GetPicture m_getPicture = nullptr;
    PFN_DECODER_Width m_width = nullptr;
    PFN_DECODER_Height m_height = nullptr;
    PFN_DECODER_EnableHW m_enableHW = nullptr;
    PFN_DECODER_IsEnabledHW m_isEnabledHW = nullptr;
    PFN_DECODER_GetImage m_getImage = nullptr;
    PFN_DECODER_AddCallbackFunction m_addCallback = nullptr;
    PFN_DECODER_UpdateCallbackFunction m_updateCallback = nullptr;
    PFN_DECODER_RemoveCallbackFunction m_removeCallback = nullptr;
    PFN_DECODER_RemoveCallbackFunctionAll m_removeAllCallbacks = nullptr;
    PFN_DECODER_SetFisheyePosition m_setFisheyePosition = nullptr;
    PFN_DECODER_GetPosition m_getPosition = nullptr;
    PFN_DECODER_GetPositionFromInputVideoPoint m_positionFromInputPoint = nullptr;
    PFN_DECODER_GetPositionFromOutputVideoPoint m_positionFromOutputPoint = nullptr;
    PFN_DECODER_GetInputVideoPointFromPosition m_inputPointFromPosition = nullptr;
    PFN_DECODER_GetOutputVideoPointFromPosition m_outputPointFromPosition = nullptr;
};
