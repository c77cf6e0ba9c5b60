/*
 * Draws a push button from tables that hold one colour, font or pixmap per button state. Setters
 * write the tables and layout options under m_lock; painting works out the current state, copies
 * what it needs under the same lock, asks the layout routine for rectangles, then draws
 * background, parts, overlays and borders in that order. Mouse and hover handlers change the flags
 * from which the state is derived. The lock is released before signals are emitted and before
 * calls that take it again, and new code has to keep to that.
 */
#include "OrviaButton.h"

#include "StateTable.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QStyle>

QOrviaButton::QOrviaButton(QWidget *parent, QFlags<eBtnAttribute> attributes)
    : QPushButton(parent)
    , m_attributes(attributes)
{
    setObjectName(QStringLiteral("QOrviaButton"));
    // A flat button with an empty background brush leaves the background to paintEvent, so the
    // style's own fill does not show through transparent state colours.
    setFlat(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::NoBrush));
    setPalette(palette);
    setContentsMargins(0, 0, 0, 0);
    // The list order is the left-to-right order of the parts.
    m_drawPriority = {eBtnDraw_Image, eBtnDraw_Text, eBtnDraw_Movie};
    // Both overlay rectangles are copies of the size at construction; they are replaced through
    // SetOverlayTextRect and SetOverlayImageRect.
    m_overlayTextRect = rect();
    m_overlayImageRect = rect();
}

QOrviaButton::~QOrviaButton()
{
    // The locker goes out of scope at the end of this body, before the members are destroyed, so
    // m_lock still exists when it is unlocked.
    QWriteLocker locker(&m_lock);
    m_sharedImages.clear();
}

template<typename T>
void QOrviaButton::storeFive(T (&table)[5], T normal, T hover, T pressed, T selected, T disabled)
{
    // Pairs each argument with its enumerator, so callers can keep the order normal, hover,
    // pressed, selected, disabled without knowing the numeric values that index the table.
    static const int positions[5] {eBtnState_Normal, eBtnState_Hover, eBtnState_Pressed, eBtnState_Selected,
                                   eBtnState_Disabled};
    UI::storeStates(m_lock, table, positions, normal, hover, pressed, selected, disabled);
}

template<typename T>
T QOrviaButton::readState(const T (&table)[5], eBtnState state)
{
    return UI::readStates(m_lock, table, state);
}

// Takes the read lock itself, so it must not be called by code that already holds m_lock for
// writing.
bool QOrviaButton::hasAttribute(eBtnAttribute attribute)
{
    QReadLocker locker(&m_lock);
    return m_attributes.testFlag(attribute);
}

void QOrviaButton::SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_textColors, normal, hover, pressed, selected, disabled);
    // Gives the palette a starting colour; layout and painting later replace it with the colour of
    // the state being drawn.
    SetPaletteColor(QPalette::ButtonText, normal);
    update();
}

void QOrviaButton::SetTextColor(const QColor &color)
{
    SetTextColor(color, color, color, color, color);
}

void QOrviaButton::SetBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_bgColors, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaButton::SetBorderColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_borderColors, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaButton::SetOverlayTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    storeFive(m_overlayTextColors, normal, hover, pressed, selected, disabled);
}

// The table keeps the pointers, not copies of the pixmaps, and painting dereferences them. Each
// pixmap has to outlive its use here; a null pointer means no image for that state.
void QOrviaButton::SetImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled)
{
    storeFive(m_images, normal, hover, pressed, selected, disabled);
    update();
}

// The raw pointers in the table stay valid because m_sharedImages holds a reference to each
// pixmap. Earlier sets remain in that list until the destructor clears it, so replacing images
// does not free the old ones at once.
void QOrviaButton::SetImage(QSharedPointer<QPixmap> normal, QSharedPointer<QPixmap> hover,
                            QSharedPointer<QPixmap> pressed, QSharedPointer<QPixmap> selected,
                            QSharedPointer<QPixmap> disabled)
{
    {
        // This block ends the lock before the other overload hands m_lock on to store the table.
        QWriteLocker locker(&m_lock);
        m_sharedImages << normal << hover << pressed << selected << disabled;
    }
    SetImage(normal.data(), hover.data(), pressed.data(), selected.data(), disabled.data());
}

