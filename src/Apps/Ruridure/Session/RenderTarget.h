#pragma once

class CVistaro;
class QString;

// What one tile bound to a stream wants of its channel: to be sent at all (the tile is on the
// page its panel shows) and, when sent, the device's main stream rather than its second one.
struct CChannelWant
{
    bool shown = false;
    bool mainStream = false;
};

// What a session's streams need of the panel they draw into: its display object, whether it is
// on screen and what kind of panel it is. The display panels implement it; the sessions hold
// targets by this pointer only, so a stream's tiles are keyed by the interface pointer and every
// caller hands the same panel in through the same conversion.
class IRenderTarget
{
public:
    virtual ~IRenderTarget() = default;

    // The display object the streams decode into; owned by the target, null only while it is
    // being built or torn down.
    virtual CVistaro *GetVistaro() const = 0;
    // Any thread: whether the target is on screen; read for every picture.
    virtual bool IsOnScreen() const = 0;
    // The panel kind (an EPrimaryClassification value); the live stream treats live panels apart.
    virtual int GetPrimaryClassification() = 0;
    // Any thread, once per live picture: true keeps the picture of `deviceKey` out of `tile`,
    // which plays that device's recording instead.
    virtual bool CheckInstPlayChannel(int, const QString &) { return false; }
    // GUI thread: what `tile` wants of the channel of the stream bound to it. The session decides
    // each channel from the wants of every tile bound to its stream; a target that does not say
    // takes the channel shown on the second stream.
    virtual CChannelWant ChannelWant(int tile)
    {
        (void)tile;
        return {true, false};
    }
};
