/*
 * Runs the table view of the event list, from skinning it to opening the device of a selected
 * event. The constructor fixes the hidden columns, then init() dresses the view and works out the
 * time format, then initModelData() makes or joins the model, and each step relies on the one
 * before. Views with a container can share one model, which they hold and release; a view without
 * one keeps its own. A right-click rebuilds the menu, whose Live and Playback actions go through
 * openQuickView() to one opener stored for all views. A change of log-in status empties the model
 * through clearRows().
 */
#include "EventListView.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "EventTableItemModel.h"
#include "Policy/Authority.h"
#include "Widgets/PxItemDelegates.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/WidgetSkin.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QReadWriteLock>
#include <QScrollBar>
#include <QThread>

// Warnings and worse are printed by default; the qCDebug lines below stay silent until a logging
// rule enables them.
Q_LOGGING_CATEGORY(lcEventListView, "ruridure.lists.eventview", QtWarningMsg)

namespace UI {

namespace {

// SetQuickViewOpener keeps one rule here: playback is true only while opener is set, so a reader
// that finds playback true may call the opener.
struct OpenerSlot
{
    PxEventListView::QuickViewOpener opener;
    bool playback = false;
};

// Installed once by the shell on the GUI thread before any list exists; read on the GUI thread.
OpenerSlot &quickViewOpener()
{
    static OpenerSlot slot;
    return slot;
}

// Weights of DEVICE, ADDRESS, EVENT, EVENTOUT, TARGET and TIME.
constexpr int kCompactWeights[6] = {30, 0, 30, 0, 0, 40};
// The weights follow the model's column order. Each set adds up to 100, and the compact set gives
// 0 to the three columns that kind 1 hides.
constexpr int kFullWeights[6] = {18, 16, 16, 16, 16, 18};
// The EVENT column stops growing once a pass would make it this wide.
constexpr int kEventWidthCap = 240;
// How long a clear waits for the batching thread; the numbered clear keeps it right even when the
// wait gives up.
constexpr int kPauseWaitMs = 2000;

} // namespace

// The opener is moved into the slot first and playback is then tested against the stored one,
// because a moved-from parameter can no longer be tested. An empty opener with playback true
// therefore stores false.
void PxEventListView::SetQuickViewOpener(QuickViewOpener opener, bool playback)
{
    quickViewOpener().opener = std::move(opener);
    quickViewOpener().playback = playback && quickViewOpener().opener;
}

PxEventListView::PxEventListView(QWidget *parent, VxContainer *container, bool shared, int kind)
    : QPxTableView(parent)
    , m_pContainer(container)
    , m_nKind(kind)
{
    setObjectName(QStringLiteral("PxEventListView"));
    if (kind == 1)
        m_hiddenColumns
            = {PxEventTableItemModel::ColAddress, PxEventTableItemModel::ColEventOut, PxEventTableItemModel::ColTarget};
    // At this point m_pModel is still null, so init() only works out the time format;
    // initModelData() hands it to the model. Swapping the two calls would give a new model the
    // default format.
    init();
    bool madeHere = false;
    if (!shared) {
        m_pModel = new PxEventTableItemModel(this);
        madeHere = true;
    }
    initModelData(madeHere);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can be dragged out of the list, but nothing can be dropped into it.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Queued, so the slot runs from the event loop after the emitter has gone on, and reads the
    // preferences as they are by then.
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &PxEventListView::slotPreferenceChange, Qt::QueuedConnection);
    // Also without a complete skin: the next user must never see the last one's events.
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &PxEventListView::slotChangeLoginStatus, Qt::UniqueConnection);
}

PxEventListView::~PxEventListView()
{
    // The view lets go of the shared model before giving up its hold, so it never shows a model
    // whose last holder has left. A private model is a child of the view and goes with it.
    if (m_bHoldsSharedModel && m_pModel) {
        setModel(nullptr);
        m_pModel->ReleaseForView(this);
    }
}

