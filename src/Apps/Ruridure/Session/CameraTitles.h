#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct _XDI_SATELLITE_STATE;

// The text side of device and camera titles, without a request: what a device's name pages
// answer, read into titles and names. Every captured page can be fed to these as a test file.
namespace CameraTitles {

// The answer of "/cgi-bin/av_camera_name.cgi": the body up to its first zero byte, one title per
// line feed, empty parts kept (a final line feed gives a final empty title); carriage returns
// stay part of the titles.
QStringList SplitCameraTitles(const QByteArray &body);

// The "device_name" of a name page: "/config.txt" splits at line feeds, carriage returns and
// "|", the information page at "&". The last "device_name" wins; empty when there is none.
QString ReadDeviceName(const QByteArray &body, bool configText);

// The titles of channels 0 .. channels - 1 of a decoder's state record, each read within its
// own slot; no more than the record holds.
QStringList SatelliteTitles(const _XDI_SATELLITE_STATE &state, unsigned int channels);

// The query value of a title, percent-encoded so that "&", "=", "#", "+" and spaces stay part of
// the one value.
QString QueryValue(const QString &title);

} // namespace CameraTitles
