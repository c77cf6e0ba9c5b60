#pragma once

// The cells of the device status list: a tree painter base that fills each cell by the row's
// state and rules a line under it, the device list's painter on it (the status image with the
// expand arrow in the first column, padded texts elsewhere, 33 px rows, expanding by the arrow),
// and the status image value the model stores in each row's first cell.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMap>
#include <QMetaType>
#include <QPen>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QTreeView;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

// Item data roles the device list's model writes and its painters read.
namespace DeviceTreeRole {
constexpr int Record = Qt::UserRole + 10; // column 3: the row's TySpDeviceInfo
constexpr int StatusImage = Qt::UserRole + 30; // column 0: QTreeStatusImageItem
constexpr int ImageState = Qt::UserRole + 40; // column 0: 0 to 4
constexpr int Marked = Qt::UserRole + 50; // bool: the marked background
} // namespace DeviceTreeRole

// Ten state icons (a row for cameras and channels, a row for recorders), all owned by the skin,
// and the label drawn after the icon. Made without a container, or from a skin that lacks one of
// the icons, it holds none and draws its label only.
class QTreeStatusImageItem
{
public:
    enum { kStates = 5 };

    QTreeStatusImageItem() = default;
    QTreeStatusImageItem(VxContainer *container, QString label, unsigned char kind);

    // Replaces the icons (row 0 states 1, 0, 2, 3, 4, then row 1 alike) when all ten are given.
    bool LoadImageEx(QIcon *i1, QIcon *i2, QIcon *i3, QIcon *i4, QIcon *i5, QIcon *i6, QIcon *i7, QIcon *i8, QIcon *i9,
                     QIcon *i10);
    void paintState(QPainter *painter, const QStyleOptionViewItem &option, int, int, int state, int alignment,
                    QFont font) const;

    QString label() const { return m_strLabel; }
    unsigned char kind() const { return m_byKind; }
    // The icon a state draws, or null without icons.
    QIcon *iconOf(int state) const;
    QSize iconSize() const { return m_sizeIcon; }

private:
    QIcon *m_icons[2][kStates] = {};
    VxContainer *m_pContainer = nullptr; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // not owned
    QString m_strLabel;
    QSize m_sizeIcon {-1, -1};
    unsigned char m_byKind = 0;
};

Q_DECLARE_METATYPE(QTreeStatusImageItem)

class QCustomTreeStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    QCustomTreeStyledItemDelegate(QTreeView *view, bool noText, VxContainer *container);

    // False without a container, or (with the pen left as built) without the skin's line 1.
    bool initialize();
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void SetBackgroundColors(QColor normal, QColor marked, QColor selected);
    void SetFontEx(QFont *font, QColor *text, QColor *textAlt, QColor *textSelected);

protected:
    QTreeView *m_pView; // not owned
    bool m_bNoText;
    VxContainer *m_pContainer; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // not owned
    double m_dOpacity = 1.0;
    QColor m_colorNormal;
    QColor m_colorMarked;
    QColor m_colorSelected;
    QColor m_colorText;
    QColor m_colorTextAlt;
    QColor m_colorTextSelected;
    QFont m_font;
    QPen m_penLine;
};

class QDeviceTreeItemDelegate : public QCustomTreeStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 33;

    QDeviceTreeItemDelegate(QTreeView *view, VxContainer *container);

    void setColumeMapper(unsigned char);
    // The cell type of a column; a column without one gets type 0.
    unsigned char getColumeToType(int column);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where a press toggles the row and a release is consumed (the arrow area of the cell).
    QRect hotSpot(const QStyleOptionViewItem &option) const;

signals:
    // Declared for the view's parent; nothing emits it, since the rows carry no check box.
    void signalCheckClicked(int selectRow, bool bCheck);

private:
    void toggle(const QModelIndex &index) const;

    QMap<unsigned char, unsigned char> m_mapColumeType;
};