void QOrviaButton::SetOverlayImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                   QPixmap *disabled)
{
    storeFive(m_overlayImages, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaButton::SetBackgroundImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                      QPixmap *disabled)
{
    storeFive(m_bgImages, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaButton::SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled)
{
    storeFive(m_fonts, normal, hover, pressed, selected, disabled);
    update();
}

// One font object serves five states, so changing or deleting it affects every state together.
void QOrviaButton::SetFont(QFont *font)
{
    SetFont(font, font, font, font, font);
}

void QOrviaButton::SetOverlayFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled)
{
    storeFive(m_overlayFonts, normal, hover, pressed, selected, disabled);
    update();
}

void QOrviaButton::SetOverlayFont(QFont *font)
{
    SetOverlayFont(font, font, font, font, font);
}

QColor QOrviaButton::GetDrawBGColor(eBtnState state)
{
    return readState(m_bgColors, state);
}

QPixmap *QOrviaButton::GetDrawBGPixmap(eBtnState state)
{
    return readState(m_bgImages, state);
}

QPixmap *QOrviaButton::GetDrawPixmap(eBtnState state)
{
    return readState(m_images, state);
}

QFont *QOrviaButton::GetDrawFont(eBtnState state)
{
    return readState(m_fonts, state);
}

QColor QOrviaButton::GetDrawTextColor(eBtnState state)
{
    return readState(m_textColors, state);
}

QPixmap *QOrviaButton::GetDrawOverlayPixmap(eBtnState state)
{
    return readState(m_overlayImages, state);
}

QFont *QOrviaButton::GetDrawOverlayFont(eBtnState state)
{
    return readState(m_overlayFonts, state);
}

QColor QOrviaButton::GetDrawOverlayTextColor(eBtnState state)
{
    return readState(m_overlayTextColors, state);
}

QColor QOrviaButton::GetDrawBorderColor(eBtnState state)
{
    return readState(m_borderColors, state);
}

// The do-while wrapper makes the macro behave as one statement, and its scope frees the lock right
// after the assignment. Setters built on it do not request a repaint, so their values show at the
// next paint.
#define ORVIA_STORE(member, value) \
    do { \
        QWriteLocker locker(&m_lock); \
        member = value; \
    } while (false)

void QOrviaButton::SetOverlayText(const QString &text)
{
    ORVIA_STORE(m_overlayText, text);
}

void QOrviaButton::SetOverlayTextRect(const QRect &rect, Qt::Alignment alignment)
{
    // Rectangle and alignment change under one lock, so painting cannot combine a new rectangle
    // with the old alignment.
    QWriteLocker locker(&m_lock);
    m_overlayTextRect = rect;
    m_overlayTextAlign = alignment;
}

void QOrviaButton::SetOverlayImageRect(const QRect &rect, Qt::Alignment alignment)
{
    QWriteLocker locker(&m_lock);
    m_overlayImageRect = rect;
    m_overlayImageAlign = alignment;
}

void QOrviaButton::SetBorderWidth(int width)
{
    ORVIA_STORE(m_borderWidth, width);
}

void QOrviaButton::SetSpacing(int spacing)
{
    ORVIA_STORE(m_spacing, spacing);
}

// A part that is absent from the list is neither laid out nor drawn, even when its attribute is
// set.
void QOrviaButton::SetDrawPriority(QList<eBtnDrawPriority> priority)
{
    ORVIA_STORE(m_drawPriority, priority);
}

void QOrviaButton::SetTextAlign(Qt::Alignment alignment)
{
    ORVIA_STORE(m_textAlign, alignment);
}

void QOrviaButton::SetImageAlign(Qt::Alignment alignment)
{
    ORVIA_STORE(m_imageAlign, alignment);
}

void QOrviaButton::SetMovieAlign(Qt::Alignment alignment)
{
    ORVIA_STORE(m_movieAlign, alignment);
}

void QOrviaButton::SetDrawImageScale(eBtnDrawScaleType type)
{
    ORVIA_STORE(m_scaleType, type);
}

void QOrviaButton::SetTextWidthType(eBtnTextWidthType type)
{
    ORVIA_STORE(m_textWidthType, type);
}

void QOrviaButton::SetMarginType(eBtnMarginType type)
{
    ORVIA_STORE(m_marginType, type);
}

// Just the ratio of the weights matters: with 100 free pixels, weights 1 and 3 give 25 on the left
// and 75 on the right, and so do 2 and 6.
void QOrviaButton::SetMarginWeight(double left, double right)
{
    QWriteLocker locker(&m_lock);
    m_leftWeight = left;
    m_rightWeight = right;
}

void QOrviaButton::SetAttribute(QFlags<eBtnAttribute> attributes)
{
    ORVIA_STORE(m_attributes, attributes);
}

void QOrviaButton::SetNewMouseEvent(bool on)
{
    ORVIA_STORE(m_newMouseEvent, on);
}

#undef ORVIA_STORE

QFlags<QOrviaButton::eBtnAttribute> QOrviaButton::GetAttribute()
{
    QReadLocker locker(&m_lock);
    return m_attributes;
}

int QOrviaButton::GetSpacing()
{
    QReadLocker locker(&m_lock);
    return m_spacing;
}

QPair<double, double> QOrviaButton::GetMarginWeight()
{
    QReadLocker locker(&m_lock);
    return qMakePair(m_leftWeight, m_rightWeight);
}

// Wraps the QWidget setter of nearly the same name in m_lock, because the layout routine reads the
// margins while holding that lock.
void QOrviaButton::SetContentsMargins(QMargins margins)
{
    QWriteLocker locker(&m_lock);
    setContentsMargins(margins);
}

QMargins QOrviaButton::GetContentsMargins()
{
    QReadLocker locker(&m_lock);
    return contentsMargins();
}

// Painting writes the state's text colour into the palette; an unchanged palette is not set again,
// since setting it schedules another paint.
void QOrviaButton::SetPaletteColor(QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = this->palette();
    if (palette.brush(QPalette::Active, role) == QBrush(color)
        && palette.brush(QPalette::Inactive, role) == QBrush(color)
        && palette.brush(QPalette::Disabled, role) == QBrush(color))
        return;
    palette.setBrush(QPalette::All, role, QBrush(color));
    setPalette(palette);
}

// Sets the palette without comparing first, so unlike SetPaletteColor it should stay out of the
// paint path, where it would keep scheduling new paints.
void QOrviaButton::SetPaletteBrush(QPalette::ColorRole role, const QBrush &brush)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, role, brush);
    setPalette(palette);
}

