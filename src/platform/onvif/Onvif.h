#pragma once

#include "onvif/OnvifCallback.h"
#include "onvif/OnvifExport.h"
#include "onvif/OnvifTypes.h"

#include <QObject>

#include <memory>

class OnvifPrivate;

// The ONVIF client object of one user (a camera's live manager, the discovery searcher, a PTZ
// controller). SOAP 1.2 over HTTP POST; every request carries a WS-Security UsernameToken
// (PasswordDigest, with the device's clock learnt from GetSystemDateAndTime), and a device that
// answers 401 with a Digest challenge gets HTTP Digest as well. Basic authentication is answered
// over HTTPS only, so that a password never crosses the network in the clear.
//
// Each object runs a thread of its own for the network and for its callbacks. The operations may
// be called from any thread; the waiting ones (GetDeviceStatusInfo) block their caller until
// the answer or the time limit, but refuse at once on the object's own thread (from inside a
// callback). No request waits longer than its time limit; replies above 4 MiB, malformed XML and
// SOAP faults are failures with a result code.
//
// The object is a child of the QObject given at creation and may equally be deleted by its
// owner. Deleting it closes the event stream (sending Unsubscribe, bounded by a short time
// limit) and joins its thread; no callback runs after the destructor has returned.
class ONVIF_EXPORT Onvif : public QObject
{
    Q_OBJECT
public:
    enum EventStreamState : int {
        EventStreamClosed = 0, // never opened, or closed
        EventStreamOpening = 1, // finding the event service and subscribing
        EventStreamRunning = 2, // subscribed and pulling messages
        EventStreamRetrying = 3, // the last attempt failed; a new one follows after a pause
    };

    // A new client object for `option` (ONVIF_OPTION bits); `callback` receives its reports and
    // may be null. Null when `option` holds none of the known bits.
    static Onvif *createNew(QObject *parent, OnvifCallback *callback, int option);
    ~Onvif() override;

    Onvif(const Onvif &) = delete;
    Onvif &operator=(const Onvif &) = delete;

    // --- Event stream (needs ONVIF_OPTION_EVENTS) ------------------------------------------
    // Subscribes to the device's event service (CreatePullPointSubscription) on the library's
    // thread and pulls messages in a loop, renewing the subscription before it runs out; every
    // message goes to the callback's onMetaData. A failure is retried after a pause that grows
    // to 30 s, so that a device that comes back delivers events again. A stream already open is
    // closed first. Returns 0 when the stream was started, else a result code; what happens
    // later is reported by sigEventStreamState.
    int OpenEventStream(const _ONVIF_CONNECT_T &connect);
    // Stops the stream and unsubscribes from the device in the background. No onMetaData call
    // begins after this returns; one in progress on the library's thread is waited for, up to
    // 2 s (a callback that waits for the caller's thread would otherwise hold both).
    void CloseEventStream();
    EventStreamState GetEventStreamState() const;
    // The result code of the stream's last failure; 0 while it runs without one.
    int GetEventStreamResult() const;

    // --- Requests (need ONVIF_OPTION_DEVICE) -----------------------------------------------
    // Firmware version from GetDeviceInformation, and codec, resolution, frame rate and bit rate
    // of the first media profile's video encoder from GetProfiles. 0 and the record filled, or a
    // result code. A device without a media service or without a profile still answers 0 with
    // the media fields empty: the device is there, which is what callers of this ask about.
    int GetDeviceStatusInfo(const _ONVIF_CONNECT_T &connect, _ONVIF_DEVICE_STATUS_INFO *status);

    // --- Discovery (needs ONVIF_OPTION_DISCOVERY and a callback) ---------------------------
    // WS-Discovery for NetworkVideoTransmitter devices (see COnvifDiscovery): every ProbeMatch of
    // our probes and every Hello goes to the callback's onScanMatch on the library's thread until
    // DiscoveryStop. A running discovery starts afresh. 0, or a result code (no interface to
    // probe from: ONVIF_ERROR_NETWORK).
    int DiscoveryStart();
    // No onScanMatch begins after this returns (but one running on the library's thread, when
    // called from elsewhere, may still end).
    int DiscoveryStop();

    // --- Device reads and maintenance (need ONVIF_OPTION_DEVICE) ------------------------------
    // Each waits for its answers like GetDeviceStatusInfo, every request bounded by the time
    // limit, and returns 0 or a result code.

    // True for a device this library serves: one that names its maker.
    bool IsCompatibleDevice(const QString &manufacturer) const;
    // GetDeviceInformation and GetNetworkInterfaces into the zeroed record: maker, model,
    // firmware, the MAC of the interface holding the address the caller reached (else of the
    // first), that address, the login and the service URL's ports. A device that does not
    // answer GetNetworkInterfaces still reads, without a MAC.
    int GetDeviceInfo(const _ONVIF_CONNECT_T &connect, _ONVIF_INFO_T *info);
    // GetProfiles, then GetStreamUri (RTP-Unicast, RTSP) of each, under keys 0, 1, ... in the
    // device's order. The map is filled only on success.
    int RequestProfile(const _ONVIF_CONNECT_T &connect, QMap<int, _ONVIF_STREAMINFO> &profiles);
    // SystemReboot.
    int RequestRebootDevice(const _ONVIF_CONNECT_T &connect);
    // SetSystemFactoryDefault Soft (network settings kept) and Hard.
    int RequestUserReset(const _ONVIF_CONNECT_T &connect);
    int RequestFactoryDevice(const _ONVIF_CONNECT_T &connect);
    // A fixed IPv4 address for the interface holding `current` (else the first): address and
    // prefix length (from `netmask`, 24 when it is not a mask) by SetNetworkInterfaces, DHCP
    // off, and `gateway`, when given, by SetNetworkDefaultGateway. True when the device took it.
    bool RequestAssignIp(const _ONVIF_CONNECT_T &connect, const QString &current, const QString &ip,
                         const QString &netmask = QString(), const QString &gateway = QString());

    // --- PTZ (needs ONVIF_OPTION_DEVICE) ---------------------------------------------------
    // Asks the device for its capabilities and keeps the record for the PTZ operations: non-zero
    // only when the device answered and names a PTZ service.
    int Open(const _ONVIF_CONNECT_T &connect);
    void Close();
    // ContinuousMove on `token` with pan, tilt and zoom velocities (-1 to 1), and Stop of both
    // pan-tilt and zoom. 0 or a result code (ONVIF_ERROR_STATE before a successful Open).
    int PTZMove(const QString &token, float pan, float tilt, float zoom);
    int PTZStop(const QString &token);

    // Time limit of one request in ms (default 10000); a long-poll PullMessages gets its own
    // poll time on top. Applies to requests started afterwards.
    void SetTimeout(int msec);
    int GetTimeout() const;

signals:
    // The event stream changed state (an EventStreamState) with the result code of its last
    // failure (0 when there was none). Emitted on the library's thread.
    void sigEventStreamState(int state, int result);

private:
    Onvif(QObject *parent, OnvifCallback *callback, int option);

    friend class OnvifPrivate;
    std::unique_ptr<OnvifPrivate> d;
};
