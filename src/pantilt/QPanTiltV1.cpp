#include "QPanTiltV1.h"

#include "QHttpProxyClient.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <cstring>

Q_LOGGING_CATEGORY(lcPanTiltSerial, "ruridure.pantilt.serial", QtWarningMsg)

namespace {

struct ProtocolFile
{
    int number;
    const char *path;
};

const ProtocolFile kProtocolFiles[] = {
    {0, ":/PanTilt/Protocols/s0000.ptz"},   {1, ":/PanTilt/Protocols/s0001.ptz"},
    {100, ":/PanTilt/Protocols/s0100.ptz"}, {150, ":/PanTilt/Protocols/s0150.ptz"},
    {200, ":/PanTilt/Protocols/s0200.ptz"}, {300, ":/PanTilt/Protocols/s0300.ptz"},
    {500, ":/PanTilt/Protocols/s0500.ptz"}, {600, ":/PanTilt/Protocols/s0600.ptz"},
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Three decimal digits at `column`; -1 when the line is too short or they are not digits.
int number3(const QByteArray &line, int column)
{
    if (line.size() < column + 3)
        return -1;
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        if (!isDigit(line[column + i]))
            return -1;
        value = value * 10 + (line[column + i] - '0');
    }
    return value;
}

void copyText(char *target, const QByteArray &line)
{
    const QByteArray text = line.mid(8).left(39);
    std::memcpy(target, text.constData(), size_t(text.size()));
    target[text.size()] = 0;
}

QList<QByteArray> splitLines(const QByteArray &file)
{
    QList<QByteArray> lines;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const int zero = line.indexOf('\0');
        if (zero >= 0)
            line.truncate(zero);
        if (!line.isEmpty())
            lines << line.left(199);
    }
    return lines;
}

bool isCommandLine(int line)
{
    return (line >= 20 && line <= 31) || (line >= 40 && line <= 52) || (line >= 60 && line <= 65)
        || (line >= 70 && line <= 83) || (line >= 90 && line <= 94) || (line >= 98 && line <= 108) || line == 110;
}

bool speedScaled(int protocol)
{
    return protocol == PTZ_PROTOCOL_PELCO_D || protocol == PTZ_PROTOCOL_PELCO_P;
}

} // namespace

QPanTiltV1::QPanTiltV1(QObject *parent, EnumPtzProtocolID protocol)
    : PTZInterface(parent)
    , m_nProtocol(protocol)
    , m_lines(kLines)
{
    m_info.nProtocol = protocol;
    const QByteArray file = readFile(protocol);
    for (const QByteArray &line : splitLines(file)) {
        const QByteArray key = line.mid(4, 3);
        if (key == "MAK") {
            copyText(m_info.szMaker, line);
        } else if (key == "MDL") {
            copyText(m_info.szModel, line);
        } else if (key == "VER") {
            copyText(m_info.szVersion, line);
        } else if (key == "CAD" || key == "PSD" || key == "TSD") {
            qint32 *triple = key == "CAD" ? m_info.nAddress : key == "PSD" ? m_info.nPanSpeed : m_info.nTiltSpeed;
            for (int i = 0; i < 3; ++i)
                triple[i] = qMax(0, number3(line, 8 + 4 * i));
        } else if (key == "PRE" || key == "ASC" || key == "TUR" || key == "PTN") {
            qint32 *pair = key == "PRE" ? m_info.nPreset
                : key == "ASC"          ? m_info.nAutoScan
                : key == "TUR"          ? m_info.nTour
                                        : m_info.nPattern;
            for (int i = 0; i < 2; ++i)
                pair[i] = qMax(0, number3(line, 8 + 4 * i));
        }
    }
}

QPanTiltV1::~QPanTiltV1()
{
    if (m_pSocket && IsConnected())
        DisconnectAck();
    Disconnect();
}

QString QPanTiltV1::resourcePath(int protocol)
{
    for (const ProtocolFile &entry : kProtocolFiles) {
        if (entry.number == protocol)
            return QString::fromLatin1(entry.path);
    }
    return QString();
}

QByteArray QPanTiltV1::readFile(int protocol) const
{
    const QString path = resourcePath(protocol);
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPanTiltSerial) << "cannot read protocol file" << path;
        return QByteArray();
    }
    return file.readAll();
}

