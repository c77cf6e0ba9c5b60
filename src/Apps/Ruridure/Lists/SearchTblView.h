#pragma once

// The table of search results and log entries. One view mode at a time fixes the column titles
// and weights, the row record and what a click on a row's play icon or a double-click does:
// 2 bookmarks, 3 events, 4 POS records, 11 VA events (play icon, nine rows a page), 6, 7 and 8 the
// PTZ lists, 9 the activity log.
#include "Config/PreferenceData.h"
#include "Lists/CommonTblDelegate.h"
#include "Lists/CommonTblListModel.h"

#include <QDateTime>
#include <QIcon>
#include <QPen>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class QAction;
class QPxMenu;
class QCommonTblHeaderView;
class QSearchTblView;
namespace UI {
class QPxScrollBar;
}

class QSearchTblDelegate : public QCommonTblDelegate
{
    Q_OBJECT

public:
    QSearchTblDelegate(QSearchTblView *view, int viewMode, GUI_SKIN::CSkinEntry *skin);
    void setViewMode(int mode) { m_nViewMode = mode; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The play icon's button in a first cell of a search mode.
    QRect playIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

signals:
    void signalCheckClicked(int selectRow, bool bCheck);
    void signalTextClicked(QModelIndex index, QString &text);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect textRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QSearchTblView *m_pTable;
    int m_nViewMode;
    QPersistentModelIndex m_pressedIndex;
    QIcon m_playIcon;
    QRect m_pressedRect;
};

class QSearchTblView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 33;
    static constexpr int kSearchPageRows = 9;

    QSearchTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool checkBoxes, int viewMode);
    ~QSearchTblView() override;

    static bool IsSearchMode(int mode) { return mode == 2 || mode == 3 || mode == 4 || mode == 11; }
    static QStringList TitlesOf(int mode);
    static QList<int> WeightsOf(int mode);
    // A cell as it goes into a CSV file: quoted when it holds a comma, a quote or a line break, an
    // apostrophe before a leading "=", "+", "-" or "@" so no spreadsheet reads it as a formula.
    static QString CsvCell(const QString &text);

    void changeViewMode(int mode, QCommonTblListModel *model);
    int viewMode() const { return m_nViewMode; }
    QCommonTblListModel *listModel() const { return m_pModel; }
    void setDatetimeAppStringFormat(SYSTEM_DATE_FORMAT date, SYSTEM_TIME_FORMAT time);
    bool InsertItem(int row, BookmarkSearchData data);
    bool InsertItem(int row, EventSearchData data);
    bool InsertItem(int row, PosEventSearchtData data);
    bool InsertItem(int row, ActiveTblLogData data);
    bool InsertItem(int row, commonIndexData data);
    bool RemoveItem(BookmarkSearchData data);
    bool RemoveItem(EventSearchData data);
    bool RemoveItem(PosEventSearchtData data);
    bool RemoveItem(commonIndexData data);
    void clearList();
    int getRowCount() const;
    void columnWidthResize();
    void autoResize() { columnWidthResize(); }
    void columnWidthResize(QList<int> weights);
    // The shown rows as CSV lines (header line first), every cell followed by ",".
    QStringList itemStringList() const;
    void SearchTimeSetFromIndex(const QModelIndex &index);
    void SearchTimeSetFromPos(QPoint point);
    void setFullScreen(bool fullScreen) { m_bFullScreen = fullScreen; }
    void SetBackgroundColor(QColor colour) { m_backgroundColor = colour; }
    void setScrollbarImage();
    QSearchTblDelegate *searchDelegate() const { return m_pDelegate; }
    QCommonTblHeaderView *commonHeader() const { return m_pHeader; }

signals:
    void signalSearchTimeSet(QDateTime datatime);
    void signalCloseFullScreen();

public slots:
    void slotSelectAllCheckBox(bool bCheck);
    void slotCheckClicked(int nRow, bool bCheck);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    // Applies weights to the model's visible columns for the available width.
    void applyWeights(const QList<int> &weights, int width);
    template<class Record>
    bool insertSearchRow(int row, const Record &data, bool dropDuplicates);

    QPointer<QCommonTblListModel> m_pModel; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    int m_nLastWidth = 0;
    QColor m_backgroundColor;
    int m_nRowHeight = kRowHeight;
    QPen m_linePen;
    int m_nViewMode;
    SYSTEM_DATE_FORMAT m_dateFormat = SYSTEM_DATE_FORMAT(0);
    SYSTEM_TIME_FORMAT m_timeFormat = SYSTEM_TIME_FORMAT(1);
    QString m_strDateFormat;
    QString m_strTimeFormat;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pCloseAction = nullptr;
    bool m_bFullScreen = false;
    QStringList m_titles;
    QCommonTblHeaderView *m_pHeader = nullptr;
    QSearchTblDelegate *m_pDelegate = nullptr;
};
