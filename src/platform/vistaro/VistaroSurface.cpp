/*
 * Draws a wall of video tiles and turns mouse, wheel, key and drag input on it into signals and
 * changes of the tiles' state. That state lives in the shared CVistaro::Private and is read and
 * written under its tileLock; free functions compute where each control sits, and painting and hit
 * testing both ask them, so a click lands on what is drawn. paintEvent copies the visible tiles
 * under the lock and then draws from the copies. A press picks one gesture, moves feed it and the
 * release ends it. Signals go out with the tile lock released, so a directly connected receiver
 * may take it.
 */
#include "vistaro/VistaroSurface.h"

#include "vistaro/FisheyeDewarp.h"
#include "vistaro/VistaroPrivate.h"
#include "vistaro/VistaroText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMutexLocker>
#include <QTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor Background(16, 16, 16);
const QColor FrameLine(64, 64, 64);
const QColor MicMark(220, 40, 40);
const QColor RecordMark(230, 30, 30);
const QColor SignalMark(40, 200, 80);
const QColor SpotMark(255, 200, 0);
const QColor ButtonFace(70, 70, 70);
// Used while the display has no valid strokeColour, and also as the fill of a lettered button in
// its "on" state and as the frame round a skin button that has no "on" picture.
const QColor DefaultStroke(0, 160, 255);
const QColor DefaultCaptionBg(0, 0, 0, 160);
const QColor TextPlate(0, 0, 0, 176); // under the centred state text
const QColor TimeBarBack(48, 48, 48);
const QColor TimeBarTick(120, 120, 120);
const QColor RecordedMinute(50, 180, 90);
// Indexed by eventState - 1 after paintEvent has clamped eventState to 1..4, so this table needs
// four entries. Entry 0 is drawn as a one-pixel line, the others two pixels wide.
const QColor StateColours[] = {
    FrameLine, // normal
    QColor(255, 165, 0), // event
    QColor(230, 30, 30), // event with alarm
    QColor(200, 0, 200), // emergency recording
};

// The text's pen, made once: a pen made from a colour at every text of every repaint costs two
// heap blocks each time.
const QPen &WhitePen()
{
    static const QPen pen(Qt::white);
    return pen;
}

// The one-pixel line along the inside of `rect`, as a one-pixel pen's drawRect of the rect a pixel
// smaller draws it, in four solid fills: the raster engine strokes a drawn rectangle's outline as a
// path, which for the frames of a 16-tile wall cost several times the drawing of their pictures.
void drawFrameLine(QPainter &painter, const QRect &rect, const QColor &colour)
{
    if (rect.isEmpty())
        return;
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, colour);
    // The bottom line is left out at height 1, where it would fall on the top line, and the sides
    // run only between the two lines. Each pixel is thus filled once, which keeps a translucent
    // colour even. A 4 by 3 rect gets 4 pixels on top, 4 below and one on each side.
    if (rect.height() > 1)
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, colour);
    if (rect.height() > 2) {
        painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 2, colour);
        if (rect.width() > 1)
            painter.fillRect(rect.right(), rect.top() + 1, 1, rect.height() - 2, colour);
    }
}

// The bar's buttons from the right edge leftwards.
const DisplayButtonType BarButtons[] = {
    DISP_BTN_EXIT,   DISP_BTN_EMERGENCY_RECORD, DISP_BTN_PTZ_MODE, DISP_BTN_WASHER,
    DISP_BTN_WIPER,  DISP_BTN_INSTANT_PLAYBACK, DISP_BTN_SNAPSHOT, DISP_BTN_AUDIO,
    DISP_BTN_MIC,    DISP_BTN_IMAGE_ROTATION,   DISP_BTN_DIGITAL_ZOOM,
};
// The PTZ face's lens buttons, top to bottom along the tile's left edge.
const DisplayButtonType LensButtons[] = {
    DISP_BTN_ZOOM_IN,    DISP_BTN_ZOOM_OUT,   DISP_BTN_FOCUS_NEAR, DISP_BTN_FOCUS_FAR,   DISP_BTN_IRIS_OPEN,
    DISP_BTN_IRIS_CLOSE, DISP_BTN_SMART_FOCUS, DISP_BTN_AUTO_FOCUS, DISP_BTN_PTZ_SETTINGS,
};

// The instant-playback face's middle group, left to right, always shown on the face.
const DisplayButtonType FaceButtons[] = {
    DISP_BTN_PLAYBACK_FAST_BACKWARD, DISP_BTN_PLAYBACK_STEP_BACKWARD, DISP_BTN_PLAYBACK_PLAY_PAUSE,
    DISP_BTN_PLAYBACK_STEP_FORWARD,  DISP_BTN_PLAYBACK_FAST_FORWARD,
};
// The face's buttons at the right end, from the right edge leftwards, each only when shown
// (ShowControlBtn).
const DisplayButtonType FaceExtraButtons[] = {
    DISP_BTN_BAR_EXPORT,
    DISP_BTN_BAR_SNAPSHOT,
    DISP_BTN_BAR_MOVE_TIME,
};
// The bar spans one hour.
constexpr qint64 TimeBarSpanMs = 3600000;

// A range test on the enum's values, so it holds only while the face's buttons stay contiguous
// from DISP_BTN_PLAYBACK_FAST_BACKWARD to DISP_BTN_BAR_EXPORT. buttonPlace uses it to choose
// facePlace; a face button numbered outside the range would be looked for in the caption bar
// instead.
bool isFaceButton(int type)
{
    return type >= DISP_BTN_PLAYBACK_FAST_BACKWARD && type <= DISP_BTN_BAR_EXPORT;
}

bool isLensButton(int type)
{
    for (DisplayButtonType lens : LensButtons)
        if (lens == type)
            return true;
    return false;
}

// An eighth of the height of the tile's inside, kept between 14 and 24 pixels: 160 gives 20, 80
// gives 14 and 400 gives 24. The caption bar, the buttons, the playback row and the rotation
// handle all take their size from it, so a change here moves drawing and hit testing together.
int barHeight(const QRect &inner)
{
    return qBound(14, inner.height() / 8, 24);
}

// Under the tile lock.
QRect innerRect(const CVistaro::Private &display, int tile)
{
    // The outermost pixel on each side belongs to the frame line. Controls and pictures are placed
    // inside it, so a new picture can be painted without touching the frame.
    const QRect rect = display.tileRect(tile);
    return rect.isValid() ? rect.adjusted(1, 1, -1, -1) : QRect();
}

// Under the tile lock: the instant-playback face's button row along the tile's bottom edge,
// invalid when the tile shows no face or is too small for the bar, the row and the caption.
QRect faceRow(const CVistaro::Private &display, int tile)
{
    // This test comes before the access to tiles, so that the index is used only for a tile on
    // show.
    if (!display.isShown(tile))
        return QRect();
    const CVistaro::Private::Tile &state = display.tiles[static_cast<size_t>(tile)];
    if (!state.control || !state.instPlay)
        return QRect();
    const QRect inner = innerRect(display, tile);
    if (!inner.isValid())
        return QRect();
    const int bar = barHeight(inner);
    // Four bar heights leave room for the caption, the time bar and the button row with one to
    // spare for the picture. At a bar of 20 pixels the inside must be at least 160 by 80. Below
    // that the whole face goes, its buttons and time bar too, since their places are derived from
    // this row.
    if (inner.height() < 4 * bar || inner.width() < 8 * bar)
        return QRect();
    return QRect(inner.left(), inner.bottom() - bar + 1, inner.width(), bar);
}

// The time bar sits directly above the button row, four pixels in from either side. It is two
// pixels lower than the row is high, which leaves a gap of two pixels between them. Under the tile
// lock, as faceRow.
QRect faceTimeBar(const CVistaro::Private &display, int tile)
{
    const QRect row = faceRow(display, tile);
    if (!row.isValid())
        return QRect();
    const int bar = row.height();
    return QRect(row.left() + 4, row.top() - bar, row.width() - 8, bar - 2);
}

// The bar's x for a time, clamped into the bar; the bar's left end without a start.
int timeBarX(const QRect &timeBar, const QDateTime &start, const QDateTime &time)
{
    if (!start.isValid() || !time.isValid() || timeBar.width() <= 1)
        return timeBar.left();
    // The last pixel stands for the full hour, hence width - 1. In a bar 361 pixels wide, 30
    // minutes after the start is 1800000 * 360 / 3600000 = 180 pixels from the left. The product
    // is formed in 64 bits, as milliseconds times pixels would overflow an int. moveTimeBarCursor
    // does the reverse and must keep the same scale.
    const qint64 offset = qBound<qint64>(0, start.msecsTo(time), TimeBarSpanMs);
    return timeBar.left() + int(offset * (timeBar.width() - 1) / TimeBarSpanMs);
}

QRect cursorPlace(const QRect &timeBar, const QDateTime &start, const QDateTime &time)
{
    if (!timeBar.isValid() || !start.isValid() || !time.isValid())
        return QRect();
    const int x = timeBarX(timeBar, start, time);
    // The width is odd so that center().x() gives back exactly x, which drawTimeBar relies on for
    // the cursor's line. A bar 18 pixels high has half = 6 and a cursor 13 wide. At the ends of
    // the hour the cursor reaches past the bar by that half.
    const int half = std::max(3, timeBar.height() / 3);
    return QRect(x - half, timeBar.top(), 2 * half + 1, timeBar.height());
}