int QPanTiltV1::set_camera(const _ST_PTZ_INFO *info)
{
    if (!info)
        return -1;
    if (setProtocolLines(readFile(info->nProtocol)) != 0) {
        qCWarning(lcPanTiltSerial) << "protocol file" << resourcePath(info->nProtocol) << "cannot be used";
        return -1;
    }
    m_nProtocol = info->nProtocol;
    m_nAddress = info->nAddress[2];
    SetPanSpeed(info->nPanSpeed[2]);
    SetTiltSpeed(info->nTiltSpeed[2]);
    m_nPreset = m_nAutoScan = m_nTour = m_nPattern = 1;
    if (m_nProtocol == PTZ_PROTOCOL_DOROZE) {
        m_nCtrl = 13, m_nCtrlWide = 11, m_nCtrlTele = 15;
    } else if (m_nProtocol == PTZ_PROTOCOL_DOROZE_2) {
        m_nCtrl = 128, m_nCtrlWide = 158, m_nCtrlTele = 150;
    }
    return 0;
}

int QPanTiltV1::setProtocolLines(const QByteArray &file)
{
    if (file.isEmpty())
        return -1;
    for (const QByteArray &line : splitLines(file)) {
        const int number = line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])
            ? (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0')
            : -1;
        if (number < 0 || number >= kLines || line.size() < 4 || line[3] != ':') {
            qCWarning(lcPanTiltSerial) << "malformed line in protocol file:" << line;
            return -1;
        }
        m_lines[number] = line;
    }
    return 0;
}

void QPanTiltV1::SetPanSpeed(int speed)
{
    m_nPanSpeed = (speedScaled(m_nProtocol) && speed != 64) ? speed * 11 : speed;
}

void QPanTiltV1::SetTiltSpeed(int speed)
{
    m_nTiltSpeed = (speedScaled(m_nProtocol) && speed != 64) ? speed * 11 : speed;
}

void QPanTiltV1::SetCtrlKey(int on)
{
    if (m_param.nProtocol == PTZ_PROTOCOL_NORBAIN) {
        const int line = on == 1 ? 108 : 99;
        if (DoAction(line) >= 0)
            m_nAction = line;
        return;
    }
    switch (m_nProtocol) {
    case PTZ_PROTOCOL_DOROZE:
        m_nCtrl = on ? 77 : 13, m_nCtrlWide = on ? 75 : 11, m_nCtrlTele = on ? 79 : 15;
        break;
    case PTZ_PROTOCOL_DOROZE_2:
        m_nCtrl = on ? 160 : 128, m_nCtrlWide = on ? 190 : 158, m_nCtrlTele = on ? 182 : 150;
        break;
    case PTZ_PROTOCOL_PELCO_D:
    case PTZ_PROTOCOL_PELCO_P:
        if (on) {
            m_nSavedPanSpeed = m_nPanSpeed, m_nSavedTiltSpeed = m_nTiltSpeed;
            m_nPanSpeed = m_nTiltSpeed = 64;
        } else {
            m_nPanSpeed = m_nSavedPanSpeed, m_nTiltSpeed = m_nSavedTiltSpeed;
        }
        break;
    default:
        break;
    }
    if (m_param.nProtocol == 0 || m_param.nProtocol == 1)
        DoAction(40);
}

