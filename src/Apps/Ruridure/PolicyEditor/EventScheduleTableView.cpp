/*
 * Shows a weekly schedule as a grid of on/off cells and writes edits straight back into the
 * schedule record it points to. The model keeps two flags per cell: whether the hour is on, and
 * whether the drag under way has already flipped it. Clicks on headers or the corner set whole
 * ranges, while mouse presses and drags flip single cells; both paths update cell and record
 * together. When a gesture ends, the finished record is copied to the policies selected in the
 * event table. Without a schedule, input is dropped early, which is what lets the editing helpers
 * use the pointer unchecked.
 */
#include "PolicyEditor/EventScheduleTableView.h"

#include "PolicyEditor/EventScheduleParts.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QAbstractButton>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyleOptionHeader>

namespace UI {

namespace {

constexpr int kDays = tagEventPolicyScheduleStruct::kWeekdays;
constexpr int kHours = tagEventPolicyScheduleStruct::kHours;

// Gives an invalid QColor when there is no skin or the skin has no colour under this id, so
// callers need no null check.
QColor DefineColor(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *color = skin ? skin->get_define_color(id) : nullptr;
    return color ? *color : QColor();
}

} // namespace

QEventScheduleTableView::QEventScheduleTableView(QWidget *parent)
    : QPxTableView(parent)
{
    // The order matters: buildCells fills the model that init creates.
    init();
    buildCells();
}

QEventScheduleTableView::~QEventScheduleTableView()
{
    // The corner button outlives this body (Qt deletes children later) and must not reach the
    // half-destroyed view; the styles must not be deleted while set on a widget.
    if (m_pCornerButton)
        m_pCornerButton->removeEventFilter(this);
    setStyle(nullptr);
    // One style object serves both scroll bars, so both have to let go of it before the single
    // delete below.
    m_pVerticalScrollBar->setStyle(nullptr);
    m_pHorizontalScrollBar->setStyle(nullptr);
    delete m_pViewStyle;
    delete m_pScrollBarStyle;
}

void QEventScheduleTableView::init()
{
    // The skin may be null; the lookups below then fall back to defaults or are left out.
    m_pSkinEntry = VxSetupContainer::instance()->m_pSkinEntry;
    GUI_SKIN::CSkinEntry *skin = m_pSkinEntry;

    m_pDelegate = new QEventScheduleTableViewStyledItemDelegate(this);
    m_pDelegate->setLineColor(DefineColor(skin, 9));

    // Items live in the source model while the view sees the proxy. Positions from the view must
    // be mapped to the source before they are used with cell(), and cell items mapped back before
    // asking for their rectangle.
    m_pModel = new QPxTableViewItemModel(this);
    m_pProxyModel = new QPxTableViewItemProxyModel(this);
    m_pVerticalScrollBar = new QPxScrollBar(Qt::Vertical, this);
    m_pHorizontalScrollBar = new QPxScrollBar(Qt::Horizontal, this);
    m_pScrollBarStyle = new QPxScrollBarStyle();
    // Without a skin the scroll bars are 14 pixels thick.
    m_pScrollBarStyle->setPM_ScrollBarExtent(skin ? int(skin->get_coordinate_size(30)) : 14);
    m_pVerticalScrollBar->setStyle(m_pScrollBarStyle);
    m_pHorizontalScrollBar->setStyle(m_pScrollBarStyle);
    if (skin) {
        SetScrollBarPictures(m_pVerticalScrollBar, skin, 31, 32, true);
        SetScrollBarPictures(m_pHorizontalScrollBar, skin, 33, 34, true);
    }
    setVerticalScrollBar(m_pVerticalScrollBar);
    setHorizontalScrollBar(m_pHorizontalScrollBar);

    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    const QColor background = DefineColor(skin, 10);
    setBackGroundColor(background, background, background);
    if (QColor *text = skin ? skin->get_skin_text_color(15) : nullptr) {
        setTextColor(*text);
        setDisableTextColor(*text);
    }
    QFont *gridFont = skin ? skin->get_font(36) : nullptr;
    if (gridFont)
        setFont(*gridFont);
    setItemDelegate(m_pDelegate);
    m_pProxyModel->setSourceModel(m_pModel);
    setModel(m_pProxyModel);

    const QColor headerText = DefineColor(skin, 15);
    const QColor separator = DefineColor(skin, 9);
    const QColor headerBackground = DefineColor(skin, 11);
    m_pHorizontalHeader = new QEventScheduleTableViewHeader(Qt::Horizontal, this);
    m_pVerticalHeader = new QEventScheduleTableViewHeader(Qt::Vertical, this);
    for (QEventScheduleTableViewHeader *header : {m_pHorizontalHeader, m_pVerticalHeader}) {
        header->setTextColor(headerText);
        if (gridFont)
            header->setFont(*gridFont);
        header->setDrawSeparationLine(true, separator, 1);
        header->setBackGroundColor(headerBackground);
        // QHeaderView emits sectionClicked only for clickable sections; without this the row and
        // column toggles would not react.
        header->setSectionsClickable(true);
        // Fixed sections keep the default sizes set below: 24 hours of 49 pixels make 1176 across,
        // 7 days of 35 pixels make 245 down.
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    m_pHorizontalHeader->setFixedHeight(37);
    m_pHorizontalHeader->setDefaultSectionSize(49);
    m_pVerticalHeader->setFixedWidth(39);
    m_pVerticalHeader->setDefaultSectionSize(35);
    setHorizontalHeader(m_pHorizontalHeader);
    setVerticalHeader(m_pVerticalHeader);
    connect(m_pHorizontalHeader, &QHeaderView::sectionClicked, this,
            &QEventScheduleTableView::slotHorizontalHeaderClicked);
    connect(m_pVerticalHeader, &QHeaderView::sectionClicked, this, &QEventScheduleTableView::slotVerticalHeaderClicked);

    setSelectionBehavior(QAbstractItemView::SelectItems);
    // An hour being on is a role of its item, not a selection, so the view's selection stays out
    // of it.
    setSelectionMode(QAbstractItemView::NoSelection);

    // By key: a proxy owns its base style, and the current one is the application's.
    m_pViewStyle = new QEventScheduleTableStyle(style()->objectName());
    setStyle(m_pViewStyle);

    setCornerButtonEnabled(true);
    // QTableView has no accessor for its corner button, so it is looked up as a child. The search
    // takes the first QAbstractButton found; another button placed under the view before this
    // point could be picked up instead.
    m_pCornerButton = findChild<QAbstractButton *>();
    if (m_pCornerButton) {
        m_pCornerButton->setText(tr("ALL"));
        QPalette palette = m_pCornerButton->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::ButtonText, QBrush(headerText));
        // The palette's current group follows the window: the button is filled with the grid's
        // background colour while the window is active and with the header background while it is
        // not.
        palette.setBrush(QPalette::Active, QPalette::Button, QBrush(DefineColor(skin, 10)));
        palette.setBrush(QPalette::Inactive, QPalette::Button, QBrush(DefineColor(skin, 11)));
        m_pCornerButton->setPalette(palette);
        if (QFont *font = skin ? skin->get_font(19) : nullptr)
            m_pCornerButton->setFont(*font);
        m_pCornerButton->installEventFilter(this);
        // The view's own connection selects every cell; the grid never selects, so only ours acts.
        m_pCornerButton->disconnect(this);
        // Has to follow the disconnect above, which cuts every connection from the button to this
        // view and would take this one too.
        connect(m_pCornerButton, &QAbstractButton::clicked, this, &QEventScheduleTableView::slotClickedCornerButton);
    }
    connect(this, &QPxTableView::signalShowContextMenu, this, &QEventScheduleTableView::showContextMenu);
}

// Fills the model from scratch. Setting a header item also grows the model, so it already has its
// full size when the cells are added; the model owns the items it is given.
void QEventScheduleTableView::buildCells()
{
    // The order is fixed by the record: row 0 is stored as day 1, so Monday must come first. The
    // names are only marked for translation here and translated by tr() when the header items are
    // made.
    static const char *const kDayNames[kDays]
        = {QT_TR_NOOP("MON"), QT_TR_NOOP("TUE"), QT_TR_NOOP("WED"), QT_TR_NOOP("THU"),
           QT_TR_NOOP("FRI"), QT_TR_NOOP("SAT"), QT_TR_NOOP("SUN")};
    m_pModel->clear();
    for (int hour = 0; hour < kHours; ++hour) {
        auto *item = new QStandardItem(QString::number(hour));
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        m_pModel->setHorizontalHeaderItem(hour, item);
    }
    for (int day = 0; day < kDays; ++day) {
        auto *item = new QStandardItem(tr(kDayNames[day]));
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        m_pModel->setVerticalHeaderItem(day, item);
    }
    for (int day = 0; day < kDays; ++day) {
        for (int hour = 0; hour < kHours; ++hour) {
            auto *item = new QStandardItem();
            // Both flags start as explicit false values, so an untouched cell reads as off and
            // unmarked.
            item->setData(false, kScheduleHourOnRole);
            item->setData(false, kScheduleDragMarkRole);
            m_pModel->setItem(day, hour, item);
        }
    }
}

// Takes source model positions, day 0 to 6 and hour 0 to 23. Outside that range the model returns
// null, and the callers use the result unchecked, so they must stay within it.
QStandardItem *QEventScheduleTableView::cell(int day, int hour) const
{
    return m_pModel->item(day, hour);
}

void QEventScheduleTableView::SetEventSchedulePolicy(const TySpEventPolicy &policy)
{
    // Must run before the policy is stored, because SetEventScheduleData releases the held policy.
    // A null policy is passed on as a null schedule, which clears the grid.
    SetEventScheduleData(policy ? &policy->event_schedule : nullptr);
    m_spPolicy = policy;
}

// Reloads every cell from the record. Any policy held from an earlier call is released, so a
// caller using this directly must keep the schedule alive while it is shown.
void QEventScheduleTableView::SetEventScheduleData(tagEventPolicyScheduleStruct *schedule)
{
    m_spPolicy.reset();
    m_pSchedule = schedule;
    // Comes before the loop so that IsOn finds an entry for each day and hour.
    if (schedule)
        schedule->Normalize();
    for (int day = 0; day < kDays; ++day) {
        for (int hour = 0; hour < kHours; ++hour) {
            QStandardItem *item = cell(day, hour);
            // Grid rows count from 0 and the record's days from 1: row 0 (MON) reads day 1, row 6
            // (SUN) day 7.
            item->setData(schedule && schedule->IsOn(day + 1, hour), kScheduleHourOnRole);
            // With no schedule the release handler returns before clearing the marks, so marks
            // from an interrupted drag are dropped here.
            if (!schedule)
                item->setData(false, kScheduleDragMarkRole);
        }
    }
}

void QEventScheduleTableView::SetEventTableView(QAbstractItemView *pTableView)
{
    // The table is borrowed and not owned; pass null before it is destroyed.
    m_pEventTable = pTableView;
}

// Needs a schedule to be set; the click slots check that before they get here.
void QEventScheduleTableView::setHour(int day, int hour, bool on)
{
    cell(day, hour)->setData(on, kScheduleHourOnRole);
    cell(day, hour)->setData(false, kScheduleDragMarkRole);
    m_pSchedule->day_hours[day + 1][hour] = on;
}

// Flips one hour in the cell and in the record. The drag mark is left alone, as the mouse handlers
// set it themselves right after. Needs a schedule to be set.
void QEventScheduleTableView::invert(int day, int hour)
{
    QStandardItem *item = cell(day, hour);
    const bool on = !item->data(kScheduleHourOnRole).toBool();
    item->setData(on, kScheduleHourOnRole);
    m_pSchedule->day_hours[day + 1][hour] = on;
}

// Decides which way a click on a header or the corner goes. If 6 of 7 days are on at hour 9, the
// result is false and the click turns all 7 on; a second click finds them all on and turns them
// off.
bool QEventScheduleTableView::allOn(int firstDay, int lastDay, int firstHour, int lastHour) const
{
    for (int day = firstDay; day <= lastDay; ++day) {
        for (int hour = firstHour; hour <= lastHour; ++hour) {
            if (!cell(day, hour)->data(kScheduleHourOnRole).toBool())
                return false;
        }
    }
    return true;
}

void QEventScheduleTableView::setRange(int firstDay, int lastDay, int firstHour, int lastHour, bool on)
{
    for (int day = firstDay; day <= lastDay; ++day) {
        for (int hour = firstHour; hour <= lastHour; ++hour)
            setHour(day, hour, on);
    }
}

void QEventScheduleTableView::slotHorizontalHeaderClicked(int logicalIndex)
{
    if (!m_pSchedule || logicalIndex < 0 || logicalIndex >= kHours)
        return;
    // allOn is evaluated as an argument, before setRange changes the first cell, so the whole
    // column follows its state before the click.
    setRange(0, kDays - 1, logicalIndex, logicalIndex, !allOn(0, kDays - 1, logicalIndex, logicalIndex));
    applyOtherSelectedItems();
}

void QEventScheduleTableView::slotVerticalHeaderClicked(int logicalIndex)
{
    if (!m_pSchedule || logicalIndex < 0 || logicalIndex >= kDays)
        return;
    // The same toggle for one day: a single row over all hours.
    setRange(logicalIndex, logicalIndex, 0, kHours - 1, !allOn(logicalIndex, logicalIndex, 0, kHours - 1));
    applyOtherSelectedItems();
}

void QEventScheduleTableView::slotClickedCornerButton()
{
    if (!m_pSchedule)
        return;
    // The same toggle for the whole week, all 168 cells.
    setRange(0, kDays - 1, 0, kHours - 1, !allOn(0, kDays - 1, 0, kHours - 1));
    applyOtherSelectedItems();
}

// Overwrites the selected policies with the complete schedule, not just the hours changed by the
// last gesture. It does nothing without an event table, its selection model or a schedule.
void QEventScheduleTableView::applyOtherSelectedItems()
{
    if (!m_pEventTable || !m_pSchedule || !m_pEventTable->selectionModel())
        return;
    // The policy role is read from the source model. A table without a filter proxy works too, as
    // its indexes are then used as they are.
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(m_pEventTable->model());
    // One index per selected cell: a row's policy may come several times.
    const QModelIndexList selected = m_pEventTable->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        const QModelIndex source = proxy ? proxy->mapToSource(index) : index;
        const TySpEventPolicy policy = source.data(kEventTablePolicyRole).value<TySpEventPolicy>();
        // Rows without a policy are skipped, and so is the record being edited, which is the
        // source of the copy. A policy met again through another column just receives the same
        // values once more.
        if (!policy || &policy->event_schedule == m_pSchedule)
            continue;
        policy->event_schedule = *m_pSchedule;
    }
}