// The helper objects are made before the skin is looked up, so they exist even when the skin turns
// out incomplete. Each is made only if still null.
void PxEventListView::init()
{
    if (!m_pItemDelegate)
        m_pItemDelegate = new QPxTableViewStyledItemDelegate(this, 0);
    if (!m_pVScrollBar)
        m_pVScrollBar = new QPxScrollBar(Qt::Vertical, this);
    if (!m_pHScrollBar)
        m_pHScrollBar = new QPxScrollBar(Qt::Horizontal, this);
    if (!m_pScrollBarStyle) {
        // QWidget::setStyle takes no ownership, so the style is parented to the view, which frees
        // it.
        m_pScrollBarStyle = new QPxScrollBarStyle(static_cast<QStyle *>(nullptr));
        m_pScrollBarStyle->setParent(this);
    }
    if (!m_pMenu)
        m_pMenu = new QPxMenu(this);
    setIndentation(16);

    m_pSkin = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (!m_pSkin)
        m_pSkin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (!m_pSkin)
        m_pSkin = UI::CurrentSkin();
    GUI_SKIN::LineInfos *line = m_pSkin ? m_pSkin->get_skin_line_info(1) : nullptr;
    // Leaving here skips the actions, the custom header and the delegate. The menu code therefore
    // tests each action for null, and the time format keeps its default until the next preference
    // change.
    if (!line) {
        qCWarning(lcEventListView) << "the skin has no line style 1; the event list stays unstyled";
        return;
    }

    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::DragOnly);
    initAction();

    if (GUI_SKIN::StaticImages *back = m_pSkin->get_static_image(3))
        setBackImagePixmap(back->image2, back->image2, back->image2);

    m_pScrollBarStyle->setPM_ScrollBarExtent(int(m_pSkin->get_coordinate_size(30)));
    m_pVScrollBar->setStyle(m_pScrollBarStyle);
    m_pHScrollBar->setStyle(m_pScrollBarStyle);
    setScrollbarImage();
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();

    if (!m_pHeader) {
        m_pHeader = new QPxTableViewHeader(Qt::Horizontal, this);
        if (QColor *colour = m_pSkin->get_define_color(11))
            m_pHeader->setBackGroundColor(*colour);
        if (QColor *colour = m_pSkin->get_define_color(15))
            m_pHeader->setTextColor(*colour);
        if (QColor *colour = m_pSkin->get_define_color(9))
            m_pHeader->setDrawSeparationLine(true, *colour, line->width);
        m_pHeader->setFixedHeight(42);
        if (QFont *font = m_pSkin->get_font(33))
            m_pHeader->setFont(*font);
        setHorizontalHeader(m_pHeader);
    }
    // These settings belong to the header object, so they must follow setHorizontalHeader. The
    // stretched last section also takes up the pixels that the integer division in
    // adjustColumnWidth() loses.
    horizontalHeader()->setCascadingSectionResizes(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    setItemDelegate(m_pItemDelegate);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    if (QColor *colour = m_pSkin->get_skin_text_color(10))
        setTextColor(*colour);
    if (QColor *colour = m_pSkin->get_skin_text_color(12))
        setDisableTextColor(*colour);
    if (QColor *colour = m_pSkin->get_skin_text_color(11))
        setHilightTextColor(*colour);
    if (QColor *colour = m_pSkin->get_define_color(2))
        setHilightColor(*colour);
    if (QFont *font = m_pSkin->get_font(18))
        setFont(*font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSelectionMode(QAbstractItemView::SingleSelection);

    updateDatetimeStrFormat();
    setTextElideMode(Qt::ElideRight);
}

// Both bars share the groove and slider images and differ only in their two end buttons. An image
// the skin lacks is skipped, and the bar keeps what it had.
void PxEventListView::setScrollbarImage()
{
    if (!m_pSkin)
        return;
    const int margin = int(m_pSkin->get_coordinate_size(26));
    auto images = [this](unsigned int id) { return m_pSkin->get_button_image(id); };
    GUI_SKIN::ButtonImages *groove = images(35);
    GUI_SKIN::ButtonImages *slider = images(36);
    const struct
    {
        QPxScrollBar *bar;
        unsigned int addLine;
        unsigned int subLine;
    } bars[] = {{m_pVScrollBar, 31, 32}, {m_pHScrollBar, 33, 34}};
    for (const auto &entry : bars) {
        if (GUI_SKIN::ButtonImages *add = images(entry.addLine))
            entry.bar->setPixmapAddLine(add->normal, add->over, add->pressed);
        if (GUI_SKIN::ButtonImages *sub = images(entry.subLine))
            entry.bar->setPixmapSubLine(sub->normal, sub->over, sub->pressed);
        if (groove)
            entry.bar->setPixmapBG(groove->normal, groove->normal, groove->normal);
        if (slider)
            entry.bar->setPixmapSlider(slider->normal, slider->over, slider->pressed);
        entry.bar->setSliderAdjustMargin(QMargins(margin, 0, -margin, 0));
    }
}

void PxEventListView::initAction()
{
    if (!m_pActLive) {
        m_pActLive = new QAction(tr("Live"), this);
        m_pActLive->setToolTip(tr("Live"));
        connect(m_pActLive, &QAction::triggered, this, &PxEventListView::slotActLiveConnect);
    }
    if (!m_pActPlayback) {
        m_pActPlayback = new QAction(tr("Playback"), this);
        m_pActPlayback->setToolTip(tr("Playback"));
        connect(m_pActPlayback, &QAction::triggered, this, &PxEventListView::slotActPlayBackConnect);
    }
    if (!m_pActCloseFullScreen) {
        m_pActCloseFullScreen = new QAction(tr("Close Fullscreen"), this);
        m_pActCloseFullScreen->setToolTip(tr("Close Fullscreen"));
        connect(m_pActCloseFullScreen, &QAction::triggered, this, &PxEventListView::signalCloseFullScreen);
    }
}

// madeHere tells whether this view created the model. Only the maker clears it and sets the
// titles; a later view joining the shared model must leave the rows that others already show.
void PxEventListView::initModelData(bool madeHere)
{
    if (!m_pModel) {
        if (m_pContainer) {
            // The lock covers the look-up, the creation and the hold, so two views starting
            // together cannot both find nothing and make a model each.
            QWriteLocker locker(&m_pContainer->m_lock);
            m_pModel = qobject_cast<PxEventTableItemModel *>(m_pContainer->m_pEventListModel);
            if (!m_pModel) {
                // Owned by the views that show it, not by this one: see HoldForView.
                m_pModel = new PxEventTableItemModel(nullptr);
                m_pModel->ShareIn(m_pContainer);
                madeHere = true;
            }
            m_pModel->HoldForView(this);
            m_bHoldsSharedModel = true;
        } else {
            // Nothing to share through: the view keeps a model of its own.
            m_pModel = new PxEventTableItemModel(this);
            madeHere = true;
        }
    }
    m_bFormatsModel = madeHere;
    if (madeHere) {
        // QStandardItemModel::clear() drops the header items too, so the titles are set after it.
        m_pModel->clear();
        const QStringList titles = {tr("DEVICE"), tr("ADDRESS"), tr("EVENT"), tr("EVENTOUT"), tr("TARGET"), tr("TIME")};
        for (int column = 0; column < titles.size(); ++column) {
            auto *item = new QStandardItem(titles.at(column));
            item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
            m_pModel->setHorizontalHeaderItem(column, item);
        }
    }
    if (m_bFormatsModel)
        m_pModel->SetDateTimeFormat(m_strDateTimeFormat);
    setModel(m_pModel);
    verticalHeader()->setDefaultSectionSize(33);
    // Hiding acts on header sections, which exist only for the columns of a set model, so it comes
    // after setModel.
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
}

// A null model is ignored. Switching to another model first gives up any hold on the shared one.
// The new model takes this view's time format only if it is a child of the view; otherwise its
// maker keeps deciding the format.
void PxEventListView::SetModel(PxEventTableItemModel *model)
{
    if (!model)
        return;
    if (m_pModel != model) {
        if (m_bHoldsSharedModel && m_pModel) {
            setModel(nullptr);
            m_pModel->ReleaseForView(this);
        }
        m_bHoldsSharedModel = false;
        m_bFormatsModel = model->QObject::parent() == this;
    }
    m_pModel = model;
    setModel(model);
    for (int column : qAsConst(m_hiddenColumns))
        setColumnHidden(column, true);
}

// The date part replaces the string and the time part is appended. Date 1 with time 0 gives
// "dd/MM/yyyy AP hh:mm:ss". With AP, Qt counts hh from 01 to 12, without it from 00 to 23.
void PxEventListView::updateDatetimeStrFormat()
{
    const _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    switch (int(preference.date_format)) {
    case 0:
        m_strDateTimeFormat = QStringLiteral("yyyy/MM/dd ");
        break;
    case 1:
        m_strDateTimeFormat = QStringLiteral("dd/MM/yyyy ");
        break;
    case 2:
        m_strDateTimeFormat = QStringLiteral("MM/dd/yyyy ");
        break;
    default:
        break;
    }
    switch (int(preference.time_format)) {
    case 0:
        m_strDateTimeFormat += QStringLiteral("AP hh:mm:ss");
        break;
    case 1:
        m_strDateTimeFormat += QStringLiteral("hh:mm:ss");
        break;
    default:
        break;
    }
    // The model's rows take the format of the view that made the model.
    if (m_pModel && m_bFormatsModel)
        m_pModel->SetDateTimeFormat(m_strDateTimeFormat);
}

void PxEventListView::slotPreferenceChange()
{
    updateDatetimeStrFormat();
}

// Shares the width among the visible columns by weight. A compact list 400 pixels wide gets 120
// for DEVICE, 120 for EVENT and 160 for TIME.
void PxEventListView::adjustColumnWidth()
{
    int width = this->width();
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    // An unchanged width ends the pass, so column widths the user has dragged survive a change of
    // height alone.
    if (width == m_nLastWidth)
        return;
    m_nLastWidth = width;
    const int *weights = m_nKind == 1 ? kCompactWeights : kFullWeights;
    int sum = 0;
    for (int column = 0; column < PxEventTableItemModel::ColumnCount; ++column)
        if (!m_hiddenColumns.contains(column))
            sum += weights[column];
    if (sum <= 0)
        return;
    int widths[PxEventTableItemModel::ColumnCount];
    for (int column = 0; column < PxEventTableItemModel::ColumnCount; ++column)
        widths[column] = width * weights[column] / sum;
    const int oldEvent = columnWidth(PxEventTableItemModel::ColEvent);
    const int newEvent = widths[PxEventTableItemModel::ColEvent];
    // EVENT keeps its old width and its growth is split between DEVICE and TIME. When a compact
    // list goes from 700 to 1000 pixels, EVENT would go from 210 to 300; it stays at 210 and the
    // other two get 45 more each, 345 and 445.
    if (newEvent >= kEventWidthCap && newEvent > oldEvent) {
        const int grown = newEvent - oldEvent;
        widths[PxEventTableItemModel::ColEvent] = oldEvent;
        widths[PxEventTableItemModel::ColDevice] += grown / 2;
        widths[PxEventTableItemModel::ColTime] += grown / 2;
    }
    for (int column = 0; column < PxEventTableItemModel::ColumnCount; ++column)
        setColumnWidth(column, widths[column]);
}

void PxEventListView::paintEvent(QPaintEvent *event)
{
    QPxTableView::paintEvent(event);
}

void PxEventListView::resizeEvent(QResizeEvent *event)
{
    adjustColumnWidth();
    QPxTableView::resizeEvent(event);
}

void PxEventListView::showEvent(QShowEvent *event)
{
    QPxTableView::showEvent(event);
}

void PxEventListView::startDrag(Qt::DropActions supportedActions)
{
    // Calls the Qt base directly, passing over any drag handling in QPxTableView.
    QAbstractItemView::startDrag(supportedActions);
}

void PxEventListView::rebuildMenu()
{
    // QMenu::clear() deletes only actions the menu owns. The separators go, while the three
    // actions belong to the view and can be added again.
    m_pMenu->clear();
    const OpenerSlot &slot = quickViewOpener();
    // An entry shows only when it can work: "Live" needs the shell's opener, "Playback" an opener
    // that can play back.
    if (slot.opener && m_pActLive)
        m_pMenu->addAction(m_pActLive);
    if (slot.playback && m_pActPlayback) {
        if (!m_pMenu->isEmpty())
            m_pMenu->addSeparator();
        m_pMenu->addAction(m_pActPlayback);
    }
    if (m_bFullScreen && m_pActCloseFullScreen) {
        if (!m_pMenu->isEmpty())
            m_pMenu->addSeparator();
        m_pMenu->addAction(m_pActCloseFullScreen);
    }
}

// Really rebuilds the menu, hence the const_cast, so the answer follows the opener and the
// full-screen flag as they are now. With both quick-view actions on offer it gives "Live", "",
// "Playback".
QStringList PxEventListView::menuEntries() const
{
    const_cast<PxEventListView *>(this)->rebuildMenu();
    QStringList entries;
    for (QAction *action : m_pMenu->actions())
        entries << (action->isSeparator() ? QString() : action->text());
    return entries;
}

void PxEventListView::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->globalPos(), indexAt(event->pos()));
    event->accept();
}

