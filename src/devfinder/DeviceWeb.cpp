#include "devfinder/DeviceWeb.h"

#include "devfinder/DevFinderLog.h"
#include "devfinder/DevFinderTypes.h"

#include "Basis/Common/HttpRequest.h"

#include <QTimer>

#include <algorithm>

namespace {

bool stopped(const std::atomic<bool> *stop)
{
    return stop && stop->load();
}

int fetchPage(_CONNECTION_INFO_T *conn, const QString &path, unsigned long long wait, QByteArray &body,
              const std::atomic<bool> *stop)
{
    if (stopped(stop))
        return DEVFINDER_NO_ANSWER;
    QHttpRequest request(nullptr, 8, 3000);
    request.setTimeout(wait);
    request.setConnectInfo(conn);
    // The request waits in an event loop of this thread, where this timer ends it as timed out
    // once the caller's stop is set.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &request, [&request, stop] {
        if (stopped(stop))
            request.slotWaitTimeout();
    });
    if (stop)
        watch.start(DeviceWeb::kStopLookMs);
    if (!request.startHttpRequest(path, QString()) || stopped(stop)) {
        qCDebug(lcDevFinder).noquote() << conn->address << path << ": no answer";
        return DEVFINDER_NO_ANSWER;
    }
    int status = 0;
    QString reason;
    if (!request.GetResponseCode(status, reason))
        return DEVFINDER_NO_ANSWER;
    if (status == 401)
        return DEVFINDER_LOGIN_REFUSED;
    if (status != 200) {
        qCDebug(lcDevFinder).noquote() << conn->address << path << ": status" << status << reason;
        return DEVFINDER_NO_ANSWER;
    }
    body = request.responseData();
    return DEVFINDER_OK;
}

} // namespace

namespace DeviceWeb {

int ReadConfigText(_CONNECTION_INFO_T *conn, unsigned long long wait, Qt::CaseSensitivity versionCase, QByteArray &body,
                   const std::atomic<bool> *stop)
{
    int code = fetchPage(conn, QStringLiteral("/config.txt"), wait, body, stop);
    if (code == DEVFINDER_OK && QString::fromUtf8(body.left(10)).contains(QLatin1String("ver=2"), versionCase))
        code = fetchPage(conn, QStringLiteral("/cgi-bin/config.cgi"), wait, body, stop);
    return code;
}

unsigned long long Bounded(unsigned long long timeout, unsigned long long longest)
{
    return timeout > 0 ? std::min(timeout, longest) : longest;
}

} // namespace DeviceWeb
