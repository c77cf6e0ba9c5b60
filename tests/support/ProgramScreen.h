#pragma once

// What a program test sees of the real program in screenshots: the skin's own button images found
// on the screen, the live display's tiles counted from its grid lines, and the layout picker opened
// from the live panel's bottom bar.
//
//     ProgramScreen screen(driver, skin);     // skin: GetSkinLibrary() of the program's skin
//     QCOMPARE(screen.tiles(main, "start"), 16);
//     const QString picker = screen.openPicker(program, main);
#include "ProgramDriver.h"

#include "skin/SkinEntry.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QThread>
#include <QVector>

#include <algorithm>

// The image as 32-bit pixels read straight from its lines (what QImage::pixel gives for these
// formats); other formats converted once.
inline QImage screenPixels(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(QImage::Format_ARGB32);
    }
}

// The places of `needle` in `area` of `shot`, top to bottom: where its opaque pixels lie in the
// shot, a few steps of difference allowed. A search covers the whole screen many times over in a
// test, so the needle's opaque pixels are listed once and each place is given up at the first
// pixel that differs.
inline QList<QPoint> findImage(const QImage &shot, const QImage &needle, const QRect &area)
{
    struct Opaque
    {
        int x;
        int y;
        QRgb rgb;
    };
    const QImage pin = needle.convertToFormat(QImage::Format_ARGB32);
    QVector<Opaque> opaque;
    for (int y = 0; y < pin.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pin.constScanLine(y));
        for (int x = 0; x < pin.width(); ++x) {
            if (qAlpha(line[x]) == 255)
                opaque.append({x, y, line[x]});
        }
    }
    QList<QPoint> found;
    if (opaque.isEmpty())
        return found;
    // The needle's own commonest colour is mostly the bar's background, matched almost everywhere:
    // its other pixels, the most different first, give a wrong place up soonest.
    QHash<QRgb, int> counts;
    for (const Opaque &p : opaque)
        ++counts[p.rgb & 0xffffff];
    const QRgb common = std::max_element(counts.constBegin(), counts.constEnd()).key();
    const auto distance = [common](QRgb rgb) {
        return qAbs(qRed(rgb) - qRed(common)) + qAbs(qGreen(rgb) - qGreen(common)) + qAbs(qBlue(rgb) - qBlue(common));
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](const Opaque &a, const Opaque &b) { return distance(a.rgb) > distance(b.rgb); });
    const QImage pixels = screenPixels(shot);
    const uchar *bits = pixels.constBits();
    const qsizetype stride = pixels.bytesPerLine();
    const auto alike = [](QRgb want, QRgb got) {
        return qAbs(qRed(want) - qRed(got)) <= 16 && qAbs(qGreen(want) - qGreen(got)) <= 16
            && qAbs(qBlue(want) - qBlue(got)) <= 16;
    };
    // Places whose needle would reach past the shot are never matches.
    const int top = qMax(area.top(), 0);
    const int left = qMax(area.left(), 0);
    const int bottom = qMin(area.bottom() - needle.height(), pixels.height() - needle.height());
    const int right = qMin(area.right() - needle.width(), pixels.width() - needle.width());
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            bool match = true;
            for (const Opaque &p : opaque) {
                const auto *line = reinterpret_cast<const QRgb *>(bits + (y + p.y) * stride);
                if (!alike(p.rgb, line[x + p.x])) {
                    match = false;
                    break;
                }
            }
            if (match)
                found.append(QPoint(x, y));
        }
    }
    return found;
}

class ProgramScreen
{
public:
    // The skin's button image of the layout button in the live panel's bottom bar, and of the
    // picker's grid buttons.
    static constexpr unsigned int kLayoutButtonImage = 16;
    static constexpr unsigned int kPickerGridImage = 76;
    // The layout picker's own height; its list may widen it past its 430 px.
    static constexpr int kPickerHeight = 283;
    // The picker of a panel that lays out its own cells (the map tab): the grid buttons (2 x 2 to
    // 8 x 8) only, 350 x 80, 20 px in; the centres of its first grid buttons.
    static constexpr int kCellPickerHeight = 80;
    static constexpr int kCellPicker2x2X = 38;
    static constexpr int kCellPicker3x3X = 74;
    static constexpr int kCellPicker4x4X = 110;

    ProgramScreen(ProgramDriver &driver, GUI_SKIN::CSkinEntry *skin)
        : m_driver(driver)
        , m_skin(skin)
    { }

