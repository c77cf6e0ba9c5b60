#pragma once

// The pictures a skin hands to a display object: which overlay button or marker an image belongs
// to, and for which of its states.

// Overlay buttons and markers of a tile, by role.
enum DisplayButtonType : int {
    DISP_BTN_STATUS_RECORD = 1,
    DISP_BTN_STATUS_ALARM = 2,
    DISP_BTN_STATUS_MOTION = 3,
    DISP_BTN_STATUS_EMERGENCY_RECORD = 4,
    DISP_BTN_EXIT = 5,
    DISP_BTN_PREVIOUS = 6,
    DISP_BTN_MIC = 7, // two faces: off, on
    DISP_BTN_AUDIO = 8, // two faces: off, on
    DISP_BTN_SNAPSHOT = 9,
    DISP_BTN_INSTANT_PLAYBACK = 10,
    DISP_BTN_WIPER = 11,
    DISP_BTN_WASHER = 12,
    DISP_BTN_PTZ_MODE = 13,
    DISP_BTN_IMAGE_ROTATION = 14,
    DISP_BTN_SEQUENCE = 15,
    DISP_BTN_DIGITAL_ZOOM = 16,
    DISP_BTN_EMERGENCY_RECORD = 17, // two faces: off, on
    DISP_BTN_NEXT = 18,
    DISP_BTN_ZOOM_IN = 19,
    DISP_BTN_ZOOM_OUT = 20,
    DISP_BTN_IRIS_CLOSE = 21,
    DISP_BTN_IRIS_OPEN = 22,
    DISP_BTN_FOCUS_NEAR = 23,
    DISP_BTN_FOCUS_FAR = 24,
    DISP_BTN_SMART_FOCUS = 25,
    DISP_BTN_AUTO_FOCUS = 26, // two faces: off, on
    DISP_BTN_PTZ_SETTINGS = 27,
    DISP_BTN_PAD_IRIS_CLOSE = 28,
    DISP_BTN_PAD_IRIS_OPEN = 29,
    DISP_BTN_PAD_FOCUS_NEAR = 30,
    DISP_BTN_PAD_FOCUS_FAR = 31,
    DISP_BTN_PAD_ZOOM_IN = 32,
    DISP_BTN_PAD_ZOOM_OUT = 33,
    DISP_BTN_PAD_CENTER = 34,
    DISP_BTN_ROTATION_HANDLE = 35,
    DISP_BTN_ROTATION_BACK = 36,
    DISP_BTN_PLAYBACK_FAST_BACKWARD = 37,
    DISP_BTN_PLAYBACK_STEP_BACKWARD = 38,
    DISP_BTN_PLAYBACK_PLAY_PAUSE = 39, // two faces: play, pause
    DISP_BTN_PLAYBACK_STEP_FORWARD = 40,
    DISP_BTN_PLAYBACK_FAST_FORWARD = 41,
    DISP_BTN_BAR_MOVE_TIME = 42,
    DISP_BTN_BAR_SNAPSHOT = 43,
    DISP_BTN_BAR_EXPORT = 44,
    DISP_BTN_TIMELINE_HANDLE_1 = 45,
    DISP_BTN_TIMELINE_HANDLE_2 = 46,
    DISP_BTN_TIMELINE_HANDLE_3 = 47,
};

// One hexadecimal digit per state; the low four digits are a button's first face, the high ones
// its second (the on face of a toggle, the pause face of play and pause).
enum VistaroBtnState : unsigned int {
    VISTARO_BTN_NORMAL = 0x1,
    VISTARO_BTN_PRESSED = 0x10,
    VISTARO_BTN_DISABLED = 0x100,
    VISTARO_BTN_HOVER = 0x1000,
    VISTARO_BTN_SECOND_NORMAL = 0x10000,
    VISTARO_BTN_SECOND_PRESSED = 0x100000,
    VISTARO_BTN_SECOND_HOVER = 0x10000000,
};
