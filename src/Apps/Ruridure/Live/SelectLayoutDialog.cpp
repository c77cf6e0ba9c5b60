/*
 * Builds the pop-up in one of two shapes chosen at construction, and turns clicks into layout
 * signals. The constructor makes the title, content and bottom parts in that order, then connects
 * whichever buttons survived the tile limit. A click on a built-in button is looked up in
 * m_layouts by number, an action on a list row by the key stored in that row, and the result goes
 * out as a pointer to a local copy. SetCustomLayout() therefore has to supply the set before a
 * click can report a layout. Losing the focus hides the window, so the child controls pass their
 * focus to the dialog.
 */
#include "SelectLayoutDialog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxItemDelegates.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/PxTableView.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItem>

namespace UI {

namespace {

constexpr int kFirstGridId = 10001; // 2x2; 8x8 is 10007
constexpr int kFirstIrregularId = 10008; // irregular 1; irregular 9 is 10016
// The user list leaves out every built-in id, one past the last included.
constexpr int kFirstBuiltInId = 10000;
constexpr int kLastBuiltInId = 10017;

// The most tiles a display may show; the program sets it when it installs the picker.
unsigned int g_displayMaxChannel = 64;

// Read while a dialog is being built, so a limit installed later does not change the buttons of a
// dialog that already exists.
unsigned int displayMaxChannel()
{
    return g_displayMaxChannel;
}

// Without a skin or an entry for the id the result is an invalid QColor, so callers need no null
// test of their own.
QColor defineColor(GUI_SKIN::CSkinEntry *skin, int id)
{
    QColor *color = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

QColor textColor(GUI_SKIN::CSkinEntry *skin, int id)
{
    QColor *color = skin ? skin->get_skin_text_color(GUI_SKIN::CSkinEntry::TEXT_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

// May return null, so a caller that dereferences the result has to test it first, as AddLayout()
// does.
QFont *skinFont(GUI_SKIN::CSkinEntry *skin, int id)
{
    return skin ? skin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(id)) : nullptr;
}

// Null without a skin. The pixmaps inside a returned set can be missing one by one as well, which
// is why the constructor tests each before copying it into the icon.
GUI_SKIN::ButtonImages *buttonImages(GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    return skin ? skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(id)) : nullptr;
}

} // namespace

QSelecteLayoutDialog::QSelecteLayoutDialog(bool enableCustom, QWidget *parent)
    : QBaseDialog(parent)
    , m_bEnableCustom(enableCustom)
{
    // Normal, pressed, over, disabled, selected: normal for Normal, disabled for Disabled, over for
    // Active and Selected.
    if (GUI_SKIN::ButtonImages *images = buttonImages(m_pSkin, 77)) {
        if (images->normal)
            m_listIcon.addPixmap(*images->normal, QIcon::Normal, QIcon::Off);
        if (images->disabled)
            m_listIcon.addPixmap(*images->disabled, QIcon::Disabled, QIcon::Off);
        if (images->over) {
            m_listIcon.addPixmap(*images->over, QIcon::Active, QIcon::Off);
            m_listIcon.addPixmap(*images->over, QIcon::Selected, QIcon::Off);
        }
    }
    // The order matters: makeContentWidget() creates all nine irregular buttons, and
    // makeBottomWidget() places numbers 1 to 4 of them in the variant with the list. The other way
    // round, the bottom row would find null entries and leave them out.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    if (m_pLine)
        m_pLine->hide();

    using Slot = void (QSelecteLayoutDialog::*)();
    // Entry i belongs to m_pGrid[i], the grid with i + 2 rows: entry 3 is the 5x5 slot. Both
    // tables must keep the order of their button arrays.
    const Slot grids[7] = {&QSelecteLayoutDialog::slotClickedLayout2x2, &QSelecteLayoutDialog::slotClickedLayout3x3,
                           &QSelecteLayoutDialog::slotClickedLayout4x4, &QSelecteLayoutDialog::slotClickedLayout5x5,
                           &QSelecteLayoutDialog::slotClickedLayout6x6, &QSelecteLayoutDialog::slotClickedLayout7x7,
                           &QSelecteLayoutDialog::slotClickedLayout8x8};
    const Slot irregular[9] = {
        &QSelecteLayoutDialog::slotClickedLayoutCustom1, &QSelecteLayoutDialog::slotClickedLayoutCustom2,
        &QSelecteLayoutDialog::slotClickedLayoutCustom3, &QSelecteLayoutDialog::slotClickedLayoutCustom4,
        &QSelecteLayoutDialog::slotClickedLayoutCustom5, &QSelecteLayoutDialog::slotClickedLayoutCustom6,
        &QSelecteLayoutDialog::slotClickedLayoutCustom7, &QSelecteLayoutDialog::slotClickedLayoutCustom8,
        &QSelecteLayoutDialog::slotClickedLayoutCustom9};
    // Connecting waits until all parts are built, because the tile limit may have deleted buttons
    // by then; their entries are null and are skipped.
    for (int i = 0; i < 7; ++i) {
        if (m_pGrid[i])
            connect(m_pGrid[i], &QOrviaButton::clicked, this, grids[i]);
    }
    for (int i = 0; i < 9; ++i) {
        if (m_pIrregular[i])
            connect(m_pIrregular[i], &QOrviaButton::clicked, this, irregular[i]);
    }

    // Clears any minimum set earlier, since resize() cannot make a widget smaller than its minimum
    // size.
    setMinimumSize(0, 0);
    if (m_bEnableCustom) {
        resize(430, 283);
    } else {
        resize(350, 80);
        setFixedHeight(80);
    }
}

QSelecteLayoutDialog::~QSelecteLayoutDialog()
{
    // The list's bars use the shared style, which dies with the members: the list (and its bars)
    // go first.
    delete m_pListView;
    m_pListView = nullptr;
    // The bars were children of the list and were deleted with it, so the pointers must not be
    // used again.
    m_pVScroll = m_pHScroll = nullptr;
}

// Must run before the first picker is made: it stores the tile limit that the building code reads
// and registers the function that creates the dialogs.
void QSelecteLayoutDialog::InstallAsLayoutPicker(unsigned int displayMaxChannel)
{
    g_displayMaxChannel = displayMaxChannel;
    // The factory's flag becomes enableCustom. The dialog is made without a parent, so no parent
    // deletes it unless the receiver gives it one.
    ILayoutPicker::SetFactory([](bool standalone) -> ILayoutPicker * {
        auto *dialog = new QSelecteLayoutDialog(standalone, nullptr);
        // A pop-up beside the layout button; it keeps above the main window while shown.
        dialog->setWindowFlags(dialog->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
        // ILayoutPicker is the second base class, so the converted pointer may hold a different
        // address from the dialog's QWidget pointer; widget() is the way back to the widget.
        return dialog;
    });
}

// Makes one 36 by 43 image button, with overlay settings only when an overlay text is given. The
// dialog is its first parent; adding it to a part's layout later moves it to that part's widget.
QOrviaButton *QSelecteLayoutDialog::makeLayoutButton(unsigned int imageId, const QString &overlay)
{
    const auto extra = overlay.isEmpty() ? QOrviaButton::eBtnAttribute(0) : QOrviaButton::eBtnAttr_OverlayText;
    QOrviaButton *button = CreateOrviaButton(8, QSize(36, 43), QString(), imageId, eImgType_ButtonImage, this, extra);
    if (!button)
        return nullptr;
    if (!overlay.isEmpty()) {
        button->SetOverlayText(overlay);
        // QRect built from two points includes both corners, so this area is 17 wide and 22 high
        // and ends exactly at the button's last pixel, 35 by 42 counted from 0.
        button->SetOverlayTextRect(QRect(QPoint(19, 21), QPoint(35, 42)), Qt::AlignLeft | Qt::AlignTop);
        button->SetOverlayFont(skinFont(m_pSkin, 38));
        button->SetOverlayTextColor(defineColor(m_pSkin, 7), defineColor(m_pSkin, 8), defineColor(m_pSkin, 2),
                                    QColor(), QColor());
    }
    // The pop-up keeps the focus while the operator clicks inside it.
    button->setFocusProxy(this);
    return button;
}

// In the variant without the list this part is hidden and its three buttons stay null, which is
// why later code tests them before use.
void QSelecteLayoutDialog::makeTitleWidget()
{
    if (!m_bEnableCustom) {
        m_pTitleWidget->hide();
        return;
    }
    m_pTitleWidget->setColors(QColor(Qt::transparent));
    m_pTitleWidget->setFixedHeight(51);
    const auto button = [this](unsigned int image, const QString &text) {
        QOrviaButton *made = CreateOrviaButton(4, QSize(118, 34), text, image, eImgType_ButtonImage, m_pTitleWidget);
        if (made) {
            // Focus requests go to the dialog, because focusOutEvent() hides the whole pop-up once
            // the dialog loses the focus.
            made->setFocusProxy(this);
            made->WidenToText();
        }
        return made;
    };
    m_pBtnAdd = button(72, tr("Add Layout"));
    m_pBtnModify = button(71, tr("Modify"));
    m_pBtnDelete = button(74, tr("Delete"));
    m_pTitleLayout->setContentsMargins(20, 17, 20, 0);
    m_pTitleLayout->setSpacing(8);
    for (QOrviaButton *made : {m_pBtnAdd, m_pBtnModify, m_pBtnDelete}) {
        if (made)
            m_pTitleLayout->addWidget(made, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_pTitleLayout->addStretch(1);
    // Modify and Delete act on the current list row, so they start disabled. slotMousePressEvent()
    // and SetCurLayoutItem() enable them once there is such a row.
    if (m_pBtnModify)
        m_pBtnModify->setEnabled(false);
    if (m_pBtnDelete)
        m_pBtnDelete->setEnabled(false);
    if (m_pBtnAdd)
        connect(m_pBtnAdd, &QOrviaButton::clicked, this, &QSelecteLayoutDialog::slotClickedAddLayout);
    if (m_pBtnModify)
        connect(m_pBtnModify, &QOrviaButton::clicked, this, &QSelecteLayoutDialog::slotClickedModify);
    if (m_pBtnDelete)
        connect(m_pBtnDelete, &QOrviaButton::clicked, this, &QSelecteLayoutDialog::slotClickedDelete);
}

void QSelecteLayoutDialog::makeContentWidget()
{
    // Both variants need all nine buttons, so they are created before the branch. Image ids run in
    // step with the index: irregular 6 is index 5 and uses image 144.
    for (int i = 0; i < 9; ++i)
        m_pIrregular[i] = makeLayoutButton(139 + unsigned(i), QString());
    // A widget accepts only one layout, so the existing one has to be deleted before the new row
    // can be attached to the same widget.
    delete m_pContentWidget->layout();
    m_pContentLayout = nullptr;
    if (m_bEnableCustom) {
        m_pContentRow = new QHBoxLayout(m_pContentWidget);
        m_pContentRow->setContentsMargins(20, 8, 0, 0);
        m_pContentRow->setSpacing(0);

        m_pListView = new QPxTableView(m_pContentWidget);
        m_pListView->setMinimumSize(370, 181);
        m_pListView->horizontalHeader()->hide();
        m_pListView->verticalHeader()->hide();
        m_pListView->horizontalHeader()->setStretchLastSection(true);
        m_pListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pScrollStyle.reset(new QPxScrollBarStyle);
        m_pScrollStyle->setPM_ScrollBarExtent(int(m_pSkin ? m_pSkin->get_coordinate_size(30) : 14));
        const int margin = int(m_pSkin ? m_pSkin->get_coordinate_size(26) : 0);
        // Makes one scroll bar. The two ids passed in are the images for its line steps, 31 and 32
        // for the vertical bar, 33 and 34 for the horizontal one; background 35 and slider 36 are
        // shared. An image set the skin lacks is simply not applied.
        const auto bar = [this, margin](Qt::Orientation orientation, unsigned int sub, unsigned int add) {
            auto *made = new QPxScrollBar(orientation, m_pListView);
            made->setStyle(m_pScrollStyle.get());
            const auto set = [this](unsigned int id, auto setter) {
                if (GUI_SKIN::ButtonImages *images = buttonImages(m_pSkin, id))
                    setter(images->normal, images->over, images->pressed);
            };
            set(sub, [made](QPixmap *n, QPixmap *h, QPixmap *p) { made->setPixmapSubLine(n, h, p); });
            set(add, [made](QPixmap *n, QPixmap *h, QPixmap *p) { made->setPixmapAddLine(n, h, p); });
            set(35, [made](QPixmap *n, QPixmap *h, QPixmap *p) { made->setPixmapBG(n, h, p); });
            set(36, [made](QPixmap *n, QPixmap *h, QPixmap *p) { made->setPixmapSlider(n, h, p); });
            made->setSliderAdjustMargin(QMargins(margin, margin, margin, margin));
            return made;
        };
        m_pVScroll = bar(Qt::Vertical, 31, 32);
        m_pHScroll = bar(Qt::Horizontal, 33, 34);
        m_pListView->setVerticalScrollBar(m_pVScroll);
        m_pListView->setHorizontalScrollBar(m_pHScroll);
        if (m_pSkin) {
            if (GUI_SKIN::StaticImages *back = m_pSkin->get_static_image(3))
                m_pListView->setBackImagePixmap(back->image2, back->image2, back->image2);
        }
        m_pListView->setIndentation(8);
        m_pListView->setTextColor(textColor(m_pSkin, 10));
        m_pListView->setHilightTextColor(textColor(m_pSkin, 11));
        m_pListView->setHilightColor(defineColor(m_pSkin, 2));
        m_pListDelegate = new QPxTableViewStyledItemDelegate(m_pListView, 0);
        m_pListView->setItemDelegate(m_pListDelegate);
        m_pListModel = new QPxTableViewItemModel(this);
        // The view works on the proxy, so its indexes are proxy indexes. They must be mapped
        // before they meet the source model: SetCurLayoutItem() uses mapFromSource(),
        // currentName() uses mapToSource().
        m_pListProxy = new QPxTableViewItemProxyModel(this);
        m_pListProxy->setSourceModel(m_pListModel);
        m_pListView->setModel(m_pListProxy);
        m_pListView->setSelectionMode(QAbstractItemView::SingleSelection);
        m_pListView->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_pListView->setFocusProxy(this);
        connect(m_pListView, &QPxTableView::signalMousePressEvent, this, &QSelecteLayoutDialog::slotMousePressEvent);
        connect(m_pListView, &QPxTableView::signalMouseDblClickEvent, this,
                &QSelecteLayoutDialog::slotMouseDblClickEvent);

        m_pContentColumn = new QVBoxLayout;
        m_pContentColumn->setContentsMargins(0, 0, 0, 0);
        m_pContentColumn->setSpacing(0);
        // The column beside the list runs from 9 at the top down to 5; numbers 1 to 4 are left for
        // the bottom row.
        for (int number : {9, 8, 7, 6, 5}) {
            QOrviaButton *button = m_pIrregular[number - 1];
            if (number == 6 && displayMaxChannel() < 17) {
                // Irregular layout 6 needs more tiles than the display may show.
                delete button;
                // The entry has to be null after the delete, since the constructor's connect loop
                // and irregularButton() read the array later.
                m_pIrregular[number - 1] = nullptr;
                continue;
            }
            if (button)
                m_pContentColumn->addWidget(button);
        }
        m_pContentRow->addWidget(m_pListView);
        m_pContentRow->addSpacing(30);
        m_pContentRow->addLayout(m_pContentColumn);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    } else {
        m_pContentRow = new QHBoxLayout(m_pContentWidget);
        m_pContentRow->setContentsMargins(20, 0, 0, 0);
        m_pContentRow->setSpacing(0);
        // This variant places all nine buttons whatever the tile limit is; only the variant with
        // the list drops any.
        for (QOrviaButton *button : m_pIrregular) {
            if (button)
                m_pContentRow->addWidget(button);
        }
        m_pContentRow->addStretch(1);
        m_pContentWidget->setMinimumHeight(0);
        m_pContentWidget->setFixedHeight(43);
    }
}

void QSelecteLayoutDialog::makeBottomWidget()
{
    // The grids from 4x4 up share image 77 and are told apart by the overlay, the number of tiles:
    // index 4 is 6x6 and shows 36. The two smaller grids have images of their own, 75 and 76.
    static const char *const overlays[7] = {"", "", "16", "25", "36", "49", "64"};
    for (int i = 0; i < 7; ++i)
        m_pGrid[i] = makeLayoutButton(i == 0 ? 75 : i == 1 ? 76 : 77, QString::fromLatin1(overlays[i]));
    // removeItem() only detaches the spacer and leaves it to the caller, so it is deleted here,
    // after the layout has let go of it.
    if (m_pBottomSpacer) {
        m_pBottomLayout->removeItem(m_pBottomSpacer);
        delete m_pBottomSpacer;
        m_pBottomSpacer = nullptr;
    }
    m_pBottomWidget->setFixedHeight(43);
    m_pBottomLayout->setSpacing(0);
    if (m_bEnableCustom) {
        const unsigned int max = displayMaxChannel();
        m_pBottomLayout->addSpacing(6);
        for (int i = 0; i < 7; ++i) {
            // 5x5 and 6x6 need more than 16 tiles, 7x7 and 8x8 more than 36.
            const bool offered = i < 3 || (i < 5 && max >= 17) || max > 36;
            // With a limit of 16 the grids 2x2 to 4x4 remain, with 25 those up to 6x6, and from 37
            // on all seven. A dropped grid gets a null entry, so it is neither connected nor
            // returned by gridButton().
            if (!offered) {
                delete m_pGrid[i];
                m_pGrid[i] = nullptr;
            } else if (m_pGrid[i]) {
                m_pBottomLayout->addWidget(m_pGrid[i]);
            }
        }
        for (int number = 1; number <= 4; ++number) {
            if (m_pIrregular[number - 1])
                m_pBottomLayout->addWidget(m_pIrregular[number - 1]);
        }
        m_pBottomLayout->addStretch(1);
        m_pBottomLayout->setContentsMargins(30, 0, 0, 0);
    } else {
        for (QOrviaButton *button : m_pGrid) {
            if (button)
                m_pBottomLayout->addWidget(button);
        }
        m_pBottomLayout->addStretch(1);
        m_pBottomLayout->setContentsMargins(20, 0, 0, 0);
    }
}

void QSelecteLayoutDialog::mousePressEvent(QMouseEvent *event)
{
    // The pop-up stays where the panel put it.
    event->accept();
}

// Accepted without calling the base class, as for the press, so the event goes neither to a
// handler there nor on to a parent widget.
void QSelecteLayoutDialog::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

// Any loss of focus closes the pop-up, including one caused by a window that a receiver of its
// signals opens. A new child control that can take the focus needs the dialog as its focus proxy,
// or clicking it would end up here.
void QSelecteLayoutDialog::focusOutEvent(QFocusEvent *event)
{
    QBaseDialog::focusOutEvent(event);
    hide();
}

// Clicks are resolved against m_layouts. With `update` false the list keeps its present rows, and
// a row whose key GetLayout() no longer finds emits no signal when it is used.
void QSelecteLayoutDialog::SetCustomLayout(CCustomLayout &layouts, bool update)
{
    m_layouts = layouts;
    if (update)
        UpdateLayout();
}

// Call this after the list is filled, because UpdateLayout() removes the rows and the current row
// with them. If no row matches, the current row and the button states stay as they are.
void QSelecteLayoutDialog::SetCurLayoutItem(CLayoutItem &item)
{
    m_curLayout = item;
    if (!m_bEnableCustom || !m_pListModel)
        return;
    // The wildcard matches any text, so this returns every row of the first column; the comparison
    // is then made on the stored key, not on the shown name.
    const QList<QStandardItem *> rows = m_pListModel->findItems(QStringLiteral("*"), Qt::MatchWildcard);
    for (QStandardItem *row : rows) {
        // Built-in layouts have no stored key and are never in the list.
        if (m_curLayout.m_strLayoutKey.isEmpty() || row->data(NameRole).toString() != m_curLayout.m_strLayoutKey)
            continue;
        m_pListView->setCurrentIndex(m_pListProxy->mapFromSource(row->index()));
        if (m_pBtnModify)
            m_pBtnModify->setEnabled(true);
        if (m_pBtnDelete)
            m_pBtnDelete->setEnabled(true);
        break;
    }
}

void QSelecteLayoutDialog::UpdateLayout()
{
    if (!m_bEnableCustom || !m_pListModel)
        return;
    // Emptying the list first keeps a repeated call from showing the layouts twice.
    m_pListModel->removeRows(0, m_pListModel->rowCount());
    for (auto it = m_layouts.Layouts().cbegin(); it != m_layouts.Layouts().cend(); ++it) {
        // Both ends are excluded from the list: 10000 and 10017 are skipped, while 9999 and 10018
        // would be shown as the operator's own layouts.
        if (it.key() >= kFirstBuiltInId && it.key() <= kLastBuiltInId)
            continue;
        // AddLayout() takes a non-const reference, which the value behind a const iterator cannot
        // be bound to, hence the local copy.
        CLayoutItem layout = it.value();
        AddLayout(layout);
    }
}

// Appends a row only; it neither looks for duplicates nor puts the layout into m_layouts. Using
// the row has an effect only if its key is also in that set.
void QSelecteLayoutDialog::AddLayout(CLayoutItem &layout)
{
    if (!m_bEnableCustom || !m_pListModel)
        return;
    // The shown text starts with an extra space, so it is no use as a key; the tool tip has the
    // plain name and lookups read NameRole.
    auto *item = new QStandardItem(QStringLiteral(" %1").arg(layout.m_strName));
    item->setToolTip(layout.m_strName);
    item->setData(layout.m_strLayoutKey, NameRole);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setIcon(m_listIcon);
    item->setData(QVariant::fromValue<quint64>(layout.m_nNumberOfView), ViewCountRole);
    if (QFont *font = skinFont(m_pSkin, 38))
        item->setData(*font, FontRole);
    item->setDragEnabled(false);
    item->setDropEnabled(false);
    item->setEditable(false);
    // The model takes ownership of the item, and removeRows() in UpdateLayout() deletes it.
    m_pListModel->appendRow(item);
}

// The index is rows - 2: 2x2 is entry 0 and 8x8 entry 6. Null means either a number out of range
// or a grid the tile limit removed.
QOrviaButton *QSelecteLayoutDialog::gridButton(int rows) const
{
    return rows >= 2 && rows <= 8 ? m_pGrid[rows - 2] : nullptr;
}

QOrviaButton *QSelecteLayoutDialog::irregularButton(int number) const
{
    return number >= 1 && number <= 9 ? m_pIrregular[number - 1] : nullptr;
}

// The signal passes the address of a local variable, so receivers need a direct connection and
// must copy what they keep; a queued one would read it after it is gone. They must not delete the
// pop-up either, because hide() still runs on it afterwards.
void QSelecteLayoutDialog::chooseBuiltIn(int id)
{
    CLayoutItem layout;
    if (m_layouts.GetLayout(id, layout))
        emit signalChangeLayout(&layout);
    // Runs even when the set has no layout with this id, so the click then closes the pop-up
    // without a signal.
    hide();
}

// The ids follow on from the first grid, one per size: 5x5 is 10001 + 3 = 10004. The irregular
// ones count from 10008 in the same way, so number 5 is 10012.
void QSelecteLayoutDialog::slotClickedLayout2x2() { chooseBuiltIn(kFirstGridId); }
void QSelecteLayoutDialog::slotClickedLayout3x3() { chooseBuiltIn(kFirstGridId + 1); }
void QSelecteLayoutDialog::slotClickedLayout4x4() { chooseBuiltIn(kFirstGridId + 2); }
void QSelecteLayoutDialog::slotClickedLayout5x5() { chooseBuiltIn(kFirstGridId + 3); }
void QSelecteLayoutDialog::slotClickedLayout6x6() { chooseBuiltIn(kFirstGridId + 4); }
void QSelecteLayoutDialog::slotClickedLayout7x7() { chooseBuiltIn(kFirstGridId + 5); }
void QSelecteLayoutDialog::slotClickedLayout8x8() { chooseBuiltIn(kFirstGridId + 6); }
void QSelecteLayoutDialog::slotClickedLayoutCustom1() { chooseBuiltIn(kFirstIrregularId); }
void QSelecteLayoutDialog::slotClickedLayoutCustom2() { chooseBuiltIn(kFirstIrregularId + 1); }
void QSelecteLayoutDialog::slotClickedLayoutCustom3() { chooseBuiltIn(kFirstIrregularId + 2); }
void QSelecteLayoutDialog::slotClickedLayoutCustom4() { chooseBuiltIn(kFirstIrregularId + 3); }
void QSelecteLayoutDialog::slotClickedLayoutCustom5() { chooseBuiltIn(kFirstIrregularId + 4); }
void QSelecteLayoutDialog::slotClickedLayoutCustom6() { chooseBuiltIn(kFirstIrregularId + 5); }
void QSelecteLayoutDialog::slotClickedLayoutCustom7() { chooseBuiltIn(kFirstIrregularId + 6); }
void QSelecteLayoutDialog::slotClickedLayoutCustom8() { chooseBuiltIn(kFirstIrregularId + 7); }
void QSelecteLayoutDialog::slotClickedLayoutCustom9() { chooseBuiltIn(kFirstIrregularId + 8); }

// Takes the view's current index back through the proxy to the source item and reads the key
// there. On false, `name` is left untouched; that is also the result in the variant without a
// list.
bool QSelecteLayoutDialog::currentName(QString &name) const
{
    if (!m_pListView || !m_pListProxy)
        return false;
    const QModelIndex current = m_pListView->currentIndex();
    if (!current.isValid())
        return false;
    QStandardItem *item = m_pListModel->itemFromIndex(m_pListProxy->mapToSource(current));
    if (!item)
        return false;
    name = item->data(NameRole).toString();
    return true;
}

// A press that leaves the list without a current row changes nothing, so the buttons keep their
// state.
void QSelecteLayoutDialog::slotMousePressEvent()
{
    QString name;
    if (!currentName(name))
        return;
    if (m_pBtnModify)
        m_pBtnModify->setEnabled(true);
    if (m_pBtnDelete)
        m_pBtnDelete->setEnabled(true);
}

// Chooses the current row like a built-in button, but looks it up by key. Without a current row
// the pop-up stays open; with a key the set does not know it closes without a signal.
void QSelecteLayoutDialog::slotMouseDblClickEvent()
{
    QString name;
    if (!currentName(name))
        return;
    CLayoutItem layout;
    if (m_layouts.GetLayout(name, layout))
        emit signalChangeLayout(&layout);
    hide();
}

void QSelecteLayoutDialog::slotClickedAddLayout()
{
    emit signalAddLayout();
    // With a direct connection the receiver has finished before this runs, so it must leave the
    // dialog alive.
    hide();
}

// Hides the pop-up only when there was a current row; otherwise the click has no effect.
void QSelecteLayoutDialog::slotClickedModify()
{
    QString name;
    if (!currentName(name))
        return;
    CLayoutItem layout;
    if (m_layouts.GetLayout(name, layout))
        emit signalModifyLayout(&layout);
    hide();
}

// Unlike the add and modify slots this one does not hide the pop-up. It does not touch the list or
// m_layouts either: the row stays until the receiver hands in the changed set through
// SetCustomLayout() with `update` true.
void QSelecteLayoutDialog::slotClickedDelete()
{
    QString name;
    if (!currentName(name))
        return;
    CLayoutItem layout;
    if (m_layouts.GetLayout(name, layout))
        emit signalDeleteLayout(&layout);
}

} // namespace UI
