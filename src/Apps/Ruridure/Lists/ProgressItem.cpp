/*
 * Draws the state of a task inside a table cell: a bar below 100 percent, then a mark with a word
 * for success or failure. A cell item owns one such painter and publishes a pointer to it as its
 * display value, so whoever paints the cell can fetch it and call paintProgress. A shared atomic
 * counter tracks how many painters are alive.
 */
#include "ProgressItem.h"

#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>

#include <atomic>

namespace {

std::atomic<int> g_liveProgressItems {0};

} // namespace

QProgressItem::QProgressItem(GUI_SKIN::CSkinEntry *skin)
    : m_pSkin(skin)
{
    // Counted before the early returns, because the destructor takes one off however far
    // construction got.
    ++g_liveProgressItems;
    if (!skin)
        return;
    if (QFont *font = skin->get_font(19))
        m_font = *font;
    // Both entries are needed to go on; otherwise the marks and colours keep their initial values.
    // The marks stay the skin's property, so the skin must outlive this object.
    GUI_SKIN::PixmapImages *completed = skin->get_pixmap_image(20);
    GUI_SKIN::PixmapImages *failed = skin->get_pixmap_image(21);
    if (!completed || !failed)
        return;
    if (completed->image && failed->image) {
        m_pCompleted = completed->image;
        m_pFailed = failed->image;
    }
    if (QColor *colour = skin->get_skin_text_color(29))
        m_completedText = *colour;
    if (QColor *colour = skin->get_skin_text_color(30))
        m_failedText = *colour;
    m_barBackground = QColor(6, 15, 22);
    m_bar = QColor(24, 113, 188);
}

QProgressItem::~QProgressItem()
{
    --g_liveProgressItems;
}

int QProgressItem::liveCount()
{
    return g_liveProgressItems.load();
}

// Progress is clamped, so 130 becomes 100 and -5 becomes 0. The status shows just at 100: a failed
// task left at 60 is still drawn as a bar.
void QProgressItem::setStatus(int progress, int status)
{
    m_nProgress = qBound(0, progress, 100);
    m_nStatus = status;
}

void QProgressItem::setPercent(int progress, bool percent)
{
    m_nProgress = qBound(0, progress, 100);
    m_bPercent = percent;
}

bool QProgressItem::LoadImageEx(QPixmap *completed, QPixmap *failed)
{
    if (!completed || !failed)
        return false;
    m_pCompleted = completed;
    m_pFailed = failed;
    return true;
}

bool QProgressItem::SetColors(QColor completedText, QColor failedText, QColor barBackground, QColor bar)
{
    m_completedText = completedText;
    m_failedText = failedText;
    m_barBackground = barBackground;
    m_bar = bar;
    return true;
}

void QProgressItem::paintProgress(QPainter *painter, const QStyleOptionViewItem &option) const
{
    const QRect r = option.rect;
    painter->save();
    painter->setFont(m_font);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_nProgress < 100) {
        const QRect bar = r.adjusted(30, 11, -30, -11);
        painter->fillRect(bar, m_barBackground);
        const double whole = bar.width() - 2;
        // In a cell 200 wide the bar is 140 and its inside 138, so 50 percent fills 69 pixels. At
        // 0 nothing is filled.
        const double filled = qMin(whole, m_nProgress / 100.0 * whole);
        if (filled >= 0.1)
            painter->fillRect(
                QRect(QPoint(bar.left() + 1, bar.top() + 1), QPoint(bar.left() + int(filled), bar.bottom() - 1)),
                m_bar);
    } else {
        QRect textRect = r.adjusted(30, 0, -30, 0);
        // Status 2 alone means completed; any other value at 100 is drawn as failed.
        const bool completed = m_nStatus == 2;
        QPixmap *image = completed ? m_pCompleted : m_pFailed;
        painter->setPen(completed ? m_completedText : m_failedText);
        const QString text = completed ? QCoreApplication::translate("QObject", "Completed")
                                       : QCoreApplication::translate("QObject", "Failed");
        // Without the skin's marks the text still shows, where the mark would have ended.
        const int failedHeight = m_pFailed ? m_pFailed->height() : 0;
        if (image && !image->isNull())
            painter->drawPixmap(QPoint(r.left() + 30, r.top() + (r.height() - failedHeight) / 2), *image);
        // Both words start after the completed mark's width, so they line up across rows: at left
        // + 52 with a 16 pixel mark, at left + 36 without one.
        textRect.setLeft(textRect.left() + (m_pCompleted ? m_pCompleted->width() : 0) + 6);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter->restore();
}

QProgressCellItem::QProgressCellItem(GUI_SKIN::CSkinEntry *skin)
    : m_pSkin(skin)
    , m_progress(new QProgressItem(skin))
{
    // The value is a bare pointer that dies with this cell, so readers must not keep it.
    setData(QVariant::fromValue(m_progress.get()), Qt::DisplayRole);
}

QProgressCellItem::~QProgressCellItem() = default;

// The copy gets its own painter; copying the display value would leave it pointing at this cell's.
QStandardItem *QProgressCellItem::clone() const
{
    auto *copy = new QProgressCellItem(m_pSkin);
    copy->m_progress->setStatus(m_progress->progress(), m_progress->status());
    copy->setFlags(flags());
    copy->setData(data(Qt::TextAlignmentRole), Qt::TextAlignmentRole);
    return copy;
}
