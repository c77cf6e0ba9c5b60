#pragma once

#include <Qt>

// Item-data roles of the setup tables and trees (Qt's user role is 256).
namespace SetupRole {
enum : int {
    CheckState = Qt::UserRole + 1, // int: 0 unchecked, 2 checked (the standard check-state role is unused)
    Highlighted = Qt::UserRole + 6, // bool: highlighted table row
    Record = Qt::UserRole + 10, // the row's record
    ImageItem = Qt::UserRole + 30, // the device row's state icons
    DeviceState = Qt::UserRole + 40, // 0 answered, 1 not answering, 2 login refused
    Marked = Qt::UserRole + 50, // marked (child) row
    DrawCheckBox = Qt::UserRole + 60, // draw a check box
};
}
