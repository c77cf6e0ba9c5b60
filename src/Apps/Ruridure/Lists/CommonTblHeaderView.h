#pragma once

// The horizontal header of the common tables: titles it paints itself (kept untranslated and
// translated again at a language change), an optional select-all check box in the first section,
// and a sort arrow 4 px after the centred title of the hovered sort section.
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QMap>
#include <QPen>
#include <QRect>
#include <QStringList>

class QAbstractItemView;
class QMenu;
namespace GUI_SKIN {
class CSkinEntry;
}

class QCommonTblHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    QCommonTblHeaderView(QAbstractItemView *pView, GUI_SKIN::CSkinEntry *pSkin, bool bCheckBox, int nViewMode);
    ~QCommonTblHeaderView() override;

    bool initialize();
    void SetHeaderStringList(QStringList titles);
    void SetFontEx(QFont *font, QColor *c1, QColor *c2);
    void SetBackgroundColors(QColor c1, QColor c2, QColor c3);
    void SetOpacity(double opacity);
    void setModel(QAbstractItemModel *model) override;
    QSize sizeHint() const override;

    // -1 none, 0 ascending, 1 descending.
    int sortOrderOf(int section) const { return m_sortOrders.value(section, -1); }
    int sortSection() const { return m_nSortSection; }
    bool isSelectAllChecked() const { return m_bChecked; }
    QRect checkBoxArea() const { return m_checkBoxArea; }
    QMenu *columnMenu() const { return m_pColumnMenu; }
    // Where the sort arrow of a section would go (a null rectangle when the title leaves no room).
    QRect sortArrowRect(int section) const;

public slots:
    void sortIndicatorChanged(int localIndex, Qt::SortOrder order);

signals:
    void signalSelectAllCheckBox(bool bCheck);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // What a derived header changes of the look: the gap between the title and the sort arrow,
    // whether the select-all box is drawn, and the translation context of the titles.
    int m_nArrowGap = 4;
    bool m_bDrawCheckBox = true;
    const char *m_pTitleContext = "QCommonTblHeaderView";

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Writes the translated titles into the model, leaving "DevInfo" sections as they are.
    void writeTitles(bool skipDevInfo);

    QMenu *m_pColumnMenu = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin; // not owned
    double m_dOpacity = 1.0;
    QColor m_backgroundColor[3];
    QColor m_textColor[3];
    QPen m_gridPen;
    QIcon m_sortIcon;
    QMap<int, int> m_sortOrders;
    int m_nSortSection = -1;
    QStringList m_titles; // untranslated
    bool m_bCheckBox;
    bool m_bChecked = false;
    QRect m_checkBoxArea;
    int m_nViewMode;
};
