#pragma once

#include "onvif/OnvifTypes.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVector>

// WS-Discovery (2005/04, as ONVIF devices speak it) for NetworkVideoTransmitter devices.
namespace OnvifDiscoveryMessages {

// A Probe for dn:NetworkVideoTransmitter with `messageId` ("urn:uuid:...").
QByteArray Probe(const QString &messageId);

// The matches of one datagram: the ProbeMatch entries of a ProbeMatches that relates to one of
// `probes`, or a Hello. Only NetworkVideoTransmitter entries with a service address count. From
// each: the maker (scope name/), the model (scope hardware/), the first and second service
// address as host or host:port (https sets bSecure), and the key: the MAC scope (mac/ or
// macaddress/), else the endpoint address. False with `error` set for anything else.
bool Read(const QByteArray &datagram, const QSet<QString> &probes, QVector<ParamScanMatch> *matches, QString *error);

} // namespace OnvifDiscoveryMessages
