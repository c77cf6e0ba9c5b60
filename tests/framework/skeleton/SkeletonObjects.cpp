#include "SkeletonObjects.h"

#include "SkeletonMediaSource.h"

#include "Basis/Common/XML.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

void SkeletonRecord(const QString &line)
{
    static QMutex lock;
    const QString path = qEnvironmentVariable("SKELETON_CALL_LOG");
    if (path.isEmpty())
        return;
    QMutexLocker locker(&lock);
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line.toUtf8().toPercentEncoding() + '\n');
}

QString SkeletonXmlValue(const QString &xml, const QString &key)
{
    CXML document;
    if (!document.LoadXMLFromString(xml))
        return QString();
    return CXML::GetChildNodeText(&document.m_root, key);
}

void CSkeletonLive::Uninitialize()
{
    m_worker.Stop();
}

bool CSkeletonLive::Connect(const QString &xml)
{
    const QString path = SkeletonXmlValue(xml, QStringLiteral("Address"));
    const bool found = !path.isEmpty() && QFileInfo(path).isFile();
    const unsigned long long self = handle();
    m_worker.Post([this, self, path, found] {
        m_path = path;
        m_connected = found;
        NotifyMessage(self, found ? XDI_MSG_CONNECTED : XDI_MSG_DISCONNECTED, 0, 0);
    });
    m_worker.Drain();
    return found;
}

void CSkeletonLive::Disconnect()
{
    m_worker.Interrupt();
    const unsigned long long self = handle();
    m_worker.Post([this, self] {
        const bool was = m_connected.exchange(false);
        m_openChannel = -1;
        if (was)
            NotifyMessage(self, XDI_MSG_DISCONNECTED, 0, 0);
    });
    m_worker.Drain();
}

bool CSkeletonLive::OpenStream(const QString &xml)
{
    if (!m_connected)
        return false;
    const int types = SkeletonXmlValue(xml, QStringLiteral("StreamDataType")).toInt();
    const int channel = SkeletonXmlValue(xml, QStringLiteral("Channel")).toInt();
    if (types == 0 || channel < 0)
        return false;
    m_openChannel = channel;
    const unsigned long long self = handle();
    m_worker.Post([this, self, types, channel] {
        _XDIMSGSTREAMPARAM opened;
        opened.channel = channel;
        opened.dataTypeMask = types;
        NotifyMessage(self, XDI_MSG_STREAM_OPENED, reinterpret_cast<quintptr>(&opened), 0);
        CSkeletonMediaSource::Play(
            m_path, channel, types, [this] { return m_worker.StopRequested(); },
            [this, self](_XDISTREAMDATA *data) { NotifyStream(self, data); });
        // The file has ended (or the stream was closed): the device closes the stream.
        _XDIMSGSTREAMPARAM closed;
        closed.channel = channel;
        closed.dataTypeMask = types;
        m_openChannel = -1;
        NotifyMessage(self, XDI_MSG_STREAM_CLOSED, reinterpret_cast<quintptr>(&closed), 0);
    });
    return true;
}

void CSkeletonLive::CloseStream(const QString &)
{
    m_worker.Interrupt();
}

void CSkeletonLive::CloseStreamAll(const QString &)
{
    m_worker.Interrupt();
}

bool CSkeletonLive::IsStreamOpened(const QString &xml)
{
    const int channel = SkeletonXmlValue(xml, QStringLiteral("Channel")).toInt();
    return m_openChannel >= 0 && m_openChannel == channel;
}

bool CSkeletonLive::GetChannelStatus(const QString &, QString *result)
{
    if (!result)
        return false;
    *result = QString();
    return m_connected;
}

unsigned int *CSkeletonLive::GetStreamName(unsigned long long channel)
{
    const QVector<uint> text = QStringLiteral("Skeleton %1").arg(channel).toUcs4();
    auto *name = new unsigned int[static_cast<size_t>(text.size()) + 1];
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = 0;
    return name;
}

bool CSkeletonLive::EnableAudioTwoWay(int on)
{
    m_twoWay = on != 0;
    return m_connected;
}

bool CSkeletonLive::SetMicData(char *data, int length)
{
    if (!m_twoWay || !data || length <= 0)
        return false;
    m_micBytes += length;
    return true;
}
