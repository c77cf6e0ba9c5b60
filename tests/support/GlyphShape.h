#pragma once

// What kind of glyph a skin picture shows, read from its pixels: the pixels of the glyph's colour
// in an area, row by row, and tests for the few shapes the pictures must have (a drop-down arrow,
// a folder). Works on the pictures themselves and on screenshots or grabs of the widgets that
// draw them, so a test can tell a close cross from an arrow without knowing how either is drawn.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>

class GlyphShape
{
public:
    // The pixels of `colour` (each channel within `tolerance`) in `area` of `image`.
    GlyphShape(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 8)
    {
        const QRect inside = area & image.rect();
        const auto matches = [&](int x, int y) {
            const QRgb pixel = image.pixel(x, y);
            return qAlpha(pixel) > 128 && qAbs(qRed(pixel) - colour.red()) <= tolerance
                && qAbs(qGreen(pixel) - colour.green()) <= tolerance && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
        };
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (matches(x, y))
                    m_box |= QRect(x, y, 1, 1);
            }
        }
        for (int y = m_box.top(); y <= m_box.bottom() && !m_box.isNull(); ++y) {
            QVector<Run> runs;
            for (int x = m_box.left(); x <= m_box.right(); ++x) {
                if (!matches(x, y))
                    continue;
                if (!runs.isEmpty() && runs.last().end == x)
                    ++runs.last().end;
                else
                    runs.append({x, x + 1});
                ++m_pixels;
            }
            m_rows.append(runs);
        }
    }

    QRect box() const { return m_box; }
    int pixels() const { return m_pixels; }

    // A triangle pointing down: one run a row, centred, shrinking from a top row of the full
    // width to a tip of at most a third of it.
    bool isDownArrow() const { return isTriangle(m_rows); }
    bool isUpArrow() const
    {
        QVector<QVector<Run>> reversed(m_rows.crbegin(), m_rows.crend());
        return isTriangle(reversed);
    }

    // A filled folder: a tab narrower than the body on top, then rows of the full width.
    bool isFolder() const
    {
        if (m_box.width() < 8 || m_box.height() < 6 || !oneRunEachRow(m_rows))
            return false;
        const int full = m_box.width();
        int tabRows = 0;
        while (tabRows < m_rows.size() && width(m_rows[tabRows]) < full)
            ++tabRows;
        if (tabRows == 0 || tabRows > m_rows.size() / 3 || m_rows.first().first().start != m_box.left()
            || width(m_rows.first()) > full * 3 / 5)
            return false;
        for (int row = tabRows; row < m_rows.size(); ++row) {
            if (width(m_rows[row]) != full)
                return false;
        }
        return true;
    }

private:
    struct Run
    {
        int start, end; // end is one past the last pixel
    };

    static int width(const QVector<Run> &runs) { return runs.isEmpty() ? 0 : runs.last().end - runs.first().start; }

    static bool oneRunEachRow(const QVector<QVector<Run>> &rows)
    {
        for (const QVector<Run> &runs : rows) {
            if (runs.size() != 1)
                return false;
        }
        return !rows.isEmpty();
    }

    bool isTriangle(const QVector<QVector<Run>> &rows) const
    {
        if (m_box.width() < 6 || m_box.height() < 4 || !oneRunEachRow(rows))
            return false;
        const int centre2 = m_box.left() + m_box.right(); // twice the centre
        for (int row = 0; row < rows.size(); ++row) {
            const Run run = rows[row].first();
            if (qAbs(run.start + run.end - 1 - centre2) > 2)
                return false;
            if (row > 0 && width(rows[row]) > width(rows[row - 1]))
                return false;
        }
        return width(rows.first()) == m_box.width() && width(rows.last()) * 3 <= m_box.width();
    }

    QRect m_box;
    int m_pixels = 0;
    QVector<QVector<Run>> m_rows;
};
