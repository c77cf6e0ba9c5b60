// The picture tables: static images, button pictures, icons and single pixmaps, all read from the
// plug-in's own resources while loadGui runs.
#include "skin/RezeziveD2.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// Builds the static image, button, icon and pixmap tables from constant rows. A load_ method turns
// its rows into heap records with a get...Images builder, which decodes the pictures through
// getPixmap and getPixmapToRc; store then puts the record in the map and frees the one it
// replaces, and a second pass checks the entries. A record owns its pictures, colours and strings.
// Some button rows copy define colours, so load_define_color has to run before load_button_images.
// picturePaths walks the same rows without decoding and has to be kept in step with the builders.
const char *const StaticNames[6] = {
    "menu_bg_variable",
    "search_over_bg_variable",
    "search_selected_bg_variable",
    "list_open_bg_variable",
    "transparent",
    // Exists only as an .ico file, which the picture lookup never finds: three null pictures.
    "zud_icon_256",
};

// One button as constants, filled by position. Since nearly all columns are plain strings, a
// swapped pair compiles without complaint and only shows as a wrong picture or text.
struct ButtonRow
{
    // The map key. The loader stores and checks by this number and not by the row's position, so
    // rows may be reordered, but a repeated id would replace the earlier record.
    unsigned int id;
    // Joined with each suffix to give a file name without extension. When base and suffix are both
    // empty the state has no picture at all.
    const char *base;
    // Group comes before label here, while PixmapRow has them the other way round.
    const char *group;
    const char *label;
    unsigned int colorSet; // used only with flag 0x20
    // Two bits steer the build: 0x08 reads the selected picture, and 0x20 makes a colour record
    // and lifts the need for pictures. The whole value is also copied into the record. For
    // example, 0x27 contains 0x20 but not 0x08, and 0x0f contains 0x08 but not 0x20.
    unsigned int flags;
    // Suffixes by state; the selected one is read only with flag 0x08.
    const char *normal, *pressed, *over, *disabled, *selected;
};