// The index is not used: the actions work on the selected row. A point of (0, 0) counts as null
// and means the cursor position.
void PxEventListView::showContextMenu(QPoint point, QModelIndex)
{
    rebuildMenu();
    if (m_pMenu->isEmpty())
        return;
    m_pMenu->exec(point.isNull() ? QCursor::pos() : point);
}

// The DEVICE cell carries the device's guid and the TIME cell the event time, both under
// RecordRole, so the display format does not matter. device may already be set when the answer is
// false, so callers must go by the result.
bool PxEventListView::selectedEvent(TySpDeviceInfo &device, QDateTime &time) const
{
    if (!m_pModel || !selectionModel())
        return false;
    const QModelIndexList selected = selectionModel()->selectedRows(PxEventTableItemModel::ColDevice);
    if (selected.isEmpty())
        return false;
    const QModelIndex index = selected.first();
    const QString guid = index.data(PxEventTableItemModel::RecordRole).toString();
    if (guid.isEmpty())
        return false;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    device = hub->GetDevice(guid);
    if (!device)
        return false;
    // The row may outlast the user's access to its device, so the right is asked for at the moment
    // of use.
    if (!hub->IsUserDevice(hub->Get_LoginUser(), guid)) {
        qCDebug(lcEventListView) << "the logged-in user may not use the device of the row";
        return false;
    }
    time = index.sibling(index.row(), PxEventTableItemModel::ColTime)
               .data(PxEventTableItemModel::RecordRole)
               .toDateTime();
    return true;
}

