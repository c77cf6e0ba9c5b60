#pragma once

#include "PTZInterface.h"
#include "PanTiltExport.h"

#include <QByteArray>
#include <QVector>

#include <memory>

class QHttpProxyClient;
class QTcpSocket;

enum EnumPtzProtocolID {
    PTZ_PROTOCOL_DOROZE = 0,
    PTZ_PROTOCOL_DOROZE_2 = 1,
    PTZ_PROTOCOL_PELCO_D = 100,
    PTZ_PROTOCOL_PELCO_P = 150,
    PTZ_PROTOCOL_PHILIPS = 200,
    PTZ_PROTOCOL_SENSORMATIC = 300,
    PTZ_PROTOCOL_SAMSUNG = 500,
    PTZ_PROTOCOL_NORBAIN = 600,
};

// The header of a protocol file.
struct PANTILT_EXPORT _ST_PTZ_INFO
{
    qint32 nProtocol = 0;
    char szMaker[40] = {};
    char szModel[40] = {};
    char szVersion[40] = {};
    qint32 nAddress[3] = {};
    qint32 nPanSpeed[3] = {};
    qint32 nTiltSpeed[3] = {};
    qint32 nReserved[3] = {};
    qint32 nPreset[2] = {};
    qint32 nAutoScan[2] = {};
    qint32 nTour[2] = {};
    qint32 nPattern[2] = {};
};

// Serial camera protocols (Pelco D, Pelco P, ...) described by protocol files, carried in byte
// frames through a TCP connection to a device that owns the serial line.
//
// Nothing reaches the camera until the device has acknowledged the open-serial frame (the open
// gate): a closed gate gives -3 and sends nothing. The gate closes on CloseSerial, Disconnect and
// a lost connection. Composed commands never exceed 48 bytes, and every item is read within its
// line: a malformed line fails its command instead of sending guessed bytes.
class PANTILT_EXPORT QPanTiltV1 : public PTZInterface
{
    Q_OBJECT
public:
    static constexpr int kMaxCommand = 48;
    static constexpr int kLines = 111;
    static constexpr quint32 kMagic = 0x0000D52A;
    static constexpr quint32 kMaxFrame = 64 * 1024;

    QPanTiltV1(QObject *parent, EnumPtzProtocolID protocol);
    ~QPanTiltV1() override;

    bool Connect(_PTZ_CONNECT_PARAM param, bool reuse) override;
    void Disconnect() override;
    bool IsConnected() override;
    int DoPtzControl(_EnumPtzAction &action, int value) override;
    int DoKeepAlive() override { return 0; }

    const _ST_PTZ_INFO &info() const { return m_info; }
    int set_camera(const _ST_PTZ_INFO *info);
    // Takes the numbered lines of a protocol file's text (set_camera reads the file from the
    // resources): 0, or -1 on an empty text or a malformed line (lines before it are kept).
    int setProtocolLines(const QByteArray &file);
    // Line `number` as loaded (empty when the file had none, or out of range).
    QByteArray protocolLine(int number) const
    {
        return number >= 0 && number < kLines ? m_lines[number] : QByteArray();
    }
    void SetID(int protocol) { m_nProtocol = protocol; }
    void SetAddress(int address) { m_nAddress = address; }
    void SetPanSpeed(int speed);
    void SetTiltSpeed(int speed);
    void SetPresetNumber(int n) { m_nPreset = n; }
    void SetAutoScanNumber(int n) { m_nAutoScan = n; }
    void SetTourNumber(int n) { m_nTour = n; }
    void SetPatternNumber(int n) { m_nPattern = n; }
    void SetPanPosition(unsigned char high, unsigned char low) { m_pan[0] = high, m_pan[1] = low; }
    void SetTiltPosition(unsigned char high, unsigned char low) { m_tilt[0] = high, m_tilt[1] = low; }
    void SetZoomPosition(unsigned char high, unsigned char low) { m_zoom[0] = high, m_zoom[1] = low; }
    void SetCtrlKey(int on);
    int panSpeed() const { return m_nPanSpeed; }
    int tiltSpeed() const { return m_nTiltSpeed; }

    // Composes line `line` into the command buffer: 0, or -1 on a malformed line.
    int line2data(int line);
    QByteArray command() const { return m_command; }
    int do_action(int line);
    int DoAction(int line);
    int StopCurrentAction();
    int currentAction() const { return m_nAction; }
    // Caller-made serial data: a length byte, then the bytes.
    int do_aux(const unsigned char *data);

    int OpenSerial(int baud, int dataBits, int parity, int stopBits, int flow);
    int set_com_port(int baud, int dataBits, int parity, int stopBits, int flow);
    int CloseSerial();
    int close_com_port();
    int SendSerial(const unsigned char *data);
    int SendKeepAliveStart() { return sendFrame(0x82, QByteArray()); }
    int SendKeepAliveStop() { return sendFrame(0x83, QByteArray()); }
    int SendKeepAlive() { return sendFrame(0x84, QByteArray()); }
    int DisconnectAck() { return sendFrame(0x66, QByteArray()); }
    int SendData(const char *data, int length);
    void Sendi2C(unsigned char *) { }
    // 0 when one whole frame arrived; -1 on a quiet wait, a closed peer or a frame above 64 KiB.
    int RecvData();
    // 1 incomplete, 0 one whole frame, -1 unacceptable.
    int ProcessRecv(const char *data, unsigned long length);
    bool isOpenGate() const { return m_nOpenGate != 0; }

    static int hex2i(char c);
    static QString resourcePath(int protocol);

private:
    int sendFrame(quint32 type, const QByteArray &payload);
    bool sendAllowed();
    // One item at `*cursor` (within `end`) into position `*position`; 0 or -1.
    int item2value(int line, unsigned char *bytes, int *position, const char **cursor, const char *end, int count);
    static bool do_operation(int *value, int operand, char op);
    int variable(int line, char a, char b, bool *found) const;
    QByteArray readFile(int protocol) const;

    _ST_PTZ_INFO m_info;
    QTcpSocket *m_pSocket = nullptr; // child
    std::unique_ptr<QHttpProxyClient> m_pProxy;
    int m_nAction = 0;
    int m_nOpenGate = 0;
    int m_nHoldGate = 0;
    int m_nProtocol = 0;
    int m_nAddress = 1;
    int m_nPanSpeed = 0;
    int m_nSavedPanSpeed = 0;
    int m_nTiltSpeed = 0;
    int m_nSavedTiltSpeed = 0;
    int m_nPreset = 1;
    int m_nAutoScan = 1;
    int m_nTour = 1;
    int m_nPattern = 1;
    int m_nCtrl = 0;
    int m_nCtrlWide = 0;
    int m_nCtrlTele = 0;
    unsigned char m_pan[2] = {};
    unsigned char m_tilt[2] = {};
    unsigned char m_zoom[2] = {};
    QVector<QByteArray> m_lines;
    QByteArray m_command;
};