// States may share a file: row 9 names "_nor" for both normal and pressed, and each gets its own
// decoded pixmap. The size is fixed at 150, so extra rows do not compile, while too few leave
// zeroed rows with id 0; those would replace button 0 with null and make load_button_images return
// false. Change the number together with the rows.
const ButtonRow ButtonRows[150] = {
    {0, "", "tab header", "main tab", 0, 0x27, "", "", "", "", ""},
    {1, "", "setup tab header", "setup tab", 1, 0x27, "", "", "", "", ""},
    {2, "btn_top_exit", "exit button", "main title", 2, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {3, "btn_top_min", "min button", "main title", 3, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {4, "btn_top_max", "max button", "main title", 4, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {5, "btn_top_restore", "normal button", "main title", 4, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {6, "btn_top_menu", "flip button", "main title", 6, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {7, "logo_memu", "menu button", "main title", 7, 0x27, "_nor", "_press", "_over", "_dis", ""},
    {8, "btn_tab_delete", "corner button", "main tab", 8, 0x27, "", "", "", "", ""},
    {9, "btn_control_mic_on", "Mic Volume", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {10, "btn_control_mic_off", "Mic Volume", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {11, "btn_control_sound_on", "Audio Volume", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {12, "btn_control_sound_off", "Audio Volume", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {13, "btn_control_snap", "Snapshot", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {14, "btn_control_rec", "Record", "live control", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {15, "btn_control_event", "Event Spot", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {16, "btn_control_layout", "Layout", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {17, "btn_control_max", "Fullscreen", "live control", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_nor"},
    {18, "btn_control_exit", "Disconnect All", "live control", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {19, "btn_page_navi_arrow_left", "Prev Page", "live control", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {20, "btn_page_navi_arrow_right", "Next Page", "live control", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {21, "ic_leftmenu_search", "", "", 0, 0x0f, "_nor", "_hint", "_over", "_dis", "_sel"},
    {22, "btn_add", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {23, "ic_event", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_nor", "_sel"},
    {24, "ic_favorite", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_nor", "_sel"},
    {25, "ic_group", "", "", 0, 0x0f, "_nor", "_over", "_nor", "_sel", "_sel"},
    {26, "ic_device", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_nor", "_sel"},
    {27, "ic_map", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_nor", "_sel"},
    {28, "ic-decoder", "", "", 0, 0x0f, "-nor", "-nor", "-over", "-nor", "-sel"},
    {29, "ic_pin_close", "pin close", "side panel", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {30, "ic_pin_lock", "pin lock", "side panel", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {31, "btn_scroll_down", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {32, "btn_scroll_up", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {33, "btn_scroll_left", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {34, "btn_scroll_right", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {35, "scroll_bar_bg", "", "", 0, 0x0f, "", "", "", "", ""},
    {36, "scroll_bar", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_nor"},
    {37, "ic_menu_list_arrow_close", "", "", 0, 0x0f, "_nor", "_press", "_nor", "_dis", "_sel"},
    {38, "ic_menu_list_arrow_close_reg", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_nor", "_nor"},
    {39, "ic_menu_list_arrow_close_event", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_nor", "_nor"},
    {40, "ic_menu_list_arrow_open", "", "", 0, 0x0f, "_nor", "_press", "_nor", "_dis", "_sel"},
    {41, "ic_menu_list_arrow_open_reg", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_nor", "_nor"},
    {42, "ic_menu_list_arrow_open_event", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_nor", "_nor"},
    {43, "ic_dropbox_close", "", "", 0, 0x07, "", "", "", "", ""},
    {44, "ic_dropbox_open", "", "", 0, 0x07, "", "", "", "_disable", ""},
    {45, "ic_calendar", "playback func", "Calendar", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {46, "btn_timeline_search", "playback func", "Event search", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {47, "btn_timeline_export", "playback func", "Clip export", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {48, "btn_timeline_thumbnail", "playback func", "Thumbnail", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {49, "btn_timeline_bookmark", "playback func", " Add bookmark", 0, 0x07, "_nor", "_press", "_over", "_dis", ""},
    {50, "timeline_list_arrow_close", "playback device root", "playback device root camlistopen", 0, 0x0f, "_nor",
     "_press", "_over", "_dis", "_nor"},
    {51, "btn_timeline_minus", "playback range control", "playback range control zoom in", 0, 0x07, "_nor", "_press",
     "_over", "_dis", ""},
    {52, "btn_timeline_plus", "playback range control", "playback range control zoom out", 0, 0x07, "_nor", "_press",
     "_over", "_dis", ""},
    {53, "timeline_handle", "playback range control", "playback range control slider thumb", 0, 0x07, "_nor", "_press",
     "_over", "_dis", ""},
    {54, "btn_control_slide", "PB_TOOLBT", "Export Status", 0, 0x08, "_nor", "_press", "_over", "_dis", "_press"},
    {55, "btn_control_favorite", "PB_TOOLBT", "Bookmark search", 0, 0x08, "_nor", "_press", "_over", "_dis", "_press"},
    {56, "btn_pb_bar_before", "PB_TOOLBT", "Move first", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {57, "btn_pb_bar_rewind", "PB_TOOLBT", "Fast rewind", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {58, "btn_pb_bar_play", "PB_TOOLBT", "play", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {59, "btn_pb_bar_pause", "PB_TOOLBT", "pause", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {60, "btn_pb_bar_forward", "PB_TOOLBT", "Fast forward", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {61, "btn_pb_bar_next", "PB_TOOLBT", "Move last", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {62, "timeline_play_handle3", "PB_TOOLBT", "Play speed", 0, 0x07, "", "", "", "", ""},
    {63, "btn_second_slow", "PB_TOOLBT", "Step Backward", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {64, "ic_second_up", "PB_TOOLBT", "PB_TOOLBT Step change", 0, 0x07, "", "", "", "", ""},
    {65, "btn_second_fast", "PB_TOOLBT", "Step Forward", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {66, "btn_page_navigation_change", "Page Rotation", "live control", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {67, "btn_popup_login", "btn_popup_login", "btn_popup_login", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {68, "btn_popup_default", "btn_popup_default", "btn_popup_default", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {69, "btn_next", "btn_next", "btn_next", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {70, "btn_prev", "btn_prev", "btn_prev", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {71, "ic_zud_setup_modify", "ic_zud_setup_modify", "ic_zud_setup_modify", 0, 0x07, "_nor", "_press", "_over",
     "_nor", ""},
    {72, "ic_zud_setup_add", "ic_zud_setup_add", "ic_zud_setup_add", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {73, "ic_zud_setup_search", "ic_zud_setup_search", "ic_zud_setup_search", 0, 0x07, "_nor", "_press", "_over",
     "_nor", ""},
    {74, "ic_zud_setup_delete", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {75, "btn_screen_layout_4", "btn_screen_layout_4", "btn_screen_layout_4", 0, 0x07, "_nor", "_press", "_over",
     "_nor", ""},
    {76, "btn_screen_layout_9", "btn_screen_layout_9", "btn_screen_layout_9", 0, 0x07, "_nor", "_press", "_over",
     "_nor", ""},
    {77, "btn_screen_layout_custom", "btn_screen_layout_custom", "btn_screen_layout_custom", 0, 0x07, "_nor", "_press",
     "_over", "_nor", ""},
    {78, "ic_function_list_more", "ic_function_list_more", "ic_function_list_more", 0, 0x07, "_nor", "_press", "_over",
     "_nor", ""},
    {79, "btn_checkbox_off", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_dis", "_nor"},
    {80, "btn_checkbox_on", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_dis", "_nor"},
    {81, "ic_date", "ic_date_nor", "ic_date_nor", 0, 0x07, "_nor", "_press", "_nor", "_dis", ""},
    {82, "btn_refresh", "btn_refresh_nor", "btn_refresh_nor", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {83, "btn_radio", "btn_radio", "btn_radio", 0, 0x0f, "_nor", "_nor", "_nor", "_nor", "_sel"},
    {84, "btn_input_up", "btn_input_up_nor", "btn_input_up_nor", 0, 0x07, "_nor", "_press", "_nor", "_dimed", ""},
    {85, "btn_input_down", "btn_input_down_nor", "btn_input_down_nor", 0, 0x07, "_nor", "_press", "_nor", "_dimed", ""},
    {86, "btn_easy_install", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {87, "btn_easy_install_stop", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {88, "ic_device_connected", "ic_device_connected", "ic_device_connected", 0, 0x07, "", "", "", "", ""},
    {89, "ic_device_disconnected", "ic_device_disconnected", "ic_device_disconnected", 0, 0x07, "", "", "", "", ""},
    {90, "btn_diary_month_before", "btn_diary_month_before_nor", "btn_diary_month_before_nor", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {91, "btn_diary_month_next", "btn_diary_month_next_nor", "btn_diary_month_next_nor", 0, 0x07, "_nor", "_press",
     "_over", "_nor", ""},
    {92, "timeline_scroll_arrow_left", "timeline_scroll_arrow_left_nor", "timeline_scroll_arrow_left_nor", 0, 0x07,
     "_nor", "_press", "_over", "_nor", ""},
    {93, "timeline_scroll_arrow_right", "timeline_scroll_arrow_right_nor", "timeline_scroll_arrow_right_nor", 0, 0x07,
     "_nor", "_press", "_over", "_nor", ""},
    {94, "btn_folder", "btn_folder_nor", "btn_folder_nor", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {95, "btn_sound", "btn_sound_nor", "btn_sound_nor", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {96, "ic_screen_custom_merge", "ic_screen_custom_merge_nor", "ic_screen_custom_merge_nor", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {97, "ic_screen_custom_unmerge", "ic_screen_custom_unmerge_nor", "ic_screen_custom_unmerge_nor", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {98, "ic_screen_custom_save", "ic_screen_custom_save_nor", "ic_screen_custom_save_nor", 0, 0x07, "_nor", "_press",
     "_over", "_nor", ""},
    {99, "ic_screen_custom_cancel", "ic_screen_custom_cancel_nor", "ic_screen_custom_cancel_nor", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {100, "ic_popup_listtolist", "", "", 0, 0x07, "", "", "", "", ""},
    {101, "btn_tool_search", "", "", 0, 0x07, "_nor", "_press", "_press", "_nor", ""},
    {102, "btn_reset", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {103, "ic_zud_setup_load", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {104, "ic_zud_setup_schedule", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {105, "btn_zoom_in", "", "", 0, 0x07, "_nor", "_press", "_nor", "_nor", ""},
    {106, "btn_zoom_line", "", "", 0, 0x07, "", "", "", "", ""},
    {107, "btn_zoom_out", "", "", 0, 0x07, "_nor", "_press", "_nor", "_nor", ""},
    {108, "btn_bg", "", "", 0, 0x0f, "_sel", "_sel", "_sel", "_sel", "_sel"},
    {109, "btn_checkbox_small_on", "", "", 0, 0x07, "_nor", "_nor", "_nor", "_dis", ""},
    {110, "btn_radio_off", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_dis", "_nor"},
    {111, "btn_radio_on", "", "", 0, 0x0f, "_nor", "_nor", "_nor", "_dis", "_nor"},
    {112, "btn_control_live", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_nor"},
    {113, "btn_control_minimap", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_nor"},
    {114, "btn_control_property", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_nor"},
    {115, "btn_tool_line", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_sel"},
    {116, "btn_tool_ellipse", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_sel"},
    {117, "btn_tool_rectangle", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_sel"},
    {118, "btn_tool_polygon", "", "", 0, 0x0f, "_nor", "_press", "_over", "_nor", "_sel"},
    {119, "btn_tool_text", "", "", 0, 0x0f, "_nor", "_press", "_over", "_dis", "_sel"},
    {120, "btn_tool_region", "", "", 0, 0x0f, "_nor", "_press", "_over", "_dis", "_sel"},
    {121, "btn_edit", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {122, "btn_delete", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {123, "btn_tool_folder", "", "", 0, 0x07, "_nor", "_press", "_nor", "_nor", ""},
    {124, "btn_emergency_rec_off", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {125, "btn_emergency_rec_on", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {126, "btn_leftmenu_edit", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_sel"},
    {127, "btn_control_export", "", "", 0, 0x07, "_nor", "_nor", "_over", "_dis", ""},
    {128, "btn_tool_refresh", "", "", 0, 0x07, "_nor", "_press", "_nor", "_nor", ""},
    {129, "btn_tool_search", "", "", 0, 0x07, "_nor", "_press", "_nor", "_nor", ""},
    {130, "btn_screen_control_exit", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {131, "btn_control_list_pin", "", "", 0, 0x0f, "_sel", "_nor", "_over", "_dis", "_nor"},
    {132, "btn_control_map_edit", "", "", 0, 0x0f, "_nor", "_nor", "_over", "_dis", "_nor"},
    {133, "btn_docking_top_min", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {134, "btn_docking_top_max", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {135, "btn_docking_top_restore", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {136, "btn_docking_top_exit", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {137, "btn_switch_off", "", "", 0, 0x07, "", "", "", "", ""},
    {138, "btn_switch_on", "", "", 0, 0x07, "", "", "", "", ""},
    {139, "btn_screen_layout_custom_1", "btn_screen_layout_custom_1", "btn_screen_layout_custom_1", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {140, "btn_screen_layout_custom_2", "btn_screen_layout_custom_2", "btn_screen_layout_custom_2", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {141, "btn_screen_layout_custom_3", "btn_screen_layout_custom_3", "btn_screen_layout_custom_3", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {142, "btn_screen_layout_custom_4", "btn_screen_layout_custom_4", "btn_screen_layout_custom_4", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {143, "btn_screen_layout_custom_5", "btn_screen_layout_custom_5", "btn_screen_layout_custom_5", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {144, "btn_screen_layout_custom_6", "btn_screen_layout_custom_6", "btn_screen_layout_custom_6", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {145, "btn_screen_layout_custom_7", "btn_screen_layout_custom_7", "btn_screen_layout_custom_7", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {146, "btn_screen_layout_custom_8", "btn_screen_layout_custom_8", "btn_screen_layout_custom_8", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {147, "btn_screen_layout_custom_9", "btn_screen_layout_custom_9", "btn_screen_layout_custom_9", 0, 0x07, "_nor",
     "_press", "_over", "_nor", ""},
    {148, "btn_screen_setting", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
    {149, "btn_screen_refresh", "", "", 0, 0x07, "_nor", "_press", "_over", "_nor", ""},
};

// One icon as constants. An icon always has four suffixes and no flags, and label, group and kind
// are not part of the row because the loader passes empty values for them.
struct IconRow
{
    // Key of the record in m_iconImages.
    unsigned int id;
    const char *base;
    // The order is selected, disabled, active, normal, which matches the parameters of
    // getIconImages but not the suffix order of ButtonRow.
    const char *selected, *disabled, *active, *normal;
};

// Four empty suffixes mean that one file, the base name itself, serves all modes. Row 5 shows a
// mixed case: normal reads ic_zud_setup_list_name_down and the other three modes read the _up
// file. With fewer than 88 rows the zeroed rest would carry id 0 and replace icon 0 with an empty
// icon, which the load check accepts.
const IconRow IconRows[88] = {
    {0, "ic_setup_tab_devices", "", "", "", ""},
    {1, "ic_setup_tab_user", "", "", "", ""},
    {2, "ic_setup_tab_event", "", "", "", ""},
    {3, "ic_setup_tab_backup", "", "", "", ""},
    {4, "ic_setup_tab_map", "", "", "", ""},
    {5, "ic_zud_setup_list_name", "_up", "_up", "_up", "_down"},
    {6, "ic_menu_list_device", "_sel", "_dis", "_nor", "_nor"},
    {7, "ic_menu_list_device_reg", "_nor", "_nor", "_nor", "_nor"},
    {8, "ic_menu_list_device_event", "_nor", "_nor", "_nor", "_nor"},
    {9, "ic_menu_list_device_rec", "_sel", "_nor", "_nor", "_nor"},
    {10, "ic_menu_list_device_rec_reg", "_nor", "_nor", "_nor", "_nor"},
    {11, "ic_menu_list_device_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {12, "ic_menu_list_device_war", "_sel", "_nor", "_nor", "_nor"},
    {13, "ic_menu_list_device_war_reg", "_nor", "_nor", "_nor", "_nor"},
    {14, "ic_menu_list_device_logout", "_press", "_nor", "_nor", "_nor"},
    {15, "ic_menu_list_group", "_sel", "_dis", "_nor", "_nor"},
    {16, "ic_menu_list_group_reg", "_nor", "_nor", "_nor", "_nor"},
    {17, "ic_menu_list_group_event", "_nor", "_nor", "_nor", "_nor"},
    {18, "ic_menu_list_group_war", "_sel", "_nor", "_nor", "_nor"},
    {19, "ic_menu_list_group_war_reg", "_nor", "_nor", "_nor", "_nor"},
    {20, "ic_menu_list_map", "_sel", "_dis", "_nor", "_nor"},
    {21, "ic_menu_list_map_reg", "_nor", "_nor", "_nor", "_nor"},
    {22, "ic_menu_list_map_event", "_nor", "_nor", "_nor", "_nor"},
    {23, "ic_menu_list_map_war", "_sel", "_nor", "_nor", "_nor"},
    {24, "ic_menu_list_map_war_reg", "_nor", "_nor", "_nor", "_nor"},
    {25, "ic_menu_list_nvr", "_sel", "_dis", "_nor", "_nor"},
    {26, "ic_menu_list_nvr_reg", "_nor", "_nor", "_nor", "_nor"},
    {27, "ic_menu_list_nvr_event", "_nor", "_nor", "_nor", "_nor"},
    {28, "ic_menu_list_nvr_rec", "_sel", "_nor", "_nor", "_nor"},
    {29, "ic_menu_list_nvr_rec_reg", "_nor", "_nor", "_nor", "_nor"},
    {30, "ic_menu_list_nvr_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {31, "ic_menu_list_nvr_war", "_sel", "_nor", "_nor", "_nor"},
    {32, "ic_menu_list_nvr_war_reg", "_nor", "_nor", "_nor", "_nor"},
    {33, "ic_menu_list_nvr_logout", "_press", "_nor", "_nor", "_nor"},
    {34, "ic_menu_list_favorite_each", "_sel", "_nor", "_nor", "_nor"},
    {35, "ic_menu_list_favorite_each_event", "_nor", "_nor", "_nor", "_nor"},
    {36, "ic_menu_list_favorite_all", "_sel", "_nor", "_nor", "_nor"},
    {37, "ic_menu_list_favorite_all_event", "_nor", "_nor", "_nor", "_nor"},
    {38, "ic_menu_list_camera_unknwon", "_nor", "_nor", "_nor", "_nor"},
    {39, "ic_event_alarm", "_press", "_nor", "_nor", "_nor"},
    {40, "ic_event_audio", "_press", "_nor", "_nor", "_nor"},
    {41, "ic_event_motion", "_press", "_nor", "_nor", "_nor"},
    {42, "ic_event_network_loss", "_press", "_nor", "_nor", "_nor"},
    {43, "ic_event_tampering", "_press", "_nor", "_nor", "_nor"},
    {44, "ic_event_trigger", "_press", "_nor", "_nor", "_nor"},
    {45, "ic_event_video_loss", "_press", "_nor", "_nor", "_nor"},
    {46, "ic_event_hdd_error", "_press", "_nor", "_nor", "_nor"},
    {47, "ic_event_fire", "_press", "_nor", "_nor", "_nor"},
    {48, "rec_nvr", "", "", "", ""},
    {49, "rec_camera", "", "", "", ""},
    {50, "ic_add", "_press", "_nor", "_over", "_nor"},
    {51, "ic_edit", "_press", "_nor", "_over", "_nor"},
    {52, "ic_delete", "_press", "_nor", "_over", "_nor"},
    {53, "ic_more", "_nor", "_dis", "_nor", "_nor"},
    {54, "btn_playback", "_nor", "_press", "_nor", "_nor"},
    {55, "ic_menu_list_ptz", "_press", "_dis", "_nor", "_nor"},
    {56, "ic_menu_list_ptz_event", "_nor", "_nor", "_nor", "_nor"},
    {57, "ic_menu_list_ptz_rec", "_press", "_nor", "_nor", "_nor"},
    {58, "ic_menu_list_ptz_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {59, "ic_menu_list_ptz_war", "_press", "_nor", "_nor", "_nor"},
    {60, "ic_menu_list_ptz_war_reg", "", "", "", ""},
    {61, "ic_menu_list_ptz_reg", "_nor", "_nor", "_nor", "_nor"},
    {62, "ic_menu_list_ptz_logout", "_press", "_nor", "_nor", "_nor"},
    {63, "ic_menu_list_bullet", "_press", "_dis", "_nor", "_nor"},
    {64, "ic_menu_list_bullet_event", "_nor", "_nor", "_nor", "_nor"},
    {65, "ic_menu_list_bullet_rec", "_press", "_nor", "_nor", "_nor"},
    {66, "ic_menu_list_bullet_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {67, "ic_menu_list_bullet_war", "_press", "_nor", "_nor", "_nor"},
    {68, "ic_menu_list_bullet_war_reg", "", "", "", ""},
    {69, "ic_menu_list_bullet_reg", "_nor", "_nor", "_nor", "_nor"},
    {70, "ic_menu_list_bullet_logout", "_press", "_nor", "_nor", "_nor"},
    {71, "ic_menu_list_dome", "_press", "_dis", "_nor", "_nor"},
    {72, "ic_menu_list_dome_event", "_nor", "_nor", "_nor", "_nor"},
    {73, "ic_menu_list_dome_rec", "_press", "_nor", "_nor", "_nor"},
    {74, "ic_menu_list_dome_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {75, "ic_menu_list_dome_war", "_press", "_nor", "_nor", "_nor"},
    {76, "ic_menu_list_dome_war_reg", "", "", "", ""},
    {77, "ic_menu_list_dome_reg", "_nor", "_nor", "_nor", "_nor"},
    {78, "ic_menu_list_dome_logout", "_press", "_nor", "_nor", "_nor"},
    {79, "ic_menu_list_fisheye", "_press", "_dis", "_nor", "_nor"},
    {80, "ic_menu_list_fisheye_event", "_nor", "_nor", "_nor", "_nor"},
    {81, "ic_menu_list_fisheye_rec", "_press", "_nor", "_nor", "_nor"},
    {82, "ic_menu_list_fisheye_rec_event", "_nor", "_nor", "_nor", "_nor"},
    {83, "ic_menu_list_fisheye_war", "_press", "_nor", "_nor", "_nor"},
    {84, "ic_menu_list_fisheye_war_reg", "", "", "", ""},
    {85, "ic_menu_list_fisheye_reg", "_nor", "_nor", "_nor", "_nor"},
    {86, "ic_menu_list_fisheye_logout", "_press", "_nor", "_nor", "_nor"},
    {87, "ic_menu_list_favorite_layout_seq", "_sel", "_nor", "_nor", "_nor"},
};

// One single picture as constants, with no states and no flags.
struct PixmapRow
{
    // Key of the record in m_pixmapImages.
    unsigned int id;
    // The complete file name without folder and extension; nothing is appended to it but ".png".
    const char *file;
    // Label before group, in the parameter order of getPixmapImages. Both are only copied into the
    // record and play no part in finding the picture.
    const char *label;
    const char *group;
};

// Keep the 73 equal to the number of rows. A zeroed row has id 0 and no file name, so it would
// replace picture 0 with null, and load_pixmap_images would still return true because it passes
// over null entries.
const PixmapRow PixmapRows[73] = {
    {0, "tab_move_thumbnail", "main title", "cursor"},
    {1, "tab_in_thumbnail", "main title", "cursor"},
    {2, "setup_backup_export", "export", "setup"},
    {3, "setup_backup_import", "import", "setup"},
    {4, "timeline_play_handle", "time line", "handle"},
    {5, "bookmark_pin", "time line", "save"},
    {6, "bookmark_pin_add", "time line", "add"},
    {7, "timeline_one_device", "time line", "all"},
    {8, "timeline_more_device", "time line", "cam"},
    {9, "export_crop_handle", "time line", "export_handle"},
    {10, "loading_1", "loading_1", "loading_1"},
    {11, "loading_2", "loading_2", "loading_2"},
    {12, "loading_3", "loading_3", "loading_3"},
    {13, "loading_4", "loading_4", "loading_4"},
    {14, "loading_5", "loading_5", "loading_5"},
    {15, "loading_6", "loading_6", "loading_6"},
    {16, "loading_7", "loading_7", "loading_7"},
    {17, "loading_8", "loading_8", "loading_8"},
    {18, "btn_control_bar_bg", "btn_control_bar_bg", "btn_control_bar_bg"},
    {19, "logo_login_popup", "logo_login_popup", "logo_login_popup"},
    {20, "ic_list_status_complete", "", ""},
    {21, "ic_list_status_fail", "", ""},
    {22, "ic_popup_complete", "", ""},
    {23, "progress_image_01", "", ""},
    {24, "progress_image_02", "", ""},
    {25, "progress_image_03", "", ""},
    {26, "progress_image_04", "", ""},
    {27, "progress_image_05", "", ""},
    {28, "progress_image_06", "", ""},
    {29, "progress_image_07", "", ""},
    {30, "progress_image_08", "", ""},
    {31, "ic_list_more", "", ""},
    {32, "schedule_on", "", ""},
    {33, "schedule_off", "", ""},
    {34, "mouse_cursor_hand_nor", "", ""},
    {35, "mouse_cursor_hand_click", "", ""},
    {36, "mouse_cursor_fingure_nor", "", ""},
    {37, "mouse_cursor_fingure_click", "", ""},
    {38, "ic_popup_delete_question", "", ""},
    {39, "ic_popup_warning", "", ""},
    {40, "splash_screen_01", "splash_screen_01", "splash_screen_01"},
    {41, "splash_screen_02", "splash_screen_02", "splash_screen_02"},
    {42, "splash_screen_03", "splash_screen_03", "splash_screen_03"},
    {43, "splash_screen_04", "splash_screen_04", "splash_screen_04"},
    {44, "splash_screen_05", "splash_screen_05", "splash_screen_05"},
    {45, "splash_screen_06", "splash_screen_06", "splash_screen_06"},
    {46, "splash_screen_07", "splash_screen_07", "splash_screen_07"},
    {47, "splash_screen_08", "splash_screen_08", "splash_screen_08"},
    {48, "splash_screen_09", "splash_screen_09", "splash_screen_09"},
    {49, "splash_screen_10", "splash_screen_10", "splash_screen_10"},
    {50, "splash_screen_11", "splash_screen_11", "splash_screen_11"},
    {51, "splash_screen_12", "splash_screen_12", "splash_screen_12"},
    {52, "splash_screen_13", "splash_screen_13", "splash_screen_13"},
    {53, "splash_screen_14", "splash_screen_14", "splash_screen_14"},
    {54, "splash_screen_15", "splash_screen_15", "splash_screen_15"},
    {55, "splash_screen_16", "splash_screen_16", "splash_screen_16"},
    {56, "ic_timeline_close_alarm", "ic_timeline_close_alarm", "ic_timeline_close_alarm"},
    {57, "ic_timeline_close_emergency", "ic_timeline_close_emergency", "ic_timeline_close_emergency"},
    {58, "ic_timeline_close_manual", "ic_timeline_close_manual", "ic_timeline_close_manual"},
    {59, "ic_timeline_close_motion", "ic_timeline_close_motion", "ic_timeline_close_motion"},
    {60, "ic_timeline_close_vedioloss", "ic_timeline_close_vedioloss", "ic_timeline_close_vedioloss"},
    {61, "ic_timeline_open_alarm", "ic_timeline_open_alarm", "ic_timeline_open_alarm"},
    {62, "ic_timeline_open_emergency", "ic_timeline_open_emergency", "ic_timeline_open_emergency"},
    {63, "ic_timeline_open_manual", "ic_timeline_open_manual", "ic_timeline_open_manual"},
    {64, "ic_timeline_open_motion", "ic_timeline_open_motion", "ic_timeline_open_motion"},
    {65, "ic_timeline_open_vedioloss", "ic_timeline_open_vedioloss", "ic_timeline_open_vedioloss"},
    {66, "ic_timeline_status_alarm", "ic_timeline_status_alarm", "ic_timeline_status_alarm"},
    {67, "ic_timeline_status_emergency", "ic_timeline_status_emergency", "ic_timeline_status_emergency"},
    {68, "ic_timeline_status_manual", "ic_timeline_status_manual", "ic_timeline_status_manual"},
    {69, "ic_timeline_status_motion", "ic_timeline_status_motion", "ic_timeline_status_motion"},
    {70, "ic_timeline_status_vedioloss", "ic_timeline_status_vedioloss", "ic_timeline_status_vedioloss"},
    {71, "ic_fire_tag", "ic_fire_tag", "ic_fire_tag"},
    {72, "ic_number_bg_nor", "ic_number_bg_nor", "ic_number_bg_nor"},
};

// Stores a record under an id, freeing a record the id held from an earlier, failed load.
template<typename T, typename Free>
void store(QMap<quint32, T *> &table, quint32 id, T *record, Free free)
{
    // For a new id operator[] inserts a null pointer first. The reference is used up before the
    // map changes again, so it cannot go stale.
    T *&entry = table[id];
    // The free functions passed in read the record's members, so they must not be called with
    // null.
    if (entry)
        free(entry);
    // The record may itself be null when a builder refused its input. The id then exists in the
    // map with a null value, which a value() lookup cannot tell from an id that is absent.
    entry = record;
}

QString text(const char *latin1)
{
    // A null pointer gives a null QString, so the zeroed tail of a row array would read as empty
    // names rather than crash.
    return QString::fromLatin1(latin1);
}

} // namespace

namespace GUI_SKIN {

// Two kinds of nothing come out of here: a null pointer for an empty name, and a pointer to a null
// QPixmap for a name that cannot be read. The builders test only the pointer, so a misspelt file
// name does not fail a load; it shows as an empty picture.
QPixmap *RezeziveD2::getPixmap(const QString &name, unsigned int)
{
    // An empty name is how a row says that a state has no picture, so this comes before the folder
    // is added; afterwards the path would no longer be empty.
    if (name.isEmpty())
        return nullptr;
    // The extension is left to getPixmapToRc. For button 27 in its normal state the name is
    // "ic_map_nor" and the path passed on is ":/RezeziveD2/images/ic_map_nor".
    return getPixmapToRc(QStringLiteral(":/RezeziveD2/images/") + name);
}

// Takes a path without extension, since ".png" is always appended; a path that already ends in it
// would not be found.
QPixmap *RezeziveD2::getPixmapToRc(const QString &path)
{
    // Through a reader rather than QPixmap's file constructor: that one also files every picture in
    // the process-wide pixmap cache, which costs the load as much again and holds nothing we reuse.
    QImageReader reader(path + QStringLiteral(".png"));
    // A failed read gives a null QPixmap, and it is still wrapped in a new object. The returned
    // pointer is therefore never null, and the caller has to delete it.
    return new QPixmap(QPixmap::fromImageReader(&reader));
}

// Yields a complete record or null, never a partial one. Any empty name among the three makes it
// return null.
StaticImages *RezeziveD2::getStaticImages(QString first, QString second, QString third, QString group, QString label,
                                          unsigned int kind, unsigned int language)
{
    StaticImages *record = new StaticImages;
    // Each picture is decoded into its own object even when the names are equal, so a record can
    // delete its three pointers one by one without freeing anything twice.
    record->image1 = getPixmap(first, language);
    record->image2 = getPixmap(second, language);
    record->image3 = getPixmap(third, language);
    // The texts are heap copies owned by the record, so they do not depend on the lifetime of the
    // arguments.
    record->group = new QString(group);
    record->label = new QString(label);
    record->kind = kind;
    // Only the pointers are tested. The three pictures of zud_icon_256 are null pixmaps behind
    // valid pointers, so that record passes and is kept.
    if (record->image1 && record->image2 && record->image3)
        return record;
    // From here the half-built record is taken apart. Pictures that were not made are null, which
    // delete accepts.
    delete record->image1;
    delete record->image2;
    delete record->image3;
    delete record->group;
    delete record->label;
    delete record;
    return nullptr;
}

// The suffix parameters run from selected back to normal, the reverse of the columns in ButtonRow.
// All are QString, so the compiler does not notice a swapped pair.
ButtonImages *RezeziveD2::getButtonImages(QString base, QString group, QString label, unsigned int colorSet,
                                          unsigned int flags, unsigned int language, QString selectedSuffix,
                                          QString disabledSuffix, QString overSuffix, QString pressedSuffix,
                                          QString normalSuffix)
{
    ButtonImages *record = new ButtonImages;
    // The reading order normal, pressed, over, disabled and then selected is repeated in
    // picturePaths; a change here needs the same change there.
    record->normal = getPixmap(base + normalSuffix, language);
    record->pressed = getPixmap(base + pressedSuffix, language);
    record->over = getPixmap(base + overSuffix, language);
    record->disabled = getPixmap(base + disabledSuffix, language);
    // Without the flag the selected suffix is ignored and the pointer stays null, so a reader of
    // the record has to test the flag or the pointer first.
    if (flags & 0x08)
        record->selected = getPixmap(base + selectedSuffix, language);
    // getButtonColors copies from the define colour table at this moment. If that table is still
    // empty the colours come out invalid, but the pointer is set and the button counts as built.
    if (flags & 0x20)
        record->colors = getButtonColors(colorSet);
    record->group = new QString(group);
    record->label = new QString(label);
    // Kept in the record because the second pass of load_button_images decides by these bits which
    // pointers must be present.
    record->flags = flags;
    // A button with colours may lack pictures: row 0 has an empty base and empty suffixes, so its
    // picture pointers are null and it still passes. A button without colours needs normal,
    // pressed and over. The disabled picture is not required in either case, and the selected one
    // is checked later by the loader.
    if ((flags & 0x20) ? record->colors != nullptr : (record->normal && record->pressed && record->over))
        return record;
    // On failure nothing has been handed out yet, so whatever was made is freed here. A new owned
    // member of ButtonImages has to be added to this list and to the free function in
    // load_button_images.
    delete record->normal;
    delete record->pressed;
    delete record->over;
    delete record->disabled;
    delete record->selected;
    delete record->colors;
    delete record->group;
    delete record->label;
    delete record;
    return nullptr;
}

// Builds the five state colours of a button from define colours. The caller owns the result, which
// is never null, even for a set number it does not know.
ButtonColors *RezeziveD2::getButtonColors(unsigned int colorSet)
{
    ButtonColors *colours = new ButtonColors;
    // The five ids are given in the order normal, pressed, over, disabled, selected. Each colour
    // is copied by value, so refilling the define colour table later does not change buttons
    // already built.
    auto set = [&](unsigned short n, unsigned short p, unsigned short o, unsigned short d, unsigned short s) {
        colours->normal = defineColor(n);
        colours->pressed = defineColor(p);
        colours->hover = defineColor(o);
        colours->disabled = defineColor(d);
        colours->selected = defineColor(s);
    };
    // Set 0 rests on define colour 10 and changes to 9 when hovered, disabled or selected; under
    // theme 0 that is from 8, 23, 35 to 17, 33, 48. Set 1 has its own mix, and sets 2 to 8 share
    // one, with define colour 2 when pressed.
    if (colorSet == 0)
        set(10, 10, 9, 9, 9);
    else if (colorSet == 1)
        set(11, 9, 10, 11, 9);
    else if (colorSet <= 8)
        set(11, 2, 9, 11, 11);
    // With a set above 8 no branch has run and the five colours are still invalid.
    return colours;
}

// Builds one icon from four pictures. Unlike the other record builders here it never returns null:
// if no picture can be read, the result is a record with an empty icon.
IconImages *RezeziveD2::getIconImages(QString base, QString group, QString label, unsigned int kind,
                                      QString selectedSuffix, QString disabledSuffix, QString activeSuffix,
                                      QString normalSuffix)
{
    IconImages *record = new IconImages;
    record->icon = new QIcon;
    // The icon keeps its own copies of the pictures.
    auto add = [&](const QString &suffix, QIcon::Mode mode) {
        // getPixmap makes a new object for each call, so the picture is only a step on the way and
        // is deleted once it has been added.
        QPixmap *picture = getPixmap(base + suffix, 0);
        // This is the size reported when the name is empty. A null pixmap also measures 0 by 0, so
        // both cases of no picture give the same answer.
        QSize size(0, 0);
        if (picture) {
            // A null pixmap is left out, so the mode stays without a picture of its own and QIcon
            // falls back on the modes it does have when painting.
            if (!picture->isNull())
                record->icon->addPixmap(*picture, mode, QIcon::Off);
            // Has to be read before the delete below.
            size = picture->size();
            delete picture;
        }
        return size;
    };
    // Only the normal picture sets the record's size; the sizes of the other three are dropped.
    // The order normal, selected, active, disabled is the one picturePaths lists, although the
    // parameters come in another order.
    record->size = add(normalSuffix, QIcon::Normal);
    add(selectedSuffix, QIcon::Selected);
    add(activeSuffix, QIcon::Active);
    add(disabledSuffix, QIcon::Disabled);
    // The strings are allocated even when the arguments are empty, so the pointers in the record
    // are not null and may be read without a test.
    record->label = new QString(label);
    record->group = new QString(group);
    record->kind = kind;
    return record;
}

// Label comes before group, both as QString, so a swapped pair would go unnoticed. The record
// returned belongs to the caller.
PixmapImages *RezeziveD2::getPixmapImages(QString name, QString label, QString group, unsigned int kind,
                                          unsigned int language)
{
    // Null only for an empty name. For a file that cannot be read the pointer is valid and a
    // record with a null pixmap is returned.
    QPixmap *picture = getPixmap(name, language);
    // Tested before anything else is allocated, so there is nothing to free on this way out.
    if (!picture)
        return nullptr;
    PixmapImages *record = new PixmapImages;
    // The record takes over the pixmap; it is not copied, and must be deleted through the record
    // only.
    record->image = picture;
    record->group = new QString(group);
    record->label = new QString(label);
    record->kind = kind;
    return record;
}

// Lists names by repeating the loops and suffix orders of the builders, since nothing is recorded
// during a load. A change to which pictures a builder reads, or in what order, has to be made here
// as well.
QStringList RezeziveD2::picturePaths()
{
    QStringList names;
    for (const char *name : StaticNames) {
        // Three times per name because load_static_images passes the same name for all three
        // pictures: six names give 18 entries.
        for (int picture = 0; picture < 3; ++picture)
            names << text(name);
    }
    for (const ButtonRow &row : ButtonRows) {
        // Same order as in getButtonImages. Row 17 names "_nor" for normal, pressed and selected,
        // so btn_control_max_nor appears three times in the list, just as it is decoded three
        // times.
        for (const char *suffix : {row.normal, row.pressed, row.over, row.disabled})
            names << text(row.base) + text(suffix);
        // The same flag test as in the builder; without it the list would hold pictures that are
        // never read.
        if (row.flags & 0x08)
            names << text(row.base) + text(row.selected);
    }
    for (const IconRow &row : IconRows) {
        // Same order as the add calls in getIconImages. With four pictures for each of 88 icons
        // this part gives 352 entries.
        for (const char *suffix : {row.normal, row.selected, row.active, row.disabled})
            names << text(row.base) + text(suffix);
    }
    for (const PixmapRow &row : PixmapRows)
        names << text(row.file);
    QStringList paths;
    for (const QString &name : qAsConst(names)) {
        // Mirrors the early return of getPixmap, which reads nothing for an empty name. Button
        // rows 0 and 1 have neither base nor suffixes and so leave no entry.
        if (!name.isEmpty())
            paths << QStringLiteral(":/RezeziveD2/images/") + name + QStringLiteral(".png");
    }
    return paths;
}

// Fills the six static images and then checks them in a separate pass, so the whole table is
// filled even when the result is false. Calling it again replaces the records.
bool RezeziveD2::load_static_images()
{
    for (quint32 id = 0; id < 6; ++id) {
        const QString name = text(StaticNames[id]);
        // One name serves as all three pictures and as group and label. The function at the end
        // takes an old record apart completely; it runs only if the id already held one.
        store(m_staticImages, id, getStaticImages(name, name, name, name, name, 0, 0), [](StaticImages *record) {
            delete record->image1;
            delete record->image2;
            delete record->image3;
            delete record->label;
            delete record->group;
            delete record;
        });
    }
    for (quint32 id = 0; id < 6; ++id) {
        const StaticImages *record = m_staticImages.value(id, nullptr);
        // The builder gives null when a name is empty, and that null is stored, so this is where
        // an empty entry in StaticNames would fail the load.
        if (!record)
            return false;
        if ((!record->image1 || !record->image2 || !record->image3) && record->kind != 0)
            return false;
    }
    return true;
}

// Fills the button table and returns false if a row did not give a usable record. The define
// colours have to be loaded first; otherwise buttons with flag 0x20 get invalid colours and this
// still returns true.
bool RezeziveD2::load_button_images()
{
    for (const ButtonRow &row : ButtonRows) {
        // The suffixes are passed from selected to normal, the reverse of the row's columns,
        // because getButtonImages declares them so. The 0 is the language, which does not affect
        // the path.
        ButtonImages *record = getButtonImages(text(row.base), text(row.group), text(row.label), row.colorSet,
                                               row.flags, 0, text(row.selected), text(row.disabled), text(row.over),
                                               text(row.pressed), text(row.normal));
        // Frees the same members as the failure path of getButtonImages. Old records hold null for
        // pictures and colours that were not made, and deleting null does nothing.
        store(m_buttonImages, row.id, record, [](ButtonImages *old) {
            delete old->normal;
            delete old->pressed;
            delete old->over;
            delete old->disabled;
            delete old->selected;
            delete old->colors;
            delete old->label;
            delete old->group;
            delete old;
        });
    }
    // A second walk after the table is complete. It stops at the first bad row, but the rows are
    // already stored, so a failed load leaves the table filled and a later load frees those
    // records through store.
    for (const ButtonRow &row : ButtonRows) {
        const ButtonImages *record = m_buttonImages.value(row.id, nullptr);
        // A missing record means that the builder refused the row, for instance one without 0x20
        // whose base and normal suffix are both empty. The selected picture is tested only here,
        // because the builder does not insist on it; a file that cannot be read still passes, as
        // the pointer is set.
        if (!record || ((record->flags & 0x20) && !record->colors) || ((record->flags & 0x08) && !record->selected))
            return false;
    }
    return true;
}

// Fills the icon table. Since getIconImages returns a record for any input, pictures that cannot
// be read do not make this return false.
bool RezeziveD2::load_icon_images()
{
    for (const IconRow &row : IconRows) {
        // Group and label are passed as null strings and kind as 0, so these values say nothing
        // about the icon. The suffixes follow the row's own column order here.
        IconImages *record = getIconImages(text(row.base), QString(), QString(), 0, text(row.selected),
                                           text(row.disabled), text(row.active), text(row.normal));
        // Deleting the icon frees the pictures it holds, so the record has no pixmaps to delete
        // separately.
        store(m_iconImages, row.id, record, [](IconImages *old) {
            delete old->icon;
            delete old->label;
            delete old->group;
            delete old;
        });
    }
    for (const IconRow &row : IconRows) {
        // value() does not insert, so checking leaves the table as it is, where operator[] on a
        // const-like read would add null entries.
        const IconImages *record = m_iconImages.value(row.id, nullptr);
        if (!record || (!record->icon && record->kind != 0))
            return false;
    }
    return true;
}

// Fills the table of single pictures. It is more lenient than the static and button loaders: a row
// without a file name ends up as a null entry and does not fail the load.
bool RezeziveD2::load_pixmap_images()
{
    for (const PixmapRow &row : PixmapRows) {
        // Kind and language are both 0. The row's label and group are passed in the order in which
        // the row declares them.
        PixmapImages *record = getPixmapImages(text(row.file), text(row.label), text(row.group), 0, 0);
        // The record owns its pixmap and both strings, so the three go before the record itself.
        store(m_pixmapImages, row.id, record, [](PixmapImages *old) {
            delete old->image;
            delete old->label;
            delete old->group;
            delete old;
        });
    }
    // Null entries are passed over; a record without a picture fails only with a kind.
    for (const PixmapRow &row : PixmapRows) {
        // Null here means either that the id is absent or that its name was empty, and the two are
        // treated alike. A caller of the lookup for such an id gets null and has to be ready for
        // it.
        const PixmapImages *record = m_pixmapImages.value(row.id, nullptr);
        if (record && !record->image && record->kind != 0)
            return false;
    }
    return true;
}

} // namespace GUI_SKIN
