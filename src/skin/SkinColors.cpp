// Fonts, define colours, text colours and line styles: every entry is a constant of the skin.
#include "skin/RezeziveD2.h"

#include <QFont>

namespace {

// Fills the skin's font, define colour, text colour and line tables from constants. The load_
// methods walk a constant array and put a newly allocated object under each id in a map owned by
// RezeziveD2, first freeing what the id held, so a load can be repeated. The theme number picks a
// column for define colours and fonts; text colours only need it to be known, and line styles take
// no theme at all. With an unknown theme the themed loaders leave their tables untouched and still
// report success.
struct Rgba
{
    // Channels from 0 to 255 in the argument order of QColor::setRgb. Alpha 255 is opaque, 102 is
    // 40 percent and 51 is 20 percent.
    int r, g, b, a;
};

// Define colours by id; the two palettes differ only at ids 9 to 12 and 15 to 17.
const Rgba DefineColors[2][19] = {
    {{10, 133, 235, 255},
     {10, 133, 235, 102},
     {6, 65, 114, 255},
     {19, 57, 90, 255},
     {59, 83, 106, 255},
     {59, 83, 106, 76},
     {59, 83, 106, 102},
     {118, 134, 147, 255},
     {170, 190, 206, 255},
     {17, 33, 48, 255},
     {8, 23, 35, 255},
     {5, 16, 25, 255},
     {5, 16, 25, 102},
     {176, 22, 23, 255},
     {16, 168, 42, 255},
     {250, 250, 250, 255},
     {250, 250, 250, 51},
     {0, 0, 0, 255},
     {8, 8, 8, 51}},
    {{10, 133, 235, 255},
     {10, 133, 235, 102},
     {6, 65, 114, 255},
     {19, 57, 90, 255},
     {59, 83, 106, 255},
     {59, 83, 106, 76},
     {59, 83, 106, 102},
     {118, 134, 147, 255},
     {170, 190, 206, 255},
     {40, 72, 112, 255},
     {32, 56, 88, 255},
     {16, 32, 56, 255},
     {16, 32, 56, 102},
     {176, 22, 23, 255},
     {16, 168, 42, 255},
     {248, 248, 248, 255},
     {248, 248, 248, 51},
     {8, 8, 8, 255},
     {8, 8, 8, 51}},
};

// Text colours by id, all opaque, the same under both colour themes.
const Rgba TextColors[33] = {
    {170, 190, 206, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {170, 190, 206, 255},
    {54, 66, 77, 255},    {170, 190, 206, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {107, 125, 144, 255},
    {170, 190, 206, 255}, {255, 255, 255, 255}, {88, 108, 115, 255},  {17, 33, 48, 255},    {71, 108, 145, 255},
    {255, 255, 255, 255}, {170, 190, 206, 255}, {255, 255, 255, 255}, {89, 106, 119, 255},  {89, 106, 119, 255},
    {255, 255, 255, 255}, {163, 182, 198, 255}, {163, 182, 198, 255}, {163, 163, 163, 255}, {79, 92, 104, 255},
    {91, 120, 143, 255},  {89, 106, 119, 255},  {71, 108, 145, 255},  {170, 190, 206, 255}, {25, 169, 115, 255},
    {217, 67, 31, 255},   {255, 255, 255, 255}, {56, 125, 182, 255},
};

struct FontRow
{
    unsigned int id;
    int weight;
    // Indexed directly with the theme number, so knownTheme has to pass before this is read.
    int pixelSize[2]; // by font theme
};

// Ids 7 and 8 do not exist.
const FontRow Fonts[] = {
    {0, QFont::Light, {8, 8}},     {1, QFont::Normal, {11, 14}},   {2, QFont::Normal, {20, 20}},
    {3, QFont::DemiBold, {8, 8}},  {4, QFont::DemiBold, {12, 14}}, {5, QFont::Bold, {20, 20}},
    {6, QFont::Normal, {14, 16}},  {9, QFont::Light, {14, 16}},    {10, QFont::Normal, {14, 16}},
    {11, QFont::Normal, {12, 14}}, {12, QFont::Normal, {11, 14}},  {13, QFont::Normal, {12, 14}},
    {14, QFont::Normal, {11, 14}}, {15, QFont::Bold, {14, 16}},    {16, QFont::Normal, {9, 9}},
    {17, QFont::Normal, {10, 10}}, {18, QFont::Normal, {11, 14}},  {19, QFont::Normal, {12, 14}},
    {20, QFont::Normal, {13, 13}}, {21, QFont::Normal, {14, 16}},  {22, QFont::Normal, {16, 16}},
    {23, QFont::Normal, {18, 18}}, {24, QFont::Normal, {19, 19}},  {25, QFont::Normal, {20, 20}},
    {26, QFont::Normal, {22, 22}}, {27, QFont::Bold, {12, 14}},    {28, QFont::Normal, {18, 18}},
    {29, QFont::Normal, {20, 20}}, {30, QFont::Normal, {18, 18}},  {31, QFont::Normal, {14, 16}},
    {32, QFont::Bold, {12, 14}},   {33, QFont::Normal, {12, 14}},  {34, QFont::Normal, {13, 13}},
    {35, QFont::Normal, {12, 14}}, {36, QFont::Normal, {11, 14}},  {37, QFont::Normal, {11, 14}},
    {38, QFont::Normal, {10, 10}}, {39, QFont::Normal, {9, 9}},    {40, QFont::Bold, {14, 16}},
};

struct LineRow
{
    Rgba colour;
    int width;
};

// The position in the array is the line id; inserting a row in the middle would renumber the lines
// after it.
const LineRow Lines[6] = {
    {{6, 65, 114, 255}, 1}, {{17, 33, 48, 255}, 1},  {{59, 83, 106, 255}, 1},
    {{24, 42, 60, 255}, 1}, {{7, 139, 248, 255}, 2}, {{4, 12, 20, 255}, 1},
};

// Stores a new colour under each id, replacing (and freeing) what the id held.
template<std::size_t N>
void fillColours(QMap<quint32, QColor *> &table, const Rgba (&colours)[N])
{
    for (quint32 id = 0; id < N; ++id) {
        // operator[] inserts a null pointer for a new id, and deleting null does nothing, so a
        // first load and a repeated one take the same path.
        QColor *&entry = table[id];
        delete entry;
        entry = new QColor;
        entry->setRgb(colours[id].r, colours[id].g, colours[id].b, colours[id].a);
    }
}

// Every id of the loader's rows must hold a value. Reads without inserting, so an earlier lookup
// of an id the loader does not fill cannot fail the check.
template<typename T>
bool holdsAll(const QMap<quint32, T *> &table, quint32 count)
{
    for (quint32 id = 0; id < count; ++id) {
        if (!table.value(id, nullptr))
            return false;
    }
    return true;
}

bool knownTheme(int theme)
{
    // The themed arrays have exactly two columns, and the theme enums can carry any int, so this
    // check keeps the number usable as an index.
    return theme == 0 || theme == 1;
}

} // namespace

namespace GUI_SKIN {

bool RezeziveD2::load_define_color(THEME_COLOR theme)
{
    if (!knownTheme(theme))
        return true; // nothing filled, nothing to check
    fillColours(m_defineColors, DefineColors[theme]);
    return holdsAll(m_defineColors, 19);
}

bool RezeziveD2::load_skin_font(THEME_FONT theme)
{
    if (!knownTheme(theme))
        return true;
    for (const FontRow &row : Fonts) {
        // The reference points into the map and stays good because building the font below does
        // not touch m_fonts.
        QFont *&entry = m_fonts[row.id];
        delete entry;
        // Font 1, for example, becomes 11 pixels high under theme 0 and 14 under theme 1.
        entry = createFontByPixcelSize(QStringLiteral("NanumGothic"), row.pixelSize[theme], row.weight, false);
    }
    // holdsAll is not usable here: it walks ids without gaps and would stop at 7, which has no
    // font.
    return true;
}

bool RezeziveD2::load_skin_text_color(THEME_COLOR theme)
{
    if (!knownTheme(theme))
        return true;
    fillColours(m_textColors, TextColors);
    return holdsAll(m_textColors, 33);
}

bool RezeziveD2::load_skin_line_info()
{
    for (quint32 id = 0; id < 6; ++id) {
        LineInfos *&entry = m_lines[id];
        delete entry;
        entry = getLineInfos(id);
    }
    return holdsAll(m_lines, 6);
}

bool RezeziveD2::load_skin_color(THEME_COLOR)
{
    return true;
}

QFont *RezeziveD2::createFontByPixcelSize(const QString &family, int pixelSize, int weight, bool italic)
{
    // This constructor takes the size in points; setPixelSize right after replaces it, so the
    // font's height does not depend on the screen's resolution.
    QFont *font = new QFont(family, pixelSize, weight, italic);
    font->setPixelSize(pixelSize);
    font->setLetterSpacing(QFont::AbsoluteSpacing, 0.0);
    return font;
}

LineInfos *RezeziveD2::getLineInfos(unsigned int id)
{
    LineInfos *record = new LineInfos;
    // An id of 6 or more still yields a record, with an invalid colour and width 0, so the result
    // is never null.
    if (id < 6) {
        const LineRow &row = Lines[id];
        record->color.setRgb(row.colour.r, row.colour.g, row.colour.b, row.colour.a);
        record->width = row.width;
    }
    return record;
}

} // namespace GUI_SKIN
