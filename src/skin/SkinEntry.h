#pragma once

// The skin plug-in's whole contract with the program: the interface its one export returns and
// the records the interface hands out. The program loads libRezeziveD2 by file name, resolves
// SKIN_Initialize, and from then on reaches the skin only through the virtual operations below, in
// this order (both sides call them through the table of virtual functions).
//
// Ownership: the skin owns every font, colour and record it hands out; callers borrow them and
// never free them. unloadGui of a loaded skin frees the fonts, text colours and records, then the
// skin object itself. The pictures, icons and texts that records point to, and the define colours,
// stay valid until the process ends, so widgets that kept them may still paint.

#include <QColor>
#include <QSize>

class CVistaro;
class QFont;
class QIcon;
class QMovie;
class QPixmap;
class QString;

namespace GUI_SKIN {

// One colour per button state, in the state order normal, pressed, over, disabled, selected
// (the order of QOrviaButton::eBtnState). A colour the skin does not set stays invalid.
struct ButtonColors
{
    QColor normal;
    QColor pressed;
    QColor hover;
    QColor disabled;
    QColor selected;
};

// A button's pictures by state. A picture whose name is empty is null; a name the resources lack
// gives a null QPixmap object. `selected` only with flag 0x08, `colors` only with flag 0x20.
struct ButtonImages
{
    QPixmap *normal = nullptr;
    QPixmap *pressed = nullptr;
    QPixmap *over = nullptr;
    QPixmap *disabled = nullptr;
    QPixmap *selected = nullptr;
    ButtonColors *colors = nullptr;
    QString *label = nullptr;
    QString *group = nullptr;
    unsigned int flags = 0;
};

// The picture of the third name is declared before that of the second. The program draws `image2`.
struct StaticImages
{
    QPixmap *image1 = nullptr;
    QPixmap *image3 = nullptr;
    QPixmap *image2 = nullptr;
    QString *label = nullptr;
    QString *group = nullptr;
    unsigned int kind = 0;
};

// An icon with one picture per mode (Normal, Selected, Active, Disabled), all for the Off state;
// `size` is the Normal picture's.
struct IconImages
{
    QIcon *icon = nullptr;
    QSize size = QSize(-1, -1);
    QString *label = nullptr;
    QString *group = nullptr;
    unsigned int kind = 0;
};

// A button drawn from colours and text. The program tests flag 0x20 before it uses the colours.
struct TextButtonInfos
{
    ButtonColors *background = nullptr;
    ButtonColors *text = nullptr;
    ButtonColors *line = nullptr;
    QSize size = QSize(-1, -1);
    QString *group = nullptr;
    QString *label = nullptr;
    unsigned int flags = 0;
};

struct PixmapImages
{
    QPixmap *image = nullptr;
    QString *group = nullptr;
    QString *label = nullptr;
    unsigned int kind = 0;
};

struct GifImage
{
    QMovie *image = nullptr;
    QString *group = nullptr;
    QString *label = nullptr;
    unsigned int kind = 0;
};

struct LineInfos
{
    QColor color;
    int width = 0;
};

class CSkinEntry
{
public:
    enum THEME_COLOR : int { THEME_COLOR_0 = 0, THEME_COLOR_1 = 1 };
    enum THEME_FONT : int { THEME_FONT_0 = 0, THEME_FONT_1 = 1 };

    // Ids are plain numbers of the accessor's parameter width.
    using FONT_ID = unsigned short;
    using SKIN_COLOR_ID = unsigned short;
    using TEXT_COLOR_ID = unsigned short;
    using DEFINE_COLOR_ID = unsigned short;
    using COORDINATE_ID = unsigned short;
    using STATIC_IMAGE_ID = unsigned short;
    using BUTTON_IMAGE_ID = unsigned int;
    using TEXT_BUTTON_ID = unsigned int;
    using LINE_ID = unsigned short;
    using ICON_IMAGE_ID = unsigned short;
    using PIXMAP_IMAGE_ID = unsigned int;
    using GIF_IMAGE_ID = unsigned int;
    using WAV_ID = unsigned int;

    // Makes every table for the two themes (the program passes the same number as both). False
    // when the skin is loaded already or a table failed its check.
    virtual bool loadGui(THEME_COLOR colorTheme, THEME_FONT fontTheme) = 0;
    virtual bool is_loaded() = 0;
    // On a loaded skin: frees what the skin handed out (see above) and then the skin object, so
    // every pointer to it is dead on return. On a skin that is not loaded: does nothing.
    virtual void unloadGui() = 0;
    virtual float get_scale_factor() = 0;
    virtual long long get_entry_number() = 0;
    virtual int get_entry_kind() = 0;
    // A layout metric in pixels, ids 0 to 63; 0 for any other id. Answers before loadGui.
    virtual unsigned int get_coordinate_size(COORDINATE_ID id) = 0;

    // The lookups: the stored object, or null for an id the table does not hold. A lookup never
    // changes a table.
    virtual QFont *get_font(FONT_ID id) = 0;
    virtual QColor *get_skin_color(SKIN_COLOR_ID id) = 0;
    virtual QColor *get_skin_text_color(TEXT_COLOR_ID id) = 0;
    virtual QColor *get_define_color(DEFINE_COLOR_ID id) = 0;
    virtual StaticImages *get_static_image(STATIC_IMAGE_ID id) = 0;
    virtual ButtonImages *get_button_image(BUTTON_IMAGE_ID id) = 0;
    virtual TextButtonInfos *get_text_button_info(TEXT_BUTTON_ID id) = 0;
    virtual LineInfos *get_skin_line_info(LINE_ID id) = 0;
    virtual IconImages *get_icon_image(ICON_IMAGE_ID id) = 0;
    virtual PixmapImages *get_pixmap_image(PIXMAP_IMAGE_ID id) = 0;
    virtual GifImage *get_gif_image(GIF_IMAGE_ID id) = 0;
    // A copy of the sound's resource URL; a null string for an id without a sound.
    virtual QString get_wav_path(WAV_ID id) = 0;

    // Hands a display object its background, button and cursor pictures, font 27 and define
    // colours 9 and 10. Needs a loaded skin. Always true.
    virtual bool load_display_lib_images(CVistaro *display) = 0;

protected:
    // Never destroyed through the interface: unloadGui ends the object's life itself.
    ~CSkinEntry() = default;
};

} // namespace GUI_SKIN

// The plug-in's one export, resolved by this name. Each call makes a new, unloaded skin object.
extern "C" {
using SkinInitializeFunction = GUI_SKIN::CSkinEntry *(*)();
__attribute__((visibility("default"))) GUI_SKIN::CSkinEntry *SKIN_Initialize();
}