    // Moves the pointer to the middle of the main window, where it covers nothing looked at.
    void parkPointer(const WindowGeometry &main) const
    {
        m_driver.xdotool({QStringLiteral("mousemove"), QString::number(main.x + main.width / 2),
                          QString::number(main.y + main.height / 2)});
        QThread::msleep(300);
    }

    // The centre of the first place of the skin's button image `id` (normal or under the pointer)
    // in `area` of a new screenshot; a null point when it is not there.
    QPoint findButton(unsigned int id, const QRect &area, const QString &shotName) const
    {
        const QImage shot = m_driver.shot(shotName).convertToFormat(QImage::Format_RGB32);
        GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(id));
        for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->over : nullptr}) {
            if (!pixmap)
                continue;
            const QImage needle = pixmap->toImage().convertToFormat(QImage::Format_ARGB32);
            const QList<QPoint> places = findImage(shot, needle, area);
            if (!places.isEmpty())
                return places.first() + QPoint(needle.width() / 2, needle.height() / 2);
        }
        return QPoint();
    }

    // Unfolds (or folds) the side panel's section whose icon is at `icon` by a click on its header
    // `headerHeight` high, and waits until the panel below it has changed and rests; false when it
    // never changed.
    bool toggleSection(const QPoint &icon, int headerHeight, const WindowGeometry &main) const
    {
        return toggleSectionAt(QPoint(icon.x() + 60, icon.y() + headerHeight / 2), main);
    }

    // The same by a click at `header`, a point of the section's header.
    bool toggleSectionAt(const QPoint &header, const WindowGeometry &main) const
    {
        // Seen with the pointer already on the header, so that its hover is no change.
        const QRect panel(main.x, header.y(), main.width / 5, main.y + main.height - header.y());
        m_driver.xdotool({QStringLiteral("mousemove"), QString::number(header.x()), QString::number(header.y())});
        const QImage before = m_driver.stillShot(panel, QStringLiteral("folded")).copy(panel);
        // A loaded program can lose a click that comes right after a menu closed (its pointer
        // grab not yet let go): a click that changed nothing in the wait is given again, long
        // after the first, so that the two are never one double click.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_driver.click(header.x(), header.y());
            if (m_driver.changedShot(panel, before, QStringLiteral("unfolded"), 15000).copy(panel) != before)
                return true;
        }
        return false;
    }

    // The top-left corners of the side panel's tree section icons (Devices, Group, Map, Favorite:
    // the skin's button images 26, 25, 27 and 24, normal or selected; or those of `ids`, such as
    // 28 for Decoder) in a new screenshot, top to bottom.
    QList<QPoint> sectionIcons(const QString &shotName, const QList<unsigned int> &ids = {26u, 25u, 27u, 24u}) const
    {
        const QImage shot = m_driver.shot(shotName).convertToFormat(QImage::Format_RGB32);
        QList<QPoint> found;
        for (unsigned int id : ids) {
            GUI_SKIN::ButtonImages *images = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(id));
            for (QPixmap *pixmap : {images ? images->normal : nullptr, images ? images->selected : nullptr}) {
                if (!pixmap)
                    continue;
                for (const QPoint &place :
                     findImage(shot, pixmap->toImage().convertToFormat(QImage::Format_ARGB32), shot.rect()))
                    if (!found.contains(place))
                        found << place;
            }
        }
        std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
        return found;
    }

    // The rows of a list that show the skin's icon image `id` in `area` of a new screenshot, top to
    // bottom: one place per row (matches less than half of `rowHeight` apart are the same icon).
    QList<QPoint> iconRows(unsigned short id, const QRect &area, int rowHeight, const QString &shotName) const
    {
        const QImage shot = m_driver.shot(shotName).convertToFormat(QImage::Format_RGB32);
        GUI_SKIN::IconImages *icon = m_skin->get_icon_image(id);
        if (!icon || !icon->icon)
            return {};
        const QList<QSize> sizes = icon->icon->availableSizes();
        const QSize size = icon->size.isValid() ? icon->size : sizes.isEmpty() ? QSize(16, 16) : sizes.first();
        const QImage needle = icon->icon->pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QList<QPoint> places;
        for (const QPoint &place : findImage(shot, needle, area)) {
            if (places.isEmpty() || place.y() - places.last().y() > rowHeight / 2)
                places << place;
        }
        return places;
    }

    // Opens the live panel's layout picker from its bottom bar and waits until it is seen; the
    // picker's window, or empty (the reason logged).
    QString openPicker(const QProcess &program, const WindowGeometry &main) const
    {
        return openPickerOf(program, main, kPickerHeight, 430);
    }

    // The same for the map tab's picker of cells.
    QString openCellPicker(const QProcess &program, const WindowGeometry &main) const
    {
        return openPickerOf(program, main, kCellPickerHeight, 350);
    }

    // Opens a picker `height` high and at least `minWidth` wide from the bottom bar's layout button.
    QString openPickerOf(const QProcess &program, const WindowGeometry &main, int height, int minWidth) const
    {
        parkPointer(main);
        // The layout button is in the bottom bar's right group.
        const QRect bar(main.x + main.width / 2, main.y + main.height - 120, main.width / 2, 120);
        const QPoint button = findButton(kLayoutButtonImage, bar, QStringLiteral("layout-button"));
        if (button.isNull()) {
            qWarning("no layout button");
            return QString();
        }
        m_driver.click(button.x(), button.y());
        QString picker;
        QDeadlineTimer deadline(10000);
        while (picker.isEmpty() && !deadline.hasExpired()) {
            for (const QString &window : m_driver.windowsOf(program.processId())) {
                const WindowGeometry g = m_driver.geometry(window);
                if (g.height == height && g.width >= minWidth && g.width < 600)
                    picker = window;
            }
            if (picker.isEmpty())
                QThread::msleep(200);
        }
        if (picker.isEmpty()) {
            qWarning("no layout picker");
            return QString();
        }
        // Seen above the main window once painted; the grid buttons share one image.
        const WindowGeometry at = m_driver.geometry(picker);
        for (int attempt = 0; attempt < 10; ++attempt) {
            QThread::msleep(300);
            if (!findButton(kPickerGridImage, at.rect(), QStringLiteral("picker")).isNull())
                return picker;
        }
        qWarning("the layout picker is not seen");
        return QString();
    }

    // The live display's area in the main window, clear of the side panel (on either side), the
    // display's outer edges and the bars.
    QRect displayArea(const WindowGeometry &main) const
    {
        const bool panelRight
            = m_driver.xpath(QStringLiteral("Preference.xml"), QStringLiteral("/PREFERENCE/USER/side_panel_pos"))
            == QLatin1String("1");
        return QRect(main.x + (panelRight ? 16 : main.width / 5), main.y + 100, main.width * 4 / 5 - 16,
                     main.height - 180);
    }

    // The grid lines between tiles that run across the whole display in a new screenshot, as
    // their offsets from the display area's left (vertical lines) and top (horizontal ones).
    struct GridLines
    {
        QList<int> vertical, horizontal;
        int tiles() const { return (vertical.size() + 1) * (horizontal.size() + 1); }
    };
    GridLines gridLines(const WindowGeometry &main, const QString &shotName) const
    {
        parkPointer(main);
        return gridLinesIn(m_driver.shot(shotName), displayArea(main));
    }
    // The same in a screenshot already taken, of the display area `display` (displayArea()).
    static GridLines gridLinesIn(const QImage &shot, const QRect &display)
    {
        const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
        // Lines that run across the whole display.
        return GridLines {lineOffsets(pixels, display, true, 0.9), lineOffsets(pixels, display, false, 0.9)};
    }

    // Tiles of a regular grid on the live display in a new screenshot.
    int tiles(const WindowGeometry &main, const QString &shotName) const { return gridLines(main, shotName).tiles(); }

    // The skin's button images of the page navigator's previous and next buttons.
    static constexpr unsigned int kPreviousPageImage = 19;
    static constexpr unsigned int kNextPageImage = 20;

    // The live panel's page navigator in its bottom bar, found by its previous and next buttons in
    // new screenshots: the navigator's rectangle from the left of one to the right of the other,
    // the "current / count" field between them; a null rectangle when it is not seen.
    QRect pageNavigator(const WindowGeometry &main) const
    {
        parkPointer(main);
        const QRect bar(main.x + main.width / 2, main.y + main.height - 60, main.width / 2, 60);
        const QPoint previous = findButton(kPreviousPageImage, bar, QStringLiteral("navigator"));
        const QPoint next = findButton(kNextPageImage, bar, QStringLiteral("navigator"));
        GUI_SKIN::ButtonImages *images
            = m_skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(kNextPageImage));
        if (previous.isNull() || next.isNull() || next.x() <= previous.x() || !images || !images->normal)
            return QRect();
        const QSize button = images->normal->size();
        return QRect(QPoint(previous.x() - button.width() / 2, previous.y() - button.height() / 2),
                     QPoint(next.x() + (button.width() + 1) / 2 - 1, next.y() + (button.height() + 1) / 2 - 1));
    }

    // The tiles of a layout on the live display, irregular ones too, in `area` of a new screenshot
    // (inside the display, clear of its outer edges; the caller keeps the pointer off it). The grid
    // lines, also those that run only part of the way, cut the area into cells; two neighbouring
    // cells belong to one tile when no line runs between them.
    struct Tiling
    {
        QList<int> vertical, horizontal; // the lines' offsets from the area's left and top
        QVector<int> tileOfCell; // row by row; tiles numbered in that order from 0
        int tiles = 0;
        int rows() const { return horizontal.size() + 1; }
        int columns() const { return vertical.size() + 1; }
        int tile(int row, int column) const { return tileOfCell.value(row * columns() + column, -1); }
    };
    Tiling tiling(const QRect &area, const QString &shotName) const
    {
        const QImage shot = m_driver.shot(shotName).convertToFormat(QImage::Format_RGB32);
        const auto isLine = [&shot](int x, int y) { return isGridLine(shot, x, y); };
        // Whether a line of 2 px starting at `at` (across) covers `from`..`to` (along) nearly whole.
        const auto covered = [&](bool vertical, int at, int from, int to) {
            int on = 0;
            for (int j = from; j < to; ++j) {
                bool hit = false;
                for (int k = at; k < at + 3 && !hit; ++k)
                    hit = vertical ? isLine(area.left() + k, area.top() + j) : isLine(area.left() + j, area.top() + k);
                on += hit ? 1 : 0;
            }
            return to > from && on >= (to - from) * 9 / 10;
        };
        Tiling tiling;
        // Lines that run at least a fifth of the way across the area.
        tiling.vertical = lineOffsets(shot, area, true, 0.2);
        tiling.horizontal = lineOffsets(shot, area, false, 0.2);
        const QList<int> xs = QList<int> {0} + tiling.vertical + QList<int> {area.width()};
        const QList<int> ys = QList<int> {0} + tiling.horizontal + QList<int> {area.height()};
        const int rows = tiling.rows(), columns = tiling.columns();
        // Cells joined into tiles: each cell points towards the first cell of its tile.
        QVector<int> parent(rows * columns);
        for (int i = 0; i < parent.size(); ++i)
            parent[i] = i;
        const auto root = [&parent](int cell) {
            while (parent[cell] != cell)
                cell = parent[cell];
            return cell;
        };
        const auto join = [&](int a, int b) {
            const int ra = root(a), rb = root(b);
            parent[qMax(ra, rb)] = qMin(ra, rb);
        };
        // The middle half of the side two cells share.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const int quarterHeight = (ys[r + 1] - ys[r]) / 4;
                const int quarterWidth = (xs[c + 1] - xs[c]) / 4;
                if (c + 1 < columns && !covered(true, xs[c + 1], ys[r] + quarterHeight, ys[r + 1] - quarterHeight))
                    join(r * columns + c, r * columns + c + 1);
                if (r + 1 < rows && !covered(false, ys[r + 1], xs[c] + quarterWidth, xs[c + 1] - quarterWidth))
                    join(r * columns + c, (r + 1) * columns + c);
            }
        }
        QHash<int, int> numbers;
        for (int cell = 0; cell < parent.size(); ++cell) {
            const int first = root(cell);
            if (!numbers.contains(first))
                numbers.insert(first, numbers.size());
            tiling.tileOfCell.append(numbers.value(first));
        }
        tiling.tiles = numbers.size();
        return tiling;
    }

    // The grid is drawn in 2 px of grey (64, 64, 64), as is the display's outer edge.
    static bool isGridLine(const QImage &shot, int x, int y)
    {
        const QRgb pixel = shot.pixel(x, y);
        return qAbs(qRed(pixel) - 64) <= 6 && qAbs(qGreen(pixel) - 64) <= 6 && qAbs(qBlue(pixel) - 64) <= 6;
    }

private:
    // The offsets from `area`'s left (vertical lines) or top (horizontal ones) of the grid lines
    // that cover at least `fraction` of the area's height or width.
    static QList<int> lineOffsets(const QImage &shot, const QRect &area, bool vertical, double fraction)
    {
        const int across = vertical ? area.width() : area.height();
        const int along = vertical ? area.height() : area.width();
        QList<int> found;
        bool inLine = false;
        for (int i = 0; i < across; ++i) {
            int on = 0;
            for (int j = 0; j < along; ++j) {
                const int x = area.left() + (vertical ? i : j);
                const int y = area.top() + (vertical ? j : i);
                on += isGridLine(shot, x, y) ? 1 : 0;
            }
            const bool line = on >= int(along * fraction);
            if (line && !inLine)
                found.append(i);
            inLine = line;
        }
        return found;
    }

    ProgramDriver &m_driver;
    GUI_SKIN::CSkinEntry *m_skin;
};