void QEventScheduleTableView::showContextMenu(QPoint, QModelIndex) { }

bool QEventScheduleTableView::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // Only paint events of a button are taken over; presses and the rest take the normal way, so
    // the button still emits clicked.
    if (!button || event->type() != QEvent::Paint)
        return QPxTableView::eventFilter(watched, event);
    // The corner button paints as a header section in the view's style, so it reads "ALL" in the
    // header's colours.
    QStyleOptionHeader option;
    option.initFrom(button);
    // The state is rebuilt from nothing so that hover and focus flags set by initFrom do not carry
    // over.
    option.state = QStyle::State_None;
    if (button->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (button->isActiveWindow())
        option.state |= QStyle::State_Active;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    option.rect = button->rect();
    option.text = button->text();
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(button);
    // The style draws the text with the painter's current pen, so the colour must be set before
    // drawControl.
    painter.setPen(option.palette.color(option.palette.currentColorGroup(), QPalette::ButtonText));
    style()->drawControl(QStyle::CE_Header, &option, &painter, button);
    // Stops the event here; otherwise the button would paint itself over the box just drawn.
    return true;
}

void QEventScheduleTableView::mousePressEvent(QMouseEvent *event)
{
    // Without a schedule the press ends here and does not reach the base class either.
    if (!m_pSchedule)
        return;
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            const QModelIndex source = m_pProxyModel->mapToSource(index);
            // The pressed cell flips at once, so a plain click works without any move. The mark
            // set next tells the move handler that this cell is done; without it the first move
            // would flip it back.
            invert(source.row(), source.column());
            cell(source.row(), source.column())->setData(true, kScheduleDragMarkRole);
        }
        // A press beside the cells still starts a band, which can then be drawn over them. The
        // origin is in viewport coordinates, matching the band's parent and visualRect.
        m_dragOrigin = event->pos();
        if (!m_pRubberBand)
            m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_pRubberBand->setGeometry(QRect(m_dragOrigin, QSize()));
        m_pRubberBand->show();
    }
    QPxTableView::mousePressEvent(event);
}

