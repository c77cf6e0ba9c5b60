#pragma once

#include "XDIAdapterBase.h"

#include "Framework/DecoderFilterParam.h"
#include "Framework/XDIDecoder.h"
#include "Framework/XDIDecoderFunctions.h"
#include "Framework/XDIRecords.h"

#include "vistaro/MediaTypes.h"

#include <QMutex>
#include <QRecursiveMutex>

#include <list>
#include <string>
#include <vector>

class CDecoderInterface;
class CVistaro;
class QPoint;
class QSize;

// The decoder family of a device-protocol plug-in (the XDIDECODER_ exports), for one plug-in
// object of kind 2, which decodes through the display library and applies the plug-in's video
// filters. Besides the family it keeps what its owner needs beside the decoder: the display
// tiles it feeds, the fisheye view filter and, for a recorded stream, the last media record it
// drew.
//
// No operation is guarded against plug-in exceptions. Decode and Process belong to the owning
// stream's decoding thread; the filter switches come from the GUI thread, and the plug-in's
// decoder object orders the two. The display-channel list has its own lock.
class CXDIDecoderAdapter : public CXDIAdapterBase
{
public:
    CXDIDecoderAdapter() = default;
    ~CXDIDecoderAdapter() override;

    int GetKind() override { return 2; }

    // Adds the filter to the record, or updates the enable flag of the record's filter of that
    // type; a value that is no filter is ignored.
    static void AddFilter(CXDIDecoderFilterParam &param, int type, bool enable);

    // The base's load; on success the decoder interface is fetched (null without the export).
    bool Load(QString path) override;
    // The interface belongs to the plug-in object and is forgotten with it.
    void Close() override;

    void SetCSPType(XDI_CSP_TYPE type);
    XDI_CSP_TYPE GetCSPType(); // 0 when it cannot ask

    void EnableDeinterlaceFilter(bool enable);
    void EnableRotationCW90Filter(bool enable);
    void EnableRotationACW90Filter(bool enable);
    void EnableQuadCeilingFilter(bool enable);
    void EnableQuadWallFilter(bool enable);
    void EnablePeriCeilingFilter(bool enable);
    void EnablePeriWallFilter(bool enable);

    bool Decode(_XDISTREAMDATA *stream, _XDIDECODEDATA *result);
    // Feeds the decoder without producing a picture.
    bool Process(_XDISTREAMDATA *stream);

    void EnableHW(bool enable);
    bool IsEnabledHW();
    bool AddCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    bool UpdateCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile);
    bool RemoveCallbackFunction(unsigned int id, CVistaro *display, unsigned int tile, bool all);
    bool RemoveCallbackFunctionAll(bool all);
    // True when the option text reached the plug-in (its export answers nothing).
    bool SetVideoFilterOption(std::string const &option);
    void SetFisheyeControl(_XDI_FISHEYE_CONTROL *control);
    bool GetFisheyePosition(QPoint const &point, float *pan, float *tilt);
    bool GetImage(int &format, unsigned char **data, int *size, bool original, QSize *imageSize);

    // On the decoder interface; nothing happens (false) without one.
    void LockPicture();
    void UnlockPicture();
    bool GetPicture(unsigned char **data, int *size, _DISP_VIDEO_OUTPUT *format);
    CDecoderInterface *GetDecoderInterface() const { return m_pDecoderInterface; }

    // Display tiles fed by this decoder, each once, in the order of assignment.
    void AddDisplayChannel(int channel);
    bool HaveAssigned(int channel);
    void RemoveDisplayChannel(int channel);
    // Takes no lock: for callers that hold LockDisplayChannels. End of the list when absent.
    std::list<int>::iterator FindDisplayChannel(int channel);
    void ClearDisplayChannels();
    int GetFirstDisplayChannel(); // -1 when none
    int GetDisplayChannelCount();
    std::list<int> GetDisplayChannels(); // a copy
    void LockDisplayChannels() { m_channelLock.lock(); }
    void UnlockDisplayChannels() { m_channelLock.unlock(); }

    // The fisheye view: setting the current value again switches every view off (value 0);
    // another fisheye value switches the four views off and that one on; any other value (a
    // device's deinterlace and rotation bits) is only stored.
    void SetVideoFilter(unsigned int filter);
    unsigned int GetVideoFilter() const { return m_nVideoFilter; }

    // Device channel of a recorded stream's decoder; the adapter does not use it.
    void SetDeviceChannel(unsigned int channel) { m_nDeviceChannel = channel; }
    unsigned int GetDeviceChannel() const { return m_nDeviceChannel; }

    // The last picture a recorded stream drew with this decoder: the record, the output format
    // that came with it and a copy of the picture's bytes, since the decoder reuses its own
    // buffer for the next frame. The decode worker keeps it while the GUI thread redraws it.
    struct CKeptPicture
    {
        _MEDIA_INFO_T media {}; // its planes point into `bytes` (null when the picture had none)
        std::vector<uint8_t> bytes;
        unsigned int format = 0;
    };
    void SetMediaBuffer(const _MEDIA_INFO_T &media, unsigned int format);
    // Keeps the record of a picture this adapter's Decode has just given without copying its
    // bytes, which stay the decoder's until this adapter decodes again: a copy of a whole picture
    // per frame would cost more than its tile's conversion, for a redraw that is rare. The next
    // video Decode or Process, or a Close, drops them first (a redraw then finds nothing until the
    // next picture is kept); GetKeptPicture copies them under the picture lock, which the drop
    // takes, so the decoder never replaces them while they are copied.
    void KeepDecodedPicture(const _MEDIA_INFO_T &media, unsigned int format);
    // A copy of the kept picture, its own bytes included; false until one is kept.
    bool GetKeptPicture(CKeptPicture *picture) const;
    unsigned int GetMediaBufferSize() const;
    unsigned int GetSavedFormat() const;

private:
    void enableFilter(XDI_DECODER_FILTER_TYPE type, bool enable);

    unsigned int m_nDeviceChannel = 0;
    QRecursiveMutex m_channelLock; // guards the two members below
    std::list<int> m_listDisplayChannels;
    int m_nDisplayChannelCount = 0;
    mutable QMutex m_pictureLock; // guards m_kept, m_keptSizes, m_bKept and m_bKeptInDecoder
    CKeptPicture m_kept;
    size_t m_keptSizes[3] = {0, 0, 0}; // the bytes of each plane in m_kept.bytes
    bool m_bKept = false;
    bool m_bKeptInDecoder = false; // m_kept's planes point into the decoder's buffer
    // Before a call that may replace or free the decoder's picture: a kept picture whose bytes
    // are the decoder's is forgotten.
    void dropDecoderPicture();
    unsigned int m_nVideoFilter = 0;
    CDecoderInterface *m_pDecoderInterface = nullptr; // the plug-in's; valid while loaded
};
