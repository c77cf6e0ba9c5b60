#pragma once

// A device's configuration text ("/config.txt", "/cgi-bin/config.cgi") as the setup pages read it.
// Pure functions over bytes the device sent, so that every reply can be replayed in a test.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace SetupConfigText {
// key=value lines up to the first zero byte, read as Latin-1; lines with other than one '=' are
// ignored, later keys replace earlier ones, nothing is trimmed (a CR of a CR-LF line stays).
QMap<QString, QString> Parse(const QByteArray &text);
// Whether the text is of the newer form: "ver=2", in any letter case, within its first 10 characters.
bool IsSecondForm(const QByteArray &text);
// What is kept of a device's firmware text: printable characters only, at most 64 of them.
QString SafeFirmware(const QString &text);
} // namespace SetupConfigText