int QPanTiltV1::hex2i(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

bool QPanTiltV1::do_operation(int *value, int operand, char op)
{
    // 32-bit arithmetic that wraps like the devices' own; unsigned avoids undefined overflow.
    const quint32 a = quint32(*value);
    const quint32 b = quint32(operand);
    switch (op) {
    case '+':
        *value = int(a + b);
        return true;
    case '-':
        *value = int(a - b);
        return true;
    case '*':
        *value = int(a * b);
        return true;
    case '/':
    case '%':
        if (operand == 0 || (*value == INT_MIN && operand == -1))
            return false; // fails the command rather than sending a guessed byte
        *value = op == '/' ? *value / operand : *value % operand;
        return true;
    case '<':
        *value = int(a << (b & 31));
        return true;
    case '^':
        *value = int(a ^ b);
        return true;
    default:
        return false;
    }
}

int QPanTiltV1::variable(int line, char a, char b, bool *found) const
{
    *found = true;
    if (a == 'A' && b == 'D')
        return m_nAddress;
    if (a == 'P' && b == 'S')
        return m_nPanSpeed;
    if (a == 'T' && b == 'S')
        return m_nTiltSpeed;
    if (a == 'P' && b == 'N') {
        if (m_nProtocol == PTZ_PROTOCOL_SENSORMATIC && m_nPreset > 4) {
            if (line == 74)
                return m_nPreset + 13;
            if (line == 75)
                return m_nPreset + 4;
        }
        return m_nPreset;
    }
    if (a == 'A' && b == 'N')
        return m_nAutoScan;
    if (a == 'T' && b == 'N')
        return m_nTour;
    if (a == 'p' && b == 'n')
        return m_nPattern;
    if (a == 'C' && b == 'T')
        return line == 24 ? m_nCtrlTele : line == 25 ? m_nCtrlWide : m_nCtrl;
    if (a == 'P' && b == 'H')
        return m_pan[0];
    if (a == 'P' && b == 'L')
        return m_pan[1];
    if (a == 'T' && b == 'H')
        return m_tilt[0];
    if (a == 'T' && b == 'L')
        return m_tilt[1];
    if (a == 'Z' && b == 'H')
        return m_zoom[0];
    if (a == 'Z' && b == 'L')
        return m_zoom[1];
    *found = false;
    return 0;
}

int QPanTiltV1::item2value(int line, unsigned char *bytes, int *position, const char **cursor, const char *end,
                           int count)
{
    const char *c = *cursor;
    int value = 0;
    char op = '+';
    int lastRef = 0;
    auto digits = [&](const char *p, int n) {
        if (end - p < n)
            return false;
        for (int i = 0; i < n; ++i) {
            if (!isDigit(p[i]))
                return false;
        }
        return true;
    };
    while (c < end && *c != ',' && *c != '\n' && *c != '\r') {
        bool hasOperand = true;
        int operand = 0;
        const char ch = *c;
        if (ch == 'h') {
            if (end - c < 3)
                return -1;
            operand = hex2i(c[1]) * 16 + hex2i(c[2]);
            c += 3;
        } else if (isDigit(ch)) {
            if (!digits(c, 3))
                return -1;
            operand = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
            c += 3;
        } else if (ch == 'd') {
            if (!digits(c + 1, 2))
                return -1;
            const int ref = (c[1] - '0') * 10 + (c[2] - '0');
            // Only bytes composed earlier in this command can be referred to.
            if (ref >= *position || ref >= count)
                return -1;
            c += 3;
            if (op == '#') {
                for (int i = lastRef + 1; i <= ref; ++i)
                    value += bytes[i];
                op = '+';
                hasOperand = false;
            } else {
                operand = bytes[ref];
                lastRef = ref;
            }
        } else if (ch == 'v') {
            if (end - c < 3)
                return -1;
            operand = variable(line, c[1], c[2], &hasOperand);
            c += 3;
        } else if (ch == '\'') {
            if (end - c < 3 || c[2] != '\'')
                return -1;
            operand = static_cast<unsigned char>(c[1]);
            c += 3;
        } else if (ch == '"') {
            const char *close = static_cast<const char *>(std::memchr(c + 1, '"', size_t(end - c - 1)));
            if (!close)
                return -1;
            for (const char *p = c + 1; p < close; ++p) {
                if (*position >= count)
                    return -1;
                bytes[(*position)++] = static_cast<unsigned char>(*p);
            }
            c = close + 1;
            if (c < end && *c == ',')
                ++c;
            *cursor = c;
            return 0;
        } else if (std::strchr("+-*/%<^#", ch)) {
            op = ch;
            ++c;
            hasOperand = false;
        } else if (ch == '@') {
            value = value <= 9 ? '0' + value : 'A' + value % 10;
            ++c;
            hasOperand = false;
        } else if (ch == '~') {
            value = ~value;
            ++c;
            hasOperand = false;
        } else {
            return -1;
        }
        if (hasOperand) {
            if (op == '#') {
                value = 0;
                op = '+';
            } else if (!do_operation(&value, operand, op)) {
                return -1;
            }
        }
    }
    if (c < end && *c == ',')
        ++c;
    if (*position >= count)
        return -1;
    bytes[(*position)++] = static_cast<unsigned char>(value & 0xff);
    *cursor = c;
    return 0;
}

int QPanTiltV1::line2data(int line)
{
    m_command.clear();
    if (line < 0 || line >= kLines)
        return -1;
    const QByteArray &text = m_lines[line];
    if (line == 0 || line == 2)
        return 0;
    const int count = number3(text, 8);
    if (count <= 0)
        return count == 0 ? 0 : -1;
    if (count > kMaxCommand) {
        qCWarning(lcPanTiltSerial) << "command of line" << line << "longer than" << kMaxCommand << "bytes";
        return -1;
    }
    if (text.size() < 12 || text[11] != ':')
        return -1;
    unsigned char bytes[kMaxCommand] = {};
    const char *cursor = text.constData() + 12;
    const char *end = text.constData() + text.size();
    int position = 0;
    while (position < count) {
        if (cursor >= end || item2value(line, bytes, &position, &cursor, end, count) != 0) {
            qCWarning(lcPanTiltSerial) << "line" << line << "of protocol" << m_nProtocol << "cannot be composed";
            return -1;
        }
    }
    m_command = QByteArray(reinterpret_cast<const char *>(bytes), count);
    return 0;
}

bool QPanTiltV1::sendAllowed()
{
    if (m_nOpenGate && !IsConnected())
        m_nOpenGate = 0; // the connection was lost
    return m_nOpenGate != 0 && m_nHoldGate == 0;
}

int QPanTiltV1::do_action(int line)
{
    if (!isCommandLine(line))
        return -1;
    if (line2data(line) != 0)
        return -1;
    if (m_command.isEmpty() && line >= 41 && line <= 52) {
        if (line2data(40) != 0)
            return -1;
    }
    if (m_command.isEmpty())
        return -1;
    if (!sendAllowed())
        return -3;
    return sendFrame(0x69, m_command);
}

int QPanTiltV1::DoAction(int line)
{
    const int result = do_action(line);
    if (result >= 0)
        m_nAction = line;
    return result;
}

int QPanTiltV1::StopCurrentAction()
{
    int stop = 40;
    switch (m_nAction) {
    case 20:
        stop = 41;
        break;
    case 21:
        stop = 42;
        break;
    case 22:
        stop = 44;
        break;
    case 23:
        stop = 43;
        break;
    case 24:
        stop = 45;
        break;
    case 25:
        stop = 46;
        break;
    case 26:
        stop = 47;
        break;
    case 27:
        stop = 48;
        break;
    case 28:
        stop = 49;
        break;
    case 29:
        stop = 50;
        break;
    case 70:
    case 78:
    case 80:
        stop = 99;
        break;
    default:
        break;
    }
    int result = -1;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            QThread::msleep(10);
        result = do_action(stop);
        if (result >= 0)
            m_nAction = stop;
    }
    return result;
}

