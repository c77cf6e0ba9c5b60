#pragma once

#include <QString>

// The default device login: the one setting that fills new device records, discovery records
// and device parameter records, and is the login of searches. Kept in the settings, the
// password in the stored-password form.
namespace DeviceAccount {

constexpr const char *kLoginIdKey = "Devices/DefaultLoginID";
constexpr const char *kPasswordKey = "Devices/DefaultLoginPassword";

// Reads the login from the settings (empty when unset) and hands it to the device records and
// to the discovery library. A password stored under the old built-in key is written again under
// the user's own.
void Load();
// Keeps the login in the settings and hands it over; false when the password cannot be
// enciphered (nothing is then changed).
bool Store(const QString &loginId, const QString &password);

} // namespace DeviceAccount
