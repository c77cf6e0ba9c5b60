#include "OnvifDeviceStatus.h"

#include "OnvifLog.h"
#include "OnvifReplies.h"
#include "OnvifSoapClient.h"

#include <cstring>
#include <memory>

namespace OnvifDeviceStatus {

namespace {

const QString kActionGetDeviceInformation
    = QStringLiteral("http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation");
const QString kActionGetProfiles = QStringLiteral("http://www.onvif.org/ver10/media/wsdl/GetProfiles");

struct Job
{
    COnvifSoapClient *client = nullptr;
    _ONVIF_CONNECT_T connect;
    QUrl device;
    QDeadlineTimer deadline;
    Done done;
    _ONVIF_DEVICE_STATUS_INFO status;

    int left() const { return int(qMin<qint64>(deadline.remainingTime(), 24 * 3600 * 1000)); }
    void finish(int code)
    {
        if (code == ONVIF_ERROR_AUTH)
            client->forgetClock(device); // a wrong clock reads as a wrong password: learn it again
        if (code != ONVIF_OK && code != ONVIF_ERROR_AUTH)
            client->forgetServices(device);
        Done call = std::move(done);
        call(code, status);
    }
};

void ReadProfiles(const std::shared_ptr<Job> &job, const QUrl &media)
{
    COnvifCall request;
    request.url = media;
    request.action = kActionGetProfiles;
    request.body = QStringLiteral("<trt:GetProfiles/>");
    request.expectedName = QStringLiteral("GetProfilesResponse");
    request.timeoutMs = job->left();
    if (request.timeoutMs <= 0) {
        job->finish(ONVIF_ERROR_NETWORK);
        return;
    }
    job->client->call(job->connect, request, [job](const OnvifSoap::Reply &reply) {
        if (reply.code == ONVIF_ERROR_NETWORK || reply.code == ONVIF_ERROR_AUTH) {
            job->finish(reply.code);
            return;
        }
        QVector<OnvifReplies::VideoProfile> profiles;
        QString error;
        if (reply.code == ONVIF_OK && OnvifReplies::ReadProfiles(*reply.body, &profiles, &error)) {
            for (const OnvifReplies::VideoProfile &p : profiles) {
                if (p.encoding.isEmpty())
                    continue;
                CopyText(job->status.szCodec, sizeof job->status.szCodec, p.encoding);
                CopyText(job->status.szResolution, sizeof job->status.szResolution,
                         QStringLiteral("%1x%2").arg(p.width).arg(p.height));
                job->status.nFrameRate = p.frameRate;
                job->status.nBitRate = p.bitRate;
                break;
            }
        }
        job->finish(ONVIF_OK);
    });
}

void ReadServices(const std::shared_ptr<Job> &job)
{
    if (job->left() <= 0) {
        job->finish(ONVIF_ERROR_NETWORK);
        return;
    }
    job->client->resolveServices(job->connect, job->device, job->left(),
                                 [job](int code, const OnvifReplies::ServiceAddresses &services) {
                                     if (code == ONVIF_ERROR_NETWORK || code == ONVIF_ERROR_AUTH) {
                                         job->finish(code);
                                         return;
                                     }
                                     const QUrl media = OnvifReplies::RebaseOnto(job->device, services.media);
                                     if (code != ONVIF_OK || !media.isValid()) {
                                         job->finish(ONVIF_OK); // a device without a media service is still there
                                         return;
                                     }
                                     ReadProfiles(job, media);
                                 });
}

void ReadDeviceInformation(const std::shared_ptr<Job> &job)
{
    COnvifCall request;
    request.url = job->device;
    request.action = kActionGetDeviceInformation;
    request.body = QStringLiteral("<tds:GetDeviceInformation/>");
    request.expectedName = QStringLiteral("GetDeviceInformationResponse");
    request.timeoutMs = job->left();
    if (request.timeoutMs <= 0) {
        job->finish(ONVIF_ERROR_NETWORK);
        return;
    }
    job->client->call(job->connect, request, [job](const OnvifSoap::Reply &reply) {
        if (reply.code != ONVIF_OK) {
            job->finish(reply.code);
            return;
        }
        OnvifReplies::DeviceInformation info;
        QString error;
        if (!OnvifReplies::ReadDeviceInformation(*reply.body, &info, &error)) {
            qCDebug(lcOnvif).noquote() << job->client->logPrefix() << error;
            job->finish(ONVIF_ERROR_REPLY);
            return;
        }
        CopyText(job->status.szFirmware, sizeof job->status.szFirmware, info.firmwareVersion);
        ReadServices(job);
    });
}

} // namespace

void CopyText(char *field, size_t size, const QString &text)
{
    if (size == 0)
        return;
    const QByteArray utf8 = text.toUtf8();
    size_t length = qMin(size_t(utf8.size()), size - 1);
    // Step back over continuation bytes so that no character is cut in two.
    if (length < size_t(utf8.size())) {
        while (length > 0 && (uchar(utf8.at(int(length))) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, utf8.constData(), length);
    std::memset(field + length, 0, size - length);
}

void Run(COnvifSoapClient *client, const _ONVIF_CONNECT_T &connect, QDeadlineTimer deadline, Done done)
{
    auto job = std::make_shared<Job>();
    job->client = client;
    job->connect = connect;
    job->device = COnvifSoapClient::DeviceUrl(connect);
    job->deadline = deadline;
    job->done = std::move(done);
    std::memset(&job->status, 0, sizeof job->status);
    if (!job->device.isValid()) {
        job->finish(ONVIF_ERROR_PARAMETER);
        return;
    }
    client->syncClock(job->device, job->left(), [job](int code) {
        if (code != ONVIF_OK) {
            job->finish(code);
            return;
        }
        ReadDeviceInformation(job);
    });
}

} // namespace OnvifDeviceStatus
