#include "skin/RezeziveD2.h"

#include "skin/SkinLeftovers.h"

#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLoggingCategory>
#include <QMovie>
#include <QPixmap>

namespace {

Q_LOGGING_CATEGORY(lcSkin, "ruridure.skin", QtInfoMsg)

// Layout metrics in pixels, by coordinate id; the same for every theme.
const unsigned int CoordinateSizes[64] = {
    1366, 768,  42,  42, 42,  12,  66,  28,  600, 350, 286, 42,  44,   16,  16,  16, //
    12,   8,    15,  6,  22,  22,  20,  1,   4,   8,   2,   5,   19,   725, 14,  1260, //
    748,  1258, 636, 20, 140, 40,  527, 503, 527, 484, 378, 460, 1033, 457, 643, 609, //
    644,  610,  50,  40, 185, 436, 266, 648, 584, 328, 547, 328, 188,  12,  328, 441,
};

const char *const FontFiles[] = {
    ":/RezeziveD2/fonts/NanumGothic.ttf",
    ":/RezeziveD2/fonts/NanumGothicBold.ttf",
    // Not shipped (no font asks for a weight above bold); its registration fails silently.
    ":/RezeziveD2/fonts/NanumGothicExtraBold.ttf",
};

// Frees every value a table holds and empties it. Walks what the table holds, not an id range:
// a range walk over a key near the top of the id space would never end.
template<typename T>
void freeTable(QMap<quint32, T *> &table)
{
    for (T *value : qAsConst(table))
        delete value;
    table.clear();
}

} // namespace

namespace GUI_SKIN {

RezeziveD2::RezeziveD2()
    : m_resourceRoot(QStringLiteral(":/RezeziveD2"))
    , m_imageFolder(QStringLiteral("./"))
{
    set_default_entry();
}

RezeziveD2::~RezeziveD2() = default;

void RezeziveD2::set_default_entry()
{
    m_headerNumber = 1;
    m_headerFlags = 0x400008;
    m_entryKind = 2;
    m_entryName = "RezeziveD2 skin module";
    m_entryNumber = 5;
}

bool RezeziveD2::loadGui(THEME_COLOR colorTheme, THEME_FONT fontTheme)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    // The font database is the process's: a file registered once serves every later skin, and
    // registering it again only adds a copy and costs the load most of its time.
    static bool registered[sizeof FontFiles / sizeof FontFiles[0]] = {};
    for (std::size_t i = 0; i < sizeof FontFiles / sizeof FontFiles[0]; ++i) {
        if (!registered[i])
            registered[i] = QFontDatabase::addApplicationFont(QString::fromLatin1(FontFiles[i])) >= 0;
    }
    if (is_loaded())
        return false;

    if (!load_define_color(colorTheme))
        return false;
    load_skin_font(fontTheme);
    if (!load_skin_text_color(colorTheme) || !load_skin_line_info() || !load_static_images() || !load_button_images()
        || !load_icon_images())
        return false;
    load_text_buttons();
    if (!load_pixmap_images() || !load_gif_images())
        return false;
    initWavSound();

    m_loaded = true;
    qCDebug(lcSkin, "load gui : %d", int(QDateTime::currentMSecsSinceEpoch() - start));
    return true;
}

bool RezeziveD2::is_loaded()
{
    return m_loaded;
}