void QOrviaButton::SetTooltip(QString text, int msec)
{
    {
        QWriteLocker locker(&m_lock);
        m_tooltip = text;
    }
    // Called after the lock is released, because setToolTip sends a change event at once and its
    // handlers may call back into the button. A duration of -1 lets Qt derive the time from the
    // text length.
    setToolTip(text);
    setToolTipDuration(msec);
}

void QOrviaButton::SetOpacity(double opacity)
{
    {
        QWriteLocker locker(&m_lock);
        m_opacity = opacity;
    }
    // Window opacity has an effect on top-level windows; for a button inside another widget, the
    // fading comes from m_opacity in paintEvent.
    setWindowOpacity(opacity);
    update();
}

// The order of the tests is the priority: disabled, pressed, selected, hover, normal. A selected
// button under the pointer therefore shows its selected look, and the selected flag counts only
// while the Selectable attribute is set.
QOrviaButton::eBtnState QOrviaButton::GetCurState()
{
    if (!isEnabled())
        return eBtnState_Disabled;
    if (isDown())
        return eBtnState_Pressed;
    {
        QReadLocker locker(&m_lock);
        if (m_attributes.testFlag(eBtnAttr_Selectable) && m_selected)
            return eBtnState_Selected;
    }
    return m_hover ? eBtnState_Hover : eBtnState_Normal;
}

// Repaints on each call but emits signals just when the value changes, so selecting a selected
// button stays silent. A change made from code emits clicked too, followed by signalSelectChange.
void QOrviaButton::SetSelect(bool on)
{
    bool old;
    {
        QWriteLocker locker(&m_lock);
        old = m_selected;
        m_selected = on;
    }
    update();
    // Emitted outside the lock because directly connected slots run right here and may call
    // IsSelected or a setter.
    if (old != on) {
        emit clicked(false);
        emit signalSelectChange(on);
    }
}

