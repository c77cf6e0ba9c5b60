/*
 * Paints the time scale and the recording bar for the view range from m_start to m_end, with all
 * calendar fields taken in UTC. Each paint derives a tick density from the span and the width,
 * then uses regularPaint for fixed intervals or irregularPaint for wide views labelled by day of
 * the month. drawRecInfo follows, asking the manager slot by slot what is recorded and writing the
 * overlap flag back to it. Everything is placed through timeToPos, so nothing is drawn until
 * updateRect has given the item a width.
 */
#include "TimeLineBKGraphicsItem.h"

#include "PlayBackCtrlManager.h"
#include "SkinValues.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

QDateTime Utc(quint64 t)
{
    return QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
}

quint64 Secs(const QDate &day)
{
    return quint64(QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QPen LinePen(const QColor &colour)
{
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
    return pen;
}

// Returns a copy of the skin's font, or the default font at the given pixel size when there is no
// skin or it lacks that entry.
QFont SkinFont(GUI_SKIN::CSkinEntry *skin, unsigned short id, int fallbackPixels)
{
    if (QFont *font = skin ? skin->get_font(id) : nullptr)
        return *font;
    QFont font;
    font.setPixelSize(fallbackPixels);
    return font;
}

} // namespace

// The manager must not be null and must outlive the item, because m_steps points into its table.
// The end must not lie before the start: the span is an unsigned difference and would wrap.
TimeLineBKGraphicsItem::TimeLineBKGraphicsItem(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin,
                                               quint64 start, quint64 end)
    : m_manager(manager)
    , m_skin(skin)
    , m_steps(&manager->m_rulerSteps)
    , m_start(start)
    , m_end(end)
    , m_span(end - start)
    , m_captionFont(SkinFont(skin, 12, 11))
    , m_majorFont(SkinFont(skin, 13, 12))
    , m_minorFont(SkinFont(skin, 14, 11))
    , m_brightPen(LinePen(PlaybackSkin::Define(skin, 15, Qt::white)))
    , m_tickPen(LinePen(PlaybackSkin::Define(skin, 9, QColor(59, 83, 106))))
    , m_dimPen(LinePen(PlaybackSkin::Define(skin, 4, QColor(120, 130, 140))))
{
    setObjectName(QStringLiteral("TimeLineBKGraphicsItem"));
    if (GUI_SKIN::PixmapImages *image = skin ? skin->get_pixmap_image(7) : nullptr)
        if (image->image)
            m_recordImage = *image->image;
    // One pixel of width is enough, since drawRecInfo stretches the image over each run.
    if (m_recordImage.isNull()) {
        m_recordImage = QPixmap(1, kBarHeight);
        m_recordImage.fill(QColor(24, 114, 188));
    }
}

void TimeLineBKGraphicsItem::updateRect(const QRectF &rect)
{
    // Must come before m_rect changes, because the scene still needs the old bounding rectangle to
    // repaint the area being left.
    prepareGeometryChange();
    m_rect = rect;
    update();
}

void TimeLineBKGraphicsItem::updateTimeRange(const quint64 &start, const quint64 &end)
{
    m_start = start;
    m_end = end;
    m_span = end - start;
    update();
}

QRectF TimeLineBKGraphicsItem::boundingRect() const
{
    return m_rect;
}

double TimeLineBKGraphicsItem::pixelsPerSecond() const
{
    // Before the first resize, or over an empty span, there is nothing to scale against.
    if (m_rect.width() <= 0 || m_span == 0)
        return 0;
    return m_rect.width() / double(m_span);
}

double TimeLineBKGraphicsItem::timeToPos(const quint64 &t) const
{
    // Times past the view end are not clamped and land beyond the right edge; callers stop at
    // m_end themselves.
    return t > m_start ? double(t - m_start) * pixelsPerSecond() : 0;
}

quint64 TimeLineBKGraphicsItem::posToTime(const qreal &x) const
{
    const double p = pixelsPerSecond();
    if (p <= 0)
        return m_start;
    // The clamp keeps the result inside the view. With 864 pixels for a day, x = 100 gives the
    // start plus 10000 seconds, and x = -5 gives the start itself.
    return m_start + quint64(std::clamp(x, 0.0, m_rect.width()) / p);
}

// Shows the largest unit that begins at t. With T = 300, 14:05 gives "05m", 14:00 gives "14h" and
// midnight on the 7th gives "07". From 43200 up only midnight has a label, and an interval not
// listed gives an empty string.
QString TimeLineBKGraphicsItem::displayFormText(quint64 t, quint64 T)
{
    const QDateTime at = Utc(t);
    const int minute = at.time().minute();
    const int hour = at.time().hour();
    const int day = at.date().day();
    switch (T) {
    case 60:
        return minute == 0 ? QStringLiteral("%1h").arg(TwoDigits(hour)) : QStringLiteral("%1m").arg(TwoDigits(minute));
    case 300:
        if (hour == 0 && minute == 0)
            return TwoDigits(day);
        return minute == 0 ? QStringLiteral("%1h").arg(TwoDigits(hour)) : QStringLiteral("%1m").arg(TwoDigits(minute));
    case 600:
    case 1800:
    case 3600:
    case 7200:
    case 14400:
    case 21600:
        return hour == 0 ? TwoDigits(day) : QStringLiteral("%1h").arg(TwoDigits(hour));
    case 43200:
    case 86400:
        return hour == 0 ? TwoDigits(day) : QString();
    default:
        return QString();
    }
}

QString TimeLineBKGraphicsItem::dateText(quint64 t)
{
    // The program's language (the default locale it sets), not the machine's.
    return QLocale().toString(Utc(t).date(), QLocale::ShortFormat);
}

// Compares the distance between two neighbouring minor labels with a two-digit text plus a 20
// pixel gap. The first time must not precede the view start, where timeToPos would flatten it to
// 0.
bool TimeLineBKGraphicsItem::roomForMinorLabels(quint64 first, quint64 minor) const
{
    const double width = QFontMetricsF(m_captionFont).horizontalAdvance(QStringLiteral("00"));
    return timeToPos(first + minor) - timeToPos(first) > width + 20;
}

void TimeLineBKGraphicsItem::drawLeadingCaption(QPainter *painter, quint64 first, quint64 boundary,
                                                const QPen &pen) const
{
    const QString text = dateText(first);
    // A caption 60 pixels wide is drawn only if the boundary tick lies beyond x = 90, or outside
    // the view.
    const double width = QFontMetricsF(m_captionFont).horizontalAdvance(text);
    // A new day (or month) close to the left edge brings its own caption at its tick.
    if (boundary > m_end || width + 30 < timeToPos(boundary)) {
        painter->setFont(m_captionFont);
        painter->setPen(pen);
        painter->drawText(QPointF(0, kCaptionBaseline), text);
    }
}

void TimeLineBKGraphicsItem::regularPaint(QPainter *painter, quint64 step)
{
    // Picks the first entry whose key is at least step, or the last one when step exceeds every
    // key. The table must therefore never be empty, and its intervals must not be zero.
    auto entry = m_steps->lowerBound(step);
    if (entry == m_steps->end())
        --entry;
    const quint64 T = entry.value()[0];
    const quint64 m = entry.value()[1];
    const quint64 M = entry.value()[2];
    // The first multiple of T at or after the start: a start of 1000 with T = 300 gives 1200.
    const quint64 first = m_start % T == 0 ? m_start : (m_start / T + 1) * T;
    const bool room = roomForMinorLabels(first, m);
    const QDate firstDay = Utc(first).date();
    // While major labels are less than a day apart the captions name each new day; otherwise they
    // name each new month.
    const bool byDay = M < 86400;
    const quint64 boundary
        = byDay ? Secs(firstDay.addDays(1)) : Secs(QDate(firstDay.year(), firstDay.month(), 1).addMonths(1));
    drawLeadingCaption(painter, first, boundary, m_dimPen);

    auto captionKey = [byDay](const QDate &day) { return byDay ? day.toJulianDay() : day.year() * 12 + day.month(); };
    // Starts with the first tick's own day or month, which drawLeadingCaption has already dealt
    // with.
    qint64 lastKey = captionKey(firstDay);
    // The second condition ends the loop should t wrap past the largest value.
    for (quint64 t = first; t <= m_end && t >= first; t += T) {
        const double x = timeToPos(t);
        const int left = int(x);
        const QDate day = Utc(t).date();
        if (captionKey(day) != lastKey) {
            lastKey = captionKey(day);
            painter->setFont(m_captionFont);
            painter->setPen(m_dimPen);
            painter->drawText(QPointF(left, kCaptionBaseline), dateText(t));
        }
        if (t % m == 0 && t % M == 0) {
            painter->setFont(m_majorFont);
            painter->setPen(m_brightPen);
            painter->drawText(QPointF(left, kMajorBaseline), displayFormText(t, T));
            painter->setPen(m_tickPen);
            painter->drawLine(QLineF(x, kMajorTickTop, x, kScaleBottom));
        } else if (t % m == 0) {
            // Lack of room drops only the text; the tick is still drawn.
            if (room) {
                painter->setFont(m_minorFont);
                painter->setPen(m_dimPen);
                painter->drawText(QPointF(left, kMinorBaseline), displayFormText(t, T));
            }
            painter->setPen(m_tickPen);
            // With one tick per day, days without a label get no tick at all.
            painter->drawLine(QLineF(x, kMinorTickTop, x, kScaleBottom));
        } else if (T != 86400) {
            painter->setPen(m_tickPen);
            painter->drawLine(QLineF(x, kPlainTickTop, x, kScaleBottom));
        }
    }
}

// Used when eight pixels cover more than half a day. Months differ in length, so label days are
// chosen by calendar date and not by a remainder of the seconds.
void TimeLineBKGraphicsItem::irregularPaint(QPainter *painter)
{
    constexpr quint64 kDay = 86400;
    constexpr quint64 kMinor = 432000;
    // The first label day after the start's day: the 5th, 10th, 15th, 20th, 25th or the next 1st.
    const QDate startDay = Utc(m_start).date();
    // A start on the 12th gives 12 / 5 = 2 and so the 15th; one on the 27th gives 5 and so the 1st
    // of the next month.
    const int fifth = startDay.day() / 5;
    const QDate firstDay = fifth < 5 ? QDate(startDay.year(), startDay.month(), (fifth + 1) * 5)
                                     : QDate(startDay.year(), startDay.month(), 1).addMonths(1);
    const quint64 first = Secs(firstDay);
    const bool room = roomForMinorLabels(first, kMinor);
    drawLeadingCaption(painter, first, Secs(QDate(firstDay.year(), firstDay.month(), 1).addMonths(1)), m_dimPen);

    int lastMonth = firstDay.year() * 12 + firstDay.month();
    // Steps through single days so that the switch can pick out the label days; the others draw
    // nothing.
    for (quint64 t = first; t <= m_end && t >= first; t += kDay) {
        const double x = timeToPos(t);
        const int left = int(x);
        const QDate day = Utc(t).date();
        if (day.year() * 12 + day.month() != lastMonth) {
            lastMonth = day.year() * 12 + day.month();
            painter->setFont(m_captionFont);
            painter->setPen(m_brightPen);
            painter->drawText(QPointF(left, kCaptionBaseline), dateText(t));
        }
        switch (day.day()) {
        case 1:
        case 10:
        case 20:
            painter->setFont(m_majorFont);
            painter->setPen(m_brightPen);
            painter->drawText(QPointF(left, kMajorBaseline), displayFormText(t, kDay));
            painter->setPen(m_tickPen);
            painter->drawLine(QLineF(x, kMajorTickTop, x, kScaleBottom));
            break;
        case 5:
        case 15:
        case 25:
            if (room) {
                painter->setFont(m_minorFont);
                painter->setPen(m_dimPen);
                painter->drawText(QPointF(left, kMinorBaseline), displayFormText(t, kDay));
            }
            painter->setPen(m_tickPen);
            painter->drawLine(QLineF(x, kMinorTickTop, x, kScaleBottom));
            break;
        default:
            break;
        }
    }
}

void TimeLineBKGraphicsItem::drawRecInfo(QPainter *painter)
{
    // Minutes up to one day, half hours up to 30 days, whole days beyond. Either of the first two
    // limits comes to 1440 slots, which bounds the lookups per paint at those grains.
    const quint64 grain = m_span <= 86400 ? 60 : m_span <= 2592000 ? 1800 : 86400;
    const int y = m_manager->isShowThumbnail() ? kBarTopWithThumbnails : kBarTop;
    // Only the minute lookup receives this, so at coarser grains it stays 0 and the manager's
    // overlap flag is cleared.
    int mark = 0;
    auto recorded = [this, grain, &mark](quint64 t) {
        if (grain == 60)
            return m_manager->getDevice1MinRecInfo(-1, t, &mark) != 0;
        if (grain == 1800)
            return m_manager->getDevice30MinRecInfo(-1, t);
        return m_manager->getDevice1DayRecInfo(-1, t) != 0;
    };
    auto drawRun = [this, painter, y](double from, double to) {
        // The width is cut to whole pixels. At 0.01 pixels per second one minute is 0.6 and
        // vanishes while two minutes give 1, so neighbouring slots are joined into a run before
        // drawing.
        const int width = int(to - from);
        if (width > 0)
            painter->drawPixmap(QRect(int(from), y, width, kBarHeight), m_recordImage);
    };
    bool inRun = false;
    double runStart = 0;
    // Rounded down to the slot holding the view start; timeToPos puts its earlier part at 0.
    const quint64 firstSlot = m_start / grain * grain;
    for (quint64 t = firstSlot; t < m_end && t >= firstSlot; t += grain) {
        const bool on = recorded(t);
        if (on && !inRun) {
            inRun = true;
            runStart = timeToPos(t);
        } else if (!on && inRun) {
            inRun = false;
            drawRun(runStart, timeToPos(t));
        }
    }
    // A run still open at the view end has met no empty slot to close it, so it is drawn to the
    // right edge.
    if (inRun)
        drawRun(runStart, m_rect.width());
    m_manager->m_dstOverlapVisible = mark != 0;
}

void TimeLineBKGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (pixelsPerSecond() <= 0)
        return;
    // An item 864 pixels wide showing one day gives 86400 / 108 = 800. At that width the regular
    // scale serves spans up to about 54 days.
    const quint64 step = quint64(double(m_span) / (m_rect.width() * 0.125));
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (step < 43201)
        regularPaint(painter, step);
    else
        irregularPaint(painter);
    drawRecInfo(painter);
}