int QPanTiltV1::do_aux(const unsigned char *data)
{
    if (!data || data[0] == 0 || data[0] > kMaxCommand)
        return -1;
    if (!sendAllowed())
        return -3;
    return sendFrame(0x69, QByteArray(reinterpret_cast<const char *>(data + 1), data[0]));
}

int QPanTiltV1::DoPtzControl(_EnumPtzAction &action, int value)
{
    const int a = int(action);
    if (a >= 11 && a <= 15) {
        StopCurrentAction();
        QThread::msleep(200);
    }
    int line = -1;
    switch (a) {
    case 0:
        return StopCurrentAction();
    case 1:
        line = 20;
        break;
    case 2:
        line = 21;
        break;
    case 3:
        line = 23;
        break;
    case 4:
        line = 22;
        break;
    case 5:
        line = 26;
        break;
    case 6:
        line = 27;
        break;
    case 7:
        line = 24;
        break;
    case 8:
        line = 25;
        break;
    case 9:
        line = 28;
        break;
    case 10:
        line = 29;
        break;
    case 11:
        m_nPreset = value, line = 75;
        break;
    case 12:
        m_nPreset = value, line = 74;
        break;
    case 13:
        m_nAutoScan = value, line = 70;
        break;
    case 14:
        m_nTour = value, line = 78;
        break;
    case 15:
        m_nPattern = value, line = 80;
        break;
    case 16:
        line = 90;
        break;
    case 17:
        line = 98;
        break;
    case 18:
        line = 91;
        break;
    case 19:
        line = 92;
        break;
    case 20:
        line = 93;
        break;
    case 21:
        line = 94;
        break;
    case 22:
        line = 99;
        break;
    case 23:
        SetCtrlKey(value);
        return 0;
    case 24:
        line = 101;
        break;
    case 25:
        line = 102;
        break;
    case 26:
        line = 100;
        break;
    case 27:
        line = 103;
        break;
    case 28:
        line = 110;
        break;
    case 30:
    case 31:
    case 32:
        action = PTZ_STOP;
        return StopCurrentAction();
    default:
        return -1;
    }
    if (a >= 24 && a <= 27 && m_param.nProtocol != 0 && m_param.nProtocol != 1 && m_param.nProtocol != 600)
        return -2;
    return DoAction(line);
}

