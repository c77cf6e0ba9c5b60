#pragma once

#include <initializer_list>
#include <vector>

class QColor;
class QIcon;
class QMovie;
class QPixmap;
class QString;

namespace GUI_SKIN {

// What an unloaded skin leaves behind on purpose: the pictures, icons, movies and texts its
// records pointed to, and the define colours. Widgets keep those pointers after the skin is gone,
// so they live until the process ends; holding them here keeps them reachable rather than lost.
// Never freed: Qt's paint devices must not be destroyed after the application object.
class SkinLeftovers
{
public:
    static SkinLeftovers &instance();

    void keep(std::initializer_list<QPixmap *> pixmaps, std::initializer_list<QString *> texts);
    void keep(QIcon *icon, std::initializer_list<QString *> texts);
    void keep(QMovie *movie, std::initializer_list<QString *> texts);
    void keep(QColor *colour);

    std::size_t pixmapCount() const { return m_pixmaps.size(); }

private:
    void keepTexts(std::initializer_list<QString *> texts);

    std::vector<QPixmap *> m_pixmaps;
    std::vector<QIcon *> m_icons;
    std::vector<QMovie *> m_movies;
    std::vector<QString *> m_texts;
    std::vector<QColor *> m_colours;
};

} // namespace GUI_SKIN
