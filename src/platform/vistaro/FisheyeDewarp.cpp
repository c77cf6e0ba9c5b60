/*
 * Cuts flattened views out of a fisheye picture and lays them out in a tile. DefaultViews gives a
 * mode's rectangles and starting directions, directionLocked adds the user's steering, and a
 * CFisheyeRemap holds, for the pixels of one view, where in the source to read. Render builds
 * these tables on first use, keeps them by place and direction, and draws with Apply. Steering is
 * stored by a view's index in the DefaultViews list, so the list's order matters to callers;
 * m_lock guards the mode, the steering and the table cache.
 */
#include "vistaro/FisheyeDewarp.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180.0;
// Steering: degrees per relative step for a drag of one view size; field of view per zoom step.
constexpr double MoveGain = 12.0;
constexpr double ZoomFactor = 0.9;
constexpr int MaxTables = 48;

struct LensEntry
{
    const char *model;
    // Degrees across the whole image circle; CFisheyeRemap halves it to get the largest angle from
    // the optical axis.
    double fieldOfView;
};

// Lenses whose field of view is not 180 degrees; the comparison ignores case.
const LensEntry kLenses[] = {
    {"IMV1-1/3", 180.0},   {"IMV1-1/2.5", 180.0}, {"IMV1-1/2", 182.0},
    {"IMV1-1/1.8", 190.0}, {"B4", 190.0},         {"B5", 194.0},
};

// A zero vector is left as it is, since it has no direction to scale.
void normalise(double v[3])
{
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0) {
        v[0] /= l;
        v[1] /= l;
        v[2] /= l;
    }
}

// The frame (right, down, forward) of a flat view.
void flatFrame(const CFisheyeDirection &d, double r[3], double u[3], double f[3])
{
    // Pan turns about the optical axis and tilt is the angle away from it: pan 0 and tilt 90 give
    // forward (1, 0, 0), down (0, 0, 1) and, by the cross product below, right (0, 1, 0).
    if (d.kind == CFisheyeDirection::CeilingFlat) {
        const double a = d.pan * Rad, t = d.tilt * Rad;
        f[0] = std::sin(t) * std::cos(a);
        f[1] = std::sin(t) * std::sin(a);
        f[2] = std::cos(t);
        // Towards the floor (the optical axis), at right angles to the forward direction.
        u[0] = -std::cos(t) * std::cos(a);
        u[1] = -std::cos(t) * std::sin(a);
        u[2] = std::sin(t);
    } else {
        // Here pan and tilt both start from the optical axis: with both 0, forward is (0, 0, 1)
        // and down (0, 1, 0). A positive tilt looks towards the bottom of the picture.
        const double p = d.pan * Rad, t = d.tilt * Rad;
        f[0] = std::sin(p) * std::cos(t);
        f[1] = std::sin(t);
        f[2] = std::cos(p) * std::cos(t);
        u[0] = -std::sin(t) * std::sin(p);
        u[1] = std::cos(t);
        u[2] = -std::sin(t) * std::cos(p);
    }
    // right = down x forward keeps (right, down, forward) turned like (x, y, z)
    r[0] = u[1] * f[2] - u[2] * f[1];
    r[1] = u[2] * f[0] - u[0] * f[2];
    r[2] = u[0] * f[1] - u[1] * f[0];
}

} // namespace

CFisheyeLens CFisheyeLens::FromModel(const QByteArray &model)
{
    // A name missing from the table keeps the field of view of a default-built lens. Outer blanks
    // are trimmed, so "b5 " still finds B5.
    CFisheyeLens lens;
    const QByteArray name = model.trimmed();
    for (const LensEntry &entry : kLenses) {
        if (name.compare(entry.model, Qt::CaseInsensitive) == 0) {
            lens.fieldOfView = entry.fieldOfView;
            break;
        }
    }
    return lens;
}

