/*
 * Shows frame records as a row of cards in a graphics scene and reports which card is selected or
 * to be saved. createItems builds the cards but leaves them all at the origin, so adjustItems has
 * to follow it. A card signals with a reference to itself, and the panel turns that into an index
 * in m_pItems before passing it on. removeAll frees both lists and leaves null pointers, which the
 * other methods check for.
 */
#include "ListPanel.h"

#include <QEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOptionGraphicsItem>

// Q_INIT_RESOURCE does not work inside a namespace, so this wrapper stands outside UI.
static void initWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
}

namespace UI {

// ---- card ----

TFrameItem::TFrameItem(QPixmap *pixmap, int size, QMenu *menu)
    : m_pPixmap(pixmap)
    , m_pMenu(menu)
    , m_shadowPen(QColor(10, 10, 10, 0))
    , m_nWidth(int(1.5 * size))
    , m_nHeight(size)
{
    // For size 100 the card is 150 by 100, the frame 140 by 90 at (5, 5) and the picture 136 wide
    // at (7, 7), leaving 2 units of frame colour on its left and right.
    const int w = m_nWidth;
    const int h = m_nHeight;
    m_boundingRect = QRectF(0, 0, w, h);
    m_pixmapPos = QPointF(7, 7);
    m_pixmapWidth = w - 14;
    m_frameRect = QRectF(5, 5, w - 10, h - 10);
    // A pen of width 0 is cosmetic: the line stays one pixel wide when hovering scales the card.
    m_framePen = QPen(QBrush(m_frameColor), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    setAcceptHoverEvents(true);
}

TFrameItem::~TFrameItem() = default;

QRectF TFrameItem::boundingRect() const
{
    return m_boundingRect;
}

void TFrameItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (isObscured(option->exposedRect))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(m_shadowPen);
    // Translucent layers run from the innermost to the full card, so the shadow is densest towards
    // the middle: i = 2 is inset by 2 with alpha 40, i = 0 covers the card with alpha 10.
    for (int i = m_nShadowSteps; i >= 0; --i) {
        painter->setBrush(QColor(50, 50, 50, 15 * i + 10));
        painter->drawRoundedRect(QRectF(i, i, int(m_nWidth - 2 * i), int(m_nHeight - 2 * i)), 15, 15, Qt::RelativeSize);
    }
    painter->setPen(m_framePen);
    painter->setBrush(m_frameColor);
    painter->drawRect(m_frameRect);
    // Only the width is fixed; the height follows the picture's proportions.
    if (m_pPixmap && !m_pPixmap->isNull())
        painter->drawPixmap(m_pixmapPos, m_pPixmap->scaledToWidth(int(m_pixmapWidth), Qt::FastTransformation));
    // Both tints go over the picture, so they are painted after it, and a card can carry both.
    if (m_bHovered)
        painter->fillRect(m_frameRect, m_hoverColor);
    if (m_bSelected)
        painter->fillRect(m_frameRect, m_selectColor);
}

void TFrameItem::select()
{
    if (!m_bSelected) {
        // update only schedules a repaint, so the flag set below is in place when paint runs.
        // Pressing a selected card emits nothing.
        update();
        emit onSelectItem(*this);
    }
    m_bSelected = true;
}

void TFrameItem::deSelect()
{
    // No signal here, so the panel can call this from its own selection slot without starting
    // another round.
    m_bSelected = false;
    update();
}

void TFrameItem::slotSave()
{
    emit onSave(*this);
}

void TFrameItem::hoverMoveEvent(QGraphicsSceneHoverEvent *)
{
    m_bHovered = true;
    setScale(1.1);
    setOpacity(0.5);
    update();
}

void TFrameItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_bHovered = false;
    setScale(1);
    setOpacity(1);
    update();
}

void TFrameItem::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    select();
}

void TFrameItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu belongs to the panel and is shared by its cards, so a card never deletes it.
    if (m_pMenu)
        m_pMenu->exec(event->screenPos());
}

// ---- strip ----

