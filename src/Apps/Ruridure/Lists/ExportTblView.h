#pragma once

// The table of the clip-export dialogs. Mode 0 lists devices with check boxes (the export set-up
// reads the ticked cameras as a channel set); mode 1 lists export tasks with their name, size,
// progress and a command text (Cancel, Open, Retry) that the operator clicks.
#include "Device/DeviceInfo.h"
#include "Lists/CommonTblDelegate.h"
#include "Playback/ExportTaskInfo.h"

#include <QPen>
#include <QTableView>

#include <bitset>

class QCommonTblHeaderView;
class QCommonTblListModel;
class QExportTblView;
namespace UI {
class QPxScrollBar;
}

// Paints a row of either mode over the base background and turns clicks on a check box or on the
// command text into signals; it never consumes the click.
class QExportTblDelegate : public QCommonTblDelegate
{
    Q_OBJECT

public:
    QExportTblDelegate(QExportTblView *view, int mode, GUI_SKIN::CSkinEntry *skin);

    void setCheckBox(bool on) { m_bCheckBox = on; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Where a row's command text lies in a cell of the given option (empty without text).
    QRect commandTextRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

signals:
    void signalCheckClicked(int selectRow, bool bCheck);
    void signalTextClicked(const QModelIndex &index, QString &text);

private:
    QExportTblView *m_pExportView;
    int m_nMode;
    bool m_bCheckBox = false;
};

class QExportTblView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 34;
    static constexpr int kCommandColumn = 3;
    using ChannelSet = std::bitset<128>;

    // The view makes its own model, which dies with it.
    QExportTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool bCheck, int mode);
    // The model lives in the caller's slot: made there when the slot is empty, else reused, so
    // that every view over the slot shows the same rows.
    QExportTblView(QCommonTblListModel **model, QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool bCheck, int mode);

    QCommonTblListModel *tableModel() const { return m_pModel; }
    int mode() const { return m_nMode; }

    void InsertItem(int row, QSharedPointer<DEVICE_INFO> device);
    void InsertItem(int row, QSharedPointer<DEVICE_INFO> device, bool checked);
    void InsertItem(int row, ExportTaskInfo info);
    void UpdateItem(QSharedPointer<DEVICE_INFO> device);
    void UpdateItem(QSharedPointer<DEVICE_INFO> device, bool checked);
    void UpdateItem(ExportTaskInfo info);
    void RemoveItem(const QModelIndex &index);
    void RemoveItem(QSharedPointer<DEVICE_INFO> device);
    void RemoveItem(ExportTaskInfo info);
    void RefreshCompleteItem();
    // Bit n: channel n of a checked device without child devices; recorder rows add nothing.
    ChannelSet getCheckListToDevice() const;
    int getRowCount() const;
    void autoResize();
    void SetBackgroundColor(QColor colour);
    void setScrollbarImage();

signals:
    void signalExportStatusUserChange(ExportTaskInfo info);

public slots:
    void slotSelectAllCheckBox(bool bCheck);
    void slotCheckClicked(int nRow, bool bCheck);
    void slotTextClicked(const QModelIndex &index, QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    // How far a skin lets the construction go: without line style 1 no header, cells or model;
    // without the check box images (when boxes are wanted) no flat style and no connections.
    enum class Built { WithoutModel, WithoutStyle, Whole };
    // The construction both forms share, up to the model.
    Built build(bool bCheck);
    void attachModel();
    QList<int> weights() const;

    QCommonTblListModel *m_pModel = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    QCommonTblHeaderView *m_pHeader = nullptr;
    QExportTblDelegate *m_pDelegate = nullptr;
    int m_nLaidOutWidth = 0;
    QColor m_backgroundColor {8, 24, 40};
    QPen m_linePen;
    int m_nMode;
    bool m_bCheck = false;
    QStringList m_titles;
};