CFisheyeRemap::CFisheyeRemap(QSize source, QSize view, const CFisheyeLens &lens, const CFisheyeDirection &direction)
    : m_source(source)
    , m_view(view)
    , m_lens(lens)
    , m_direction(direction)
{
    // A source under two pixels a side has no neighbours to blend, so the tables stay empty and
    // Apply does nothing. RayAt still works, as it needs only the view and the direction; MoveTo
    // relies on that.
    if (source.width() < 2 || source.height() < 2 || view.isEmpty())
        return;
    const size_t count = size_t(view.width()) * size_t(view.height());
    m_offset.assign(count, -1);
    m_weight.assign(count, 0);
    const double halfFov = lens.fieldOfView * 0.5 * Rad;
    const double cx = source.width() * 0.5, cy = source.height() * 0.5;
    size_t index = 0;
    for (int j = 0; j < view.height(); ++j) {
        for (int i = 0; i < view.width(); ++i, ++index) {
            double ray[3];
            if (!RayAt(QPointF(i + 0.5, j + 0.5), ray))
                continue;
            const double h = std::hypot(ray[0], ray[1]);
            const double theta = std::atan2(h, ray[2]);
            // The distance from the centre grows in proportion to the angle from the axis. With a
            // 180 degree lens and a 1000 x 1000 source, a ray 45 degrees to the right has radius
            // 0.5 and lands at sx 749.5, sy 499.5, stored as offset 499749 with both weights 128.
            // Width and height scale separately, so the circle is taken to fill the picture both
            // ways.
            const double radius = theta / halfFov;
            if (radius > 1.0)
                continue;
            // On the axis h is 0, and a k of 0 gives the picture's centre instead of a division by
            // zero.
            const double k = h > 0 ? radius / h : 0.0;
            // Pixel centres lie at whole numbers.
            const double sx = cx + ray[0] * k * cx - 0.5;
            const double sy = cy + ray[1] * k * cy - 0.5;
            int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            double fx = sx - x0, fy = sy - y0;
            // Apply reads the pixel at the offset, its right neighbour and the two below them, so
            // x0 and y0 stop at the size minus 2; the fraction of 1 moves the weight to the edge
            // pixel.
            if (x0 < 0) {
                x0 = 0;
                fx = 0;
            } else if (x0 > source.width() - 2) {
                x0 = source.width() - 2;
                fx = 1;
            }
            if (y0 < 0) {
                y0 = 0;
                fy = 0;
            } else if (y0 > source.height() - 2) {
                y0 = source.height() - 2;
                fy = 1;
            }
            m_offset[index] = y0 * source.width() + x0;
            const int wx = std::clamp(int(fx * 256.0 + 0.5), 0, 256);
            const int wy = std::clamp(int(fy * 256.0 + 0.5), 0, 256);
            // 256 is kept as 255 plus the neighbour's full share below.
            m_weight[index] = uint16_t(std::min(wx, 255) << 8 | std::min(wy, 255));
        }
    }
}

// Takes a point in view pixels and gives a unit vector: x to the right and y down in the source
// picture, z along the optical axis.
bool CFisheyeRemap::RayAt(QPointF point, double ray[3]) const
{
    const double w = m_view.width(), h = m_view.height();
    if (w <= 0 || h <= 0)
        return false;
    const double s = point.x() / w, t = point.y() / h;
    switch (m_direction.kind) {
    case CFisheyeDirection::Flat:
    case CFisheyeDirection::CeilingFlat: {
        double r[3], u[3], f[3];
        flatFrame(m_direction, r, u, f);
        // The clamp keeps the tangent finite. The vertical extent follows from the horizontal one
        // so that pixels stay square: a fov of 90 in an 800 x 600 view gives tx 1 and ty 0.75.
        const double tx = std::tan(std::clamp(m_direction.fov, 1.0, 170.0) * 0.5 * Rad);
        const double ty = tx * h / w;
        const double lx = tx * (2.0 * s - 1.0), ly = ty * (2.0 * t - 1.0);
        for (int k = 0; k < 3; ++k)
            ray[k] = lx * r[k] + ly * u[k] + f[k];
        normalise(ray);
        return true;
    }
    case CFisheyeDirection::CeilingPanorama: {
        // The left edge stands at pan and the right edge fov degrees further on. Tilt counts from
        // the optical axis, top row to bottom row: from 90 to 20, the middle of the view is at 55.
        const double a = (m_direction.pan + m_direction.fov * s) * Rad;
        const double e = (m_direction.tilt + (m_direction.tiltEnd - m_direction.tilt) * t) * Rad;
        ray[0] = std::sin(e) * std::cos(a);
        ray[1] = std::sin(e) * std::sin(a);
        ray[2] = std::cos(e);
        return true;
    }
    case CFisheyeDirection::WallPanorama: {
        // Unlike in the ceiling form, pan is the middle of the view here, and a latitude of 0 is
        // level with the optical axis.
        const double lon = (m_direction.pan + m_direction.fov * (s - 0.5)) * Rad;
        const double lat = (m_direction.tilt + (m_direction.tiltEnd - m_direction.tilt) * t) * Rad;
        ray[0] = std::cos(lat) * std::sin(lon);
        ray[1] = std::sin(lat);
        ray[2] = std::cos(lat) * std::cos(lon);
        return true;
    }
    }
    return false;
}

