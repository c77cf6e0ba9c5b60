#pragma once

// The skinned combo box: a face showing the current entry and a pop-up list of rows built from
// caller-made records. Single selection (text, colour, icon, stroke entries), multi-selection with
// check marks (check-text entries, optionally with one entry standing for all), separators, lookup
// by key. Records passed in belong to the caller and must live as long as their entries; those
// made by insertitem(style, text, data[, key]) belong to the box and go with their entries.
#include "Widgets/DropList.h"

class QScrollBar;

class QOrviaCombobox : public UI::PixmapWidget
{
    Q_OBJECT
public:
    enum DROPDOWNDIRECTION { DROPDOWN_AUTO = 0, DROPDOWN_DOWN = 1, DROPDOWN_UP = 2 };

    QOrviaCombobox(PaletteData face, PaletteData list, QWidget *parent);
    ~QOrviaCombobox() override;

    // Where an automatically placed list of `height` pixels opens for a face whose global rectangle
    // is `anchor`: below it, or above it when it would pass the bottom of `screen` (the available
    // geometry of the box's screen, which need not start at 0).
    static QPoint autoDropPosition(const QRect &anchor, int height, const QRect &screen);

    void setSize(int w, int h);
    // Widens the box until its widest text entry has room on the face (a skin's width cut longer
    // translations); never narrows it.
    void WidenToEntries();
    void setDropListDirection(DROPDOWNDIRECTION direction);
    void setDropdownPm(QPixmap *closed, QPixmap *open);
    void setVerticalScrollBar(QScrollBar *bar);

    qint64 insertitem(QOrviaDroplistItemData *record);
    qint64 insertitem(DropListItemStyle style, QString text, QVariant data);
    qint64 insertitem(DropListItemStyle style, QString text, QVariant data, long long key);
    qint64 insertitem(int index, QOrviaDroplistItemData *record);
    qint64 updateitem(int index, QOrviaDroplistItemData *record);
    void removeitemAll();
    QOrviaDroplistItemData *itemData(unsigned long long key) const;
    QOrviaDroplistItem *item(unsigned long long key) const;

    QOrviaDroplistItemData *currentData() const;
    int currentIndex() const;
    QList<QOrviaDroplistItemData *> getCheckedData() const;
    QList<QOrviaDroplistItemData *> getStyleItemList(DropListItemStyle style) const;

    void selectItem(QOrviaDroplistItem *row);
    void selectItem(unsigned long long key);
    void selectItem(QOrviaDroplistItemData *record);
    void selectIndex(int index);
    void initItemState();

    QOrviaDropdown *face() const { return m_face; }
    QOrviaDroplist *dropList() const { return m_list; }

signals:
    void itemChange();

protected slots:
    void openDropList();
    void closeDropList();
    void ItemClicked();
    void ItemClicked(QOrviaDroplistItem *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QOrviaDroplistItem *makeRow(QOrviaDroplistItemData *record);
    void resetRow(QOrviaDroplistItem *row, bool checked);
    void forgetOnFace(QOrviaDroplistItem *leaving);

    QOrviaDropdown *m_face = nullptr;
    QOrviaDroplist *m_list = nullptr; // a top-level window of its own; deleted with the box
    PaletteData m_listPalette;
    DROPDOWNDIRECTION m_direction = DROPDOWN_AUTO;
};
