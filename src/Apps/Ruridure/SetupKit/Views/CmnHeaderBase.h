#pragma once

// What the setup table header and the setup tree header share: the skin they take at construction
// (caption font and colours, background, the separator of line 1, the 44 px height, the sort arrow
// and, with a select-all box, the check-box images), their setters and the state they paint from.
// Without skin line 1 a header stays unskinned.
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QMap>
#include <QPen>
#include <QStringList>

class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCmnHeaderBase : public QHeaderView
{
    Q_OBJECT
public:
    // The untranslated captions, one per column of the model given afterwards.
    void SetHeaderStringList(QStringList captions);
    void SetFontEx(QFont *font, QColor *caption, QColor *other);
    void SetBackgroundColors(QColor fill, QColor second, QColor third);
    void SetOpacity(double opacity);

    bool IsChecked() const { return m_bChecked; }
    int SortSection() const { return m_nSortSection; }
    int SortOrderOf(int section) const { return m_sortOrders.value(section, -1); }
    // In viewport coordinates, as last painted.
    QRect CheckBoxArea() const { return m_checkBoxArea; }

protected:
    // `context`: the translation context of the captions, the derived class's name.
    QCmnHeaderBase(QAbstractItemView *view, VxContainer *container, bool hasCheckBox, const char *context);

    // Whether the skin was complete enough to style the header (line 1 present).
    bool isSkinned() const { return m_bSkinned; }
    QString translatedCaption(int section) const;
    void changeEvent(QEvent *event) override;

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    double m_opacity = 1.0;
    QColor m_fillColor;
    QColor m_secondBackground;
    QColor m_thirdBackground;
    QColor m_captionColor;
    QColor m_secondText;
    QColor m_thirdText;
    QPen m_separatorPen;
    QIcon m_sortIcon;
    QMap<int, int> m_sortOrders; // section -> 0 ascending, 1 descending, -1 none
    int m_nSortSection = -1;
    QStringList m_captions;
    bool m_bHasCheckBox;
    bool m_bChecked = false;
    QRect m_checkBoxArea; // where the box was last painted; a press before the first paint hits nothing

private:
    void applySkin();

    const char *m_context;
    bool m_bSkinned = false;
};
