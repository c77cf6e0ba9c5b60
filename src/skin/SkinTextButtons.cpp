// Buttons drawn from colours and text, the animated-image check and the alarm sound.
#include "skin/RezeziveD2.h"

#include <functional>

namespace {

// A colour of a text-button table: an opaque RGB value, or a define colour taken at load time.
struct Shade
{
    // The sign picks the half that counts. Ids start at 0, so black from rgb() is {-1, 0, 0, 0}
    // and stays distinct from define colour 0, which is {0, 0, 0, 0}.
    int define; // define colour id, or -1 for the RGB value
    int r, g, b;
};

constexpr Shade rgb(int r, int g, int b)
{
    return {-1, r, g, b};
}

constexpr Shade defined(int id)
{
    return {id, 0, 0, 0};
}

struct ShadeRow
{
    unsigned int id;
    // The order is tied to the pointer list in shadesFor; change both together.
    Shade states[5]; // normal, pressed, over, disabled, selected
};

// Button 0 takes its background from define colours but its text and line from fixed values, so a
// different define colour reaches only part of that button. Only 166 and 167 use define colours in
// all three tables.
const ShadeRow BackgroundShades[] = {
    {0, {defined(11), defined(2), defined(10), defined(11), defined(11)}},
    {1, {rgb(12, 23, 34), rgb(12, 23, 34), rgb(15, 28, 41), rgb(12, 23, 34), rgb(12, 23, 34)}},
    {2, {rgb(12, 23, 34), rgb(12, 23, 34), rgb(15, 28, 41), rgb(12, 23, 34), rgb(12, 23, 34)}},
    {3, {rgb(12, 23, 34), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {4, {rgb(12, 23, 34), rgb(6, 65, 114), rgb(15, 28, 41), rgb(12, 23, 34), rgb(28, 45, 63)}},
    {5, {rgb(12, 23, 34), rgb(12, 23, 34), rgb(15, 28, 41), rgb(12, 23, 34), rgb(12, 23, 34)}},
    {6, {rgb(12, 23, 34), rgb(12, 23, 34), rgb(15, 28, 41), rgb(12, 23, 34), rgb(12, 23, 34)}},
    {7, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {8, {rgb(56, 136, 224), rgb(6, 65, 114), rgb(56, 136, 224), rgb(56, 136, 224), rgb(56, 136, 224)}},
    {9, {rgb(12, 23, 34), rgb(12, 23, 34), rgb(15, 28, 41), rgb(12, 23, 34), rgb(12, 23, 34)}},
    {10, {rgb(8, 21, 32), rgb(6, 65, 114), rgb(8, 21, 32), rgb(12, 23, 34), rgb(8, 21, 32)}},
    {11, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {12, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {13, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {14, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {166, {defined(11), defined(2), defined(10), defined(11), defined(2)}},
    {167, {defined(11), defined(2), defined(9), defined(4), defined(2)}},
};

const ShadeRow TextShades[] = {
    {0, {rgb(89, 106, 119), rgb(255, 255, 255), rgb(89, 106, 119), rgb(89, 106, 119), rgb(89, 106, 119)}},
    {1, {rgb(89, 106, 119), rgb(6, 65, 114), rgb(170, 190, 206), rgb(89, 106, 119), rgb(89, 106, 119)}},
    {2, {rgb(89, 106, 119), rgb(6, 65, 114), rgb(170, 190, 206), rgb(89, 106, 119), rgb(89, 106, 119)}},
    {3, {rgb(127, 127, 127), rgb(7, 139, 248), rgb(255, 255, 255), rgb(210, 212, 213), rgb(7, 139, 248)}},
    {4, {rgb(89, 106, 119), rgb(255, 255, 255), rgb(89, 106, 119), rgb(89, 106, 119), rgb(89, 106, 119)}},
    {5, {rgb(127, 127, 127), rgb(7, 139, 248), rgb(255, 255, 255), rgb(210, 212, 213), rgb(7, 139, 248)}},
    {6, {rgb(127, 127, 127), rgb(7, 139, 248), rgb(255, 255, 255), rgb(210, 212, 213), rgb(7, 139, 248)}},
    {7, {rgb(255, 255, 255), rgb(7, 139, 248), rgb(255, 255, 255), rgb(255, 255, 255), rgb(7, 139, 248)}},
    {8, {rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255)}},
    {9, {rgb(89, 106, 119), rgb(255, 255, 255), rgb(89, 106, 119), rgb(35, 52, 66), rgb(255, 255, 255)}},
    {10, {rgb(170, 190, 206), rgb(170, 190, 206), rgb(170, 190, 206), rgb(79, 92, 104), rgb(170, 190, 206)}},
    {11, {rgb(157, 171, 188), rgb(6, 65, 114), rgb(170, 190, 206), rgb(157, 171, 188), rgb(157, 171, 188)}},
    {12, {rgb(157, 171, 188), rgb(6, 65, 114), rgb(170, 190, 206), rgb(157, 171, 188), rgb(157, 171, 188)}},
    {13, {rgb(157, 171, 188), rgb(6, 65, 114), rgb(170, 190, 206), rgb(157, 171, 188), rgb(157, 171, 188)}},
    {14, {rgb(157, 171, 188), rgb(6, 65, 114), rgb(170, 190, 206), rgb(157, 171, 188), rgb(157, 171, 188)}},
    {166, {defined(15), defined(15), defined(8), defined(16), defined(8)}},
    {167, {defined(15), defined(15), defined(8), defined(16), defined(8)}},
};

// A line equal to the background in the same state does not show as a border: 166 matches its
// background in all five states, 167 in all but normal (define 4 on define 11).
const ShadeRow LineShades[] = {
    {0, {rgb(0, 0, 0), rgb(28, 45, 63), rgb(0, 0, 0), rgb(0, 0, 0), rgb(28, 45, 63)}},
    {1, {rgb(0, 0, 0), rgb(28, 45, 63), rgb(0, 0, 0), rgb(0, 0, 0), rgb(28, 45, 63)}},
    {2, {rgb(0, 0, 0), rgb(28, 45, 63), rgb(0, 0, 0), rgb(0, 0, 0), rgb(28, 45, 63)}},
    {3, {rgb(12, 23, 34), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {4, {rgb(5, 16, 25), rgb(6, 65, 114), rgb(17, 33, 48), rgb(5, 16, 25), rgb(5, 16, 25)}},
    {5, {rgb(12, 23, 34), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {6, {rgb(12, 23, 34), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {7, {rgb(255, 255, 255), rgb(7, 139, 248), rgb(255, 255, 255), rgb(255, 255, 255), rgb(7, 139, 248)}},
    {8, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {9, {rgb(0, 0, 0), rgb(28, 45, 63), rgb(0, 0, 0), rgb(0, 0, 0), rgb(28, 45, 63)}},
    {10, {rgb(5, 16, 25), rgb(6, 65, 114), rgb(17, 33, 48), rgb(5, 16, 25), rgb(5, 16, 25)}},
    {11, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {12, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {13, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {14, {rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48), rgb(17, 33, 48)}},
    {166, {defined(11), defined(2), defined(10), defined(11), defined(2)}},
    {167, {defined(4), defined(2), defined(9), defined(4), defined(2)}},
};

// Indexed directly by button id, unlike the shade tables, so the order matters and the length must
// agree with the bound in getColorButtonSize.
const QSize ColorButtonSizes[11] = {
    {140, 34}, {108, 34}, {38, 34},  {20, 20},  {140, 34}, {280, 34},
    {130, 34}, {105, 40}, {140, 34}, {225, 34}, {140, 34},
};

// The ids load_text_buttons builds records for. Each has a row in all three shade tables; an id
// added here needs the same, or shadesFor returns colours that no row has set.
const unsigned int TextButtonIds[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 166, 167};

// This is the URL form of a resource path; QFile would want it to begin with ":/" instead. The
// rest has to match the prefix and file name that the asset tool writes into RezeziveD2.qrc.
const char WavPath[] = "qrc:/RezeziveD2/wav/zovivevo_sound_1.wav";

} // namespace

namespace GUI_SKIN {

namespace {

// Searches by id rather than by index because the ids jump from 14 to 166. The result is a new
// object that the caller owns, even when no row matches; its colours are then just as ButtonColors
// constructs them.
template<std::size_t N>
ButtonColors *shadesFor(const ShadeRow (&rows)[N], unsigned int id, const std::function<QColor(int)> &define)
{
    ButtonColors *colours = new ButtonColors;
    for (const ShadeRow &row : rows) {
        if (row.id != id)
            continue;
        // Pairs each table column with its field, so the copy below can run by index; the column
        // called "over" lands in hover.
        QColor *states[5]
            = {&colours->normal, &colours->pressed, &colours->hover, &colours->disabled, &colours->selected};
        // With the background table, state 1 of id 0 holds define 2, so pressed becomes define(2);
        // state 1 of id 1 holds define -1, so pressed becomes QColor(12, 23, 34).
        for (int state = 0; state < 5; ++state) {
            const Shade &shade = row.states[state];
            *states[state] = shade.define >= 0 ? define(shade.define) : QColor(shade.r, shade.g, shade.b);
        }
        break;
    }
    return colours;
}

} // namespace

// Id 7 gives 105 x 40. Ids 11 to 14, 166 and 167 have shades but no size here, so their records
// carry 0 x 0.
QSize RezeziveD2::getColorButtonSize(unsigned int id)
{
    return id < 11 ? ColorButtonSizes[id] : QSize(0, 0);
}

ButtonColors *RezeziveD2::getTextButtonColors(unsigned int id)
{
    // shadesFor calls the lambda only for ids of 0 and up, and the largest in the tables is 16, so
    // the narrowing cast loses nothing.
    return shadesFor(BackgroundShades, id, [this](int n) { return defineColor(static_cast<unsigned short>(n)); });
}

ButtonColors *RezeziveD2::getTextColors(unsigned int id)
{
    return shadesFor(TextShades, id, [this](int n) { return defineColor(static_cast<unsigned short>(n)); });
}

ButtonColors *RezeziveD2::getLineButtonColors(unsigned int id)
{
    return shadesFor(LineShades, id, [this](int n) { return defineColor(static_cast<unsigned short>(n)); });
}

// Everything the record points to is allocated afresh for it, with nothing shared between records.
// That is what lets load_text_buttons delete the parts of one record without touching another.
TextButtonInfos *RezeziveD2::getTextButtonInfos(unsigned int id, QString label, QString group, unsigned int flags)
{
    TextButtonInfos *record = new TextButtonInfos;
    record->size = getColorButtonSize(id);
    record->background = getTextButtonColors(id);
    record->line = getLineButtonColors(id);
    record->text = getTextColors(id);
    record->label = new QString(label);
    record->group = new QString(group);
    record->flags = flags;
    return record;
}

// Can run again: each old record is freed and rebuilt, which picks up the current define colours.
// Pointers taken from the earlier records are no longer valid after that.
bool RezeziveD2::load_text_buttons()
{
    for (unsigned int id : TextButtonIds) {
        // A reference to the stored pointer, so the assignment at the end of the loop body updates
        // m_textButtons itself.
        TextButtonInfos *&entry = m_textButtons[id];
        if (entry) {
            // The parts go first, since they are reached through the record.
            delete entry->background;
            delete entry->text;
            delete entry->line;
            delete entry->label;
            delete entry->group;
            delete entry;
        }
        // Label and group are empty strings but never null pointers. The two flag values differ
        // only in bit 0x08, which button 7 alone gets.
        entry = getTextButtonInfos(id, QString(), QString(), id == 7 ? 0x2F : 0x27);
    }
    return true;
}

// Loads nothing itself: it fails if a record with a non-zero kind has no image. Null records,
// records of kind 0 and an empty collection all pass.
bool RezeziveD2::load_gif_images()
{
    for (const GifImage *record : qAsConst(m_gifImages)) {
        if (record && !record->image && record->kind != 0)
            return false;
    }
    return true;
}

// Registers the path under 0 without opening the file, so the true result does not show that the
// sound exists or can be played.
bool RezeziveD2::initWavSound()
{
    m_wavPaths.insert(0, QString::fromLatin1(WavPath));
    return true;
}

} // namespace GUI_SKIN
