// The pictures, font and colours a display object of libVistaro draws its tiles' overlays with.
#include "skin/RezeziveD2.h"

#include "vistaro/Vistaro.h"

#include <QFont>
#include <QImage>

namespace {

// Hands a display object its overlay pictures, font and two colours. load_display_lib_images goes
// through a fixed list of button types and setters; small helpers build the file names from a base
// and a state suffix, decode each picture from the resources with readImage and pass it on at
// once. The pictures bypass the skin's own tables, but the font and colours come from them, which
// is why the skin has to be loaded first. No result of a read is checked, so a name the resources
// lack passes on a null QImage.
QImage readImage(const char *name)
{
    // Format from the file's contents, no conversion: the display object gets the file as it is.
    return QImage(QStringLiteral(":/RezeziveD2/images/") + QLatin1String(name) + QStringLiteral(".png"));
}

// The three states of a button's first face, as the display object takes them.
void threeState(CVistaro *display, DisplayButtonType type, const char *base)
{
    // Held as a QByteArray so that a suffix can be joined with +. The joined text is a temporary
    // that lives until the readImage call ends, which is long enough for the pointer it gets.
    const QByteArray name(base);
    QImage normal = readImage(name + "_nor");
    QImage over = readImage(name + "_over");
    QImage pressed = readImage(name + "_press");
    display->SetButtonImage(type, VISTARO_BTN_NORMAL, normal);
    display->SetButtonImage(type, VISTARO_BTN_HOVER, over);
    display->SetButtonImage(type, VISTARO_BTN_PRESSED, pressed);
}

void fourState(CVistaro *display, DisplayButtonType type, const char *base)
{
    // The first three states are those of threeState; only the disabled picture is added, so a
    // base used here needs four files, such as rotation_handle_nor, _over, _press and _dis.
    threeState(display, type, base);
    QImage disabled = readImage(QByteArray(base) + "_dis");
    display->SetButtonImage(type, VISTARO_BTN_DISABLED, disabled);
}

void toggle(CVistaro *display, DisplayButtonType type, const char *first, const char *second)
{
    // The first base fills the plain states and the second the SECOND ones, so swapping the two
    // arguments would swap the button's faces.
    threeState(display, type, first);
    const QByteArray name(second);
    QImage normal = readImage(name + "_nor");
    QImage over = readImage(name + "_over");
    QImage pressed = readImage(name + "_press");
    display->SetButtonImage(type, VISTARO_BTN_SECOND_NORMAL, normal);
    display->SetButtonImage(type, VISTARO_BTN_SECOND_HOVER, over);
    display->SetButtonImage(type, VISTARO_BTN_SECOND_PRESSED, pressed);
}

void single(CVistaro *display, DisplayButtonType type, const char *file)
{
    // The file name is used whole, without a state suffix, and only the normal state is set.
    QImage image = readImage(file);
    display->SetButtonImage(type, VISTARO_BTN_NORMAL, image);
}

void picture(CVistaro *display, void (CVistaro::*setter)(QImage &), const char *file)
{
    // The setter takes a non-const reference, which a temporary cannot bind to, so the picture
    // needs a named variable.
    QImage image = readImage(file);
    (display->*setter)(image);
}

} // namespace

