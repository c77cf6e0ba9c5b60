#pragma once

// libMCX's interface: the records that cross it and the exported functions, all plain C.
#include "McxExport.h"

#include "Basis/Common/McxCapData.h"

#include <cstddef>
#include <cstdint>

// A device as the caller registers it. Texts are zero-terminated and zero-padded: the first
// 8 bytes of the id choose its bucket in the device table.
struct MCX_DEV_INFO
{
    char szDevID[64];
    uint32_t nKind; // 1 IP camera, 3 recorder
    char szHost[128];
    uint16_t nPort; // RTSP, HTTP tunnel and PTZ requests
    char szUser[32];
    char szPassword[32];
    uint32_t nTransport; // 1 RTSP with RTP over UDP; 2 or 3 RTSP tunnelled over HTTP
};

enum MCX_ERR : int32_t {
    MCX_ERR_OK = 0,
    MCX_ERR_FAIL = 1,
    MCX_ERR_AUTH = 2, // the device answered HTTP 401
    MCX_ERR_NODEV = 3,
};

enum _MCX_CMD : int32_t {
    MCX_CMD_START = 1,
    MCX_CMD_STOP = 2,
    MCX_CMD_MODIFY = 3, // parameter 1: address of an MCX_DEV_INFO
    MCX_CMD_KEEPALIVE = 10,
    MCX_CMD_OPEN_VIDEO = 20003, // 1: stream tag, 2: channel
    MCX_CMD_CLOSE_VIDEO = 20004, // 1: stream tag, 2: channel, 3: reconnect
    MCX_CMD_CLOSE_ALL = 20008,
    MCX_CMD_PTZ_MOVE = 49005, // 1: channel, 2: direction 0..7, 3: pan speed, 4: tilt speed
    MCX_CMD_PTZ_IRIS = 49006,
    MCX_CMD_PTZ_ZOOM = 49007,
    MCX_CMD_PTZ_FOCUS = 49008,
    MCX_CMD_PTZ_PRESET_SAVE = 49009,
    MCX_CMD_PTZ_PRESET_GOTO = 49010,
    MCX_CMD_PTZ_STOP_MOVE = 49020,
    MCX_CMD_PTZ_STOP_IRIS = 49021,
    MCX_CMD_PTZ_STOP_ZOOM = 49022,
    MCX_CMD_PTZ_STOP_FOCUS = 49023,
    MCX_CMD_PTZ_AUTO_FOCUS = 49030,
    MCX_CMD_ALL_CLOSED = 50001, // answer in parameter 1
    MCX_CMD_FPS_STEP = 50002,
};

struct _MCX_CMD_DATA
{
    char szDevID[64];
    int32_t nCode; // _MCX_CMD
    int32_t nResult; // MCX_ERR
    int64_t nParam1;
    int64_t nParam2;
    int64_t nParam3;
    int64_t nParam4;
    int64_t nParam5;
};

// Handed through unread.
struct MCX_NOTIFY_DATA;
struct MCX_QRY_DATA;

// Each callback runs on one of the library's threads; the record is valid only during the call.
typedef bool (*MCX_CAPTURE_CALLBACK)(MCX_CAP_DATA *data, void *context);
typedef bool (*MCX_COMMAND_CALLBACK)(_MCX_CMD_DATA *command, void *context);
typedef bool (*MCX_NOTIFY_CALLBACK)(MCX_NOTIFY_DATA *notice, void *context);

// The device's own copy of what it was created from.
struct DEV_CREATE_PARAM
{
    MCX_DEV_INFO info;
    MCX_CAPTURE_CALLBACK pCapture;
    MCX_COMMAND_CALLBACK pCommand;
    MCX_NOTIFY_CALLBACK pNotify;
    void *pContext;
    char szName[512]; // the manager's name, local 8-bit text
};

typedef void *MCX_HANDLE;

static_assert(offsetof(MCX_DEV_INFO, nKind) == 64, "kind after the id");
static_assert(offsetof(MCX_DEV_INFO, nPort) == 196, "port after the host");
static_assert(offsetof(MCX_DEV_INFO, nTransport) == 264, "transport after the password");
static_assert(sizeof(MCX_DEV_INFO) == 268, "device record size");
static_assert(offsetof(_MCX_CMD_DATA, nParam1) == 72, "parameters after the result");
static_assert(sizeof(_MCX_CMD_DATA) == 112, "command record size");

// Closing. MCX_Close stops and joins every device and frees the table; once it has returned no
// callback comes, and the caller may free what its callbacks use. From the moment it begins,
// MCX_AddDevice is refused (also from a callback) until MCX_Open opens the table again.
// Called from a callback, MCX_Close cannot wait for the devices (one of them is the caller): it
// tells every device to stop, takes them out of the table and returns, and the callbacks end
// soon after. The next MCX_Open, MCX_AddDevice, MCX_RemoveDevice, MCX_RemoveAll, MCX_Close or
// MCX_Delete from a thread of the caller's own joins them and frees the table; only after that
// call may the caller free what the callbacks use. MCX_Delete from a callback is refused (false).
extern "C" {
MCX_EXPORT MCX_HANDLE MCX_Create();
MCX_EXPORT bool MCX_Open(MCX_HANDLE handle, MCX_CAPTURE_CALLBACK capture, MCX_COMMAND_CALLBACK command,
                         MCX_NOTIFY_CALLBACK notify, void *context, const char *name);
MCX_EXPORT bool MCX_AddDevice(MCX_HANDLE handle, MCX_DEV_INFO *info);
MCX_EXPORT bool MCX_Command(MCX_HANDLE handle, _MCX_CMD_DATA *command);
MCX_EXPORT bool MCX_ModifyDevice(MCX_HANDLE handle, MCX_DEV_INFO *info);
MCX_EXPORT bool MCX_RemoveDevice(MCX_HANDLE handle, MCX_DEV_INFO *info);
MCX_EXPORT bool MCX_DisconnectAll(MCX_HANDLE handle);
MCX_EXPORT bool MCX_RemoveAll(MCX_HANDLE handle);
MCX_EXPORT bool MCX_Query(MCX_HANDLE handle, MCX_QRY_DATA *query);
MCX_EXPORT void MCX_Close(MCX_HANDLE handle);
MCX_EXPORT bool MCX_Delete(MCX_HANDLE handle);
}