TListPanel::TListPanel(QWidget *parent, Qt::WindowFlags)
    : QGraphicsView(parent)
    , m_pScene(new QGraphicsScene(this))
    , m_pItems(new QList<TFrameItem *>)
    , m_pFrameList(new QList<FrameStruct *>)
    , m_pMenu(new QMenu(this))
    , m_pAnimation(new QPropertyAnimation(this, "windowOpacity", this))
{
    // Has to come before the background brush is loaded from the resources.
    initWidgetResources();
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowFlags(Qt::FramelessWindowHint);
    // The brush is one of our own resources, never a file of the working folder.
    setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/Widgets/TListPanel/brush.png"), "PNG")));
    setCacheMode(QGraphicsView::CacheBackground);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setVisible(true);
    setScene(m_pScene);
    m_pAnimation->setDuration(2000);
}

TListPanel::~TListPanel()
{
    // The cards must go before the scene, which as a child object is destroyed later and would
    // delete them itself, leaving m_pItems with dangling pointers.
    removeAll();
}

// Takes ownership of the list, but deletes only the list and not the records in it. Existing cards
// are not rebuilt.
void TListPanel::setList(QList<FrameStruct *> *list)
{
    if (m_pFrameList != list)
        delete m_pFrameList;
    m_pFrameList = list;
}

void TListPanel::createItems()
{
    if (!m_pItems || !m_pFrameList)
        return;
    for (FrameStruct *record : qAsConst(*m_pFrameList)) {
        // The card keeps the record's pixmap pointer without copying it, so the pixmap must
        // outlive the card. A null record gives a card without a picture.
        auto *card = new TFrameItem(record ? record->pixmap : nullptr, m_nItemSize, m_pMenu);
        m_pItems->append(card);
        connect(card, &TFrameItem::onSelectItem, this, &TListPanel::slotSelectItem);
        connect(card, &TFrameItem::onSave, this, &TListPanel::slotSaveItem);
        m_pScene->addItem(card);
    }
}

void TListPanel::adjustItems()
{
    if (!m_pItems)
        return;
    int x = 0;
    for (TFrameItem *card : qAsConst(*m_pItems)) {
        card->setPos(x, 10);
        // Cards 150 wide land at x = 0, 156 and 312.
        x += int(card->boundingRect().width() + 6);
    }
    // Left to itself a scene rectangle only grows; setting it lets the scroll range shrink after a
    // deletion.
    m_pScene->setSceneRect(m_pScene->itemsBoundingRect());
    m_pScene->advance();
    setScene(m_pScene);
}

void TListPanel::deleteItem(int index)
{
    if (!m_pItems || index < 0 || index >= m_pItems->size())
        return;
    TFrameItem *card = m_pItems->takeAt(index);
    // removeItem passes ownership back to the caller, so the card is deleted here.
    m_pScene->removeItem(card);
    delete card;
    adjustItems();
    m_nCurrentIndex = 0;
}

void TListPanel::removeAll()
{
    if (m_pItems) {
        qDeleteAll(*m_pItems);
        delete m_pItems;
        m_pItems = nullptr;
    }
    delete m_pFrameList;
    m_pFrameList = nullptr;
}

void TListPanel::animate(double from, double to)
{
    m_pAnimation->setStartValue(from);
    m_pAnimation->setEndValue(to);
    m_pAnimation->start();
}

void TListPanel::changeEvent(QEvent *event)
{
    // ActivationChange arrives on gaining and on losing activation; only the loss is reported.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        emit onDeActiveWindow();
}

void TListPanel::slotSelectItem(TFrameItem &item)
{
    if (!m_pItems)
        return;
    // The index starts at a card that may be the one pressed, so that card is not deselected.
    // Pressing card 3 while 1 is current deselects 1 and emits changeItem(3).
    if (m_nCurrentIndex >= 0 && m_nCurrentIndex < m_pItems->size() && m_pItems->at(m_nCurrentIndex) != &item)
        m_pItems->at(m_nCurrentIndex)->deSelect();
    m_nCurrentIndex = m_pItems->indexOf(&item);
    emit changeItem(m_nCurrentIndex);
}

void TListPanel::slotSaveItem(TFrameItem &item)
{
    // Gives -1 when the list is gone or does not hold the card.
    emit onSave(m_pItems ? m_pItems->indexOf(&item) : -1);
}

// ---- paths ----

void TFrameStruct::removeItem(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

QPixmap TFrameStruct::getItem(int index) const
{
    if (index < 0 || index >= m_paths.size())
        return QPixmap();
    // The picture is loaded at the call. An unreadable file also gives a null pixmap, just like an
    // index out of range.
    return QPixmap(m_paths.at(index));
}

} // namespace UI
