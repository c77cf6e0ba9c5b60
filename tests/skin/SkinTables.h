/*
 * Holds the expected buttons, icons, pictures and display calls of the skin as compact text
 * tables, with functions that expand them. Id lists such as "2-7, 14" go through idList, and a
 * picture name is a base name plus the suffix its pattern gives for a state. displayCalls turns
 * the written hand-over steps into single expected setter calls. pictureSizes joins the tables
 * into one map from picture name to size, where exact sizes are entered before the general ones
 * for buttons and icons. Apart from the cached button texts, results are built anew on each call.
 */
#pragma once

// The skin's tables as the tests know them, typed in the form the skin's documentation gives them
// (patterns of suffixes over id ranges), independent of how the skin itself stores its rows.
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace SkinTables {

// "2-7, 14, 45-49" -> 2, 3, ..., 7, 14, 45, ..., 49
inline QVector<unsigned int> idList(const char *text)
{
    // Ids come out in the order written and repeats are kept; the callers test membership or walk
    // the list.
    QVector<unsigned int> ids;
    for (const QString &part : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The blanks after commas are trimmed first. "45-49" then gives two parts, "14" one.
        const QStringList range = part.trimmed().split(QLatin1Char('-'));
        const unsigned int first = range[0].toUInt();
        // A single id is its own end, so the loop below runs once for it.
        const unsigned int last = range.size() > 1 ? range[1].toUInt() : first;
        // The end is included: "2-7" gives six ids. A range written backwards would give none.
        for (unsigned int id = first; id <= last; ++id)
            ids << id;
    }
    return ids;
}

// Button pictures: suffixes for normal, pressed, over, disabled, selected. Null: no picture (an
// empty name) or, for selected, not loaded.
struct ButtonPattern
{
    // An empty suffix is not a null one: it names a picture that is just the base name. For id 8
    // the four states up to disabled use "btn_tab_delete", while its null fifth entry means there
    // is no selected picture.
    const char *suffix[5];
    // Text for idList, naming the buttons that share these suffixes.
    const char *ids;
};

// The rows together cover ids 0 to 149 once each, so a button moved to another row must be taken
// out of its old one. Several states may share a picture, as in id 9, where normal and pressed are
// both "btn_control_mic_on_nor". The suffix is joined on as it stands, which is why id 28 has
// hyphens: "ic-decoder" gives "ic-decoder-nor".
const ButtonPattern ButtonPatterns[] = {
    {{nullptr, nullptr, nullptr, nullptr, nullptr}, "0-1"},
    {{"_nor", "_press", "_over", "_dis", nullptr}, "2-7, 14, 45-49, 51-53"},
    {{"", "", "", "", nullptr}, "8, 43, 62, 64, 88-89, 100, 106, 137-138"},
    {{"_nor", "_nor", "_over", "_dis", nullptr}, "9-13, 15-16, 18, 127"},
    {{"_nor", "_nor", "_over", "_dis", "_nor"}, "17, 112-114, 132"},
    {{"_nor", "_press", "_over", "_nor", nullptr},
     "19-20, 22, 56-61, 63, 65-78, 82, 86-87, 90-99, 102-104, 121-122, 124-125, 130, 133-136, 139-149"},
    {{"_nor", "_hint", "_over", "_dis", "_sel"}, "21"},
    {{"_nor", "_nor", "_over", "_nor", "_sel"}, "23-24, 26-27"},
    {{"_nor", "_over", "_nor", "_sel", "_sel"}, "25"},
    {{"-nor", "-nor", "-over", "-nor", "-sel"}, "28"},
    {{"_nor", "_press", "_over", "_nor", "_nor"}, "29-34, 36"},
    {{"", "", "", "", ""}, "35"},
    {{"_nor", "_press", "_nor", "_dis", "_sel"}, "37, 40"},
    {{"_nor", "_nor", "_nor", "_nor", "_nor"}, "38-39, 41-42"},
    {{"", "", "", "_disable", nullptr}, "44"},
    {{"_nor", "_press", "_over", "_dis", "_nor"}, "50"},
    {{"_nor", "_press", "_over", "_dis", "_press"}, "54-55"},
    {{"_nor", "_nor", "_nor", "_dis", "_nor"}, "79-80, 110-111"},
    {{"_nor", "_press", "_nor", "_dis", nullptr}, "81"},
    {{"_nor", "_nor", "_nor", "_nor", "_sel"}, "83"},
    {{"_nor", "_press", "_nor", "_dimed", nullptr}, "84-85"},
    {{"_nor", "_press", "_press", "_nor", nullptr}, "101"},
    {{"_nor", "_press", "_nor", "_nor", nullptr}, "105, 107, 123, 128-129"},
    {{"_sel", "_sel", "_sel", "_sel", "_sel"}, "108"},
    {{"_nor", "_nor", "_nor", "_dis", nullptr}, "109"},
    {{"_nor", "_press", "_over", "_nor", "_sel"}, "115-118"},
    {{"_nor", "_press", "_over", "_dis", "_sel"}, "119-120"},
    {{"_nor", "_nor", "_over", "_dis", "_sel"}, "126"},
    {{"_sel", "_nor", "_over", "_dis", "_nor"}, "131"},
};

// Base names of button ids 2 to 149 (0 and 1 have none).
const char *const ButtonNames[148] = {
    "btn_top_exit",
    "btn_top_min",
    "btn_top_max",
    "btn_top_restore",
    "btn_top_menu",
    "logo_memu",
    "btn_tab_delete",
    "btn_control_mic_on",
    "btn_control_mic_off",
    "btn_control_sound_on",
    "btn_control_sound_off",
    "btn_control_snap",
    "btn_control_rec",
    "btn_control_event",
    "btn_control_layout",
    "btn_control_max",
    "btn_control_exit",
    "btn_page_navi_arrow_left",
    "btn_page_navi_arrow_right",
    "ic_leftmenu_search",
    "btn_add",
    "ic_event",
    "ic_favorite",
    "ic_group",
    "ic_device",
    "ic_map",
    "ic-decoder",
    "ic_pin_close",
    "ic_pin_lock",
    "btn_scroll_down",
    "btn_scroll_up",
    "btn_scroll_left",
    "btn_scroll_right",
    "scroll_bar_bg",
    "scroll_bar",
    "ic_menu_list_arrow_close",
    "ic_menu_list_arrow_close_reg",
    "ic_menu_list_arrow_close_event",
    "ic_menu_list_arrow_open",
    "ic_menu_list_arrow_open_reg",
    "ic_menu_list_arrow_open_event",
    "ic_dropbox_close",
    "ic_dropbox_open",
    "ic_calendar",
    "btn_timeline_search",
    "btn_timeline_export",
    "btn_timeline_thumbnail",
    "btn_timeline_bookmark",
    "timeline_list_arrow_close",
    "btn_timeline_minus",
    "btn_timeline_plus",
    "timeline_handle",
    "btn_control_slide",
    "btn_control_favorite",
    "btn_pb_bar_before",
    "btn_pb_bar_rewind",
    "btn_pb_bar_play",
    "btn_pb_bar_pause",
    "btn_pb_bar_forward",
    "btn_pb_bar_next",
    "timeline_play_handle3",
    "btn_second_slow",
    "ic_second_up",
    "btn_second_fast",
    "btn_page_navigation_change",
    "btn_popup_login",
    "btn_popup_default",
    "btn_next",
    "btn_prev",
    "ic_zud_setup_modify",
    "ic_zud_setup_add",
    "ic_zud_setup_search",
    "ic_zud_setup_delete",
    "btn_screen_layout_4",
    "btn_screen_layout_9",
    "btn_screen_layout_custom",
    "ic_function_list_more",
    "btn_checkbox_off",
    "btn_checkbox_on",
    "ic_date",
    "btn_refresh",
    "btn_radio",
    "btn_input_up",
    "btn_input_down",
    "btn_easy_install",
    "btn_easy_install_stop",
    "ic_device_connected",
    "ic_device_disconnected",
    "btn_diary_month_before",
    "btn_diary_month_next",
    "timeline_scroll_arrow_left",
    "timeline_scroll_arrow_right",
    "btn_folder",
    "btn_sound",
    "ic_screen_custom_merge",
    "ic_screen_custom_unmerge",
    "ic_screen_custom_save",
    "ic_screen_custom_cancel",
    "ic_popup_listtolist",
    "btn_tool_search",
    "btn_reset",
    "ic_zud_setup_load",
    "ic_zud_setup_schedule",
    "btn_zoom_in",
    "btn_zoom_line",
    "btn_zoom_out",
    "btn_bg",
    "btn_checkbox_small_on",
    "btn_radio_off",
    "btn_radio_on",
    "btn_control_live",
    "btn_control_minimap",
    "btn_control_property",
    "btn_tool_line",
    "btn_tool_ellipse",
    "btn_tool_rectangle",
    "btn_tool_polygon",
    "btn_tool_text",
    "btn_tool_region",
    "btn_edit",
    "btn_delete",
    "btn_tool_folder",
    "btn_emergency_rec_off",
    "btn_emergency_rec_on",
    "btn_leftmenu_edit",
    "btn_control_export",
    "btn_tool_refresh",
    "btn_tool_search",
    "btn_screen_control_exit",
    "btn_control_list_pin",
    "btn_control_map_edit",
    "btn_docking_top_min",
    "btn_docking_top_max",
    "btn_docking_top_restore",
    "btn_docking_top_exit",
    "btn_switch_off",
    "btn_switch_on",
    "btn_screen_layout_custom_1",
    "btn_screen_layout_custom_2",
    "btn_screen_layout_custom_3",
    "btn_screen_layout_custom_4",
    "btn_screen_layout_custom_5",
    "btn_screen_layout_custom_6",
    "btn_screen_layout_custom_7",
    "btn_screen_layout_custom_8",
    "btn_screen_layout_custom_9",
    "btn_screen_setting",
    "btn_screen_refresh",
};

// The name table starts at id 2, so id 2 reads entry 0, "btn_top_exit", and id 149 reads entry
// 147, "btn_screen_refresh". The id must not be above 149, since the index is not checked.
inline QString buttonBase(unsigned int id)
{
    // Ids 0 and 1 have to be caught first: the subtraction is unsigned and would wrap to a huge
    // index.
    return id < 2 ? QString() : QString::fromLatin1(ButtonNames[id - 2]);
}

// Bit 0x08 says that the selected picture is loaded, and pictureSizes relies on it. The ids that
// get it here, by 0x0f or 0x08, are exactly those with a non-null fifth suffix in ButtonPatterns;
// a change to one table needs the same change in the other.
inline unsigned int buttonFlags(unsigned int id)
{
    // The id lists are disjoint, so the order of the tests does not affect the result. Ids in none
    // of them fall through to 0x07.
    if (idList("0-8").contains(id))
        return 0x27;
    if (idList("17, 21, 23-42, 50, 79-80, 83, 108, 110-120, 126, 131-132").contains(id))
        return 0x0f;
    if (idList("54-55").contains(id))
        return 0x08;
    return 0x07;
}

// Group text, then label text.
inline QPair<QString, QString> buttonTexts(unsigned int id)
{
    // Filled on the first call and kept for the rest of the run, so the lists are parsed once.
    static QHash<unsigned int, QPair<QString, QString>> texts;
    if (texts.isEmpty()) {
        // Gives one pair of texts to a whole id list. insert replaces an earlier entry, so an id
        // listed twice would keep its last texts; the lists below do not overlap.
        auto put = [](const char *ids, const char *group, const char *label) {
            for (unsigned int id : idList(ids))
                texts.insert(id, {QString::fromLatin1(group), QString::fromLatin1(label)});
        };
        put("0", "tab header", "main tab");
        put("1", "setup tab header", "setup tab");
        put("8", "corner button", "main tab");
        // In id order from 2 to 7: id 4 takes entry 2, "max button".
        const char *titles[]
            = {"exit button", "min button", "max button", "normal button", "flip button", "menu button"};
        for (unsigned int id = 2; id <= 7; ++id)
            texts.insert(id, {QString::fromLatin1(titles[id - 2]), QStringLiteral("main title")});
        put("9-10", "Mic Volume", "live control");
        put("11-12", "Audio Volume", "live control");
        put("13", "Snapshot", "live control");
        put("14", "Record", "live control");
        put("15", "Event Spot", "live control");
        put("16", "Layout", "live control");
        put("17", "Fullscreen", "live control");
        put("18", "Disconnect All", "live control");
        put("19", "Prev Page", "live control");
        put("20", "Next Page", "live control");
        put("66", "Page Rotation", "live control");
        put("29", "pin close", "side panel");
        put("30", "pin lock", "side panel");
        // Five labels for ids 45 to 49. The blank that begins the last one is part of the expected
        // text.
        const char *playback[] = {"Calendar", "Event search", "Clip export", "Thumbnail", " Add bookmark"};
        for (unsigned int id = 45; id <= 49; ++id)
            texts.insert(id, {QStringLiteral("playback func"), QString::fromLatin1(playback[id - 45])});
        put("50", "playback device root", "playback device root camlistopen");
        put("51", "playback range control", "playback range control zoom in");
        put("52", "playback range control", "playback range control zoom out");
        put("53", "playback range control", "playback range control slider thumb");
        // Twelve labels for ids 54 to 65; id 64 takes entry 10, "PB_TOOLBT Step change". Id 66 has
        // its texts from the live control group above.
        const char *tools[] = {"Export Status",
                               "Bookmark search",
                               "Move first",
                               "Fast rewind",
                               "play",
                               "pause",
                               "Fast forward",
                               "Move last",
                               "Play speed",
                               "Step Backward",
                               "PB_TOOLBT Step change",
                               "Step Forward"};
        for (unsigned int id = 54; id <= 65; ++id)
            texts.insert(id, {QStringLiteral("PB_TOOLBT"), QString::fromLatin1(tools[id - 54])});
        // These buttons have no wording of their own: group and label are both the base name, as
        // "btn_popup_login" for id 67.
        for (unsigned int id : idList("67-73, 75-78, 83, 88, 89, 139-147"))
            texts.insert(id, {buttonBase(id), buttonBase(id)});
        // As above but with the normal picture's suffix, so id 81 has "ic_date_nor" for both
        // texts.
        for (unsigned int id : idList("81, 82, 84, 85, 90-99"))
            texts.insert(id, {buttonBase(id) + "_nor", buttonBase(id) + "_nor"});
    }
    // An id without an entry, such as 21 or 148, gives a pair of empty strings, and value() does
    // not add it to the table.
    return texts.value(id);
}

// Icons: suffixes for the modes Normal, Selected, Active, Disabled.
struct IconPattern
{
    // No row has a null here, unlike the button patterns, so an icon has a picture name in all
    // four modes. An empty suffix again means the base name alone.
    const char *suffix[4];
    const char *ids;
};

// The rows cover ids 0 to 87 once each. The suffix need not match the mode: id 54 shows
// "btn_playback_press" when disabled, and id 5 is "_down" in normal mode and "_up" in the other
// three.
const IconPattern IconPatterns[] = {
    {{"", "", "", ""}, "0-4, 48, 49, 60, 68, 76, 84"},
    {{"_down", "_up", "_up", "_up"}, "5"},
    {{"_nor", "_sel", "_nor", "_dis"}, "6, 15, 20, 25"},
    {{"_nor", "_nor", "_nor", "_nor"},
     "7, 8, 10, 11, 13, 16, 17, 19, 21, 22, 24, 26, 27, 29, 30, 32, 35, 37, 38, 56, 58, 61, 64, 66, 69, 72, 74, 77, "
     "80, 82, 85"},
    {{"_nor", "_sel", "_nor", "_nor"}, "9, 12, 18, 23, 28, 31, 34, 36, 87"},
    {{"_nor", "_press", "_nor", "_nor"}, "14, 33, 39-47, 57, 59, 62, 65, 67, 70, 73, 75, 78, 81, 83, 86"},
    {{"_nor", "_press", "_over", "_nor"}, "50-52"},
    {{"_nor", "_nor", "_nor", "_dis"}, "53"},
    {{"_nor", "_nor", "_nor", "_press"}, "54"},
    {{"_nor", "_press", "_nor", "_dis"}, "55, 63, 71, 79"},
};

// The index is the icon id itself, without the shift by 2 that the button names have. The order is
// therefore part of the data: a name put in the middle would move the later icons to other ids.
// With the length fixed at 88, a surplus name does not compile, but a missing one would leave a
// null pointer at the end.
const char *const IconNames[88] = {
    "ic_setup_tab_devices",
    "ic_setup_tab_user",
    "ic_setup_tab_event",
    "ic_setup_tab_backup",
    "ic_setup_tab_map",
    "ic_zud_setup_list_name",
    "ic_menu_list_device",
    "ic_menu_list_device_reg",
    "ic_menu_list_device_event",
    "ic_menu_list_device_rec",
    "ic_menu_list_device_rec_reg",
    "ic_menu_list_device_rec_event",
    "ic_menu_list_device_war",
    "ic_menu_list_device_war_reg",
    "ic_menu_list_device_logout",
    "ic_menu_list_group",
    "ic_menu_list_group_reg",
    "ic_menu_list_group_event",
    "ic_menu_list_group_war",
    "ic_menu_list_group_war_reg",
    "ic_menu_list_map",
    "ic_menu_list_map_reg",
    "ic_menu_list_map_event",
    "ic_menu_list_map_war",
    "ic_menu_list_map_war_reg",
    "ic_menu_list_nvr",
    "ic_menu_list_nvr_reg",
    "ic_menu_list_nvr_event",
    "ic_menu_list_nvr_rec",
    "ic_menu_list_nvr_rec_reg",
    "ic_menu_list_nvr_rec_event",
    "ic_menu_list_nvr_war",
    "ic_menu_list_nvr_war_reg",
    "ic_menu_list_nvr_logout",
    "ic_menu_list_favorite_each",
    "ic_menu_list_favorite_each_event",
    "ic_menu_list_favorite_all",
    "ic_menu_list_favorite_all_event",
    "ic_menu_list_camera_unknwon",
    "ic_event_alarm",
    "ic_event_audio",
    "ic_event_motion",
    "ic_event_network_loss",
    "ic_event_tampering",
    "ic_event_trigger",
    "ic_event_video_loss",
    "ic_event_hdd_error",
    "ic_event_fire",
    "rec_nvr",
    "rec_camera",
    "ic_add",
    "ic_edit",
    "ic_delete",
    "ic_more",
    "btn_playback",
    "ic_menu_list_ptz",
    "ic_menu_list_ptz_event",
    "ic_menu_list_ptz_rec",
    "ic_menu_list_ptz_rec_event",
    "ic_menu_list_ptz_war",
    "ic_menu_list_ptz_war_reg",
    "ic_menu_list_ptz_reg",
    "ic_menu_list_ptz_logout",
    "ic_menu_list_bullet",
    "ic_menu_list_bullet_event",
    "ic_menu_list_bullet_rec",
    "ic_menu_list_bullet_rec_event",
    "ic_menu_list_bullet_war",
    "ic_menu_list_bullet_war_reg",
    "ic_menu_list_bullet_reg",
    "ic_menu_list_bullet_logout",
    "ic_menu_list_dome",
    "ic_menu_list_dome_event",
    "ic_menu_list_dome_rec",
    "ic_menu_list_dome_rec_event",
    "ic_menu_list_dome_war",
    "ic_menu_list_dome_war_reg",
    "ic_menu_list_dome_reg",
    "ic_menu_list_dome_logout",
    "ic_menu_list_fisheye",
    "ic_menu_list_fisheye_event",
    "ic_menu_list_fisheye_rec",
    "ic_menu_list_fisheye_rec_event",
    "ic_menu_list_fisheye_war",
    "ic_menu_list_fisheye_war_reg",
    "ic_menu_list_fisheye_reg",
    "ic_menu_list_fisheye_logout",
    "ic_menu_list_favorite_layout_seq",
};

struct PixmapRow
{
    // The complete picture name, used as the key in pictureSizes; no suffix is added to it.
    const char *file;
    // Label and group are empty strings, not null, for pictures that have no texts.
    const char *label;
    const char *group;
    QSize size;
};

// The sixteen splash_screen rows are 630 x 414 each. Some names also occur in DisplaySteps, such
// as timeline_play_handle, ic_fire_tag and the four mouse cursors; their sizes agree there, which
// matters because pictureSizes lets the later entry win.
const PixmapRow PixmapRows[73] = {
    {"tab_move_thumbnail", "main title", "cursor", {810, 583}},
    {"tab_in_thumbnail", "main title", "cursor", {92, 38}},
    {"setup_backup_export", "export", "setup", {230, 196}},
    {"setup_backup_import", "import", "setup", {230, 196}},
    {"timeline_play_handle", "time line", "handle", {15, 16}},
    {"bookmark_pin", "time line", "save", {10, 16}},
    {"bookmark_pin_add", "time line", "add", {10, 16}},
    {"timeline_one_device", "time line", "all", {1, 21}},
    {"timeline_more_device", "time line", "cam", {1, 21}},
    {"export_crop_handle", "time line", "export_handle", {7, 21}},
    {"loading_1", "loading_1", "loading_1", {10, 10}},
    {"loading_2", "loading_2", "loading_2", {10, 10}},
    {"loading_3", "loading_3", "loading_3", {10, 10}},
    {"loading_4", "loading_4", "loading_4", {10, 10}},
    {"loading_5", "loading_5", "loading_5", {10, 10}},
    {"loading_6", "loading_6", "loading_6", {10, 10}},
    {"loading_7", "loading_7", "loading_7", {10, 10}},
    {"loading_8", "loading_8", "loading_8", {10, 10}},
    {"btn_control_bar_bg", "btn_control_bar_bg", "btn_control_bar_bg", {212, 35}},
    {"logo_login_popup", "logo_login_popup", "logo_login_popup", {150, 140}},
    {"ic_list_status_complete", "", "", {14, 14}},
    {"ic_list_status_fail", "", "", {14, 14}},
    {"ic_popup_complete", "", "", {20, 20}},
    {"progress_image_01", "", "", {30, 30}},
    {"progress_image_02", "", "", {30, 30}},
    {"progress_image_03", "", "", {30, 30}},
    {"progress_image_04", "", "", {30, 30}},
    {"progress_image_05", "", "", {30, 30}},
    {"progress_image_06", "", "", {30, 30}},
    {"progress_image_07", "", "", {30, 30}},
    {"progress_image_08", "", "", {30, 30}},
    {"ic_list_more", "", "", {14, 14}},
    {"schedule_on", "", "", {10, 10}},
    {"schedule_off", "", "", {10, 10}},
    {"mouse_cursor_hand_nor", "", "", {36, 36}},
    {"mouse_cursor_hand_click", "", "", {36, 36}},
    {"mouse_cursor_fingure_nor", "", "", {36, 36}},
    {"mouse_cursor_fingure_click", "", "", {36, 36}},
    {"ic_popup_delete_question", "", "", {20, 20}},
    {"ic_popup_warning", "", "", {20, 20}},
    {"splash_screen_01", "splash_screen_01", "splash_screen_01", {630, 414}},
    {"splash_screen_02", "splash_screen_02", "splash_screen_02", {630, 414}},
    {"splash_screen_03", "splash_screen_03", "splash_screen_03", {630, 414}},
    {"splash_screen_04", "splash_screen_04", "splash_screen_04", {630, 414}},
    {"splash_screen_05", "splash_screen_05", "splash_screen_05", {630, 414}},
    {"splash_screen_06", "splash_screen_06", "splash_screen_06", {630, 414}},
    {"splash_screen_07", "splash_screen_07", "splash_screen_07", {630, 414}},
    {"splash_screen_08", "splash_screen_08", "splash_screen_08", {630, 414}},
    {"splash_screen_09", "splash_screen_09", "splash_screen_09", {630, 414}},
    {"splash_screen_10", "splash_screen_10", "splash_screen_10", {630, 414}},
    {"splash_screen_11", "splash_screen_11", "splash_screen_11", {630, 414}},
    {"splash_screen_12", "splash_screen_12", "splash_screen_12", {630, 414}},
    {"splash_screen_13", "splash_screen_13", "splash_screen_13", {630, 414}},
    {"splash_screen_14", "splash_screen_14", "splash_screen_14", {630, 414}},
    {"splash_screen_15", "splash_screen_15", "splash_screen_15", {630, 414}},
    {"splash_screen_16", "splash_screen_16", "splash_screen_16", {630, 414}},
    {"ic_timeline_close_alarm", "ic_timeline_close_alarm", "ic_timeline_close_alarm", {1, 22}},
    {"ic_timeline_close_emergency", "ic_timeline_close_emergency", "ic_timeline_close_emergency", {1, 22}},
    {"ic_timeline_close_manual", "ic_timeline_close_manual", "ic_timeline_close_manual", {1, 22}},
    {"ic_timeline_close_motion", "ic_timeline_close_motion", "ic_timeline_close_motion", {1, 22}},
    {"ic_timeline_close_vedioloss", "ic_timeline_close_vedioloss", "ic_timeline_close_vedioloss", {1, 22}},
    {"ic_timeline_open_alarm", "ic_timeline_open_alarm", "ic_timeline_open_alarm", {1, 22}},
    {"ic_timeline_open_emergency", "ic_timeline_open_emergency", "ic_timeline_open_emergency", {1, 22}},
    {"ic_timeline_open_manual", "ic_timeline_open_manual", "ic_timeline_open_manual", {1, 22}},
    {"ic_timeline_open_motion", "ic_timeline_open_motion", "ic_timeline_open_motion", {1, 22}},
    {"ic_timeline_open_vedioloss", "ic_timeline_open_vedioloss", "ic_timeline_open_vedioloss", {1, 22}},
    {"ic_timeline_status_alarm", "ic_timeline_status_alarm", "ic_timeline_status_alarm", {6, 6}},
    {"ic_timeline_status_emergency", "ic_timeline_status_emergency", "ic_timeline_status_emergency", {6, 6}},
    {"ic_timeline_status_manual", "ic_timeline_status_manual", "ic_timeline_status_manual", {6, 6}},
    {"ic_timeline_status_motion", "ic_timeline_status_motion", "ic_timeline_status_motion", {6, 6}},
    {"ic_timeline_status_vedioloss", "ic_timeline_status_vedioloss", "ic_timeline_status_vedioloss", {6, 6}},
    {"ic_fire_tag", "ic_fire_tag", "ic_fire_tag", {22, 22}},
    {"ic_number_bg_nor", "ic_number_bg_nor", "ic_number_bg_nor", {28, 14}},
};

struct StaticRow
{
    const char *name;
    QSize size;
    // Red, green, blue and alpha from 0 to 255. An alpha of 204 is 80 percent opaque and 77 about
    // 30 percent.
    int rgba[4];
};

// The picture called transparent has an alpha of 3, so it is almost but not fully see-through.
const StaticRow StaticRows[5] = {
    {"menu_bg_variable", {5, 5}, {6, 18, 28, 204}},
    {"search_over_bg_variable", {5, 5}, {0, 0, 0, 77}},
    {"search_selected_bg_variable", {5, 5}, {17, 33, 48, 77}},
    {"list_open_bg_variable", {5, 5}, {0, 0, 0, 77}},
    {"transparent", {1, 1}, {0, 0, 0, 3}},
};

// The hand-over to a display object, step by step: the call, its images, their size.
struct DisplayStep
{
    // Counts the rows for the reader. displayCalls goes by the position in the array and does not
    // look at this number.
    int step;
    // The setter stands between backquotes. For SetButtonImage the button types follow, separated
    // by commas.
    const char *call;
    // For SetButtonImage the first word selects how the entry is expanded: single, three-state,
    // four-state, toggle or state. Picture names stand in double quotes, and a toggle names its
    // off picture before its on picture.
    const char *images;
    // Left at 0 x 0 for the font and the two colours, which have no picture.
    QSize size;
};

// The rows stand in the order of the expected calls, which is not the order of the button types:
// type 18 comes between 7 and 8. Sorting the table by type would change what displayCalls returns.
const DisplayStep DisplaySteps[] = {
    {1, "`SetBgImage`", "\"logo\"", {590, 346}},
    {2, "`SetButtonImage` 1", "single \"ic_status_record\"", {12, 12}},
    {3, "`SetButtonImage` 2", "single \"ic_status_alarm\"", {12, 12}},
    {4, "`SetButtonImage` 3", "single \"ic_status_motion\"", {12, 12}},
    {5, "`SetButtonImage` 4", "single \"ic_status_e_record\"", {12, 12}},
    {6, "`SetButtonImage` 5", "three-state \"btn_screen_control_exit\"", {12, 12}},
    {7, "`SetButtonImage` 6", "three-state \"btn_screen_control_arrow_left\"", {16, 28}},
    {8, "`SetButtonImage` 18", "three-state \"btn_screen_control_arrow_right\"", {16, 28}},
    {9, "`SetButtonImage` 8", "toggle \"btn_screen_control_volume_off\" / \"btn_screen_control_volume\"", {28, 28}},
    {10, "`SetButtonImage` 7", "toggle \"btn_screen_control_mic_off\" / \"btn_screen_control_mic\"", {28, 28}},
    {11, "`SetButtonImage` 9", "three-state \"btn_screen_control_pic\"", {28, 28}},
    {12, "`SetButtonImage` 17", "toggle \"btn_emergency_rec_off\" / \"btn_emergency_rec_on\"", {28, 28}},
    {13, "`SetButtonImage` 15", "three-state \"btn_screen_control_sequence\"", {28, 28}},
    {14, "`SetButtonImage` 10", "three-state \"btn_screen_control_play\"", {28, 28}},
    {15, "`SetButtonImage` 13", "three-state \"btn_screen_control_move\"", {28, 28}},
    {16, "`SetButtonImage` 16", "three-state \"btn_screen_control_zoom\"", {28, 28}},
    {17, "`SetButtonImage` 14", "three-state \"btn_screen_control_rotate\"", {28, 28}},
    {18, "`SetButtonImage` 36", "four-state \"rotation_ic_back\"", {12, 12}},
    {19, "`SetButtonImage` 35", "four-state \"rotation_handle\"", {24, 24}},
    {20, "`SetRotInfoBgImage`", "\"rotation_info_bg\"", {72, 22}},
    {21, "`SetPtzBgImage`", "\"ptz_default_bg\"", {114, 114}},
    {22, "`SetFlameObjectTagImage`", "\"ic_fire_tag\"", {22, 22}},
    {23,
     "`SetButtonImage` 34",
     "state 0x1 \"ptz_center_point_bg\", state 0x1000 \"ptz_center_point_bg_press\", state 0x10 "
     "\"ptz_center_point_bg\"",
     {38, 38}},
    {24, "`SetPtzCenterArrowImage`", "\"ptz_center_point_arrow\"", {21, 29}},
    {25, "`SetButtonImage` 29", "three-state \"ptz_default_open\"", {34, 58}},
    {26, "`SetButtonImage` 28", "three-state \"ptz_default_close\"", {57, 44}},
    {27, "`SetButtonImage` 30", "three-state \"ptz_default_near\"", {57, 44}},
    {28, "`SetButtonImage` 31", "three-state \"ptz_default_far\"", {57, 44}},
    {29, "`SetButtonImage` 32", "three-state \"ptz_default_plus\"", {57, 44}},
    {30, "`SetButtonImage` 33", "three-state \"ptz_default_minus\"", {34, 58}},
    {31, "`SetButtonImage` 24", "three-state \"btn_ptz_focus_far\"", {28, 28}},
    {32, "`SetButtonImage` 23", "three-state \"btn_ptz_focus_near\"", {28, 28}},
    {33, "`SetButtonImage` 21", "three-state \"btn_ptz_iris_close\"", {28, 28}},
    {34, "`SetButtonImage` 22", "three-state \"btn_ptz_iris_open\"", {28, 28}},
    {35, "`SetButtonImage` 20", "three-state \"btn_ptz_minus\"", {28, 28}},
    {36, "`SetButtonImage` 19", "three-state \"btn_ptz_plus\"", {28, 28}},
    {37, "`SetButtonImage` 27", "three-state \"btn_ptz_settings\"", {28, 28}},
    {38, "`SetButtonImage` 25", "three-state \"btn_ptz_smart_focus\"", {28, 28}},
    {39, "`SetButtonImage` 26", "toggle \"btn_ptz_auto_focus_off\" / \"btn_ptz_auto_focus_on\"", {28, 28}},
    {40, "`SetButtonImage` 37", "three-state \"instant_playback_rewind\"", {28, 28}},
    {41, "`SetButtonImage` 38", "three-state \"instant_playback_pre\"", {28, 28}},
    {42, "`SetButtonImage` 39", "toggle \"instant_playback_play\" / \"instant_playback_pause\"", {28, 28}},
    {43, "`SetButtonImage` 40", "three-state \"instant_playback_next\"", {28, 28}},
    {44, "`SetButtonImage` 41", "three-state \"instant_playback_forward\"", {28, 28}},
    {45, "`SetButtonImage` 44", "three-state \"btn_screen_bar_export\"", {28, 28}},
    {46, "`SetButtonImage` 42", "three-state \"btn_screen_bar_jump\"", {28, 28}},
    {47, "`SetButtonImage` 43", "three-state \"btn_screen_bar_pic\"", {28, 28}},
    {48, "`SetButtonImage` 11", "three-state \"btn_screen_wiper\"", {28, 28}},
    {49, "`SetButtonImage` 12", "three-state \"btn_screen_wiper_washer\"", {28, 28}},
    {50, "`SetButtonImage` 45, 46, 47", "single \"timeline_play_handle\" for each of the three values", {15, 16}},
    {51, "`SetHandleOverImage`", "\"mouse_cursor_hand_nor\"", {36, 36}},
    {52, "`SetHandleClickImage`", "\"mouse_cursor_hand_click\"", {36, 36}},
    {53, "`SetFingerOverImage`", "\"mouse_cursor_fingure_nor\"", {36, 36}},
    {54, "`SetFingerClickImage`", "\"mouse_cursor_fingure_click\"", {36, 36}},
    {55, "`SetFont`", "the skin's font id 27", {0, 0}},
    {56, "`setStrokeClr`", "a copy of defined colour 9", {0, 0}},
    {57, "`setTransparentBgClr`", "a copy of defined colour 10", {0, 0}},
};

// One expected call of the hand-over.
struct DisplayCall
{
    QString setter;
    int type = 0; // SetButtonImage only
    // One bit for the button state the picture belongs to. It stays 0 for setters other than
    // SetButtonImage.
    unsigned int state = 0;
    QString image; // picture name; empty for the font and colours
    QSize size;
};

// Expands the steps in table order. A step gives one call for a plain setter or a single picture,
// three for a three-state button, four for a four-state one and six for a toggle, and this is
// repeated for every type the step lists.
inline QVector<DisplayCall> displayCalls()
{
    QVector<DisplayCall> calls;
    for (const DisplayStep &step : DisplaySteps) {
        const QString call = QString::fromLatin1(step.call);
        const QString images = QString::fromLatin1(step.images);
        QStringList names;
        // Splitting at the quotes and dropping the text before the first one leaves quoted and
        // unquoted pieces in turn. For a toggle of a and b that is: a, the slash with its blanks,
        // b, and an empty end.
        for (const QString &part : images.split(QLatin1Char('"')).mid(1))
            names << part;
        QStringList quoted; // the texts between quotes
        // The even places hold the quoted names, so the step of 2 passes over the text between
        // them.
        for (int i = 0; i < names.size(); i += 2)
            quoted << names[i];
        // Section 1 is the text between the first two backquotes, so the quotes themselves are
        // gone.
        const QString setter = call.section(QLatin1Char('`'), 1, 1);
        if (setter != QLatin1String("SetButtonImage")) {
            // The font and colour steps have no quoted name. value(0) then gives an empty string,
            // where indexing the empty list would be out of range.
            calls.push_back({setter, 0, 0, quoted.value(0), step.size});
            continue;
        }
        // What follows the second backquote is the list of types. Step 50 has "45, 46, 47" there
        // and so gives three calls with the same picture.
        const QStringList types = call.section(QLatin1Char('`'), 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &typeText : types) {
            const int type = typeText.trimmed().toInt();
            // Captures by reference and is used within this pass of the loop, so type and step are
            // still the current ones.
            auto add = [&](unsigned int state, const QString &name) {
                calls.push_back({setter, type, state, name, step.size});
            };
            if (images.startsWith(QLatin1String("single"))) {
                // A single picture serves the state 0x1 alone, and its name gets no suffix.
                add(0x1, quoted[0]);
            } else if (images.startsWith(QLatin1String("three-state")) || images.startsWith(QLatin1String("four-state"))
                       || images.startsWith(QLatin1String("toggle"))) {
                // The order is normal, over, pressed, although the over bit 0x1000 is higher than
                // the pressed bit 0x10. The calls are listed in this order, so it is part of the
                // expectation.
                add(0x1, quoted[0] + "_nor");
                add(0x1000, quoted[0] + "_over");
                add(0x10, quoted[0] + "_press");
                // The disabled picture comes last, after the three that the other kinds have too.
                if (images.startsWith(QLatin1String("four-state")))
                    add(0x100, quoted[0] + "_dis");
                if (images.startsWith(QLatin1String("toggle"))) {
                    // The second picture uses the same three bits moved up by 16: 0x1 becomes
                    // 0x10000, 0x1000 becomes 0x10000000 and 0x10 becomes 0x100000.
                    add(0x10000, quoted[1] + "_nor");
                    add(0x10000000, quoted[1] + "_over");
                    add(0x100000, quoted[1] + "_press");
                }
            } else { // "state 0x1 "a", state 0x1000 "b", ...": the states as given
                // Each part between commas holds one state and one quoted name, so parts and
                // quoted run in step. In " state 0x1000 ..." the second word after trimming is the
                // number, and base 0 lets toUInt read the 0x prefix. This needs names without
                // commas.
                const QStringList parts = images.split(QLatin1Char(','));
                for (int i = 0; i < parts.size(); ++i)
                    add(parts[i].trimmed().section(QLatin1Char(' '), 1, 1).toUInt(nullptr, 0), quoted[i]);
            }
        }
    }
    return calls;
}

// Picture sizes: those the tables give, the title bar's and the scroll bar's, the message box's
// button, then 28 x 28 for other buttons and 16 x 16 for other icons.
inline QHash<QString, QSize> pictureSizes()
{
    // The order of the blocks sets the priority. The first three loops insert without a check, so
    // a later table wins over an earlier one; the button and icon loops add a name only when it is
    // still absent.
    QHash<QString, QSize> sizes;
    for (const StaticRow &row : StaticRows)
        sizes.insert(QString::fromLatin1(row.name), row.size);
    for (const PixmapRow &row : PixmapRows)
        sizes.insert(QString::fromLatin1(row.file), row.size);
    for (const DisplayCall &call : displayCalls()) {
        // The font and colour calls carry an empty name, which would otherwise become a key of
        // size 0 x 0.
        if (!call.image.isEmpty())
            sizes.insert(call.image, call.size);
    }
    // General sizes by button id, for pictures that no table has given a size. Ids outside the
    // special cases get 28 x 28.
    auto buttonSize = [](unsigned int id) {
        // The exit and menu buttons of the title bar are wider than the minimize, maximize and
        // restore buttons, ids 3 to 5, but just as high.
        if (id == 2 || id == 6)
            return QSize(44, 42);
        if (id >= 3 && id <= 5)
            return QSize(36, 42);
        if (id >= 31 && id <= 36)
            return QSize(14, 14); // the scroll bar's extent, coordinate 30
        // Id 68 is "btn_popup_default", the message box's button.
        if (id == 68)
            return QSize(140, 34);
        if (id == 86 || id == 87)
            return QSize(22, 22); // the side panel's Smart Discovery button
        return QSize(28, 28);
    };
    for (const ButtonPattern &pattern : ButtonPatterns) {
        for (unsigned int id : idList(pattern.ids)) {
            for (int state = 0; state < 5; ++state) {
                // Skips what has no picture: ids 0 and 1, which have no base name, null suffixes,
                // and the selected state (4) where the flags do not load it.
                if (id < 2 || !pattern.suffix[state] || (state == 4 && !(buttonFlags(id) & 0x08)))
                    continue;
                const QString name = buttonBase(id) + QString::fromLatin1(pattern.suffix[state]);
                // Keeps the size of a display call where both name the picture. Button 130,
                // "btn_screen_control_exit", would get 28 x 28 here, but step 6 has already
                // entered its pictures as 12 x 12. The check also lets states that share a picture
                // meet the same entry again.
                if (!sizes.contains(name))
                    sizes.insert(name, buttonSize(id));
            }
        }
    }
    for (const IconPattern &pattern : IconPatterns) {
        for (unsigned int id : idList(pattern.ids)) {
            // Modes with the same suffix lead to the same name, so an icon such as id 0, with four
            // empty suffixes, adds one entry.
            for (const char *suffix : pattern.suffix) {
                const QString name = QString::fromLatin1(IconNames[id]) + QString::fromLatin1(suffix);
                // As with the buttons, a size entered earlier stays; 16 x 16 is for names not met
                // before.
                if (!sizes.contains(name))
                    sizes.insert(name, QSize(16, 16));
            }
        }
    }
    // Pictures the playback's thumbnail strip loads by resource path, outside every table.
    sizes.insert(QStringLiteral("thumbnail_no_image"), QSize(125, 78));
    sizes.insert(QStringLiteral("thumbnail_connecting_image"), QSize(125, 78));
    // Pictures loaded by name outside every table: the map items' icons, the pressed device row
    // and the video-loss picture of the display panels and map camera items.
    for (const char *name : {"map_ic_device_nor", "map_ic_group_nor", "map_ic_region_nor"})
        sizes.insert(QString::fromLatin1(name), QSize(24, 24));
    // Icon 6 has the same base name, but its pattern gives "_nor", "_sel" and "_dis" and no
    // "_press", so the loop above does not supply this name.
    sizes.insert(QStringLiteral("ic_menu_list_device_press"), QSize(16, 16));
    sizes.insert(QStringLiteral("video_loss_logo"), QSize(145, 52));
    return sizes;
}

} // namespace SkinTables