void CFisheyeRemap::Apply(const QImage &source, QImage *target, QPoint at) const
{
    // The offsets were computed for one source size, so a picture of another size is not drawn.
    // Both images must hold 32-bit pixels, as those Render passes do.
    if (!target || source.size() != m_source || m_offset.empty())
        return;
    const QRect area = QRect(at, m_view).intersected(target->rect());
    if (area.isEmpty())
        return;
    const auto *src = reinterpret_cast<const uint32_t *>(source.constBits());
    const int srcStride = int(source.bytesPerLine() / 4);
    const int width = m_source.width();
    const bool packed = srcStride == width;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<uint32_t *>(target->scanLine(y));
        // The table counts from the view's own corner even when the target clips it: with at.x()
        // -10, target column 0 uses view column 10.
        const size_t row = size_t(y - at.y()) * size_t(m_view.width());
        for (int x = area.left(); x <= area.right(); ++x) {
            const size_t index = row + size_t(x - at.x());
            const int32_t offset = m_offset[index];
            if (offset < 0) {
                line[x] = 0xff000000u;
                continue;
            }
            // RGB32 lines have no padding, so the table's offset is the pixel's index.
            const uint32_t *p0
                = packed ? src + offset : src + size_t(offset / width) * size_t(srcStride) + offset % width;
            const uint32_t *p1 = p0 + srcStride;
            const uint32_t fx = m_weight[index] >> 8, fy = m_weight[index] & 0xff;
            // The four weights sum to 65536, so adding 32768 and shifting by 16 rounds to nearest
            // and keeps 255 at 255. With both fractions at 128, each pixel counts 16384, a
            // quarter.
            const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
            uint32_t out = 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t v = ((p0[0] >> shift & 0xff) * w00 + (p0[1] >> shift & 0xff) * w10
                                    + (p1[0] >> shift & 0xff) * w01 + (p1[1] >> shift & 0xff) * w11 + 32768)
                    >> 16;
                out |= std::min<uint32_t>(v, 255) << shift;
            }
            line[x] = out;
        }
    }
}

// A view's index in this list is the number the steering methods take. A side under 4 pixels or a
// mode without a layout gives an empty list, which Render answers with a null image.
QVector<QPair<QRect, CFisheyeDirection>> CFisheyeDewarp::DefaultViews(int mode, QSize size)
{
    QVector<QPair<QRect, CFisheyeDirection>> views;
    const int w = size.width(), h = size.height();
    if (w < 4 || h < 4)
        return views;
    const bool ceiling = IsCeilingMode(mode);
    auto flat = [ceiling](double pan, double tilt, double fov) {
        CFisheyeDirection d;
        d.kind = ceiling ? CFisheyeDirection::CeilingFlat : CFisheyeDirection::Flat;
        d.pan = pan;
        d.tilt = tilt;
        d.fov = fov;
        return d;
    };
    auto panorama = [ceiling](double from, double span) {
        CFisheyeDirection d;
        // A ceiling panorama runs from 90 degrees off the axis at the top to 20 at the bottom;
        // from and span apply to this form alone.
        if (ceiling) {
            d.kind = CFisheyeDirection::CeilingPanorama;
            d.pan = from;
            d.fov = span;
            d.tilt = 90.0;
            d.tiltEnd = 20.0;
        } else {
            d.kind = CFisheyeDirection::WallPanorama;
            d.fov = 180.0;
            d.tilt = -60.0;
            d.tiltEnd = 60.0;
        }
        return d;
    };
    // Ceiling panes look round the room; wall panes at the four quarters of the picture.
    auto pane = [&](int n, int count) {
        if (ceiling)
            return flat(360.0 * n / count, 55.0, 80.0);
        static const double pans[] = {-45, 45, -45, 45, 0, -60, 60, 0};
        static const double tilts[] = {-25, -25, 25, 25, -40, 0, 0, 40};
        return flat(pans[n % 8], tilts[n % 8], 70.0);
    };
    const CFisheyeDirection main = ceiling ? flat(0.0, 45.0, 90.0) : flat(0.0, 0.0, 90.0);
    switch (mode) {
    case 0:
    case 1:
        views.append({QRect(0, 0, w, h), main});
        break;
    case 2:
    case 3:
        views.append({QRect(0, 0, w, h), panorama(0.0, 360.0)});
        break;
    case 4:
        views.append({QRect(0, 0, w, h / 2), panorama(0.0, 180.0)});
        views.append({QRect(0, h / 2, w, h - h / 2), panorama(180.0, 180.0)});
        break;
    case 6:
    case 7: {
        const int left = w * 2 / 3;
        views.append({QRect(0, 0, left, h), main});
        for (int n = 0; n < 3; ++n) {
            // Neighbouring panes get their common edge from the same formula, which leaves no gap
            // or overlap: a height of 100 gives edges at 0, 33, 66 and 100.
            const int top = h * n / 3, bottom = h * (n + 1) / 3;
            views.append({QRect(left, top, w - left, bottom - top), pane(n, 3)});
        }
        break;
    }
    case 8:
    case 9:
        for (int n = 0; n < 4; ++n) {
            const int x0 = (n % 2) * w / 2, x1 = (n % 2 + 1) * w / 2;
            const int y0 = (n / 2) * h / 2, y1 = (n / 2 + 1) * h / 2;
            views.append({QRect(x0, y0, x1 - x0, y1 - y0), pane(n, 4)});
        }
        break;
    case 10:
    case 11:
        views.append({QRect(0, 0, w, h / 2), panorama(0.0, 360.0)});
        views.append({QRect(0, h / 2, w / 2, h - h / 2), pane(0, 2)});
        views.append({QRect(w / 2, h / 2, w - w / 2, h - h / 2), pane(1, 2)});
        break;
    case 12:
    case 13: {
        int n = 0;
        for (int cell = 0; cell < 9; ++cell) {
            const int c = cell % 3, r = cell / 3;
            const QRect place(w * c / 3, h * r / 3, w * (c + 1) / 3 - w * c / 3, h * (r + 1) / 3 - h * r / 3);
            // The middle cell goes to the front, so the main view is number 0, as in modes 6 and
            // 7; the other cells follow in reading order as 1 to 8.
            if (cell == 4)
                views.prepend({place, main});
            else
                views.append({place, pane(n++, 8)});
        }
        break;
    }
    default:
        break;
    }
    return views;
}

