#pragma once

// The progress cell of an export-task row: a bar while the task runs, the completion or failure
// mark with its text once it is done. The row's cell (QProgressCellItem) owns it; the cell
// painters reach it through the display role as "QProgressItem*".
#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QStandardItem>

#include <memory>

class QPainter;
class QPixmap;
class QStyleOptionViewItem;
namespace GUI_SKIN {
class CSkinEntry;
}

class QProgressItem
{
public:
    explicit QProgressItem(GUI_SKIN::CSkinEntry *skin);
    ~QProgressItem();
    QProgressItem(const QProgressItem &) = delete;
    QProgressItem &operator=(const QProgressItem &) = delete;

    // Progress limited to 0..100, and the task state (0 queued, 1 running, 2 completed, 3 failed).
    void setStatus(int progress, int status);
    void setPercent(int progress, bool percent);
    bool LoadImageEx(QPixmap *completed, QPixmap *failed);
    bool SetColors(QColor completedText, QColor failedText, QColor barBackground, QColor bar);
    void paintProgress(QPainter *painter, const QStyleOptionViewItem &option) const;

    int progress() const { return m_nProgress; }
    int status() const { return m_nStatus; }
    // Progress cells alive in the process; a row that goes takes its cell with it.
    static int liveCount();

private:
    QPixmap *m_pCompleted = nullptr; // owned by the skin
    QPixmap *m_pFailed = nullptr; // owned by the skin
    GUI_SKIN::CSkinEntry *m_pSkin;
    QColor m_completedText;
    QColor m_failedText;
    QColor m_barBackground;
    QColor m_bar;
    QFont m_font;
    int m_nProgress = 0;
    bool m_bPercent = false;
    int m_nStatus = 0;
};

Q_DECLARE_METATYPE(QProgressItem *)

// The table cell that owns a progress cell: its display role holds the progress cell's address,
// valid exactly as long as this item.
class QProgressCellItem : public QStandardItem
{
public:
    explicit QProgressCellItem(GUI_SKIN::CSkinEntry *skin);
    ~QProgressCellItem() override;
    QProgressItem *progressItem() const { return m_progress.get(); }
    // A copy gets a progress cell of its own in the same state.
    QStandardItem *clone() const override;

private:
    GUI_SKIN::CSkinEntry *m_pSkin;
    std::unique_ptr<QProgressItem> m_progress;
};
