#include "devfinder/DevFinderTypes.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

// Guards the default login: the shell sets it on the GUI thread while searchers' threads read it.
QMutex &accountLock()
{
    static QMutex lock;
    return lock;
}
QString &accountId()
{
    static QString id;
    return id;
}
QString &accountPassword()
{
    static QString password;
    return password;
}

} // namespace

namespace DevFinderRecords {

void SetDefaultAccount(const QString &loginId, const QString &password)
{
    QMutexLocker locker(&accountLock());
    accountId() = loginId;
    accountPassword() = password;
}

QString DefaultLoginId()
{
    QMutexLocker locker(&accountLock());
    return accountId();
}

QString DefaultPassword()
{
    QMutexLocker locker(&accountLock());
    return accountPassword();
}

void CopyText(char *field, size_t size, const QByteArray &text)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    size_t length = std::min(size - 1, size_t(text.size()));
    // A zero byte inside the text would end it there anyway.
    const char *zero = static_cast<const char *>(std::memchr(text.constData(), 0, length));
    if (zero)
        length = size_t(zero - text.constData());
    std::memcpy(field, text.constData(), length);
}

} // namespace DevFinderRecords

_DEVICE_INFO_T::_DEVICE_INFO_T()
{
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    DevFinderRecords::CopyText(loginId, DevFinderRecords::DefaultLoginId().toUtf8());
    DevFinderRecords::CopyText(loginPassword, DevFinderRecords::DefaultPassword().toUtf8());
    rtspPort = 554;
    webPort = 80;
    sslPort = 443;
    webMode = 2;
}
