#pragma once

#include "Framework/DecoderFilterParam.h"
#include "Framework/DorozeDecoder.h"
#include "Framework/XDIBase.h"
#include "Framework/XDIInterfaceTypes.h"

#include "vistaro/DecoderInterface.h"

#include <map>
#include <mutex>
#include <string>

class QPoint;

// The result record of XDIDECODER_Decode. Before the call the program may request an output
// size in `width` and `height` (both non-zero, else the decoded size) and presets
// `outputFormat`; after a successful decode bytes 16 to 63 describe the picture as the display
// library does (see its _MEDIA_INFO_T: planes, strides, size, format) and `outputFormat` holds
// the library's output format.
struct _XDIDECODEDATA : _XDISTRUCTUREBASE
{
    _XDIDECODEDATA()
        : _XDISTRUCTUREBASE(sizeof(_XDIDECODEDATA))
    { }

    int32_t reserved0 = 0;
    uint8_t *planes[3] = {nullptr, nullptr, nullptr};
    int32_t stride0 = 0;
    int32_t stride12 = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;
    int32_t pictureSize = 0;
    int32_t outputFormat = 0;
    int32_t reserved1 = 0;
};

// A fisheye view position as the program gives it (a plain record, no table pointer).
struct _XDI_FISHEYE_CONTROL
{
    float pan;
    float tilt;
    int32_t zoom;
    uint8_t carried[4];
    int32_t view;
    int32_t enable; // 0 or 1
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(_XDIDECODEDATA) == 72 && offsetof(_XDIDECODEDATA, planes) == 16
                  && offsetof(_XDIDECODEDATA, width) == 48 && offsetof(_XDIDECODEDATA, height) == 52
                  && offsetof(_XDIDECODEDATA, pictureSize) == 60 && offsetof(_XDIDECODEDATA, outputFormat) == 64,
              "decode record");
#pragma GCC diagnostic pop
static_assert(sizeof(_XDI_FISHEYE_CONTROL) == 24 && offsetof(_XDI_FISHEYE_CONTROL, view) == 16
                  && offsetof(_XDI_FISHEYE_CONTROL, enable) == 20,
              "fisheye control");

// Turns the frames a plug-in delivers into pictures and sound through the display library's
// decoder, and is the decoder interface through which a display's renderer fetches pictures.
//
// Decode and Process belong to one thread at a time (the stream's decoding thread); filters
// may change from another thread meanwhile (they are guarded). The option text is read
// without a lock: set it before frames flow or from the decoding thread.
class CXDIDecoderBase : public CXDIBase, public CDecoderInterface
{
public:
    // The display output code for a colour space (1 for one it does not know).
    static _DISP_VIDEO_OUTPUT OutputForCsp(XDI_CSP_TYPE type);
    // The display library's codec and frame type for a frame header; false for a codec the
    // display library does not know (the frame is then refused).
    static bool MapVideo(const _XDIDATAVIDEO &header, int32_t *codec, int32_t *frameType, uint8_t *keyFrame);
    static int32_t MapAudioCodec(uint32_t codec);

    CXDIDecoderBase() = default;
    ~CXDIDecoderBase() override = default;

    void Initialize() override;
    void Uninitialize() override;

    virtual void SetCSPType(XDI_CSP_TYPE type);
    virtual XDI_CSP_TYPE GetCSPType();
    virtual void EnableFilter(bool enable, XDI_DECODER_FILTER_TYPE type, void *record);
    virtual bool IsFilterEnabled(XDI_DECODER_FILTER_TYPE type);
    virtual unsigned int GetFilter();
    virtual void SetVideoFilterOption(const std::string &option);
    virtual std::string GetVideoFilterOption();
    virtual bool Decode(_XDISTREAMDATA *stream, _XDIDECODEDATA *result);
    virtual bool Process(_XDISTREAMDATA *stream);
    void LockPicture() override;
    void UnlockPicture() override;
    bool GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format) override;
    int Width() override;
    int Height() override;
    void EnableHW(bool enable) override;
    bool IsEnabledHW() override;
    bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize) override;
    virtual bool AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    virtual bool UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    virtual bool RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all);
    virtual bool RemoveCallbackFunctionAll(bool all);
    virtual int SetFisheyeControl(_XDI_FISHEYE_CONTROL *control);
    virtual bool GetPosition(float *pan, float *tilt, float *zoom, unsigned long long view);
    virtual bool GetFIsheyePositionFromPoint(const QPoint &point, float *pan, float *tilt);

    // XDIDECODER_EnableFilter: switches each filter of a CXDIDecoderFilterParam text in
    // document order; an unreadable text changes nothing.
    void EnableFilters(const QString &xml);

    void AddFilterInfo(XDI_DECODER_FILTER_TYPE type, void *record);
    void RemoveFilterInfo(XDI_DECODER_FILTER_TYPE type);
    bool HaveFilterInfo(XDI_DECODER_FILTER_TYPE type);
    CDecoderInterface *GetDecoderInterface() { return this; }

    // Loads the display library from `file` instead of by its bare name (Initialize).
    bool LoadDisplayLibrary(const QString &file);
    bool IsDisplayLibraryLoaded() const { return m_decoder.HasInstance(); }

private:
    // Fills the media buffer from the stream record; false for a record that cannot be read
    // (short record or header, payload or configuration out of bounds, unknown video codec).
    bool fillBuffer(_XDISTREAMDATA *stream, _MEDIA_BUFFER_T *buffer);

    XDI_CSP_TYPE m_cspType = XDI_CSP_I420;
    CDorozeDecoder m_decoder;
    std::mutex m_filterLock; // guards m_filters
    std::map<int, void *> m_filters;
    std::string m_videoFilterOption;
    std::vector<uint8_t> m_processBuffer; // Process's private copy of the payload
};

class CXDIDecoder : public CXDIDecoderBase
{
public:
    int GetKind() override { return XDI_KIND_DECODER; }
};