void QOrviaButton::DeSelect()
{
    // Dropping hover as well brings the button back to its normal look even with the pointer still
    // over it, until the next enter event.
    m_hover = false;
    bool old;
    {
        QWriteLocker locker(&m_lock);
        old = m_selected;
        m_selected = false;
    }
    update();
    if (old) {
        emit clicked(false);
        emit signalSelectChange(false);
    }
}

bool QOrviaButton::IsSelected()
{
    QReadLocker locker(&m_lock);
    return m_selected;
}

// The first movie wins: while one is set, further calls return without effect. To switch files,
// call DeleteMovie first.
void QOrviaButton::SetMovie(const QString &path)
{
    QMovie *movie;
    {
        QWriteLocker locker(&m_lock);
        if (m_movie)
            return;
        m_movie = new QMovie(path, QByteArray(), this);
        movie = m_movie;
    }
    // Connecting and starting wait until the lock is free, since start() can emit frameChanged
    // immediately and the slot takes the write lock; holding it here would deadlock.
    connect(movie, &QMovie::frameChanged, this, &QOrviaButton::slotMoiveFrameChanged);
    movie->start();
}

// Detaches the movie and its last frame under the lock, then deletes the object outside it. From
// then on neither layout nor painting can reach the movie, and a late frame slot finds a null
// pointer and returns.
void QOrviaButton::DeleteMovie()
{
    QMovie *movie;
    {
        QWriteLocker locker(&m_lock);
        movie = m_movie;
        m_movie = nullptr;
        m_movieFrame = QPixmap();
    }
    if (!movie)
        return;
    movie->disconnect(this);
    delete movie;
    update();
}

void QOrviaButton::slotMoiveFrameChanged(int)
{
    {
        QWriteLocker locker(&m_lock);
        if (!m_movie)
            return;
        // Painting uses this copied frame, so it never has to touch the QMovie itself.
        m_movieFrame = m_movie->currentPixmap();
    }
    update();
}

// Widens the button until the caption fits and never narrows it. setFixedWidth pins both minimum
// and maximum, so a layout cannot shrink the result again.
void QOrviaButton::WidenToText()
{
    const QString caption = text();
    if (caption.isEmpty() || !hasAttribute(eBtnAttr_Text))
        return;
    QFont *drawFont = GetDrawFont(eBtnState_Normal);
    // Measures with the widget's font and the normal state's table font and keeps the wider
    // result, since painting may switch the widget from one to the other.
    const int needs = qMax(QFontMetrics(font()).horizontalAdvance(caption),
                           drawFont ? QFontMetrics(*drawFont).horizontalAdvance(caption) : 0);
    // The text's room grows with the width, by as much or by a weighted share: a few steps settle it.
    for (int step = 0; step < 8; ++step) {
        // Stays -1 when the layout holds no text entry, which ends the loop because widening could
        // not help.
        int has = -1;
        // A text rectangle may reach past the button's edge, where the painting cuts it.
        for (const LayoutEntry &entry : GetPriorityDrawRect(eBtnState_Normal))
            if (entry.type == eLayout_Text)
                has = qMin(entry.rect.width(), width() - qMax(0, entry.rect.left()));
        if (has < 0 || has >= needs)
            return;
        // Adds the missing pixels. With 120 needed, a 100 pixel button and 80 for the text, the
        // width becomes 140; if the text takes all the extra room, it has 120 and the next step
        // returns.
        setFixedWidth(width() + needs - has);
    }
}

