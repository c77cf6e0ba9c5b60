#pragma once

// The camera-assignment client: one exchange logs in to a decoder over the maker's binary device
// protocol and sends it a list of camera entries. Each step and the outcome reach the callback as a
// code; the client has its own I/O thread and never blocks its caller.
//
// Threads: the owner's thread constructs, calls reqAssignCam and destroys; every handler runs on the
// I/O thread through one strand. The callback runs on the caller's thread for codes reported inside
// reqAssignCam (1, 13, and 4 or 8 for a request that cannot start) and on the I/O thread for the
// rest: a callback that touches widgets hands the code to the GUI thread itself. It must not destroy
// the client.
#include "CamAssignWire.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum CAM_ASSIGN_RESPONSE_CODE {
    CAM_ASSIGN_IDLE = 0,
    CAM_ASSIGN_CONNECTING = 1,
    CAM_ASSIGN_CONNECTED = 2,
    CAM_ASSIGN_NETWORK_ERROR = 3,
    CAM_ASSIGN_CONNECT_FAILED = 4,
    CAM_ASSIGN_LOGIN_SENT = 5,
    CAM_ASSIGN_LOGIN_OK = 6,
    CAM_ASSIGN_LOGIN_FAILED = 8,
    CAM_ASSIGN_REGISTER_SENT = 9,
    CAM_ASSIGN_REGISTER_OK = 10,
    CAM_ASSIGN_REGISTER_FAILED = 11,
    CAM_ASSIGN_BUSY = 13
};

// The 36-byte packet header of the protocol, as it lies on the wire (little-endian words).
struct apiPacketHeader_
{
    uint32_t command;
    uint32_t length;
    uint32_t word8; // 0
    uint32_t word12; // 4
    uint32_t reserved16[2];
    uint32_t length24; // the payload length again
    uint32_t reserved28[2];
};
static_assert(sizeof(apiPacketHeader_) == CamAssignWire::kPacketHeaderSize, "packet header is 36 bytes");
static_assert(offsetof(apiPacketHeader_, length24) == 24, "second length at 24");

// One camera entry of a registration. The client copies it as bytes; the fields a channel reset sets
// are its first word (the kind of entry) and the channel word at 8.
struct apiCameraReg_
{
    uint8_t bytes[CamAssignWire::kCameraEntrySize] = {};

    // The one entry a decoder's channel reset sends.
    static apiCameraReg_ channelReset(uint32_t channel)
    {
        apiCameraReg_ entry;
        CamAssignWire::writeWord(entry.bytes, 2);
        CamAssignWire::writeWord(entry.bytes + 8, channel);
        return entry;
    }
};
static_assert(sizeof(apiCameraReg_) == 2736, "a camera entry is 2736 bytes");

class NVCamAssign
{
public:
    using Callback = std::function<void(CAM_ASSIGN_RESPONSE_CODE, void *)>;

    explicit NVCamAssign(Callback callback);
    // Stops the I/O thread and drops every pending operation without calling its handler.
    ~NVCamAssign();
    NVCamAssign(const NVCamAssign &) = delete;
    NVCamAssign &operator=(const NVCamAssign &) = delete;

    // Starts an exchange and returns at once. The address is numeric IPv4 or IPv6 text (a host name
    // or anything else reports 4 here and changes nothing); only the port's low 16 bits are used;
    // a user id or password over 32 bytes reports 8 here and sends nothing. All arguments are
    // copied.
    void reqAssignCam(const char *address, int port, const char *userId, const char *password,
                      const std::vector<apiCameraReg_> &cameras);

    // How long a connect, and an awaited answer, may take (5 s and 10 s unless set).
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer);

    std::string GetSessionID() const;
    void SetSessionID(char *sessionId);
    uint32_t GetSequenceID() const;
    uint32_t GetNextSequenceID();
    // I/O thread only (the receive loop's rule). Applies the registration-answer rule to the packet at `data` (`size`
    // bytes there): reports 10 or 11 for an answer to the current sequence. Returns the bytes the packet takes (36 +
    // its length), or 0 while it is incomplete.
    unsigned long procCamRegResponse(apiPacketHeader_ *&header, const char *&data, unsigned long size);

private:
    // The I/O service, its thread and the exchange's state live in the source file, so that asio
    // and its configuration stay out of every file that includes this one.
    class Impl;
    std::unique_ptr<Impl> d;
};
