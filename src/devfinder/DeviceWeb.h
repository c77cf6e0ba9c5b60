#pragma once

#include "Basis/Common/DiscoveryTypes.h"

#include <QByteArray>

#include <atomic>

// The device's configuration text over HTTP with the landed web client: "/config.txt", replaced
// by "/cgi-bin/config.cgi" when the first begins with "ver=2". Each request waits at most `wait`
// ms, and ends within a few tens of ms of `stop` being set (null: never). 0 and the text, 102 (no
// answer, stopped, or a status but 200 and 401) or 103 (login refused).
namespace DeviceWeb {

// How often a wait looks at its caller's stop, at most, in ms.
constexpr int kStopLookMs = 50;

int ReadConfigText(_CONNECTION_INFO_T *conn, unsigned long long wait, Qt::CaseSensitivity versionCase, QByteArray &body,
                   const std::atomic<bool> *stop = nullptr);

// The caller's time limit for one wait, never above `longest`; 0 means `longest`.
unsigned long long Bounded(unsigned long long timeout, unsigned long long longest);

} // namespace DeviceWeb
