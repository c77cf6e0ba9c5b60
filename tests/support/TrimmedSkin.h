/*
 * Passes skin lookups through to a wrapped entry, but three of the getters first check the id
 * against a public set and return null on a match. The sets are read at each call, so a change
 * takes effect from the next lookup; pointers handed out earlier are not taken back.
 */
#pragma once

// A skin that answers like the real one except for the ids a test takes away, so that the failure
// paths of a partial skin can be driven without a second plug-in.
#include "skin/SkinEntry.h"

#include <QSet>

class TrimmedSkin : public GUI_SKIN::CSkinEntry
{
public:
    // Keeps the pointer without owning it: it must not be null and must outlive this object.
    explicit TrimmedSkin(GUI_SKIN::CSkinEntry *real)
        : m_real(real)
    { }

    // Empty sets withhold nothing. Each set affects one getter: with 5 in lines,
    // get_skin_line_info(5) gives null while get_icon_image(5) still asks the real skin.
    QSet<unsigned int> lines;
    QSet<unsigned int> buttonImages;
    QSet<unsigned int> icons;

    // Loads nothing, so the real skin must be loaded directly; is_loaded() may still be true after
    // this false.
    bool loadGui(THEME_COLOR, THEME_FONT) override { return false; }
    bool is_loaded() override { return m_real->is_loaded(); }
    // Leaves the real skin loaded, since its resources may still be in use through other pointers.
    void unloadGui() override { }
    float get_scale_factor() override { return m_real->get_scale_factor(); }
    long long get_entry_number() override { return m_real->get_entry_number(); }
    int get_entry_kind() override { return m_real->get_entry_kind(); }
    unsigned int get_coordinate_size(COORDINATE_ID id) override { return m_real->get_coordinate_size(id); }
    QFont *get_font(FONT_ID id) override { return m_real->get_font(id); }
    QColor *get_skin_color(SKIN_COLOR_ID id) override { return m_real->get_skin_color(id); }
    QColor *get_skin_text_color(TEXT_COLOR_ID id) override { return m_real->get_skin_text_color(id); }
    QColor *get_define_color(DEFINE_COLOR_ID id) override { return m_real->get_define_color(id); }
    GUI_SKIN::StaticImages *get_static_image(STATIC_IMAGE_ID id) override { return m_real->get_static_image(id); }
    GUI_SKIN::ButtonImages *get_button_image(BUTTON_IMAGE_ID id) override
    {
        return buttonImages.contains(id) ? nullptr : m_real->get_button_image(id);
    }
    GUI_SKIN::TextButtonInfos *get_text_button_info(TEXT_BUTTON_ID id) override
    {
        return m_real->get_text_button_info(id);
    }
    GUI_SKIN::LineInfos *get_skin_line_info(LINE_ID id) override
    {
        return lines.contains(id) ? nullptr : m_real->get_skin_line_info(id);
    }
    GUI_SKIN::IconImages *get_icon_image(ICON_IMAGE_ID id) override
    {
        return icons.contains(id) ? nullptr : m_real->get_icon_image(id);
    }
    GUI_SKIN::PixmapImages *get_pixmap_image(PIXMAP_IMAGE_ID id) override { return m_real->get_pixmap_image(id); }
    GUI_SKIN::GifImage *get_gif_image(GIF_IMAGE_ID id) override { return m_real->get_gif_image(id); }
    QString get_wav_path(WAV_ID id) override { return m_real->get_wav_path(id); }
    bool load_display_lib_images(CVistaro *display) override { return m_real->load_display_lib_images(display); }

private:
    GUI_SKIN::CSkinEntry *m_real;
};
