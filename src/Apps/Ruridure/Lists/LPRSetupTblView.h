#pragma once

// The gate table of the plate-recognition setup dialog: gate number, name and linked recorder,
// whose cell carries a link button. Its rows are in a common table model of its own, each gate in
// its row's first cell (RecordRole).
#include "Database/VortaStruct.h"
#include "Device/DeviceInfo.h"

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

class QCommonTblListModel;
namespace UI {
class QPxScrollBar;
}

// Paints a gate cell (dimmed text while the row's recorder is not a registered device) and the
// recorder cell's link button, whose press it announces.
class LPRSetupTblDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LPRSetupTblDelegate(QAbstractItemView *view);

    void SetBackgroundColors(QColor normal, QColor selected);
    void SetItemFont(QFont *font, QColor normal, QColor dimmed);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QRect linkButtonRect(const QRect &cell) const;

signals:
    void sigExtButtonClicked(QModelIndex index);

private:
    double m_dOpacity = 1.0;
    QAbstractItemView *m_pView;
    QPixmap *m_pLinkButton = nullptr; // the skin's
    QColor m_textColor {170, 190, 206};
    QColor m_dimmedColor {170, 190, 206, 102};
    QColor m_background {8, 24, 40};
    QColor m_selectedBackground;
    QFont m_font;
};

class LPRSetupTblView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 32;
    static constexpr int NormalTextRole = Qt::UserRole + 1023; // false: drawn dimmed
    static constexpr int LinkButtonRole = Qt::UserRole + 1022;

    // The parent's slotExtButtonClicked(QModelIndex) hears the link buttons, when it has one.
    explicit LPRSetupTblView(QWidget *parent);

    void AddItem(_VortaEqInfo gate, bool known);
    // Links the device to the row of `index`; nothing for a null device.
    void UpdateItem(const QModelIndex &index, QSharedPointer<DEVICE_INFO> device);
    QVariant GetSelectItem(QModelIndex index) const;
    QList<_VortaEqInfo> GetVortaList() const;
    void RemoveAllItem();
    void SetBackgroundColor(QColor colour);
    void SetScrollImage();
    LPRSetupTblDelegate *delegate() const { return m_pDelegate; }

protected:
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    QCommonTblListModel *m_pModel = nullptr;
    int m_nRowHeight = kRowHeight;
    int m_nLastWidth = 0;
    QColor m_backgroundColor {8, 24, 40};
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    LPRSetupTblDelegate *m_pDelegate = nullptr;
};
