/*
 * Stores the pointers an unloaded skin hands over in one process-wide set of vectors, skipping
 * nulls, with the texts of every overload that takes them gathered in one list by keepTexts.
 */
#include "skin/SkinLeftovers.h"

namespace GUI_SKIN {

SkinLeftovers &SkinLeftovers::instance()
{
    // Deliberately never destroyed (see the class comment); the pointer keeps it reachable.
    static SkinLeftovers *const leftovers = new SkinLeftovers;
    return *leftovers;
}

// The caller gives the pointers up for good and must not delete them afterwards. Repeats are not
// filtered, so a pixmap passed twice counts twice in pixmapCount().
void SkinLeftovers::keep(std::initializer_list<QPixmap *> pixmaps, std::initializer_list<QString *> texts)
{
    for (QPixmap *pixmap : pixmaps) {
        if (pixmap)
            m_pixmaps.push_back(pixmap);
    }
    keepTexts(texts);
}

void SkinLeftovers::keep(QIcon *icon, std::initializer_list<QString *> texts)
{
    if (icon)
        m_icons.push_back(icon);
    keepTexts(texts);
}

void SkinLeftovers::keep(QMovie *movie, std::initializer_list<QString *> texts)
{
    if (movie)
        m_movies.push_back(movie);
    keepTexts(texts);
}

void SkinLeftovers::keep(QColor *colour)
{
    if (colour)
        m_colours.push_back(colour);
}

void SkinLeftovers::keepTexts(std::initializer_list<QString *> texts)
{
    for (QString *text : texts) {
        if (text)
            m_texts.push_back(text);
    }
}

} // namespace GUI_SKIN
