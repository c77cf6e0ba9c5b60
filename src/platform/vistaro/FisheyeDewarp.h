#pragma once

#include "vistaro/VistaroExport.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QVector>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// Flattened views of a circular fisheye picture, worked out on the CPU. Angles are degrees.
// Camera frame: z along the optical axis, x to the picture's right, y to its bottom; the lens
// maps the angle from the axis linearly onto the radius of the image circle (equidistant).

// Lens model text to projection. Unknown texts are 180-degree equidistant lenses.
struct VISTARO_EXPORT CFisheyeLens
{
    double fieldOfView = 180.0;

    static CFisheyeLens FromModel(const QByteArray &model);
};

// Where one view looks. A flat view: `pan` turns about the picture's vertical axis, then `tilt`
// about the horizontal one (positive looks down), `fov` is the horizontal field of view. A ceiling
// view (the camera looks at the floor) takes `pan` as the azimuth round the axis and `tilt` as the
// angle from the axis. A panorama spans the azimuths `pan` .. `pan` + `fov` and the angles from the
// axis `tilt` (top row) down to `tiltEnd` (bottom row); on a wall mount it spans `fov` horizontally
// and `tilt` .. `tiltEnd` vertically (negative is up).
struct VISTARO_EXPORT CFisheyeDirection
{
    enum Kind { Flat, CeilingFlat, CeilingPanorama, WallPanorama };
    Kind kind = Flat;
    double pan = 0.0;
    double tilt = 0.0;
    double fov = 90.0;
    double tiltEnd = 0.0;

    bool operator<(const CFisheyeDirection &o) const
    {
        return std::tie(kind, pan, tilt, fov, tiltEnd) < std::tie(o.kind, o.pan, o.tilt, o.fov, o.tiltEnd);
    }
    bool operator==(const CFisheyeDirection &o) const
    {
        return kind == o.kind && pan == o.pan && tilt == o.tilt && fov == o.fov && tiltEnd == o.tiltEnd;
    }
};

// The source position of every pixel of one view, to be sampled bilinearly.
class VISTARO_EXPORT CFisheyeRemap
{
public:
    CFisheyeRemap(QSize source, QSize view, const CFisheyeLens &lens, const CFisheyeDirection &direction);

    QSize viewSize() const { return m_view; }
    // Draws the view of `source` (RGB32, of the size the table was made for) into `target` at
    // `at`; pixels outside the image circle are black.
    void Apply(const QImage &source, QImage *target, QPoint at) const;
    // The direction of view pixel `point` (in view pixels) in the camera frame; false outside it.
    bool RayAt(QPointF point, double ray[3]) const;

private:
    QSize m_source;
    QSize m_view;
    CFisheyeLens m_lens;
    CFisheyeDirection m_direction;
    std::vector<int32_t> m_offset; // top-left source pixel, -1 outside the circle
    std::vector<uint16_t> m_weight; // fx << 8 | fy, 0..255 each
};

// The arrangements of views per view mode (0..13), their default directions and the steering
// state of one tile. One per tile; it keeps the tables of the views it last drew.
class VISTARO_EXPORT CFisheyeDewarp
{
public:
    // Views of `mode` in a `size` tile: rectangles and their default directions. Empty for a mode
    // without views.
    static QVector<QPair<QRect, CFisheyeDirection>> DefaultViews(int mode, QSize size);
    static bool IsCeilingMode(int mode) { return mode % 2 == 0; }

    // Resets the views to the mode's defaults when the mode or lens changes.
    void SetMode(int mode, const QByteArray &lens);
    int Mode() const;
    // A relative move of `view`: `point` is the drag from the view's centre in view sizes.
    void Move(int view, QPointF point);
    // Points view `view` at `point` (0..1 of the view's width and height).
    void MoveTo(int view, QPointF point, QSize tileSize);
    void Zoom(int view, int steps);
    void SetZoom(int view, int steps);
    int ZoomSteps(int view) const;
    CFisheyeDirection Direction(int view, QSize tileSize) const;
    // The view index under `point` of a `tileSize` tile; -1 none.
    int ViewAt(QPoint point, QSize tileSize) const;

    // The dewarped tile; a null image when the mode has no views.
    QImage Render(const QImage &picture, QSize size);

private:
    struct Steering
    {
        double pan = 0.0, tilt = 0.0;
        int zoom = 0;
        bool moved = false;
    };
    CFisheyeDirection directionLocked(int view, QSize tileSize) const;

    mutable QMutex m_lock;
    int m_mode = -1;
    CFisheyeLens m_lens;
    std::map<int, Steering> m_steering;
    // Tables keyed by (view rectangle, direction); rebuilt when the picture size changes.
    QSize m_sourceSize;
    std::map<std::tuple<int, int, int, int, CFisheyeDirection>, std::shared_ptr<CFisheyeRemap>> m_tables;
};