// Places one button of the playback row; an invalid rect means it is not shown. The middle group
// has fixed places, while the extra buttons are packed from the right edge and depend on which of
// them are switched on. Under the tile lock, as faceRow.
QRect facePlace(const CVistaro::Private &display, int tile, int type)
{
    const QRect row = faceRow(display, tile);
    if (!row.isValid())
        return QRect();
    const CVistaro::Private::Tile &state = display.tiles[static_cast<size_t>(tile)];
    const int side = row.height() - 2;
    const int count = int(sizeof(FaceButtons) / sizeof(FaceButtons[0]));
    // Five square buttons with two pixels between them: a row 20 high gives sides of 18 and a
    // group of 5 * 18 + 4 * 2 = 98 pixels, centred in the row.
    const int groupWidth = count * side + (count - 1) * 2;
    const int groupLeft = row.center().x() - groupWidth / 2;
    for (int i = 0; i < count; ++i)
        if (FaceButtons[i] == type)
            return QRect(groupLeft + i * (side + 2), row.top() + 1, side, side);
    int right = row.right() - 1;
    for (DisplayButtonType button : FaceExtraButtons) {
        // A button that is switched off takes no room: those after it in the list move to the
        // right.
        if (!state.buttons.contains(button))
            continue;
        const QRect place(right - side + 1, row.top() + 1, side, side);
        // The first extra button that would come too close to the middle group ends the search. It
        // and those further left have no place then, so they are neither drawn nor hit, and the
        // group is never covered.
        if (place.left() <= groupLeft + groupWidth + 2)
            return QRect();
        if (button == type)
            return place;
        right -= side + 2;
    }
    return QRect();
}

// Under the tile lock: where a button sits, by the rules of ButtonRect.
QRect buttonPlace(const CVistaro::Private &display, int tile, int type)
{
    // Face buttons are routed before the other checks, because facePlace makes its own: they need
    // the playback face as well as the tile's control flag.
    if (isFaceButton(type))
        return facePlace(display, tile, type);
    if (!display.isShown(tile))
        return QRect();
    const CVistaro::Private::Tile &state = display.tiles[static_cast<size_t>(tile)];
    if (!state.control)
        return QRect();
    const QRect inner = innerRect(display, tile);
    if (!inner.isValid())
        return QRect();
    const int bar = barHeight(inner);
    const int side = bar - 2;
    if (isLensButton(type)) {
        if (!state.ptz)
            return QRect();
        // Columns from the left edge downwards; a small tile wraps them into further columns,
        // up to a third of its width.
        const int firstTop = inner.top() + bar + 2;
        // With an inside 160 high the bar is 20 and a side 18, so the tops run from 22 to 142 in
        // steps of 20 and hold seven lens buttons. The remaining two start a second column 20
        // pixels further right.
        int top = firstTop;
        int left = inner.left() + 2;
        for (DisplayButtonType lens : LensButtons) {
            if (top + side - 1 > inner.bottom()) {
                top = firstTop;
                left += side + 2;
            }
            const QRect place(left, top, side, side);
            // The buttons are laid out in order up to the one asked for, so a button that does not
            // fit ends the search for those after it as well. The second test catches a tile too
            // low for even one button below the caption bar.
            if (place.right() > inner.left() + inner.width() / 3 || place.bottom() > inner.bottom())
                return QRect();
            if (lens == type)
                return place;
            top += side + 2;
        }
        return QRect();
    }
    // Packed from the right edge in the order of BarButtons. A button missing from state.buttons
    // leaves no gap, so switching one off shifts the places of those further left. The order of
    // the table is also the order of survival: on a narrow tile its last entries go first.
    int right = inner.right() - 1;
    for (DisplayButtonType button : BarButtons) {
        if (!state.buttons.contains(button))
            continue;
        const QRect place(right - side + 1, inner.top() + 1, side, side);
        // The caption keeps at least a third of the bar.
        if (place.left() < inner.left() + inner.width() / 3)
            return QRect();
        if (button == type)
            return place;
        right -= side + 2;
    }
    return QRect();
}

// Under the tile lock: the rotation face's handle, on a circle around the tile's centre at the
// picture's angle (0 degrees straight up), and its leave button in the tile's top-left corner.
QRect rotationHandlePlace(const CVistaro::Private &display, int tile)
{
    if (!display.isShown(tile) || !display.tiles[static_cast<size_t>(tile)].rotation)
        return QRect();
    const QRect inner = innerRect(display, tile);
    if (!inner.isValid())
        return QRect();
    const int side = barHeight(inner);
    const double radius = std::min(inner.width(), inner.height()) / 3.0;
    const double turned = double(display.tiles[static_cast<size_t>(tile)].angle) * M_PI / 180.0;
    const QPointF centre = QRectF(inner).center();
    // The sine goes with x and the cosine is subtracted from y, since y grows downwards on the
    // surface. An angle of 0 puts the handle above the centre and 90 to its right. mouseMoveEvent
    // turns a mouse position back into an angle by the same convention, so the two have to change
    // together.
    const QPointF at(centre.x() + radius * std::sin(turned), centre.y() - radius * std::cos(turned));
    QRect place(0, 0, side, side);
    place.moveCenter(at.toPoint());
    return place;
}

// The leave button is not among the tables that buttonAt searches. mousePressEvent and
// mouseReleaseEvent therefore test this place themselves.
QRect rotationBackPlace(const CVistaro::Private &display, int tile)
{
    if (!display.isShown(tile) || !display.tiles[static_cast<size_t>(tile)].rotation)
        return QRect();
    const QRect inner = innerRect(display, tile);
    if (!inner.isValid())
        return QRect();
    const int side = barHeight(inner) - 2;
    return QRect(inner.left() + 2, inner.top() + 2, side, side);
}

// Under the tile lock: the grid cell under a surface point, clamped into the grid.
QPoint gridCellAt(const CVistaro::Private &display, QPoint point)
{
    if (display.surfaceSize.isEmpty())
        return QPoint();
    // The integer division picks the cell: with 4 columns on 800 pixels, x = 799 gives 3196 / 800
    // = 3. The clamp below matters during a drag, when the point may lie outside the surface; such
    // a point counts for the nearest edge cell.
    const int column = point.x() * display.gridColumns / display.surfaceSize.width();
    const int row = point.y() * display.gridRows / display.surfaceSize.height();
    return QPoint(qBound(0, column, display.gridColumns - 1), qBound(0, row, display.gridRows - 1));
}

// Under the tile lock: grid cells in surface pixels.
QRect cellsToPixels(const CVistaro::Private &display, const QRect &cells)
{
    if (display.surfaceSize.isEmpty() || display.gridRows <= 0 || display.gridColumns <= 0)
        return QRect();
    const double columnWidth = double(display.surfaceSize.width()) / display.gridColumns;
    const double rowHeight = double(display.surfaceSize.height()) / display.gridRows;
    // Each edge is rounded by itself from its cell number, and a cell's right edge is one pixel
    // before the next cell's left. Cells next to each other thus neither overlap nor leave a gap.
    // Three columns on 1000 pixels cover 0..332, 333..666 and 667..999; rounding a width and
    // adding it up would drift.
    return QRect(
        QPoint(int(std::floor(cells.left() * columnWidth + 0.5)), int(std::floor(cells.top() * rowHeight + 0.5))),
        QPoint(int(std::floor((cells.right() + 1) * columnWidth + 0.5)) - 1,
               int(std::floor((cells.bottom() + 1) * rowHeight + 0.5)) - 1));
}

// A button's face: the skin's picture for its state, else a plain square with a letter.
void drawButton(QPainter &painter, const CVistaro::Private &display, const QRect &place, int type, bool second)
{
    // The key of buttonImages: the button's type in the upper 32 bits, the state of its face in
    // the lower 32. The cast to quint32 comes first so that widening cannot spread a sign bit over
    // the other half. Whoever stores pictures has to build the same key.
    const quint64 key = quint64(quint32(type)) << 32 | quint32(second ? VISTARO_BTN_SECOND_NORMAL : VISTARO_BTN_NORMAL);
    QImage face = display.buttonImages.value(key);
    bool onFrame = false;
    if (face.isNull() && second) {
        face = display.buttonImages.value(quint64(quint32(type)) << 32 | quint32(VISTARO_BTN_NORMAL));
        onFrame = true; // a skin without an on face: the plain one, framed, still says "on"
    }
    if (!face.isNull()) {
        painter.drawImage(place, face);
        if (onFrame)
            drawFrameLine(painter, place, DefaultStroke);
        return;
    }
    painter.fillRect(place, second ? DefaultStroke : ButtonFace);
    painter.setPen(WhitePen());
    static const char Letters[] = "?RAMEEXPMASIWWPRSDENNIIOFFSASONF+-CHB<[P]>TSX";
    // The type is the index into Letters, whose closing null is left out of the range. A type
    // outside the table shows a question mark, so a new button type needs its letter at the
    // matching position.
    const char letter = type >= 0 && type < int(sizeof(Letters) - 1) ? Letters[type] : '?';
    painter.drawText(place, Qt::AlignCenter, QString(QLatin1Char(letter)));
}