// Works in two passes: the first, under the lock, measures the parts; the second places them from
// left to right without it. Spacers are returned as entries of their own. States outside the range
// Normal to Selected get an empty list, so painting draws no parts for them.
QList<QOrviaButton::LayoutEntry> QOrviaButton::GetPriorityDrawRect(eBtnState state)
{
    QList<LayoutEntry> entries;
    if (state < eBtnState_Normal || state > eBtnState_Selected)
        return entries;

    QReadLocker locker(&m_lock);
    const QList<eBtnDrawPriority> priority = m_drawPriority;
    const bool withImage = m_attributes.testFlag(eBtnAttr_Image);
    const bool withText = m_attributes.testFlag(eBtnAttr_Text);
    const bool withMovie = m_attributes.testFlag(eBtnAttr_Movie);
    const QString label = text();
    // The image part is sized by the normal image whatever the state, so a state image without a
    // normal one lays out nothing.
    const QPixmap *stateImage = m_images[state];
    const QPixmap *normalImage = m_images[eBtnState_Normal];
    const bool imageCounts = withImage && stateImage && !stateImage->isNull() && normalImage && !normalImage->isNull();
    const bool textCounts = withText && !label.isEmpty();
    const bool movieCounts = withMovie && !m_movieFrame.isNull();

    // Only parts with something to show are counted, so a missing image leaves neither a gap nor a
    // spacer.
    int parts = 0;
    int imageWidth = 0;
    int movieWidth = 0;
    for (eBtnDrawPriority part : priority) {
        if (part == eBtnDraw_Image && imageCounts) {
            ++parts;
            imageWidth = normalImage->width();
        } else if (part == eBtnDraw_Text && textCounts) {
            ++parts;
        } else if (part == eBtnDraw_Movie && movieCounts) {
            ++parts;
            movieWidth = m_movieFrame.width();
        }
    }
    const int spacing = m_spacing;
    // Spacing goes between parts: three parts with a spacing of 4 need 8, a single part needs
    // none.
    const int totalSpacing = parts > 0 ? (parts - 1) * spacing : 0;
    const QMargins margins = contentsMargins();
    int x1 = margins.left();
    // QRect edges are inclusive, hence the -1. Width 100 with margins 2 and 3 gives x1 = 2 and x2
    // = 96, which is 95 usable pixels.
    int x2 = width() - 1 - margins.right();
    const int y1 = margins.top();
    const int y2 = height() - 1 - margins.bottom();

    int textWidth = 0;
    // A fitted text takes the advance width in the state's table font, or 0 if that font is null.
    // Otherwise the text takes what image, movie and spacing leave over.
    if (withText) {
        if (m_textWidthType == eBtnTextWidth_Fit)
            textWidth = m_fonts[state] ? QFontMetrics(*m_fonts[state]).horizontalAdvance(label) : 0;
        else
            textWidth = (x2 - x1 + 1) - imageWidth - movieWidth - totalSpacing;
    }
    if (m_marginType == eBtnMargin_Weighted) {
        // When the text takes the remaining width, nothing is free and the weights have no effect.
        // With a fitted text, 100 pixels holding an image of 20, a text of 40 and one gap of 4
        // leave 36; weights 1 and 2 then move x1 by 12 and x2 by 24.
        const int freeWidth = (x2 - x1 + 1) - (imageWidth + movieWidth + totalSpacing + textWidth);
        const double weights = m_leftWeight + m_rightWeight;
        if (freeWidth > 0 && weights > 0.0) {
            const double unit = freeWidth / weights;
            x1 += int(m_leftWeight * unit);
            x2 -= int(m_rightWeight * unit);
        }
    }
    const QColor textColor = m_textColors[state];
    // Unlocked before the placing pass because SetPaletteColor can send change events whose
    // handlers may need the lock.
    locker.unlock();

    int cursor = x1;
    // Counts down the spacing still to hand out. For 8 pixels and a spacing of 4, the first two
    // parts are followed by a spacer and the third is not.
    int budget = totalSpacing;
    QRect lastImage, lastText, lastMovie;
    bool placedImage = false, placedText = false, placedMovie = false;
    auto place = [&](int type, int w) {
        const QRect r(QPoint(cursor, y1), QPoint(cursor + w - 1, y2));
        entries.append({type, r});
        cursor += w;
        if (budget > 0) {
            entries.append({eLayout_Spacer, QRect(QPoint(cursor, y1), QPoint(cursor + spacing - 1, y2))});
            cursor += spacing;
            budget -= spacing;
        }
        return r;
    };
    for (eBtnDrawPriority part : priority) {
        if (part == eBtnDraw_Image && withImage) {
            if (imageCounts) {
                lastImage = place(eLayout_Image, imageWidth);
                placedImage = true;
            } else {
                // An enabled part without content still gets an entry, normally an empty
                // rectangle, but does not advance the cursor.
                entries.append({eLayout_Image, lastImage});
            }
        } else if (part == eBtnDraw_Text && withText) {
            SetPaletteColor(QPalette::ButtonText, textColor);
            if (textCounts) {
                lastText = place(eLayout_Text, textWidth);
                placedText = true;
            } else {
                entries.append({eLayout_Text, lastText});
            }
        } else if (part == eBtnDraw_Movie && withMovie) {
            if (movieCounts) {
                lastMovie = place(eLayout_Movie, movieWidth);
                placedMovie = true;
            } else {
                entries.append({eLayout_Movie, lastMovie});
            }
        }
    }
    const int used = totalSpacing + (placedImage ? lastImage.width() : 0) + (placedText ? lastText.width() : 0)
        + (placedMovie ? lastMovie.width() : 0);
    // Leftover pixels go to the last entry so the row reaches x2, and alignment then works within
    // the larger rectangle. In a 100 pixel row, an image of 20, a gap of 4 and a text of 30 use
    // 54, so the text grows by 46. The emptiness test guards last().
    if (used < x2 - x1 + 1 && !entries.isEmpty())
        entries.last().rect.setRight(entries.last().rect.right() + (x2 - x1 + 1 - used));
    return entries;
}