namespace GUI_SKIN {

bool RezeziveD2::load_display_lib_images(CVistaro *display)
{
    // The display is used without a null check, here and in the helpers, so the caller must pass a
    // live object.
    picture(display, &CVistaro::SetBgImage, "logo");
    single(display, DISP_BTN_STATUS_RECORD, "ic_status_record");
    single(display, DISP_BTN_STATUS_ALARM, "ic_status_alarm");
    single(display, DISP_BTN_STATUS_MOTION, "ic_status_motion");
    single(display, DISP_BTN_STATUS_EMERGENCY_RECORD, "ic_status_e_record");
    threeState(display, DISP_BTN_EXIT, "btn_screen_control_exit");
    threeState(display, DISP_BTN_PREVIOUS, "btn_screen_control_arrow_left");
    threeState(display, DISP_BTN_NEXT, "btn_screen_control_arrow_right");
    // For the toggles with an off and an on look, the off picture is the first face: here
    // volume_off is the first and volume the second.
    toggle(display, DISP_BTN_AUDIO, "btn_screen_control_volume_off", "btn_screen_control_volume");
    toggle(display, DISP_BTN_MIC, "btn_screen_control_mic_off", "btn_screen_control_mic");
    threeState(display, DISP_BTN_SNAPSHOT, "btn_screen_control_pic");
    toggle(display, DISP_BTN_EMERGENCY_RECORD, "btn_emergency_rec_off", "btn_emergency_rec_on");
    threeState(display, DISP_BTN_SEQUENCE, "btn_screen_control_sequence");
    threeState(display, DISP_BTN_INSTANT_PLAYBACK, "btn_screen_control_play");
    threeState(display, DISP_BTN_PTZ_MODE, "btn_screen_control_move");
    threeState(display, DISP_BTN_DIGITAL_ZOOM, "btn_screen_control_zoom");
    threeState(display, DISP_BTN_IMAGE_ROTATION, "btn_screen_control_rotate");
    fourState(display, DISP_BTN_ROTATION_BACK, "rotation_ic_back");
    fourState(display, DISP_BTN_ROTATION_HANDLE, "rotation_handle");
    picture(display, &CVistaro::SetRotInfoBgImage, "rotation_info_bg");
    picture(display, &CVistaro::SetPtzBgImage, "ptz_default_bg");
    picture(display, &CVistaro::SetFlameObjectTagImage, "ic_fire_tag");
    {
        // The centre point's hover state shows the pressed picture and its pressed state the
        // normal one.
        QImage normal = readImage("ptz_center_point_bg");
        // This file's name has no _nor counterpart, the normal picture being the bare base name,
        // so threeState cannot serve this button.
        QImage pressed = readImage("ptz_center_point_bg_press");
        display->SetButtonImage(DISP_BTN_PAD_CENTER, VISTARO_BTN_NORMAL, normal);
        display->SetButtonImage(DISP_BTN_PAD_CENTER, VISTARO_BTN_HOVER, pressed);
        display->SetButtonImage(DISP_BTN_PAD_CENTER, VISTARO_BTN_PRESSED, normal);
    }
    picture(display, &CVistaro::SetPtzCenterArrowImage, "ptz_center_point_arrow");
    threeState(display, DISP_BTN_PAD_IRIS_OPEN, "ptz_default_open");
    threeState(display, DISP_BTN_PAD_IRIS_CLOSE, "ptz_default_close");
    threeState(display, DISP_BTN_PAD_FOCUS_NEAR, "ptz_default_near");
    threeState(display, DISP_BTN_PAD_FOCUS_FAR, "ptz_default_far");
    threeState(display, DISP_BTN_PAD_ZOOM_IN, "ptz_default_plus");
    threeState(display, DISP_BTN_PAD_ZOOM_OUT, "ptz_default_minus");
    threeState(display, DISP_BTN_FOCUS_FAR, "btn_ptz_focus_far");
    threeState(display, DISP_BTN_FOCUS_NEAR, "btn_ptz_focus_near");
    threeState(display, DISP_BTN_IRIS_CLOSE, "btn_ptz_iris_close");
    threeState(display, DISP_BTN_IRIS_OPEN, "btn_ptz_iris_open");
    threeState(display, DISP_BTN_ZOOM_OUT, "btn_ptz_minus");
    threeState(display, DISP_BTN_ZOOM_IN, "btn_ptz_plus");
    threeState(display, DISP_BTN_PTZ_SETTINGS, "btn_ptz_settings");
    threeState(display, DISP_BTN_SMART_FOCUS, "btn_ptz_smart_focus");
    toggle(display, DISP_BTN_AUTO_FOCUS, "btn_ptz_auto_focus_off", "btn_ptz_auto_focus_on");
    threeState(display, DISP_BTN_PLAYBACK_FAST_BACKWARD, "instant_playback_rewind");
    threeState(display, DISP_BTN_PLAYBACK_STEP_BACKWARD, "instant_playback_pre");
    toggle(display, DISP_BTN_PLAYBACK_PLAY_PAUSE, "instant_playback_play", "instant_playback_pause");
    threeState(display, DISP_BTN_PLAYBACK_STEP_FORWARD, "instant_playback_next");
    threeState(display, DISP_BTN_PLAYBACK_FAST_FORWARD, "instant_playback_forward");
    threeState(display, DISP_BTN_BAR_EXPORT, "btn_screen_bar_export");
    threeState(display, DISP_BTN_BAR_MOVE_TIME, "btn_screen_bar_jump");
    threeState(display, DISP_BTN_BAR_SNAPSHOT, "btn_screen_bar_pic");
    threeState(display, DISP_BTN_WIPER, "btn_screen_wiper");
    threeState(display, DISP_BTN_WASHER, "btn_screen_wiper_washer");
    {
        // Decoded once and set on three handle types, which therefore look alike; they get no
        // hover or pressed picture.
        QImage handle = readImage("timeline_play_handle");
        display->SetButtonImage(DISP_BTN_TIMELINE_HANDLE_1, VISTARO_BTN_NORMAL, handle);
        display->SetButtonImage(DISP_BTN_TIMELINE_HANDLE_2, VISTARO_BTN_NORMAL, handle);
        display->SetButtonImage(DISP_BTN_TIMELINE_HANDLE_3, VISTARO_BTN_NORMAL, handle);
    }
    picture(display, &CVistaro::SetHandleOverImage, "mouse_cursor_hand_nor");
    picture(display, &CVistaro::SetHandleClickImage, "mouse_cursor_hand_click");
    picture(display, &CVistaro::SetFingerOverImage, "mouse_cursor_fingure_nor");
    picture(display, &CVistaro::SetFingerClickImage, "mouse_cursor_fingure_click");
    // This is the pointer stored in the font table, not a copy, and the skin keeps ownership. Font
    // 27 is bold, 12 or 14 pixels by font theme.
    display->SetFont(get_font(27));
    // Colours 9 and 10 are among those that differ by theme: colour 9 is 17, 33, 48 under theme 0
    // and 40, 72, 112 under theme 1. Both are passed by value from the table as it stands now, so
    // a display set up earlier needs this call again to see other colours.
    display->setStrokeClr(defineColor(9));
    display->setTransparentBgClr(defineColor(10));
    return true;
}

} // namespace GUI_SKIN