void CFisheyeDewarp::SetMode(int mode, const QByteArray &lens)
{
    QMutexLocker locker(&m_lock);
    const CFisheyeLens model = CFisheyeLens::FromModel(lens);
    // An unchanged setting keeps the user's steering. A change drops it, since view numbers may
    // then mean other panes, and drops the tables too, because the lens is not part of their key.
    if (mode == m_mode && model.fieldOfView == m_lens.fieldOfView)
        return;
    m_mode = mode;
    m_lens = model;
    m_steering.clear();
    m_tables.clear();
}

int CFisheyeDewarp::Mode() const
{
    QMutexLocker locker(&m_lock);
    return m_mode;
}

void CFisheyeDewarp::Move(int view, QPointF point)
{
    QMutexLocker locker(&m_lock);
    Steering &s = m_steering[view];
    // Offsets add up, so a drag of half a view size turns the view by 6 degrees. The limits are
    // applied in directionLocked, not here.
    s.pan += point.x() * MoveGain;
    s.tilt += point.y() * MoveGain;
    s.moved = true;
}

void CFisheyeDewarp::MoveTo(int view, QPointF point, QSize tileSize)
{
    QMutexLocker locker(&m_lock);
    const auto views = DefaultViews(m_mode, tileSize);
    if (view < 0 || view >= views.size())
        return;
    const CFisheyeDirection now = directionLocked(view, tileSize);
    const QSize viewSize = views[view].first.size();
    // The ray under the point does not depend on the source size.
    const CFisheyeRemap probe(QSize(), viewSize, m_lens, now);
    double ray[3];
    if (!probe.RayAt(QPointF(point.x() * viewSize.width(), point.y() * viewSize.height()), ray))
        return;
    const CFisheyeDirection &base = views[view].second;
    Steering &s = m_steering[view];
    switch (now.kind) {
    case CFisheyeDirection::Flat:
        // Reverses flatFrame's forward vector and takes off the layout's own angle, which
        // directionLocked adds back: a ray at pan 60 in a view based at 45 stores 15. The clamps
        // keep a rounding error from pushing asin or acos out of range, which would give NaN.
        s.pan = std::atan2(ray[0], ray[2]) / Rad - base.pan;
        s.tilt = std::asin(std::clamp(ray[1], -1.0, 1.0)) / Rad - base.tilt;
        break;
    case CFisheyeDirection::CeilingFlat:
        s.pan = std::atan2(ray[1], ray[0]) / Rad - base.pan;
        s.tilt = std::acos(std::clamp(ray[2], -1.0, 1.0)) / Rad - base.tilt;
        break;
    case CFisheyeDirection::CeilingPanorama:
    case CFisheyeDirection::WallPanorama:
        // The point becomes the panorama's middle.
        s.pan += (point.x() - 0.5) * now.fov;
        break;
    }
    s.moved = true;
}