void QOrviaButton::paintEvent(QPaintEvent *)
{
    // Determined before the read lock is taken, because GetCurState locks m_lock itself.
    const eBtnState state = GetCurState();
    QPainter painter(this);
    QReadLocker locker(&m_lock);
    painter.setOpacity(m_opacity);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFlags<eBtnAttribute> attributes = m_attributes;

    // An invalid colour or a missing BgColor attribute leads to a transparent fill, which leaves
    // the parent's pixels visible.
    const QColor bg = m_bgColors[state];
    painter.fillRect(rect(), attributes.testFlag(eBtnAttr_BgColor) && bg.isValid() ? bg : QColor(Qt::transparent));
    if (attributes.testFlag(eBtnAttr_BgImage) && m_bgImages[state] && !m_bgImages[state]->isNull())
        painter.drawPixmap(rect(), *m_bgImages[state]);

    // Copies pointers, not pixmaps or fonts, so those objects must stay alive until this paint
    // ends. The movie frame is copied by value and survives a DeleteMovie.
    QPixmap *image = m_images[state];
    QFont *font = m_fonts[state];
    const QColor textColor = m_textColors[state];
    const QPixmap movieFrame = m_movieFrame;
    const eBtnDrawScaleType scaleType = m_scaleType;
    const Qt::Alignment imageAlign = m_imageAlign, movieAlign = m_movieAlign, textAlign = m_textAlign;
    // The layout call below takes the lock itself, and setFont and SetPaletteColor can trigger
    // event handlers, so none of them may run under it.
    locker.unlock();

    const QList<LayoutEntry> entries = GetPriorityDrawRect(state);
    for (const LayoutEntry &entry : entries) {
        // Spacer entries match none of these branches and so draw nothing.
        if (entry.type == eLayout_Image && attributes.testFlag(eBtnAttr_Image)) {
            if (image && !image->isNull()) {
                // The original scale keeps the pixmap's pixel size and aligns it in the rectangle;
                // any other type stretches it to fill the rectangle, ignoring the aspect ratio.
                if (scaleType == eBtnScale_Original)
                    style()->drawItemPixmap(&painter, entry.rect, int(imageAlign), *image);
                else
                    painter.drawPixmap(entry.rect, *image);
            }
        } else if (entry.type == eLayout_Text && attributes.testFlag(eBtnAttr_Text)) {
            painter.save();
            if (font) {
                // setFont schedules a repaint, so calling it without this comparison would make
                // each paint cause another.
                if (this->font() != *font)
                    setFont(*font);
                painter.setFont(*font);
            }
            SetPaletteColor(QPalette::ButtonText, textColor);
            if (!text().isEmpty()) {
                painter.setPen(textColor);
                painter.drawText(entry.rect, int(textAlign), text());
            }
            painter.restore();
        } else if (entry.type == eLayout_Movie && attributes.testFlag(eBtnAttr_Movie)) {
            if (!movieFrame.isNull()) {
                if (scaleType == eBtnScale_Original)
                    style()->drawItemPixmap(&painter, entry.rect, int(movieAlign), movieFrame);
                else
                    painter.drawPixmap(entry.rect, movieFrame);
            }
        }
    }

    // Overlay and border settings are read under the lock again, while the state stays the one
    // chosen at the start, so the whole paint shows a single state.
    locker.relock();
    if (attributes.testFlag(eBtnAttr_OverlayImage) && m_overlayImages[state] && !m_overlayImages[state]->isNull())
        painter.drawPixmap(m_overlayImageRect, *m_overlayImages[state]);
    if (attributes.testFlag(eBtnAttr_OverlayText)) {
        painter.save();
        // Without an overlay font for this state, the text is drawn in the font the painter
        // already has.
        if (m_overlayFonts[state])
            painter.setFont(*m_overlayFonts[state]);
        if (!m_overlayText.isEmpty()) {
            painter.setPen(m_overlayTextColors[state]);
            painter.drawText(m_overlayTextRect, int(m_overlayTextAlign), m_overlayText);
        }
        painter.restore();
    }
    const QColor border = m_borderColors[state];
    const int borderWidth = m_borderWidth;
    locker.unlock();
    // No border is drawn without a valid colour, whatever side attributes are set.
    if (!border.isValid())
        return;
    const int w = width(), h = height();
    // The lines run along the outermost pixels, so a width of 100 puts the right side at x = 99. A
    // wider pen is centred on its line, so about half of it falls outside the widget and is
    // clipped.
    const struct
    {
        eBtnAttribute bit;
        QLine line;
    } sides[] = {
        {eBtnAttr_BorderLeft, QLine(0, 0, 0, h - 1)},
        {eBtnAttr_BorderTop, QLine(0, 0, w - 1, 0)},
        {eBtnAttr_BorderRight, QLine(w - 1, 0, w - 1, h - 1)},
        {eBtnAttr_BorderBottom, QLine(0, h - 1, w - 1, h - 1)},
    };
    for (const auto &side : sides) {
        if (!attributes.testFlag(side.bit))
            continue;
        painter.save();
        painter.setPen(QPen(border, borderWidth));
        painter.drawLine(side.line);
        painter.restore();
    }
}

