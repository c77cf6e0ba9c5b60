#pragma once

#include <QMetaType>

// The status a device record shows in the device trees, as the status poller and the device
// sessions set it. Other values may be stored; the record keeps whatever it is given.
enum TREE_CAMERA_STATUS : int {
    TREE_CAMERA_DISCONNECTED = 0,
    TREE_CAMERA_CONNECTED = 1,
    TREE_CAMERA_CONNECTED_LOGIN_REFUSED = 2,
    TREE_CAMERA_DISCONNECTED_LOGIN_REFUSED = 3,
    TREE_CAMERA_RECORDING = 4,
    TREE_CAMERA_CHANNEL_UNKNOWN = 11, // a channel its recorder reports neither connected nor not
};

Q_DECLARE_METATYPE(TREE_CAMERA_STATUS)