// Without a record for the logged-in user the answer is false.
bool PxEventListView::userMayPlayBack()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const TySpUserInfo user = hub->GetUserByID(hub->Get_LoginUser());
    return user && HasAuthority(QGlobalConfig::EffectiveAuthority(user->authority), kPlaybackRight);
}

void PxEventListView::openQuickView(bool live)
{
    const OpenerSlot &slot = quickViewOpener();
    // The slots are public and can be called without the menu, so the opener is tested again here.
    if (!slot.opener || (!live && !slot.playback))
        return;
    TySpDeviceInfo device;
    QDateTime time;
    if (!selectedEvent(device, time))
        return;
    if (!live) {
        // Only playback needs this right; live viewing rests on the device check in
        // selectedEvent().
        if (!userMayPlayBack()) {
            qCDebug(lcEventListView) << "no playback right";
            return;
        }
        qCDebug(lcEventListView) << "init quick view pb time" << time;
    }
    if (!IsQuickViewSupportDevice(device->GetDeviceType()))
        return;
    // Passing the view as closeWith ties the pop-up to it: destroying the view closes the pop-up.
    slot.opener(device, live, time, this);
}

void PxEventListView::slotActLiveConnect()
{
    openQuickView(true);
}

void PxEventListView::slotActPlayBackConnect()
{
    openQuickView(false);
}