void QOrviaButton::passMouseEvent(QMouseEvent *event)
{
    // The qualified calls go straight to the base class; a plain call would land in the overrides
    // below, which call passMouseEvent again without end.
    const auto handle = [this](QMouseEvent *e) {
        if (e->type() == QEvent::MouseButtonPress)
            QPushButton::mousePressEvent(e);
        else if (e->type() == QEvent::MouseButtonRelease)
            QPushButton::mouseReleaseEvent(e);
        else
            QPushButton::mouseMoveEvent(e);
    };
    bool newMouseEvent;
    {
        QReadLocker locker(&m_lock);
        // Read into a local so the lock is free while the base handlers run, as those emit signals
        // such as clicked.
        newMouseEvent = m_newMouseEvent;
    }
    if (!newMouseEvent) {
        handle(event);
        return;
    }
    // The base class works on a copy whose local position is rounded to whole pixels, and its
    // accept or ignore changes just that copy.
    QMouseEvent copy(event->type(), event->localPos().toPoint(), event->windowPos(), event->screenPos(),
                     event->button(), event->buttons(), event->modifiers());
    handle(&copy);
    // Ignoring the original lets the parent widget receive the event too, although the button has
    // already acted on it.
    event->ignore();
}

void QOrviaButton::mousePressEvent(QMouseEvent *event)
{
    // A right press is left to the parent, for example for a context menu, and neither toggles the
    // selection nor presses the button.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    // The toggle happens on press, before the base class marks the button as down, so slots
    // connected to the selection signals run before the pressed look applies.
    if (hasAttribute(eBtnAttr_Selectable))
        SetSelect(!IsSelected());
    passMouseEvent(event);
}

void QOrviaButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Mirrors the press handler, so the base class does not get a release for a press it never
    // saw.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    passMouseEvent(event);
}

void QOrviaButton::mouseMoveEvent(QMouseEvent *event)
{
    // Needs no right-button test, since a move event reports NoButton as its button.
    passMouseEvent(event);
}

// Repaints itself on enter and leave rather than relying on the style's hover attribute, so the
// hover look does not depend on which style the application runs.
void QOrviaButton::enterEvent(QEvent *event)
{
    // Set before the signal so that a slot asking for GetCurState already sees the new hover
    // value; leaveEvent keeps the same order.
    m_hover = true;
    emit signalMouseOver(true);
    QPushButton::enterEvent(event);
    update();
}

void QOrviaButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    emit signalMouseOver(false);
    QPushButton::leaveEvent(event);
    update();
}
