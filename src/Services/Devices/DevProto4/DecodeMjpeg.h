#pragma once

#include <cstdint>

// Rebuilds the JPEG header (SOI, JFIF, two DQT, SOF0, the four typical DHT of ITU-T T.81
// Annex K.3, DRI, SOS) that RFC 2435 leaves out of RTP/JPEG frames, so that a delivered frame
// is a plain JPEG picture. One builder per receiver; the header is patched in place when the
// main header of a new frame changes only a field.
class CDecodeMjpeg
{
public:
    static constexpr unsigned int HeaderSize = 623;
    static constexpr unsigned int HeaderSizeWithRestart = 629;

    CDecodeMjpeg();
    virtual ~CDecodeMjpeg();

    // Takes the payload of the first packet of a frame (fragment offset 0), updates the header
    // and returns it; null, with the header left as it was, when the payload is shorter than
    // the RTP/JPEG headers it announces.
    unsigned char *SetJpegHeaderData(const unsigned char *payload, unsigned int length);
    unsigned int FindJpegHeaderSize() const { return m_restartInterval ? HeaderSizeWithRestart : HeaderSize; }
    unsigned int FindRtpjpegHeaderSize() const { return m_rtpHeaderLength; }
    // Change bits: 1 type, 2 Q, 4 width, 8 height, 16 restart interval, 32 header form;
    // 127 before the first build. -1 when the payload is too short (nothing is stored).
    int CheckJpegConsistency(const unsigned char *payload, unsigned int length);

    static int MakeQTables(unsigned char q, unsigned char *luminance, unsigned char *chrominance);
    static void DoJpegQTables(unsigned char *out, unsigned char q);
    static void DoJpegJHeader(unsigned char *out, unsigned char restart);

    unsigned int Width() const { return m_width; }
    unsigned int Height() const { return m_height; }
    const unsigned char *Header() const { return m_header; }

private:
    unsigned int m_width = 320;
    unsigned int m_height = 240;
    uint8_t m_type = 1;
    uint8_t m_q = 75;
    unsigned int m_restartInterval = 0;
    unsigned int m_rtpHeaderLength = 8;
    uint8_t m_tableCount = 0;
    uint8_t m_built = 0;
    unsigned char m_header[HeaderSizeWithRestart] = {};
    unsigned char m_luminance[64] = {};
    unsigned char m_chrominance[64] = {};
    const unsigned char *m_pPacketTables = nullptr; // tables of the payload being taken
    bool m_haveTables = false; // tables from an earlier packet are in m_luminance/m_chrominance
};