void CFisheyeDewarp::Zoom(int view, int steps)
{
    QMutexLocker locker(&m_lock);
    Steering &s = m_steering[view];
    // Steps are stored, not degrees; directionLocked turns them into a field of view for flat
    // views, while panoramas keep their span.
    s.zoom = std::clamp(s.zoom + steps, -10, 20);
}

void CFisheyeDewarp::SetZoom(int view, int steps)
{
    QMutexLocker locker(&m_lock);
    m_steering[view].zoom = std::clamp(steps, -10, 20);
}

int CFisheyeDewarp::ZoomSteps(int view) const
{
    QMutexLocker locker(&m_lock);
    const auto it = m_steering.find(view);
    return it == m_steering.end() ? 0 : it->second.zoom;
}

CFisheyeDirection CFisheyeDewarp::Direction(int view, QSize tileSize) const
{
    QMutexLocker locker(&m_lock);
    return directionLocked(view, tileSize);
}

// The caller must hold m_lock; this method takes no lock itself. An unknown view gives a
// default-built direction, an unsteered one its layout's direction.
CFisheyeDirection CFisheyeDewarp::directionLocked(int view, QSize tileSize) const
{
    const auto views = DefaultViews(m_mode, tileSize);
    if (view < 0 || view >= views.size())
        return {};
    CFisheyeDirection d = views[view].second;
    const auto it = m_steering.find(view);
    if (it == m_steering.end())
        return d;
    const Steering &s = it->second;
    switch (d.kind) {
    case CFisheyeDirection::Flat:
        d.pan = std::clamp(d.pan + s.pan, -90.0, 90.0);
        d.tilt = std::clamp(d.tilt + s.tilt, -90.0, 90.0);
        // Positive steps narrow the view: 90 degrees becomes about 31.4 after 10 steps, while -10
        // steps would give about 258 and are held at 150.
        d.fov = std::clamp(d.fov * std::pow(ZoomFactor, s.zoom), 10.0, 150.0);
        break;
    case CFisheyeDirection::CeilingFlat:
        // fmod keeps the sign, so -370 becomes -10, which the sines and cosines of the remap take
        // just as well.
        d.pan = std::fmod(d.pan + s.pan, 360.0);
        d.tilt = std::clamp(d.tilt + s.tilt, 0.0, 95.0);
        d.fov = std::clamp(d.fov * std::pow(ZoomFactor, s.zoom), 10.0, 150.0);
        break;
    case CFisheyeDirection::CeilingPanorama:
    case CFisheyeDirection::WallPanorama:
        d.pan = std::fmod(d.pan + s.pan, 360.0);
        break;
    }
    return d;
}

int CFisheyeDewarp::ViewAt(QPoint point, QSize tileSize) const
{
    QMutexLocker locker(&m_lock);
    const auto views = DefaultViews(m_mode, tileSize);
    // The rectangles of a layout do not overlap, so the first hit is the only one; a point outside
    // them gives -1.
    for (int n = 0; n < views.size(); ++n) {
        if (views[n].first.contains(point))
            return n;
    }
    return -1;
}

QImage CFisheyeDewarp::Render(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    std::vector<std::pair<QRect, std::shared_ptr<CFisheyeRemap>>> work;
    {
        QMutexLocker locker(&m_lock);
        const auto views = DefaultViews(m_mode, size);
        if (views.isEmpty())
            return QImage();
        // While a view is steered, each new direction adds a table, so the cache is emptied once
        // it holds more than 48. The source size is not in the key either, so a change of size
        // must empty it too.
        if (source.size() != m_sourceSize || int(m_tables.size()) > MaxTables) {
            m_tables.clear();
            m_sourceSize = source.size();
        }
        for (int n = 0; n < views.size(); ++n) {
            const QRect place = views[n].first;
            const CFisheyeDirection d = directionLocked(n, size);
            const auto key = std::make_tuple(place.x(), place.y(), place.width(), place.height(), d);
            auto &table = m_tables[key];
            if (!table)
                table = std::make_shared<CFisheyeRemap>(source.size(), place.size(), m_lens, d);
            work.emplace_back(place, table);
        }
    }
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    out.fill(Qt::black);
    // Drawing runs after the lock is released, so steering need not wait for it; the shared
    // pointers in work keep the tables alive if SetMode clears the cache meanwhile.
    for (const auto &[place, table] : work)
        table->Apply(source, &out, place.topLeft());
    return out;
}