int QPanTiltV1::sendFrame(quint32 type, const QByteArray &payload)
{
    QByteArray frame(12, 0);
    qToLittleEndian<quint32>(kMagic, frame.data());
    qToLittleEndian<quint32>(type, frame.data() + 4);
    qToLittleEndian<quint32>(quint32(payload.size()), frame.data() + 8);
    frame += payload;
    return SendData(frame.constData(), frame.size());
}

int QPanTiltV1::SendData(const char *data, int length)
{
    if (!data || length <= 0 || !m_pSocket)
        return 0;
    const qint64 written = m_pSocket->write(data, length);
    m_pSocket->flush();
    return written < 0 ? 0 : int(written);
}

int QPanTiltV1::SendSerial(const unsigned char *data)
{
    if (!data || data[0] > kMaxCommand)
        return 0;
    return sendFrame(0x69, QByteArray(reinterpret_cast<const char *>(data + 1), data[0]));
}

int QPanTiltV1::OpenSerial(int baud, int dataBits, int parity, int stopBits, int flow)
{
    const QByteArray text
        = QStringLiteral(" %1 %2 %3 %4 %5").arg(baud).arg(dataBits).arg(parity).arg(stopBits).arg(flow).toLatin1();
    const int written = sendFrame(0x67, text);
    // The device acknowledges the open with one frame; only then may commands reach the camera.
    if (written == 12 + text.size() && RecvData() == 0)
        m_nOpenGate = 1;
    return written;
}

int QPanTiltV1::set_com_port(int baud, int dataBits, int parity, int stopBits, int flow)
{
    if (!IsConnected())
        return 0;
    OpenSerial(baud, dataBits, parity, stopBits, flow);
    return 1;
}

int QPanTiltV1::CloseSerial()
{
    m_nOpenGate = 0;
    return sendFrame(0x68, QByteArray());
}

int QPanTiltV1::close_com_port()
{
    if (!IsConnected())
        return 0;
    CloseSerial();
    return 1;
}

int QPanTiltV1::ProcessRecv(const char *data, unsigned long length)
{
    if (length < 12)
        return 1;
    const quint64 payload = qFromLittleEndian<quint32>(data + 8);
    if (payload > kMaxFrame)
        return -1;
    return quint64(length) < 12 + payload ? 1 : 0;
}

int QPanTiltV1::RecvData()
{
    if (!m_pSocket)
        return -1;
    QByteArray frame;
    for (;;) {
        if (m_pSocket->bytesAvailable() == 0 && !m_pSocket->waitForReadyRead(1000))
            return -1;
        const QByteArray chunk = m_pSocket->read(4095);
        if (chunk.isEmpty())
            return -1;
        frame += chunk;
        const int result = ProcessRecv(frame.constData(), frame.size());
        if (result <= 0)
            return result;
    }
}

bool QPanTiltV1::Connect(_PTZ_CONNECT_PARAM param, bool reuse)
{
    if (IsConnected())
        Disconnect();
    m_bAbort = false;
    if (!reuse)
        SetConnectInfo(param);
    if (m_param.nProtocol == PTZ_PROTOCOL_CGI_TLS)
        return true; // no device connection for this code
    const bool viaProxy = !m_param.strProxyAddress.isEmpty();
    if (viaProxy) {
        if (!m_pProxy)
            m_pProxy = std::make_unique<QHttpProxyClient>();
        m_pProxy->Init(m_param.strAddress.toUtf8().constData(), m_param.nPort,
                       m_param.strProxyAddress.toUtf8().constData(), m_param.nProxyPort,
                       m_param.strProxyUser.toUtf8().constData(), m_param.strProxyPassword.toUtf8().constData());
    } else {
        m_pProxy.reset();
    }
    m_pSocket = new QTcpSocket(this);
    if (!ConnectSocket(m_pSocket, viaProxy))
        return false;
    if (viaProxy && m_pProxy->Open(m_pSocket) != 0) {
        Disconnect();
        return false;
    }
    return true;
}

void QPanTiltV1::Disconnect()
{
    m_bAbort = true;
    m_nOpenGate = 0;
    if (m_param.nProtocol == PTZ_PROTOCOL_CGI_TLS)
        return;
    if (m_pSocket) {
        m_pSocket->disconnectFromHost();
        delete m_pSocket;
        m_pSocket = nullptr;
    }
}

bool QPanTiltV1::IsConnected()
{
    if (m_param.nProtocol == PTZ_PROTOCOL_CGI_TLS || !m_pSocket)
        return false;
    return m_pSocket->state() == QAbstractSocket::ConnectedState
        || m_pSocket->state() == QAbstractSocket::ConnectingState;
}