// The order matters: pause, wait, empty the list, remove the rows, resume. Resuming earlier could
// let new rows in between the two removals. The wait blocks the calling thread, polling every 10
// ms for at most about 2 seconds, and the clear goes ahead either way.
void PxEventListView::clearRows()
{
    if (!m_pModel)
        return;
    m_pModel->SetPause(true);
    QElapsedTimer waited;
    waited.start();
    while (!m_pModel->IsPause() && waited.elapsed() < kPauseWaitMs)
        QThread::msleep(10);
    m_pModel->ClearList();
    m_pModel->RemoveAllRows();
    m_pModel->SetPause(false);
}

// The flag is ignored, since logging in and logging out both clear the list.
void PxEventListView::slotChangeLoginStatus(bool)
{
    clearRows();
}

void PxEventListView::CopyModel(PxEventTableItemModel *source)
{
    // Copying a model onto itself must stop here, as the removal below would empty the source
    // first.
    if (!m_pModel || !source || source == m_pModel)
        return;
    m_pModel->RemoveAllRows();
    const int columns = qMin(source->columnCount(), int(PxEventTableItemModel::ColumnCount));
    for (int row = 0; row < source->rowCount(); ++row) {
        QList<QStandardItem *> cells;
        for (int column = 0; column < columns; ++column) {
            QStandardItem *item = source->item(row, column);
            // A QStandardItem can belong to only one model, so cells are cloned and appendRow
            // takes ownership of the clones. A missing cell becomes an empty item, which keeps the
            // later cells in their columns.
            cells << (item ? item->clone() : new QStandardItem);
        }
        m_pModel->appendRow(cells);
    }
}

} // namespace UI
