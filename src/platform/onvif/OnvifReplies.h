#pragma once

#include "OnvifXml.h"
#include "onvif/OnvifTypes.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVector>

// Readers of the answer elements of the operations this library sends. Each takes the answer
// element that OnvifSoap::ParseReply found, returns false with `error` set when the answer lacks
// what the caller needs, and never touches a socket.
namespace OnvifReplies {

// GetSystemDateAndTimeResponse: the device's UTC clock.
bool ReadSystemDateAndTime(const OnvifXml::Element &answer, QDateTime *utc, QString *error);

struct DeviceInformation
{
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;
};
bool ReadDeviceInformation(const OnvifXml::Element &answer, DeviceInformation *info, QString *error);

// Addresses of the services a device offers; empty when it does not name one.
struct ServiceAddresses
{
    QString device;
    QString media;
    QString events;
    QString ptz;
};
// GetServicesResponse (by service namespace) or GetCapabilitiesResponse (by category).
bool ReadServices(const OnvifXml::Element &answer, ServiceAddresses *services, QString *error);
bool ReadCapabilities(const OnvifXml::Element &answer, ServiceAddresses *services, QString *error);

struct VideoProfile
{
    QString token;
    QString name;
    QString encoding; // empty when the profile has no video encoder configuration
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int bitRate = 0; // kbit/s
    int govLength = 0; // H264/GovLength (or H265, MPEG4); 0 when absent
};
// GetProfilesResponse. A reply without profiles reads as true with an empty list.
bool ReadProfiles(const OnvifXml::Element &answer, QVector<VideoProfile> *profiles, QString *error);

struct NetworkInterface
{
    QString token;
    QString hwAddress;
    QString address; // IPv4 manual address, else the DHCP one
};
// GetNetworkInterfacesResponse; false when it names no interface.
bool ReadNetworkInterfaces(const OnvifXml::Element &answer, QVector<NetworkInterface> *interfaces, QString *error);
// The port of a protocol the device serves (GetNetworkProtocolsResponse): the first port of the
// first enabled entry of that name (HTTP, HTTPS or RTSP, case-insensitive); 0 when the answer names
// none, or only a port outside 1..65535.
quint16 ReadProtocolPort(const OnvifXml::Element &answer, const QString &protocol);
// GetStreamUriResponse: MediaUri/Uri; false when empty.
bool ReadStreamUri(const OnvifXml::Element &answer, QString *uri, QString *error);

struct Subscription
{
    QString address; // the pull point's address, as the device gave it
    QString referenceParameters; // serialised header elements to echo in every request to it
    QDateTime currentTime; // device clock; invalid when absent
    QDateTime terminationTime; // device clock; invalid when absent
};
// CreatePullPointSubscriptionResponse.
bool ReadSubscription(const OnvifXml::Element &answer, Subscription *subscription, QString *error);
// RenewResponse: the new termination time and the device's current time.
bool ReadRenew(const OnvifXml::Element &answer, QDateTime *currentTime, QDateTime *terminationTime, QString *error);

// PullMessagesResponse. `receivedMs` stands in for a message's missing UtcTime.
bool ReadPullMessages(const OnvifXml::Element &answer, qint64 receivedMs, QVector<_MetaDataParam> *messages,
                      QDateTime *currentTime, QDateTime *terminationTime, QString *error);

// One wsnt:NotificationMessage into the callback's record; false when it holds no tt:Message.
bool ReadNotification(const OnvifXml::Element &notification, qint64 receivedMs, _MetaDataParam *param);

// An address the device reports for one of its services, moved onto the scheme, host and port
// of the URL the caller reached the device by; the path and query stay the device's. Cameras
// behind NAT or with a second interface report addresses the caller cannot reach, and our
// credentials go to the device the caller named and nowhere else. Invalid when `reported` is
// not an http or https URL.
QUrl RebaseOnto(const QUrl &device, const QString &reported);

} // namespace OnvifReplies
