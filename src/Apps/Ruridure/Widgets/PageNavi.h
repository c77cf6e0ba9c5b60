#pragma once

// Page navigators: previous and next buttons around "current / count", stepping with wrap-around,
// and a current-page field that takes a typed page after a double click. The owner gives the item
// count (fixed) and the items per page; the page count follows. PageNumWidget is the older box
// without buttons over search line edits, with 64 items.
#include "Widgets/PixmapWidget.h"

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QIntValidator;
class QOrviaButton;
class QOrviaLineEdit;
class VxContainer;

namespace GUI_SKIN {
class CSkinEntry;
}

class QOrviaPageNavi : public UI::PixmapWidget
{
    Q_OBJECT
public:
    QOrviaPageNavi(QWidget *parent, int itemCount);

    void SetViewLayout(int perPage);
    void SetMaxPage(int count);
    void SetCurrentPage(int page);
    int CurrentPage() const { return m_nCurPage; }
    int MaxPage() const { return m_nMaxPage; }
    void SetPrevPage();
    void SetNextPage();
    QOrviaButton *GetPrevButton() const { return m_pPrevBtn; }
    QOrviaButton *GetNextButton() const { return m_pNextBtn; }
    QOrviaLineEdit *currentPageField() const { return m_pCurPage; }
    QOrviaLineEdit *pageCountField() const { return m_pMaxPage; }
    void UpdatePage();

signals:
    void sigClickedPrevBtn();
    void sigClickedNextBtn();
    void sigCurPageUpdate();

private slots:
    void slotCurPageDoubleClicked();
    void slotCurPageReturnPressed();
    void slotClickedPrevBtn();
    void slotClickedNextBtn();

private:
    void init();

    QOrviaButton *m_pPrevBtn = nullptr;
    QOrviaButton *m_pNextBtn = nullptr;
    UI::PixmapWidget *m_pNumberFrame = nullptr;
    QOrviaLineEdit *m_pCurPage = nullptr;
    QOrviaLineEdit *m_pMaxPage = nullptr;
    QOrviaLineEdit *m_pSeparator = nullptr;
    QHBoxLayout *m_pOuterLayout = nullptr;
    QHBoxLayout *m_pInnerLayout = nullptr;
    QIntValidator *m_pCurValidator = nullptr; // children of their fields
    QIntValidator *m_pMaxValidator = nullptr;
    int m_nCurPage = 0;
    int m_nMaxPage = 64;
    const int m_nItemCount;
};

namespace UI {

class SearchLineEdit;

class PageNumWidget : public QWidget
{
    Q_OBJECT
public:
    PageNumWidget(QWidget *parent, VxContainer *container, QString text);

    virtual void setPixmap(QPixmap *pixmap);
    virtual void setColors(QColor color);
    void SetOpacity(double opacity);
    QSize GetSize() const;

    void setCurrentPage(int page);
    int currentPage() const { return m_nCurPage; }
    int maxPage() const { return m_nMaxPage; }
    void updatePage();
    void setPrevPage();
    void setNextPage();
    void setMaxPage(int count);
    void SetViewLayout(int perPage);
    SearchLineEdit *currentPageField() const { return m_pCurPage; }
    SearchLineEdit *pageCountField() const { return m_pMaxPage; }

signals:
    void signalUpdateCurrentPage();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slotCurrentPageDoubleClicked();
    void slotCruuentReturnPressed();

private:
    void Initialize();

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QPixmap *m_pBgPixmap = nullptr;
    QColor m_bgColor;
    QString m_text;
    double m_opacity = 1.0;
    SearchLineEdit *m_pCurPage = nullptr;
    SearchLineEdit *m_pMaxPage = nullptr;
    SearchLineEdit *m_pSeparator = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    QIntValidator *m_pCurValidator = nullptr;
    QIntValidator *m_pMaxValidator = nullptr;
    int m_nCurPage = 0;
    int m_nMaxPage = 64;
    const int m_nItemCount = 64;
};

} // namespace UI
