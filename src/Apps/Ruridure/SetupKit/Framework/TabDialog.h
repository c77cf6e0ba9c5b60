#pragma once

// A tab page: a menu strip (kept hidden in the Setup window) and at most five sub-pages. Selecting an
// entry shows the sub-page stored as that entry's item value and hides the others.
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Framework/MenuWidget.h"

#include <QColor>
#include <QDialog>
#include <QPen>

class QLayout;
class VxSetupContainer;

class QTabDialog : public QDialog, public QMenuWidget::Callback
{
    Q_OBJECT
public:
    static constexpr int MaxSubPages = 5;

    QTabDialog(QWidget *parent, Qt::WindowFlags flags);
    ~QTabDialog() override;

    void setMenuUi();
    void SetBackgroundColor(const QColor &color);
    void SetLineInfo(int width, QColor color);
    void OnMenuSelChanged(int index);
    void initialize();

    // Builds a sub-page of class Page under this tab page with its menu entry. Null (and nothing
    // built) when five sub-pages are held already.
    template<class Page>
    Page *AddSubPage(const QString &caption)
    {
        if (!prepareSubPage())
            return nullptr;
        auto *page = new Page(this, Qt::WindowFlags());
        placeSubPage(page, caption);
        return page;
    }

    QMenuWidget *GetMenuWidget() const { return m_pMenuWidget; }
    QMenuDialog *GetSubPage(int index) const;

    void OnMenuWigetSelChanged(QMenuWidget *menu, int index) override;

    // What the Setup window does with a tab page, passed to all its sub-pages. Loading: -1 for a
    // null copy, else 0; saving: the sum of the pages' answers, -2 when a page is missing.
    int LoadToDlgItems(QGlobalConfig *config);
    int SaveToDlgItems(QGlobalConfig *config, bool flag);
    virtual void UpdateData(bool bUpdate);
    // Hides the strip and the current sub-page.
    void HideWindow();

public slots:
    void slotChangeGroup(QString sGroupGuid);
    void slotChangePermissionLevel(int nPermissionLevel);

protected:
    // The tab page's look: the page colour under a line along the bottom edge.
    void paintEvent(QPaintEvent *event) override;

    QMenuDialog *m_pSubPages[MaxSubPages] = {};
    QMenuWidget *m_pMenuWidget = nullptr;
    QColor m_backgroundColor;
    QPen m_linePen;
    QLayout *m_pPageLayout = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkinEntry;
    VxSetupContainer *m_pSetupContainer;

private:
    // Before a sub-page is built: makes the menu strip on first use; false when the slots are full.
    bool prepareSubPage();
    // After it is built: its menu entry, its slot, its place in the layout.
    void placeSubPage(QMenuDialog *page, const QString &caption);
    // The page an entry's item value holds, or null.
    static QMenuDialog *pageOf(unsigned long long value);
};