void QEventScheduleTableView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pSchedule)
        return;
    // A visible band means a drag is under way; other mouse moves leave the cells alone.
    if (m_pRubberBand && m_pRubberBand->isVisible()) {
        // Dragging up or left puts the second corner before the first; normalizing keeps the
        // band's width and height positive.
        const QRect band = QRect(m_dragOrigin, event->pos()).normalized();
        m_pRubberBand->setGeometry(band);
        // Each cell flips once as the band reaches it and back as the band leaves it.
        for (int day = 0; day < kDays; ++day) {
            for (int hour = 0; hour < kHours; ++hour) {
                QStandardItem *item = cell(day, hour);
                const QRect rect = visualRect(m_pProxyModel->mapFromSource(item->index()));
                const bool marked = item->data(kScheduleDragMarkRole).toBool();
                const bool reached = rect.intersects(band);
                // Press on MON 3, drag to 5, then back to 4: hour 3 was flipped by the press, 4
                // and 5 flip as they are reached, and 5 returns to its old value when left.
                // Further moves inside the same cells change nothing, since reached and marked
                // agree.
                if (reached != marked) {
                    invert(day, hour);
                    item->setData(reached, kScheduleDragMarkRole);
                }
            }
        }
    }
    QPxTableView::mouseMoveEvent(event);
}

void QEventScheduleTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pSchedule)
        return;
    // Hiding the band ends the drag, because the move handler tests its visibility.
    if (m_pRubberBand)
        m_pRubberBand->hide();
    // The flips become final by dropping their marks. A mark left over would make the next drag
    // flip that cell back although its band never touched it.
    for (int day = 0; day < kDays; ++day) {
        for (int hour = 0; hour < kHours; ++hour)
            cell(day, hour)->setData(false, kScheduleDragMarkRole);
    }
    // Copying waits for the release, so the other policies receive the final schedule and not the
    // states passed through during the drag.
    applyOtherSelectedItems();
    QPxTableView::mouseReleaseEvent(event);
}

void QEventScheduleTableView::paintEvent(QPaintEvent *event)
{
    QPxTableView::paintEvent(event);
}

void QEventScheduleTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QPxTableView::selectionChanged(selected, deselected);
}

} // namespace UI