void RezeziveD2::unloadGui()
{
    if (!is_loaded())
        return;
    m_loaded = false;

    // Records go; what they point to stays with the leftovers, since widgets keep those pointers.
    SkinLeftovers &leftovers = SkinLeftovers::instance();
    freeTable(m_fonts);
    freeTable(m_skinColors);
    freeTable(m_textColors);
    for (StaticImages *record : qAsConst(m_staticImages)) {
        if (record)
            leftovers.keep({record->image1, record->image3, record->image2}, {record->label, record->group});
    }
    freeTable(m_staticImages);
    for (ButtonImages *record : qAsConst(m_buttonImages)) {
        if (!record)
            continue;
        leftovers.keep({record->normal, record->pressed, record->over, record->disabled, record->selected},
                       {record->label, record->group});
        delete record->colors;
    }
    freeTable(m_buttonImages);
    for (IconImages *record : qAsConst(m_iconImages)) {
        if (record)
            leftovers.keep(record->icon, {record->label, record->group});
    }
    freeTable(m_iconImages);
    freeTable(m_cursors);
    freeTable(m_lines);
    for (TextButtonInfos *record : qAsConst(m_textButtons)) {
        if (!record)
            continue;
        leftovers.keep({}, {record->label, record->group});
        delete record->background;
        delete record->text;
        delete record->line;
    }
    freeTable(m_textButtons);
    for (PixmapImages *record : qAsConst(m_pixmapImages)) {
        if (record)
            leftovers.keep({record->image}, {record->label, record->group});
    }
    freeTable(m_pixmapImages);
    for (GifImage *record : qAsConst(m_gifImages)) {
        if (record)
            leftovers.keep(record->image, {record->label, record->group});
    }
    freeTable(m_gifImages);
    // The define colours outlive the skin like the pictures do.
    for (QColor *colour : qAsConst(m_defineColors))
        leftovers.keep(colour);
    m_defineColors.clear();

    delete this;
}

float RezeziveD2::get_scale_factor()
{
    return m_scaleFactor;
}

long long RezeziveD2::get_entry_number()
{
    return m_entryNumber;
}

int RezeziveD2::get_entry_kind()
{
    return m_entryKind;
}

unsigned int RezeziveD2::get_coordinate_size(COORDINATE_ID id)
{
    return id < 64 ? CoordinateSizes[id] : 0;
}

// The lookups read with value(): a missing id gives null and the table stays as loadGui left it.
QFont *RezeziveD2::get_font(FONT_ID id)
{
    return m_fonts.value(id, nullptr);
}

QColor *RezeziveD2::get_skin_color(SKIN_COLOR_ID id)
{
    return m_skinColors.value(id, nullptr);
}

QColor *RezeziveD2::get_skin_text_color(TEXT_COLOR_ID id)
{
    return m_textColors.value(id, nullptr);
}

QColor *RezeziveD2::get_define_color(DEFINE_COLOR_ID id)
{
    return m_defineColors.value(id, nullptr);
}

StaticImages *RezeziveD2::get_static_image(STATIC_IMAGE_ID id)
{
    return m_staticImages.value(id, nullptr);
}

ButtonImages *RezeziveD2::get_button_image(BUTTON_IMAGE_ID id)
{
    return m_buttonImages.value(id, nullptr);
}

TextButtonInfos *RezeziveD2::get_text_button_info(TEXT_BUTTON_ID id)
{
    return m_textButtons.value(id, nullptr);
}

LineInfos *RezeziveD2::get_skin_line_info(LINE_ID id)
{
    return m_lines.value(id, nullptr);
}

IconImages *RezeziveD2::get_icon_image(ICON_IMAGE_ID id)
{
    return m_iconImages.value(id, nullptr);
}

PixmapImages *RezeziveD2::get_pixmap_image(PIXMAP_IMAGE_ID id)
{
    return m_pixmapImages.value(id, nullptr);
}

GifImage *RezeziveD2::get_gif_image(GIF_IMAGE_ID id)
{
    return m_gifImages.value(id, nullptr);
}

QString RezeziveD2::get_wav_path(WAV_ID id)
{
    return m_wavPaths.value(id);
}

QCursor *RezeziveD2::get_skin_cursor(unsigned short id)
{
    return m_cursors.value(id, nullptr);
}

QColor RezeziveD2::defineColor(unsigned short id)
{
    const QColor *colour = get_define_color(id);
    return colour ? *colour : QColor();
}

} // namespace GUI_SKIN
