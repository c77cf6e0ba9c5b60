#pragma once

// The pop-up a display panel opens from its layout button: the built-in grids 2x2 to 8x8 and the
// nine built-in irregular layouts as image buttons and, in the variant for panels that allow
// them, a list of the operator's own layouts with "Add Layout", "Modify" and "Delete". A choice is
// reported by a signal carrying a copy of the layout that lives only while the signal runs; the
// pop-up then hides itself. It also hides when it loses the keyboard focus. The panel owns it.
#include "MainFrame/LayoutPicker.h"
#include "Widgets/BaseDialog.h"

#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QIcon>

#include <memory>

class QBoxLayout;
class QOrviaButton;

namespace UI {

class QPxScrollBar;
class QPxScrollBarStyle;
class QPxTableView;
class QPxTableViewItemModel;
class QPxTableViewItemProxyModel;
class QPxTableViewStyledItemDelegate;

class QSelecteLayoutDialog : public QBaseDialog, public ILayoutPicker
{
    Q_OBJECT
public:
    // Item-data roles of the user list's rows: the stored key by which the set finds the layout
    // again, the number of views and the font.
    enum Role { NameRole = Qt::UserRole + 1, ViewCountRole = Qt::UserRole + 2, FontRole = Qt::UserRole + 3 };

    // `enableCustom`: the user-layout variant (panels without a layout widget of their own).
    QSelecteLayoutDialog(bool enableCustom, QWidget *parent);
    ~QSelecteLayoutDialog() override;

    // Installs this dialog as the display panels' layout picker; `displayMaxChannel`, the most
    // tiles a display may show, decides which grids are offered.
    static void InstallAsLayoutPicker(unsigned int displayMaxChannel);

    // ILayoutPicker
    QWidget *widget() override { return this; }
    void SetCustomLayout(CCustomLayout &layouts, bool update) override;
    void SetCurLayoutItem(CLayoutItem &item) override;

    void UpdateLayout();
    void AddLayout(CLayoutItem &layout);

    // For the tests and the panel: the parts of the pop-up (null when the variant lacks them).
    QOrviaButton *gridButton(int rows) const; // 2 to 8
    QOrviaButton *irregularButton(int number) const; // 1 to 9
    QOrviaButton *addButton() const { return m_pBtnAdd; }
    QOrviaButton *modifyButton() const { return m_pBtnModify; }
    QOrviaButton *deleteButton() const { return m_pBtnDelete; }
    QPxTableView *layoutList() const { return m_pListView; }
    QPxTableViewItemModel *layoutModel() const { return m_pListModel; }

signals:
    void signalChangeLayout(CLayoutItem *pLayoutItem);
    void signalAddLayout();
    void signalModifyLayout(CLayoutItem *pLayoutItem);
    void signalDeleteLayout(CLayoutItem *pLayoutItem);

public slots:
    void slotClickedLayout2x2();
    void slotClickedLayout3x3();
    void slotClickedLayout4x4();
    void slotClickedLayout5x5();
    void slotClickedLayout6x6();
    void slotClickedLayout7x7();
    void slotClickedLayout8x8();
    void slotClickedLayoutCustom1();
    void slotClickedLayoutCustom2();
    void slotClickedLayoutCustom3();
    void slotClickedLayoutCustom4();
    void slotClickedLayoutCustom5();
    void slotClickedLayoutCustom6();
    void slotClickedLayoutCustom7();
    void slotClickedLayoutCustom8();
    void slotClickedLayoutCustom9();
    void slotClickedAddLayout();
    void slotClickedModify();
    void slotClickedDelete();
    void slotMousePressEvent();
    void slotMouseDblClickEvent();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    // Emits signalChangeLayout with a copy of the set's layout `id` when there is one; hides.
    void chooseBuiltIn(int id);
    // The stored key of the list's current row; false without a current row.
    bool currentName(QString &name) const;
    QOrviaButton *makeLayoutButton(unsigned int imageId, const QString &overlay);

    QOrviaButton *m_pBtnAdd = nullptr;
    QOrviaButton *m_pBtnModify = nullptr;
    QOrviaButton *m_pBtnDelete = nullptr;
    QPxTableView *m_pListView = nullptr;
    QIcon m_listIcon;
    QPxTableViewItemModel *m_pListModel = nullptr;
    QPxTableViewItemProxyModel *m_pListProxy = nullptr;
    QPxTableViewStyledItemDelegate *m_pListDelegate = nullptr;
    // Shared by both scroll bars and without a parent: the destructor deletes the list first.
    std::unique_ptr<QPxScrollBarStyle> m_pScrollStyle;
    QPxScrollBar *m_pVScroll = nullptr;
    QPxScrollBar *m_pHScroll = nullptr;
    QOrviaButton *m_pGrid[7] = {}; // 2x2 .. 8x8
    QOrviaButton *m_pIrregular[9] = {}; // irregular layouts 1 .. 9
    CCustomLayout m_layouts;
    CLayoutItem m_curLayout;
    QBoxLayout *m_pContentRow = nullptr;
    QBoxLayout *m_pContentColumn = nullptr;
    bool m_bEnableCustom;
};

} // namespace UI
