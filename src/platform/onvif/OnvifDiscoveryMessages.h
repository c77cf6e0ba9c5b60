#pragma once

#include "onvif/OnvifTypes.h"

#include <QByteArray>
#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// WS-Discovery (2005/04, as ONVIF devices speak it) for NetworkVideoTransmitter devices.
namespace OnvifDiscoveryMessages {

// A Probe for dn:NetworkVideoTransmitter with `messageId` ("urn:uuid:...").
QByteArray Probe(const QString &messageId);

// The matches of one datagram from `sender`: the ProbeMatch entries of a ProbeMatches that relates
// to one of `probes`, or a Hello. Only NetworkVideoTransmitter entries with a service address on
// the sender itself count: anyone on the link can send a match, and the search logs in to the
// address it names. From each: the maker (scope name/), the model (scope hardware/), the first
// service address whose host is the sender and the first other one, as host or host:port (https
// sets bSecure), and the key: the MAC scope (mac/ or macaddress/), else the endpoint address.
// False with `error` set when nothing counts. `misdirected` gets one line for each entry dropped
// because its service addresses name other hosts only.
bool Read(const QByteArray &datagram, const QHostAddress &sender, const QSet<QString> &probes,
          QVector<ParamScanMatch> *matches, QString *error, QStringList *misdirected);

} // namespace OnvifDiscoveryMessages
