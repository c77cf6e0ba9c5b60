#include "Shell/DeviceAccount.h"

#include "Basis/Common/StoredPassword.h"
#include "Device/DeviceInfo.h"
#include "devfinder/DevFinder.h"

#include <QLoggingCategory>
#include <QSettings>

namespace DeviceAccount {

namespace {

Q_LOGGING_CATEGORY(lcAccount, "ruridure.shell.account", QtInfoMsg)

void handOver(const QString &loginId, const QString &password)
{
    DEVICE_INFO::SetDefaultAccount(loginId, password);
    DevFinder::SetDefaultAccount(loginId, password);
}

} // namespace

void Load()
{
    QSettings settings;
    const QString loginId = settings.value(QLatin1String(kLoginIdKey)).toString();
    const QString stored = settings.value(QLatin1String(kPasswordKey)).toString();
    bool legacy = false;
    const QString password = stored.isEmpty() ? QString() : DecryptStrBySEED(stored, &legacy);
    if (!stored.isEmpty() && password.isEmpty())
        qCWarning(lcAccount) << "the default device password in the settings cannot be read; it is taken as empty";
    if (legacy) {
        const QString again = EncryptStrBySEED(password);
        if (!again.isEmpty())
            settings.setValue(QLatin1String(kPasswordKey), again);
    }
    handOver(loginId, password);
}

bool Store(const QString &loginId, const QString &password)
{
    const QString stored = password.isEmpty() ? QString() : EncryptStrBySEED(password);
    if (!password.isEmpty() && stored.isEmpty()) {
        qCWarning(lcAccount) << "the default device password cannot be enciphered; the login is not changed";
        return false;
    }
    QSettings settings;
    settings.setValue(QLatin1String(kLoginIdKey), loginId);
    settings.setValue(QLatin1String(kPasswordKey), stored);
    handOver(loginId, password);
    return true;
}

} // namespace DeviceAccount