// The face's time bar: ten-minute ticks, the recorded minutes as a band, the cursor.
void drawTimeBar(QPainter &painter, const CVistaro::Private &display, const QRect &timeBar,
                 const CVistaro::Private::Tile &state, const QColor &stroke)
{
    painter.fillRect(timeBar, TimeBarBack);
    const QDateTime start = state.timeBarStart;
    // Five ticks split the bar into six parts of ten minutes; the ends of the bar get none.
    for (int tick = 1; tick < 6; ++tick) {
        const int x = timeBar.left() + tick * (timeBar.width() - 1) / 6;
        painter.fillRect(QRect(x, timeBar.top(), 1, 3), TimeBarTick);
    }
    const QByteArray &minutes = state.recInfo;
    // recInfo starts with eight bytes, least significant first, that hold the first minute's time
    // in seconds since the epoch. After them comes one byte per minute, nonzero where there is a
    // recording. Up to eight bytes hold no minute, and the band is left out.
    if (start.isValid() && minutes.size() > 8) {
        qint64 first = 0;
        for (int i = 0; i < 8; ++i)
            first |= qint64(quint8(minutes[i])) << (8 * i);
        const qint64 from = start.toSecsSinceEpoch();
        const QRect band(timeBar.left(), timeBar.top() + timeBar.height() / 4, timeBar.width(),
                         std::max(1, timeBar.height() / 2));
        // Only the minutes that fall into the hour on the bar.
        const qint64 firstIndex = std::max<qint64>(0, (from - first) / 60);
        // The index skips the minutes before the bar: if the bar starts 600 seconds after the
        // first minute, the loop begins at 10. If the list starts later than the bar, the
        // difference is negative and the index becomes 0. Without the skip, each repaint would
        // walk through the whole list.
        const qint64 count = minutes.size() - 8;
        for (qint64 i = firstIndex; i < count; ++i) {
            const qint64 at = first + i * 60;
            if (at >= from + TimeBarSpanMs / 1000)
                break;
            // A minute that ends exactly where the bar starts is passed over. One that only
            // reaches into the hour is drawn from the bar's left end, which is what the max(at,
            // from) below sees to.
            if (!minutes[int(8 + i)] || at + 60 <= from)
                continue;
            const int left = timeBarX(timeBar, start, QDateTime::fromSecsSinceEpoch(std::max(at, from), Qt::UTC));
            const int right = timeBarX(timeBar, start, QDateTime::fromSecsSinceEpoch(at + 60, Qt::UTC));
            // The band ends one pixel before the next minute's x, so neighbouring minutes do not
            // overlap. On a bar under 60 pixels wide both ends may fall on one x; the max then
            // keeps the minute visible at one pixel.
            painter.fillRect(QRect(QPoint(left, band.top()), QPoint(std::max(left, right - 1), band.bottom())),
                             RecordedMinute);
        }
    }
    const QRect cursor = cursorPlace(timeBar, start, state.timeBarCurrent);
    if (!cursor.isValid())
        return;
    const int x = cursor.center().x();
    painter.fillRect(QRect(x - 1, timeBar.top(), 2, timeBar.height()), stroke);
    const QImage handle
        = display.buttonImages.value(quint64(quint32(DISP_BTN_TIMELINE_HANDLE_1)) << 32 | quint32(VISTARO_BTN_NORMAL));
    if (!handle.isNull()) {
        // The skin's handle is fitted into the cursor's rect without distortion. That rect is what
        // TimeBarCursorRect reports, so the picture does not reach beyond it.
        QRect place(QPoint(0, 0), handle.size().scaled(cursor.size(), Qt::KeepAspectRatio));
        place.moveCenter(cursor.center());
        painter.drawImage(place, handle);
    } else {
        // A notch above the line marks the handle.
        const QPolygon notch({QPoint(cursor.left(), timeBar.top()), QPoint(cursor.right(), timeBar.top()),
                              QPoint(x, timeBar.top() + cursor.width() / 2)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(stroke);
        painter.drawPolygon(notch);
        painter.setBrush(Qt::NoBrush);
    }
}

// One visible tile as it stood when the repaint began. The state is a full copy, so drawing can go
// on without the tile lock while other threads change the original.
struct ShownTile
{
    int index;
    QRect rect;
    CVistaro::Private::Tile state;
    bool selected;
    bool dragHover;
};

} // namespace

// A drop event that owns its data. The base class is built before m_data exists, so it gets a null
// pointer first, and the body points mdata at the copy once that is filled. The data of each
// format the original lists is fetched here, while the drag is still alive.
CVistaroDropEvent::CVistaroDropEvent(const QDropEvent &event)
    : QDropEvent(event.posF(), event.possibleActions(), nullptr, event.mouseButtons(), event.keyboardModifiers(),
                 QEvent::Drop)
    , m_data(new QMimeData)
{
    if (const QMimeData *data = event.mimeData())
        for (const QString &format : data->formats())
            m_data->setData(format, data->data(format));
    mdata = m_data.get();
    // The base constructor sets the actions from the possible ones, so the action chosen and the
    // one proposed are carried over by hand. This makes the copy answer dropAction and
    // proposedAction as the original did at the moment of copying.
    drop_action = event.dropAction();
    default_action = event.proposedAction();
    // The drag's source object is kept as the original event names it.
    setAccepted(event.isAccepted());
}

CVistaroDropEvent::~CVistaroDropEvent() = default;

// What paintEvent keeps from one repaint to the next. It is made at the first repaint, and
// paintEvent alone uses it.
struct CVistaroSurface::PaintCache
{
    // Cleared after each repaint, so that no picture stays held (the decoding thread reuses the
    // buffer of a picture that nobody holds); its room stays for the next repaint.
    std::vector<ShownTile> shown;
    struct TileTexts
    {
        CVistaroText caption, record, clock;
    };
    // One set for each possible tile number, indexed by the number on the whole wall and not by
    // the place on the page. A tile therefore meets the same text objects at each repaint, also
    // after the page was changed and changed back.
    std::vector<TileTexts> texts = std::vector<TileTexts>(CVistaro::Private::MaxTiles);
};

CVistaroSurface::CVistaroSurface(CVistaro::Private *display, QWidget *parent)
    : QWidget(parent)
    , m_display(display)
{
    // The event pointers travel in signals, one of them queued by its receivers.
    static const bool registered = [] {
        qRegisterMetaType<QDropEvent *>("QDropEvent*");
        qRegisterMetaType<QMouseEvent *>("QMouseEvent*");
        qRegisterMetaType<QKeyEvent *>("QKeyEvent*");
        return true;
    }();
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("VistaroSurface"));
    // Qt then does not clear the widget before a repaint. paintEvent has to cover each pixel of
    // the region it is given; a spot it leaves out keeps whatever was there before.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    // Moves arrive without a button held as well, which is why mouseMoveEvent begins by testing
    // for the left button.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CVistaroSurface::~CVistaroSurface()
{
    QMutexLocker locker(&m_display->tileLock);
    // Only the surface the display currently points to withdraws itself. One that has already been
    // replaced leaves its successor's entries alone. The lock keeps another thread that holds it
    // from seeing the pointers half cleared.
    if (m_display->surface == this) {
        m_display->surface = nullptr;
        m_display->audioOutput = nullptr;
        m_display->surfaceSize = QSize();
    }
}

bool CVistaroSurface::locked() const
{
    QMutexLocker locker(&m_display->tileLock);
    return m_display->locked;
}

// Looks only at the tiles of the current page. Pages count from 1: with 16 views a page and 20
// tiles, page 2 covers tiles 16 to 19. It returns -1 where no tile lies, and callers test for that
// before they use the number as an index.
int CVistaroSurface::TileAt(QPoint point) const
{
    QMutexLocker locker(&m_display->tileLock);
    const int first = (m_display->page - 1) * m_display->viewCount();
    const int last = std::min(first + m_display->viewCount(), m_display->tileCount);
    for (int tile = first; tile < last; ++tile)
        if (m_display->tileRect(tile).contains(point))
            return tile;
    return -1;
}

QRect CVistaroSurface::ButtonRect(int tile, DisplayButtonType type) const
{
    QMutexLocker locker(&m_display->tileLock);
    return buttonPlace(*m_display, tile, type);
}

QRect CVistaroSurface::RotationHandleRect(int tile) const
{
    QMutexLocker locker(&m_display->tileLock);
    return rotationHandlePlace(*m_display, tile);
}

QRect CVistaroSurface::RotationBackRect(int tile) const
{
    QMutexLocker locker(&m_display->tileLock);
    return rotationBackPlace(*m_display, tile);
}

QRect CVistaroSurface::TimeBarRect(int tile) const
{
    QMutexLocker locker(&m_display->tileLock);
    return faceTimeBar(*m_display, tile);
}

QRect CVistaroSurface::TimeBarCursorRect(int tile) const
{
    QMutexLocker locker(&m_display->tileLock);
    const QRect timeBar = faceTimeBar(*m_display, tile);
    // Checked before the access to tiles: a valid time bar implies that the tile is shown, so the
    // index is good.
    if (!timeBar.isValid())
        return QRect();
    const CVistaro::Private::Tile &state = m_display->tiles[static_cast<size_t>(tile)];
    return cursorPlace(timeBar, state.timeBarStart, state.timeBarCurrent);
}

// Takes no lock, unlike CVistaroSurface::TimeBarRect, though it reads the tile's state; the caller
// has to hold tileLock.
QRect CVistaro::Private::timeBarRect(int tile) const
{
    return faceTimeBar(*this, tile);
}

// The tables are searched in a fixed order, and the first place that holds the point wins. A
// button that is not shown has an empty rect, which contains no point, so no separate test for
// visibility is needed. The result 0 stands for no button, and callers use it as a truth value.
int CVistaroSurface::buttonAt(int tile, QPoint point) const
{
    QMutexLocker locker(&m_display->tileLock);
    for (DisplayButtonType type : FaceButtons)
        if (buttonPlace(*m_display, tile, type).contains(point))
            return type;
    for (DisplayButtonType type : FaceExtraButtons)
        if (buttonPlace(*m_display, tile, type).contains(point))
            return type;
    for (DisplayButtonType type : BarButtons)
        if (buttonPlace(*m_display, tile, type).contains(point))
            return type;
    for (DisplayButtonType type : LensButtons)
        if (buttonPlace(*m_display, tile, type).contains(point))
            return type;
    return 0;
}

void CVistaroSurface::resizeEvent(QResizeEvent *event)
{
    {
        QMutexLocker locker(&m_display->tileLock);
        // The grid functions work from this copy of the size and not from the widget, so it has to
        // be up to date before the next hit test or repaint. It is written under the lock because
        // other threads may be reading the layout.
        m_display->surfaceSize = size();
    }
    QWidget::resizeEvent(event);
}

QString CVistaroSurface::clockNow(const QString &format)
{
    // The clock's second from the UTC clock, which asks for no time zone; a format with
    // milliseconds is made anew every time.
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    // The text is made anew only when the second or the format changes; the repaints in between,
    // often many a second, return the stored one.
    if (second != m_clockSecond || format != m_clockFormat || format.contains(QLatin1Char('z'))) {
        m_clockText = QDateTime::currentDateTime().toString(format);
        m_clockSecond = second;
        m_clockFormat = format;
    }
    return m_clockText;
}

// Works in three passes: copy the state, fill the background that stays visible, then draw tile
// after tile, with the marked layout cells on top. Within a tile the picture comes first, then
// texts and marks clipped to its inside, then buttons and the rotation face, and the frame last.
void CVistaroSurface::paintEvent(QPaintEvent *event)
{
    if (!m_paint)
        m_paint = std::make_unique<PaintCache>();
    std::vector<ShownTile> &shown = m_paint->shown;
    // Runs on leaving the function by whatever path, and lets go of the pictures as PaintCache
    // requires. The vector keeps its capacity.
    const auto releasePictures = qScopeGuard([&shown] { shown.clear(); });
    QImage background;
    QString disconnectMessage, dateTimeFormat;
    bool showDateTime, showPictureTime, showChannelName, showRecordStatus;
    {
        // Pictures are implicitly shared: copying them here costs a reference, and a decoding
        // thread that replaces one meanwhile detaches from this copy.
        QMutexLocker locker(&m_display->tileLock);
        background = m_display->background;
        disconnectMessage = m_display->disconnectMessage;
        dateTimeFormat = m_display->dateTimeFormat;
        showDateTime = m_display->showDateTime;
        showPictureTime = m_display->showPictureTime;
        showChannelName = m_display->showChannelName;
        showRecordStatus = m_display->showRecordStatus;
        const int first = (m_display->page - 1) * m_display->viewCount();
        const int last = std::min(first + m_display->viewCount(), m_display->tileCount);
        for (int tile = first; tile < last; ++tile)
            shown.push_back({tile, m_display->tileRect(tile), m_display->tiles[static_cast<size_t>(tile)],
                             m_display->selected == tile, m_dragHoverTile == tile});
    }
    const QColor stroke = m_display->strokeColour.isValid() ? m_display->strokeColour : DefaultStroke;
    const QColor captionDefault =
        m_display->transparentBgColour.isValid() ? m_display->transparentBgColour : DefaultCaptionBg;
    QPainter painter(this);
    // The background only where no picture will cover it: a tile's opaque picture hides what lies
    // under it, and a wall that filled all of each repainted tile first wrote each of its pixels
    // twice a picture.
    const QRegion &region = event->region();
    // Starts as the whole region and loses the area of each picture that is sure to cover it. A
    // picture with an alpha channel, a turned one and a digitally zoomed one do not count as
    // covering. The strips beside a picture of another shape stay in the region, and so do the
    // frame's pixels.
    QRegion bare = region;
    for (const ShownTile &tile : shown) {
        const CVistaro::Private::Tile &state = tile.state;
        if (!tile.rect.isValid() || !region.intersects(tile.rect) || state.picture.isNull()
            || state.picture.hasAlphaChannel() || state.angle != 0.0f || state.digitalZoom)
            continue;
        const QRect inner = tile.rect.adjusted(1, 1, -1, -1);
        bare -= CVistaro::Private::pictureTarget(inner, state.sourceSize, state.aspectRatio, 0.0f) & inner;
    }
    for (const QRect &rect : bare)
        painter.fillRect(rect, Background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(m_display->font);
    // Taken once before the loop, so all tiles of one repaint show the same second. It is skipped
    // when no clock is shown or when the pictures' own times are.
    const QString now = showDateTime && !showPictureTime ? clockNow(dateTimeFormat) : QString();
    for (const ShownTile &tile : shown) {
        // Only the tiles in the repainted region: two tiles far apart put every tile between them
        // into the region's bounding rectangle, and painting those is clipped away whole.
        if (!tile.rect.isValid() || !region.intersects(tile.rect))
            continue;
        const CVistaro::Private::Tile &state = tile.state;
        const QRect inner = tile.rect.adjusted(1, 1, -1, -1);
        if (!inner.isValid())
            continue;
        painter.save();
        painter.setClipRect(inner);
        if (!state.picture.isNull()) {
            QRectF source(QPointF(0, 0), QSizeF(state.picture.size()));
            // The zoom is kept in fractions of the picture, independent of its resolution. A zoom
            // of 0.25, 0.25, 0.5, 0.5 on a picture of 1920 by 1080 takes 960 by 540 pixels from
            // 480, 270.
            if (state.digitalZoom)
                source = QRectF(state.zoom.x() * source.width(), state.zoom.y() * source.height(),
                                state.zoom.width() * source.width(), state.zoom.height() * source.height());
            // The angle stays when rotation mode ends: a device's stored angle is shown so.
            const float angle = state.angle;
            const QRect target = CVistaro::Private::pictureTarget(inner, state.sourceSize, state.aspectRatio, angle);
            // The painter is moved to the target's centre and turned, and the picture is drawn
            // around the origin. For a quarter turn the sides are swapped first: a target 100 wide
            // and 200 high is drawn as 200 by 100 and covers the target once turned. fabs lets -90
            // count as well. The transform is reset afterwards, else the texts and marks would be
            // turned too.
            if (angle != 0.0f) {
                QRectF turned(QPointF(0, 0), QSizeF(target.size()));
                if (std::fmod(std::fabs(angle), 180.0f) == 90.0f)
                    turned.setSize(turned.size().transposed());
                turned.moveCenter(QPointF(0, 0));
                painter.translate(QRectF(target).center());
                painter.rotate(angle);
                painter.drawImage(turned, state.picture, source);
                painter.resetTransform();
            } else {
                painter.drawImage(target, state.picture, source);
            }
        } else if (!background.isNull()) {
            // The skin's logo, centred and shrunk to fit; never enlarged, so it stays sharp.
            QSize size = background.size();
            if (size.width() > inner.width() || size.height() > inner.height())
                size.scale(inner.size(), Qt::KeepAspectRatio);
            QRect place(QPoint(0, 0), size);
            place.moveCenter(inner.center());
            painter.drawImage(place, background);
        }

        if (state.ptz && !state.picture.isNull() && !m_display->ptzBg.isNull()) {
            QRect pad(QPoint(0, 0), m_display->ptzBg.size().scaled(inner.size() / 2, Qt::KeepAspectRatio));
            pad.moveCenter(inner.center());
            painter.drawImage(pad, m_display->ptzBg);
        }
        if (state.ptz && (state.ptzSpeeds.x() || state.ptzSpeeds.y())) {
            // The steering arrow: from the centre, as long as the speeds the receiver derived.
            const QPointF centre = QRectF(inner).center();
            // A sixteenth of the tile's side for each unit of speed: at speed 8 the arrow reaches
            // the edge, 160 pixels on a tile 320 wide. The speeds already carry their sign, so the
            // arrow points where the mouse is.
            const QPointF direction(state.ptzSpeeds.x() * inner.width() / 16.0, state.ptzSpeeds.y() * inner.height() / 16.0);
            painter.setPen(QPen(stroke, 3));
            painter.drawLine(centre, centre + direction);
        }

        // A lost connection goes before a lost video signal when both flags are set, as only one
        // text fits in the centre.
        const QString centreText = state.disconnected ? disconnectMessage
                                   : state.videoLoss  ? QStringLiteral("Video Loss")
                                                      : QString();
        if (!centreText.isEmpty()) {
            // White text alone vanishes over a light picture (the last one stays on a lost tile):
            // it stands on a dark plate of its own.
            QRect plate = painter.fontMetrics().boundingRect(inner, Qt::AlignCenter, centreText);
            plate = plate.adjusted(-8, -3, 8, 3) & inner;
            painter.setPen(Qt::NoPen);
            painter.setBrush(TextPlate);
            painter.drawRoundedRect(plate, 3, 3);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(WhitePen());
            painter.drawText(inner, Qt::AlignCenter, centreText);
        }

        // The number must stay below CVistaro::Private::MaxTiles, the size of the vector; nothing
        // checks it here.
        PaintCache::TileTexts &texts = m_paint->texts[static_cast<size_t>(tile.index)];
        const int bar = barHeight(inner);
        if (state.control) {
            const QRect captionBar(inner.left(), inner.top(), inner.width(), bar);
            painter.fillRect(captionBar, state.captionBg.isValid() ? state.captionBg : captionDefault);
            int textLeft = captionBar.left() + 4;
            if (state.signal) {
                const int side = std::max(4, bar / 3);
                painter.setPen(Qt::NoPen);
                painter.setBrush(SignalMark);
                painter.drawEllipse(QRect(textLeft, captionBar.center().y() - side / 2, side, side));
                painter.setBrush(Qt::NoBrush);
                textLeft += side + 4;
            }
            if (showChannelName && !state.caption.isEmpty()) {
                painter.setPen(WhitePen());
                texts.caption.draw(painter, QRect(textLeft, captionBar.top(), captionBar.width() / 2, bar),
                                   Qt::AlignLeft | Qt::AlignVCenter, state.caption);
            }
        }
        if (state.eRecord && showRecordStatus) {
            const QRect mark(inner.left() + 4, inner.bottom() - bar + 2, bar * 2, bar - 4);
            painter.fillRect(mark, RecordMark);
            painter.setPen(WhitePen());
            texts.record.draw(painter, mark, Qt::AlignCenter, QStringLiteral("REC"));
        }
        if (state.eventSpot) {
            const int side = bar;
            const QPoint corner = inner.bottomRight();
            const QPolygon triangle({corner, corner - QPoint(side, 0), corner - QPoint(0, side)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(SpotMark);
            painter.drawPolygon(triangle);
            painter.setBrush(Qt::NoBrush);
        }
        // Passing `now` in keeps the conversion of the current time out of the loop. An empty
        // result means that this tile shows no clock, and its plate is left out too.
        const QString clock = CVistaro::Private::clockText(state, showDateTime, showPictureTime, dateTimeFormat, now);
        if (!clock.isEmpty()) {
            // On its own plate, as the state text: white digits alone vanish over a light picture.
            const QRect place = inner.adjusted(0, 0, -4, -2);
            const int flags = Qt::AlignRight | Qt::AlignBottom;
            const QRect plate = painter.fontMetrics().boundingRect(place, flags, clock).adjusted(-3, -1, 3, 1) & inner;
            painter.setPen(Qt::NoPen);
            painter.setBrush(TextPlate);
            painter.drawRoundedRect(plate, 2, 2);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(WhitePen());
            texts.clock.draw(painter, place, flags, clock);
        }
        if (state.mic) {
            const int side = std::max(6, std::min(inner.width(), inner.height()) / 12);
            const QRect mark(inner.right() - 2 * side, inner.top() + bar + side, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(MicMark);
            painter.drawEllipse(mark);
            painter.setBrush(Qt::NoBrush);
        }
        QRect row, timeBar;
        {
            // The places come from the live state, as they do for a click, while the contents
            // drawn into them come from the copy. The lock is held only for the geometry and let
            // go before the drawing.
            QMutexLocker locker(&m_display->tileLock);
            row = faceRow(*m_display, tile.index);
            timeBar = faceTimeBar(*m_display, tile.index);
        }
        if (row.isValid()) {
            painter.fillRect(row.united(timeBar).adjusted(-4, -1, 4, 0), captionDefault);
            drawTimeBar(painter, *m_display, timeBar, state, stroke);
            painter.setPen(WhitePen());
            if (state.timeBarCurrent.isValid())
                painter.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 state.timeBarCurrent.toString(QStringLiteral("hh:mm:ss")));
        }
        // Ends the clip to the tile's inside and brings back the pen and brush from before the
        // tile. The frame drawn further down needs this, because it lies outside that clip.
        painter.restore();

        {
            // Held over the whole block, since buttonPlace reads the live tiles for each button.
            // Drawing under the lock makes other threads wait, so only buttons and the short speed
            // text belong here.
            QMutexLocker locker(&m_display->tileLock);
            for (DisplayButtonType type : BarButtons) {
                const QRect place = buttonPlace(*m_display, tile.index, type);
                if (!place.isValid())
                    continue;
                // These five buttons are switches and show their second face while their mode is
                // on. The modes come from the tile's copy.
                const bool second = (type == DISP_BTN_MIC && state.mic) || (type == DISP_BTN_AUDIO && state.audio)
                                    || (type == DISP_BTN_EMERGENCY_RECORD && state.eRecord)
                                    || (type == DISP_BTN_PTZ_MODE && state.ptz)
                                    || (type == DISP_BTN_INSTANT_PLAYBACK && state.instPlay);
                drawButton(painter, *m_display, place, type, second);
            }
            for (DisplayButtonType type : LensButtons) {
                const QRect place = buttonPlace(*m_display, tile.index, type);
                if (place.isValid())
                    drawButton(painter, *m_display, place, type, type == DISP_BTN_AUTO_FOCUS && state.autoFocus);
            }
            // Play and pause shows its pause face while the playback runs.
            for (DisplayButtonType type : FaceButtons) {
                const QRect place = buttonPlace(*m_display, tile.index, type);
                if (place.isValid())
                    drawButton(painter, *m_display, place, type,
                               type == DISP_BTN_PLAYBACK_PLAY_PAUSE && !state.instPaused);
            }
            for (DisplayButtonType type : FaceExtraButtons) {
                const QRect place = buttonPlace(*m_display, tile.index, type);
                if (place.isValid())
                    drawButton(painter, *m_display, place, type, false);
            }
            // The speed beside the group: forward x1 needs no word.
            const QRect fastForward = buttonPlace(*m_display, tile.index, DISP_BTN_PLAYBACK_FAST_FORWARD);
            // Backward is always marked, even at single speed: backward at 1 reads "-x1", forward
            // at 4 reads "x4", forward at 1 and a paused playback show nothing.
            const int speed = state.backward ? state.backwardSpeed : state.forwardSpeed;
            if (fastForward.isValid() && !state.instPaused && (state.backward || speed > 1)) {
                painter.setPen(WhitePen());
                painter.drawText(
                    QRect(fastForward.right() + 4, fastForward.top(), 4 * fastForward.width(), fastForward.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    (state.backward ? QStringLiteral("-x") : QStringLiteral("x")) + QString::number(speed));
            }
        }

        if (state.rotation) {
            QRect handle, back;
            {
                // The handle and the leave button are asked for together under one lock, so both
                // belong to the same state of the tile.
                QMutexLocker locker(&m_display->tileLock);
                handle = rotationHandlePlace(*m_display, tile.index);
                back = rotationBackPlace(*m_display, tile.index);
            }
            const QImage &handleFace = state.rotationHandleDown ? m_display->handleClick : m_display->handleOver;
            if (handle.isValid()) {
                painter.setPen(QPen(stroke, 1, Qt::DashLine));
                painter.drawLine(QRectF(inner).center(), QRectF(handle).center());
                if (!handleFace.isNull()) {
                    painter.drawImage(handle, handleFace);
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(state.rotationHandleDown ? stroke : Qt::white);
                    painter.drawEllipse(handle);
                    painter.setBrush(Qt::NoBrush);
                }
            }
            if (back.isValid())
                drawButton(painter, *m_display, back, DISP_BTN_ROTATION_BACK, false);
            // The angle, on the skin's plate when it gives one.
            const QString angle = QString::number(double(state.angle), 'f', 0) + QChar(0x00B0);
            QRect info(0, 0, std::max(40, bar * 3), bar);
            info.moveCenter(QPoint(inner.center().x(), inner.bottom() - bar));
            if (!m_display->rotInfoBg.isNull())
                painter.drawImage(info, m_display->rotInfoBg);
            else
                painter.fillRect(info, captionDefault);
            painter.setPen(WhitePen());
            painter.drawText(info, Qt::AlignCenter, angle);
        }

        // The frame: the state's colour, two pixels for events and recording; the selection
        // and a dragged-over tile in the stroke colour.
        // A new picture repaints the inside only (MediaRender): the line round it stays as drawn,
        // and its one-pixel columns cost a span a line.
        const QRect &edge = tile.rect;
        // Tests the four one-pixel strips of the frame by themselves. The bounding rect would not
        // do, as a region that covers only the inside intersects it as well.
        const bool lineShown = region.intersects(QRect(edge.left(), edge.top(), edge.width(), 1))
            || region.intersects(QRect(edge.left(), edge.bottom(), edge.width(), 1))
            || region.intersects(QRect(edge.left(), edge.top(), 1, edge.height()))
            || region.intersects(QRect(edge.right(), edge.top(), 1, edge.height()));
        // Values below 1 count as normal and those above 4 as the last state, so the index stays
        // within StateColours: 0 and 1 both give 0, 3 gives 2, 9 gives 3.
        const int stateIndex = qBound(1, state.eventState, 4) - 1;
        // The two-pixel frame is drawn even when lineShown is false. Its inner pixel lies where
        // the picture goes, so each new picture wipes it out; the outer pixel is then clipped away
        // by the region.
        if (stateIndex) {
            painter.setPen(QPen(StateColours[stateIndex], 2));
            painter.drawRect(tile.rect.adjusted(1, 1, -1, -1));
        } else if (lineShown) {
            drawFrameLine(painter, tile.rect, StateColours[0]);
        }
        // Comes after the state's line and covers it. On a tile with an event only the outer of
        // the two pixels takes the stroke colour, so the event stays visible on a selected tile.
        if ((tile.selected || tile.dragHover) && lineShown)
            drawFrameLine(painter, tile.rect, stroke);
    }

    // Layout editing: the marked cells over the tiles.
    QRect marked;
    {
        QMutexLocker locker(&m_display->tileLock);
        // The selection is turned into pixels under the lock, as the layout and the surface's size
        // may change; the drawing then needs only the copy.
        if (m_display->editing && m_display->mergeSelection.isValid())
            marked = cellsToPixels(*m_display, m_display->mergeSelection);
    }
    if (marked.isValid()) {
        QColor fill = stroke;
        fill.setAlpha(80);
        painter.fillRect(marked, fill);
        painter.setPen(QPen(stroke, 2));
        painter.drawRect(marked.adjusted(1, 1, -1, -1));
    }
}

bool CVistaroSurface::event(QEvent *event)
{
    // The tooltip is looked up for the button under the mouse, since the buttons are no widgets of
    // their own. Where there is none, an open tooltip is hidden, so it does not stay when the
    // mouse moves on to the picture. True is returned in both cases, as the event has been dealt
    // with.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int tile = TileAt(help->pos());
        const int button = tile >= 0 ? buttonAt(tile, help->pos()) : 0;
        const QString text = button ? m_display->buttonTooltip(tile, button) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// Selects the tile under the mouse with whichever button, then decides what the press begins. The
// order of the tests is the order of precedence: layout editing, the rotation face, buttons, the
// playback's time bar, and after these the steering, panning or dragging of the picture.
void CVistaroSurface::mousePressEvent(QMouseEvent *event)
{
    // Cleared before the lock test, so a press on a locked display does not go on with an earlier
    // gesture.
    m_gesture = Gesture::None;
    if (locked())
        return;
    const int tile = TileAt(event->pos());
    if (tile < 0)
        return;
    bool changed = false;
    bool ptz = false, zoom = false, rotation = false, instPlay = false, editing = false, video = false;
    {
        QMutexLocker locker(&m_display->tileLock);
        // The modes are copied in one go, so the decisions below rest on one state of the tile,
        // even if a receiver of signalChannelSelect changes it. The zoom at the press is kept for
        // ZoomPan, which measures from there.
        changed = m_display->selected != tile;
        m_display->selected = tile;
        const CVistaro::Private::Tile &state = m_display->tiles[static_cast<size_t>(tile)];
        ptz = state.ptz;
        zoom = state.digitalZoom;
        rotation = state.rotation;
        instPlay = state.instPlay;
        video = !state.picture.isNull();
        editing = m_display->editing;
        m_pressZoom = state.zoom;
    }
    if (changed) {
        update();
        emit signalChannelSelect(tile);
    }
    m_gestureTile = tile;
    m_pressPoint = event->pos();
    // One menu signal is sent, the first whose mode is on, with layout editing in front. The
    // gesture stays None, so the release does nothing. The event belongs to Qt and lives only as
    // long as this handler; a receiver has to use it during the emit.
    if (event->button() == Qt::RightButton) {
        if (editing)
            emit signalCustomLayoutContextMenu(event);
        else if (ptz)
            emit signalPtzContextMenu(event);
        else if (zoom)
            emit signalDigitalZoomContextMenu(event);
        else if (rotation)
            emit signalRotContextMenu(event);
        else if (instPlay)
            emit signalInstPlayContextMenu(event);
        else
            emit signalContextMenu(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Editing takes the press whole: buttons and tile modes below are not reached. The pressed
    // cell is remembered as one corner, and mouseMoveEvent spans the selection from it. The lock
    // is let go before update().
    if (editing) {
        QMutexLocker locker(&m_display->tileLock);
        m_pressCell = gridCellAt(*m_display, event->pos());
        m_display->mergeSelection = m_display->closeOverViews(QRect(m_pressCell, QSize(1, 1)));
        m_gesture = Gesture::CellSelect;
        locker.unlock();
        update();
        return;
    }
    if (rotation) {
        QRect handle, back;
        {
            QMutexLocker locker(&m_display->tileLock);
            handle = rotationHandlePlace(*m_display, tile);
            back = rotationBackPlace(*m_display, tile);
        }
        // The leave button goes before the handle, which can reach the same corner on a small
        // tile. It acts on the release, like other buttons, while the handle starts turning at
        // once.
        if (back.contains(event->pos())) {
            m_gesture = Gesture::Button;
            m_gestureButton = DISP_BTN_ROTATION_BACK;
            return;
        }
        if (handle.contains(event->pos())) {
            {
                QMutexLocker locker(&m_display->tileLock);
                m_display->tiles[static_cast<size_t>(tile)].rotationHandleDown = true;
            }
            m_gesture = Gesture::Rotate;
            update();
            return;
        }
    }
    // Buttons come before the time bar, steering and dragging, as they lie on top of the picture.
    // Lens buttons act while held: the press starts them and the release sends the stop. The
    // others act only when released over the same button.
    if (const int button = buttonAt(tile, event->pos())) {
        m_gestureButton = button;
        if (isLensButton(button)) {
            m_gesture = Gesture::PtzLens;
            lensPressed(tile, button);
        } else {
            m_gesture = Gesture::Button;
        }
        return;
    }
    if (instPlay) {
        // A press anywhere on the bar takes the cursor there; the jump waits for the release.
        const QRect timeBar = TimeBarRect(tile);
        // Two pixels above and below also count, which makes the narrow bar easier to hit. A press
        // elsewhere on the playback face sets bgDown and then goes on to the tests below, so its
        // picture can still be dragged.
        if (timeBar.isValid() && timeBar.adjusted(0, -2, 0, 2).contains(event->pos())) {
            {
                QMutexLocker locker(&m_display->tileLock);
                m_display->tiles[static_cast<size_t>(tile)].timeBarDown = true;
            }
            m_gesture = Gesture::TimeBar;
            moveTimeBarCursor(tile, event->pos());
            return;
        }
        QMutexLocker locker(&m_display->tileLock);
        m_display->tiles[static_cast<size_t>(tile)].bgDown = true;
    }
    // Steering goes before the rest. fisheyeViewAt is asked only without PTZ and digital zoom; its
    // result is stored in the condition, and with -1 the press falls through to panning or
    // dragging. A tile without a picture begins no drag, as there is nothing to move.
    if (ptz) {
        m_gesture = Gesture::PtzSteer;
        emit signalPtzMouseLButtonDown(tile);
    } else if (!zoom && (m_fisheyeView = fisheyeViewAt(tile, event->pos(), &m_fisheyePlace)) >= 0) {
        // A drag steers the view it began on, relative to the press.
        m_gesture = Gesture::Fisheye;
        emit signalFisheyePtzStart();
    } else if (zoom) {
        m_gesture = Gesture::ZoomPan;
    } else if (video && !editing) {
        m_gesture = Gesture::VideoDrag; // becomes a drag once the mouse travels
    }
}

void CVistaroSurface::mouseMoveEvent(QMouseEvent *event)
{
    // m_gestureTile is the tile of the press, not the one under the mouse now: a gesture keeps its
    // tile when the mouse leaves it.
    if (!(event->buttons() & Qt::LeftButton) || m_gestureTile < 0)
        return;
    if (m_gesture == Gesture::TimeBar) {
        moveTimeBarCursor(m_gestureTile, event->pos());
        return;
    }
    if (m_gesture == Gesture::Fisheye) {
        if (m_fisheyePlace.isEmpty())
            return;
        // Measured from the press and not from the last move, as a share of the view's size: 100
        // pixels right in a view 400 wide gives 0.25. The closing false marks it as relative; a
        // double click sends true with a position in the view.
        const QPointF moved = event->pos() - m_pressPoint;
        emit signalFisheyePtzMouseMove(m_gestureTile, m_fisheyeView,
                                       QPointF(moved.x() / m_fisheyePlace.width(), moved.y() / m_fisheyePlace.height()),
                                       false);
        return;
    }
    if (m_gesture == Gesture::PtzSteer) {
        QRect inner;
        {
            QMutexLocker locker(&m_display->tileLock);
            inner = innerRect(*m_display, m_gestureTile);
        }
        if (!inner.isValid())
            return;
        const QPoint fromCentre = event->pos() - inner.center();
        // pan and tilt are read back after the emit, so the receiver has to fill them during it,
        // over a direct connection. Without a receiver they stay 0 and no arrow is drawn. The emit
        // stands before the lock is taken.
        int pan = 0, tilt = 0;
        emit signalPtzMouseMove(QRectF(inner), fromCentre, pan, tilt);
        QMutexLocker locker(&m_display->tileLock);
        if (CVistaro::Private::Tile *state = m_display->tileAt(m_gestureTile)) {
            // The sign is added here from the side of the centre the mouse is on: a pan of 3 and a
            // tilt of 2 with the mouse left of and below the centre become -3 and 2.
            state->ptzSpeeds = QPoint(fromCentre.x() < 0 ? -pan : pan, fromCentre.y() < 0 ? -tilt : tilt);
            update(m_display->tileRect(m_gestureTile));
        }
    } else if (m_gesture == Gesture::CellSelect) {
        {
            QMutexLocker locker(&m_display->tileLock);
            const QPoint cell = gridCellAt(*m_display, event->pos());
            // The united rect covers both cells whichever way the mouse went. Starting from
            // m_pressCell at each move lets the selection shrink again when the mouse comes back.
            const QRect spanned = QRect(m_pressCell, QSize(1, 1)) | QRect(cell, QSize(1, 1));
            m_display->mergeSelection = m_display->closeOverViews(spanned);
        }
        update();
    } else if (m_gesture == Gesture::Rotate) {
        QMutexLocker locker(&m_display->tileLock);
        CVistaro::Private::Tile *state = m_display->tileAt(m_gestureTile);
        const QRect inner = innerRect(*m_display, m_gestureTile);
        // The tile may have gone off the page or the layout may have changed since the press, so
        // both the state and the place are checked at each move.
        if (!state || !inner.isValid())
            return;
        const QPointF offset = QPointF(event->pos()) - QRectF(inner).center();
        // At the centre itself there is no direction, and the angle would jump; the last one is
        // kept.
        if (offset.manhattanLength() < 1)
            return;
        // Whole degrees, clockwise from straight up, in (-180, 180].
        double angle = std::round(std::atan2(offset.x(), -offset.y()) * 180.0 / M_PI);
        // atan2 with x first and -y second gives 0 upwards, 90 to the right and -90 to the left.
        // Straight down may come out as 180 or as -180 after rounding; the turn by 360 makes both
        // 180.
        if (angle <= -180.0)
            angle += 360.0;
        state->angle = float(angle);
        update(m_display->tileRect(m_gestureTile));
    } else if (m_gesture == Gesture::ZoomPan) {
        QMutexLocker locker(&m_display->tileLock);
        CVistaro::Private::Tile *state = m_display->tileAt(m_gestureTile);
        const QRect inner = innerRect(*m_display, m_gestureTile);
        if (!state || !inner.isValid())
            return;
        const QPointF moved = event->pos() - m_pressPoint;
        QRectF zoom = m_pressZoom;
        // The section moves against the mouse, so the picture follows the hand. 80 pixels to the
        // right on a tile 320 wide with a zoom width of 0.5 shift the left edge by -0.125.
        // Starting from the zoom at the press keeps rounding from adding up over many moves.
        zoom.translate(-moved.x() / inner.width() * zoom.width(), -moved.y() / inner.height() * zoom.height());
        // Keeps the section inside the picture at unchanged size. The upper limit is never
        // negative as long as the width is at most 1, which wheelEvent sees to.
        zoom.moveLeft(qBound(0.0, zoom.left(), 1.0 - zoom.width()));
        zoom.moveTop(qBound(0.0, zoom.top(), 1.0 - zoom.height()));
        state->zoom = zoom;
        update(m_display->tileRect(m_gestureTile));
    }
}

void CVistaroSurface::mouseReleaseEvent(QMouseEvent *event)
{
    // Gesture and tile are taken over and reset before anything else. A receiver that opens a
    // dialog or causes new mouse events from one of the signals below then finds no gesture under
    // way.
    const Gesture gesture = m_gesture;
    const int tile = m_gestureTile;
    m_gesture = Gesture::None;
    m_gestureTile = -1;
    if (event->button() != Qt::LeftButton || tile < 0)
        return;
    {
        QMutexLocker locker(&m_display->tileLock);
        // Both flags are cleared whatever the gesture was, since bgDown may be set together with
        // steering, panning or dragging.
        if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
            state->bgDown = state->timeBarDown = false;
    }
    switch (gesture) {
    case Gesture::TimeBar: {
        // The cursor is moved once more to the point of the release, and that time is the one
        // jumped to. The time is invalid if the playback face has closed meanwhile; no jump is
        // sent then.
        const QDateTime time = moveTimeBarCursor(tile, event->pos());
        if (time.isValid())
            emit signalTimeJump(tile, time);
        break;
    }
    case Gesture::Button:
        // A press that is dragged off its button before the release does nothing, which gives the
        // user a way to take it back. The leave button is tested by its own rect, because buttonAt
        // does not know it.
        if (m_gestureButton == DISP_BTN_ROTATION_BACK) {
            if (RotationBackRect(tile).contains(event->pos()))
                leaveRotation(tile);
        } else if (buttonAt(tile, event->pos()) == m_gestureButton) {
            buttonClicked(tile, m_gestureButton);
        }
        break;
    case Gesture::Rotate: {
        {
            QMutexLocker locker(&m_display->tileLock);
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
                state->rotationHandleDown = false;
        }
        update();
        break;
    }
    // Nothing to finish: mergeSelection stays on the display, and the marked cells remain visible
    // after the release.
    case Gesture::CellSelect:
        break;
    case Gesture::PtzLens:
    case Gesture::PtzSteer: {
        {
            // Lens buttons and steering both end here with the same stop signal. Setting the
            // speeds to zero takes the steering arrow away at the next repaint.
            QMutexLocker locker(&m_display->tileLock);
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
                state->ptzSpeeds = QPoint();
        }
        update();
        emit signalPtzMouseLButtonUp();
        break;
    }
    case Gesture::VideoDrag: {
        // Below the platform's drag distance the press was a plain click, which has already
        // selected the tile.
        if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            break;
        // Within the surface the drag swaps two tiles; dropped on its own tile or on an empty
        // place it does nothing. Outside, the drop goes to the application's widget under the
        // mouse, and widgetAt gives null where there is none.
        if (rect().contains(event->pos())) {
            const int target = TileAt(event->pos());
            if (target >= 0 && target != tile)
                emit signalExchangeChannel(tile, target);
        } else {
            const QPoint global = event->globalPos();
            if (QWidget *target = QApplication::widgetAt(global))
                emit signalVideoDropOtherPanel(target, global, tile);
        }
        break;
    }
    case Gesture::Fisheye:
        emit signalFisheyePtzStop();
        break;
    case Gesture::ZoomPan:
    case Gesture::None:
        break;
    }
}

// Returns the number of the dewarped view under the point, or -1 if the tile is no dewarped
// fisheye or the point misses the views. `place` may be null; it is written only on a hit, in
// surface coordinates.
int CVistaroSurface::fisheyeViewAt(int tile, QPoint point, QRect *place) const
{
    QMutexLocker locker(&m_display->tileLock);
    const CVistaro::Private::Tile *state = m_display->tileAt(tile);
    const QRect inner = innerRect(*m_display, tile);
    if (!state || !state->fisheye || state->imvMode < 0 || !inner.isValid())
        return -1;
    const auto views = CFisheyeDewarp::DefaultViews(state->imvMode, inner.size());
    // DefaultViews is given only a size, so its rects start at 0, 0. The point is moved into that
    // system for the test, and the view's rect is moved back for the caller.
    const QPoint local = point - inner.topLeft();
    for (int n = 0; n < views.size(); ++n) {
        if (views[n].first.contains(local)) {
            if (place)
                *place = views[n].first.translated(inner.topLeft());
            return n;
        }
    }
    return -1;
}

void CVistaroSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (locked() || event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    const int tile = TileAt(event->pos());
    QRect place;
    const int view = tile >= 0 ? fisheyeViewAt(tile, event->pos(), &place) : -1;
    // The base class treats a double click as another press. Away from a fisheye view the second
    // click thus works as the first did, so quick clicks on a button all count. An empty place is
    // ruled out as its sides are divisors below.
    if (view < 0 || place.isEmpty())
        return QWidget::mouseDoubleClickEvent(event);
    // The view turns to the point: an absolute move, held for a few steering ticks.
    m_gesture = Gesture::None;
    emit signalFisheyePtzStart();
    // The position as a share of the view: a click at x = 300 in a view that begins at 100 and is
    // 400 wide gives 0.5. With the gesture cleared above, the release that follows sends no stop;
    // the timer does.
    emit signalFisheyePtzMouseMove(tile, view,
                                   QPointF(double(event->pos().x() - place.left()) / place.width(),
                                           double(event->pos().y() - place.top()) / place.height()),
                                   true);
    // `this` as the context drops the call if the surface is destroyed first.
    QTimer::singleShot(100, this, [this] { emit signalFisheyePtzStop(); });
}

// Puts the playback cursor under the mouse and returns its time. An invalid time means that
// nothing was moved: the face is not shown, the bar has no start, or the bar is too narrow to
// divide by its width - 1.
QDateTime CVistaroSurface::moveTimeBarCursor(int tile, QPoint point)
{
    QDateTime time;
    {
        QMutexLocker locker(&m_display->tileLock);
        CVistaro::Private::Tile *state = m_display->tileAt(tile);
        const QRect timeBar = faceTimeBar(*m_display, tile);
        if (!state || !timeBar.isValid() || !state->timeBarStart.isValid() || timeBar.width() <= 1)
            return QDateTime();
        const qint64 x = qBound(timeBar.left(), point.x(), timeBar.right()) - timeBar.left();
        // Whole seconds: the playback jumps by the second.
        const qint64 seconds = (x * (TimeBarSpanMs / 1000) + (timeBar.width() - 1) / 2) / (timeBar.width() - 1);
        // The time was rounded to the nearest second by adding half the divisor. On a bar 361
        // pixels wide, x = 1 gives (3600 + 180) / 360 = 10 seconds. A point beyond either end
        // counts as that end, so a drag may run past the bar.
        time = state->timeBarStart.addSecs(seconds);
        state->timeBarCurrent = time;
    }
    update();
    return time;
}

// Ends the rotation mode but keeps the angle, which paintEvent goes on using. The angle is copied
// under the lock and sent after it is released. A tile that has already left the mode returns
// early, so the signal is sent once.
void CVistaroSurface::leaveRotation(int tile)
{
    float angle = 0.0f;
    {
        QMutexLocker locker(&m_display->tileLock);
        CVistaro::Private::Tile *state = m_display->tileAt(tile);
        if (!state || !state->rotation)
            return;
        state->rotation = false;
        state->rotationHandleDown = false;
        angle = state->angle;
    }
    update();
    emit signalExitRotation(tile, angle);
}

// Called on the press, not on the click: a lens movement goes on until mouseReleaseEvent sends
// signalPtzMouseLButtonUp. That stop follows for each type here, the single actions as well.
void CVistaroSurface::lensPressed(int tile, int type)
{
    switch (type) {
    case DISP_BTN_ZOOM_IN:
        emit signalPtzZoomIn(tile);
        break;
    case DISP_BTN_ZOOM_OUT:
        emit signalPtzZoomOut(tile);
        break;
    case DISP_BTN_FOCUS_NEAR:
        emit signalPtzFocusNear(tile);
        break;
    case DISP_BTN_FOCUS_FAR:
        emit signalPtzFocusFar(tile);
        break;
    case DISP_BTN_IRIS_OPEN:
        emit signalPtzIrisOpen(tile);
        break;
    case DISP_BTN_IRIS_CLOSE:
        emit signalPtzIrisClose(tile);
        break;
    case DISP_BTN_SMART_FOCUS:
        emit signalSmartFocus(tile);
        break;
    case DISP_BTN_AUTO_FOCUS: {
        {
            QMutexLocker locker(&m_display->tileLock);
            // The flag is flipped before the signal goes out, so a receiver that reads the tile
            // finds the new state. It also decides which face the button shows.
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
                state->autoFocus = !state->autoFocus;
        }
        update();
        emit signalAutoFocus(tile);
        break;
    }
    case DISP_BTN_PTZ_SETTINGS:
        emit signalPtzManage();
        break;
    default:
        break;
    }
}

// Called from mouseReleaseEvent once the release has met the pressed button. Some of the signals
// carry no tile number; the press has by then made this tile the selected one.
void CVistaroSurface::buttonClicked(int tile, int type)
{
    switch (type) {
    case DISP_BTN_EXIT:
        emit signalDisconnect(tile);
        break;
    case DISP_BTN_MIC:
        emit signalMic();
        break;
    case DISP_BTN_AUDIO:
        emit signalAudio();
        break;
    case DISP_BTN_SNAPSHOT:
        emit signalSnapshot();
        break;
    case DISP_BTN_INSTANT_PLAYBACK: {
        // Pressed again, the button takes the tile back to live.
        bool on = false;
        {
            QMutexLocker locker(&m_display->tileLock);
            // Only read here: the tile's instPlay is not changed by the click itself, which merely
            // asks for the one or the other.
            if (const CVistaro::Private::Tile *state = m_display->tileAt(tile))
                on = state->instPlay;
        }
        if (on)
            emit signalCloseInstantPlayback(tile);
        else
            emit signalInstantPlayback(tile);
        break;
    }
    case DISP_BTN_PLAYBACK_FAST_BACKWARD:
        emit signalFastBackwardPlay(tile);
        break;
    case DISP_BTN_PLAYBACK_FAST_FORWARD:
        emit signalFastForwardPlay(tile);
        break;
    case DISP_BTN_PLAYBACK_STEP_BACKWARD:
    case DISP_BTN_PLAYBACK_STEP_FORWARD: {
        // A step leaves the playback standing on the stepped picture.
        {
            QMutexLocker locker(&m_display->tileLock);
            // Set before the signal, so the play button already shows its play face when the
            // receiver is called. Stepping while paused leaves the flag as it is.
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
                state->instPaused = true;
        }
        update();
        if (type == DISP_BTN_PLAYBACK_STEP_BACKWARD)
            emit signalStepBackward(tile);
        else
            emit signalStepForward(tile);
        break;
    }
    case DISP_BTN_PLAYBACK_PLAY_PAUSE: {
        bool play = false;
        {
            QMutexLocker locker(&m_display->tileLock);
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile)) {
                state->instPaused = !state->instPaused;
                // `play` tells the receiver the state after the click: a paused playback gives
                // true, a running one false. If the tile no longer exists, it stays false.
                play = !state->instPaused;
            }
        }
        update();
        emit signalPlayPause(tile, play);
        break;
    }
    case DISP_BTN_BAR_MOVE_TIME: {
        QDateTime time;
        {
            QMutexLocker locker(&m_display->tileLock);
            // The cursor's time is handed over as the starting value and is invalid if the bar has
            // none yet.
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile))
                time = state->timeBarCurrent;
        }
        emit signalTimeJumpWidget(tile, time);
        break;
    }
    case DISP_BTN_BAR_SNAPSHOT:
        emit signalSnapshot();
        break;
    case DISP_BTN_BAR_EXPORT:
        emit signalExport(tile);
        break;
    case DISP_BTN_WIPER:
        emit signalWiper();
        break;
    case DISP_BTN_WASHER:
        emit signalWasher();
        break;
    case DISP_BTN_EMERGENCY_RECORD:
        emit signalEmergencyRecord(tile);
        break;
    case DISP_BTN_PTZ_MODE: {
        // The tile's own switch between its PTZ face and its plain face.
        bool on = false;
        {
            QMutexLocker locker(&m_display->tileLock);
            if (CVistaro::Private::Tile *state = m_display->tileAt(tile)) {
                state->ptz = !state->ptz;
                on = state->ptz;
                // Switching PTZ on ends digital zoom and rotation, since the mouse can serve only
                // one of them. Switching it off does not bring them back. Unlike the other
                // buttons, this one sends no signal.
                if (on)
                    state->digitalZoom = state->rotation = false;
            }
        }
        Q_UNUSED(on)
        update();
        break;
    }
    default:
        break;
    }
}

// The wheel goes to the fisheye view under the cursor if there is one, else to the tile's digital
// zoom. Digital zoom wins when both apply, as in mousePressEvent. Without either, the handler
// returns with nothing changed.
void CVistaroSurface::wheelEvent(QWheelEvent *event)
{
    if (locked())
        return;
    const QPoint point = event->position().toPoint();
    const int tile = TileAt(point);
    const int view = tile >= 0 ? fisheyeViewAt(tile, point, nullptr) : -1;
    if (view >= 0 && event->angleDelta().y() != 0) {
        bool digitalZoom = false;
        {
            QMutexLocker locker(&m_display->tileLock);
            digitalZoom = m_display->tiles[static_cast<size_t>(tile)].digitalZoom;
        }
        if (!digitalZoom) {
            // Each notch is one zoom step of the view under the cursor.
            emit signalFisheyePtzZoom(tile, view, event->angleDelta().y() > 0 ? 1 : -1, false);
            event->accept();
            return;
        }
    }
    QMutexLocker locker(&m_display->tileLock);
    CVistaro::Private::Tile *state = m_display->tileAt(tile);
    const QRect inner = innerRect(*m_display, tile);
    if (!state || !state->digitalZoom || !inner.isValid())
        return;
    // Each notch shows a fifth less (or more) of the picture, around the point under the cursor,
    // between the whole picture and a sixteenth of its width.
    const double factor = event->angleDelta().y() > 0 ? 0.8 : 1.25;
    QRectF zoom = state->zoom;
    // Width and height are limited before the position is worked out, so the anchor holds at the
    // limits too. The factors 0.8 and 1.25 are reciprocal: a notch in and a notch out give the old
    // size again.
    const double width = qBound(1.0 / 16, zoom.width() * factor, 1.0);
    const double height = qBound(1.0 / 16, zoom.height() * factor, 1.0);
    const double fx = double(point.x() - inner.left()) / inner.width();
    const double fy = double(point.y() - inner.top()) / inner.height();
    const QPointF anchor(zoom.left() + fx * zoom.width(), zoom.top() + fy * zoom.height());
    // Keeps the picture's point under the cursor where it is. From the whole picture with the
    // cursor in the middle, one notch in gives a width of 0.8, an anchor of 0.5 and a left edge of
    // 0.5 - 0.5 * 0.8 = 0.1. The clamps below may shift it near the picture's edge.
    zoom = QRectF(anchor.x() - fx * width, anchor.y() - fy * height, width, height);
    zoom.moveLeft(qBound(0.0, zoom.left(), 1.0 - width));
    zoom.moveTop(qBound(0.0, zoom.top(), 1.0 - height));
    state->zoom = zoom;
    update(m_display->tileRect(tile));
    event->accept();
}

void CVistaroSurface::keyPressEvent(QKeyEvent *event)
{
    // While the display is locked, keys are swallowed. The event is Qt's own and valid only during
    // the emit.
    if (!locked())
        emit signalKeyPress(event);
}

// Accepted without looking at the tile: a drag that enters over an empty place must not be refused
// as a whole, since dragMoveEvent decides at each position.
void CVistaroSurface::dragEnterEvent(QDragEnterEvent *event)
{
    if (locked())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CVistaroSurface::dragMoveEvent(QDragMoveEvent *event)
{
    if (locked() || TileAt(event->pos()) < 0)
        event->ignore();
    else
        event->acceptProposedAction();
}

void CVistaroSurface::dropEvent(QDropEvent *event)
{
    const int tile = TileAt(event->pos());
    if (locked() || tile < 0) {
        event->ignore();
        return;
    }
    // Has to come before the copy, which takes over the accepted state and the chosen action. The
    // copy is made with new and is not deleted here.
    event->acceptProposedAction();
    // The receiver may take the event after the drag has ended and its data gone, so it gets a
    // copy that carries the data itself.
    emit signalDropEvent(new CVistaroDropEvent(*event), event->source(), tile);
}

// Follows a drag that began elsewhere and arrives in global coordinates. The tile under it is
// framed in the stroke colour; a repaint is asked for only when the tile changes, not at each
// move.
void CVistaroSurface::slotVideoDrag(QPoint point)
{
    const int tile = TileAt(mapFromGlobal(point));
    if (tile != m_dragHoverTile) {
        m_dragHoverTile = tile;
        update();
    }
}

// Ends the hover frame and tells which tile the drop met. A point over no tile gives 0, the same
// value as the first tile.
int CVistaroSurface::slotVideoDrop(QPoint point)
{
    m_dragHoverTile = -1;
    update();
    const int tile = TileAt(mapFromGlobal(point));
    return tile < 0 ? 0 : tile;
}
