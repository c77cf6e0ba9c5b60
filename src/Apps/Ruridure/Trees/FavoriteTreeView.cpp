/*
 * Shows the stored favourites as a tree, with a layout sequence's steps as child rows, and turns
 * clicks, menus and drops into run, edit, delete and reorder requests. Rows carry a shared record,
 * but rowFavorite checks it against the hub before anything acts on it, so a row whose favourite
 * is gone does nothing. Creating, renaming and saving go through the registered editor, and
 * running is only signalled to listeners. Default and order changes are written to the database
 * here, with the old values put back when a write fails. The model may be shared by the trees of
 * one container, and its count covers favourites and steps together.
 */
#include "FavoriteTreeView.h"

#include "TreesLog.h"

#include "Config/ConfigLog.h"
#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Database/ConfigDatabase.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>

#include <algorithm>

namespace UI {

namespace {

// These three are compared exactly, case included, with a favourite's type. Any other type counts
// as a whole-screen favourite.
const QString kLayout = QStringLiteral("Live_Layout");
const QString kSequence = QStringLiteral("Live_Layout_Seq");
const QString kStep = QStringLiteral("Live_Layout_Seq_Child");

// One editor serves all trees. The pointer is not owned, so the editor must stay alive while it is
// registered, or be replaced by null first.
IFavoriteEditor *g_editor = nullptr;

} // namespace

void PxFavoriteTreeView::SetFavoriteEditor(IFavoriteEditor *editor)
{
    g_editor = editor;
}

IFavoriteEditor *PxFavoriteTreeView::favoriteEditor()
{
    return g_editor;
}

bool isScreenFavorite(const QString &type)
{
    // Defined by exclusion, so an unknown or empty type is also treated as a screen favourite and
    // gets its menu entries and run path.
    return type != kLayout && type != kSequence && type != kStep;
}

PxFavoriteTreeView::PxFavoriteTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container,
                        container && container->m_pFavoriteTreeModel ? container->m_pFavoriteTreeModel
                                                                     : new PxFavoriteTreeItemModel(qApp))
{
    // The first tree of a container finds no model and creates one; later trees receive that same
    // model. It is a child of the application rather than of this tree, so it survives the tree
    // that created it. Both branches of the base call pass a PxFavoriteTreeItemModel, which is
    // what makes the cast below valid.
    setObjectName(QStringLiteral("PxFavoriteTreeView"));
    m_pFavoriteModel = static_cast<PxFavoriteTreeItemModel *>(m_pModel);
    applySkinLook(false);
    setMinimumSize(0, 0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pMenu = new QPxMenu(this);
    m_pActRun = new QAction(tr("Execution"), this);
    m_pActRun->setToolTip(tr("Execution"));
    m_pActDefault = new QAction(tr("Default Execution Setting"), this);
    m_pActDefault->setToolTip(m_pActDefault->text());
    m_pActDefault->setCheckable(true);
    m_pActDelete = new QAction(tr("Delete"), this);
    m_pActDelete->setToolTip(m_pActDelete->text());
    connect(m_pActRun, &QAction::triggered, this, &PxFavoriteTreeView::slotActRun);
    connect(m_pActDefault, &QAction::triggered, this, &PxFavoriteTreeView::slotActSetRunAsDefault);
    connect(m_pActDelete, &QAction::triggered, this, &PxFavoriteTreeView::slotActDelete);
    m_pSidePanel = parent;
    m_pActRename = new QAction(tr("Rename"), this);
    m_pActModify = new QAction(tr("Save"), this);
    m_pActAddStep = new QAction(tr("Add Layout"), this);
    connect(m_pActRename, &QAction::triggered, this, &PxFavoriteTreeView::slotActRename);
    connect(m_pActModify, &QAction::triggered, this, &PxFavoriteTreeView::slotActModify);
    connect(m_pActAddStep, &QAction::triggered, this, &PxFavoriteTreeView::slotAddLayoutSeqChild);
    m_pAddMenu = new QPxMenu(this);
    m_pActAddOverAll = new QAction(tr("Over All"), this);
    m_pActAddLayout = new QAction(tr("Layout"), this);
    m_pActAddSequence = new QAction(tr("Layout Sequence"), this);
    connect(m_pActAddOverAll, &QAction::triggered, this, &PxFavoriteTreeView::slotAddOverAllFavorite);
    connect(m_pActAddLayout, &QAction::triggered, this, &PxFavoriteTreeView::slotAddLayoutFavorite);
    connect(m_pActAddSequence, &QAction::triggered, this, &PxFavoriteTreeView::slotAddLayoutSeqFavorite);

    // Queued, so the row is expanded only after the code that emitted the signal has returned to
    // the event loop.
    connect(m_pProxy, &QPxTreeItemProxyModel::signalExpandIndex, this, &PxFavoriteTreeView::slotExpandIndex,
            Qt::QueuedConnection);
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxFavoriteTreeView::showContextMenu);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &PxFavoriteTreeView::slotChangeLoginStatus);
    // Queued, so the new order is read and stored after the drop handler has finished, not in the
    // middle of the drag.
    connect(this, &PxFavoriteTreeView::signalReorderItems, this, &PxFavoriteTreeView::slotReorderItems,
            Qt::QueuedConnection);

    // The container's pointer is still null only for the tree that just created the model. That
    // tree publishes and fills it; later trees skip this, as loading again would only rebuild the
    // rows already there. A tree without a container has its own model and fills it itself.
    if (container && !container->m_pFavoriteTreeModel) {
        container->m_pFavoriteTreeModel = m_pFavoriteModel;
        m_pFavoriteModel->setHorizontalHeaderLabels({tr("Favorite")});
        loadModelData();
    } else if (!container) {
        loadModelData();
    }
}

void PxFavoriteTreeView::slotFavoriteCountChange(int)
{
    updateHeaderCount();
}

void PxFavoriteTreeView::slotChangeLoginStatus(bool bLogin)
{
    // The reload below runs on login and logout alike, so the rows follow whatever the hub returns
    // in the new state.
    if (!bLogin && m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

void PxFavoriteTreeView::slotChangeConfig(int)
{
    if (m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

void PxFavoriteTreeView::loadModelData()
{
    // Rebuilds from nothing, so it can be called repeatedly without doubling rows. The count is
    // reset along with the rows because addItem and the loop below only ever add to it.
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->SetCount(0);
    QList<TySpFavoriteInfo> favorites = QGlobalConfig::GetInstance()->GetAllFavorite(false);
    // Null records have to go before sorting, as the comparison dereferences both sides.
    favorites.removeAll(TySpFavoriteInfo());
    // Stable, so favourites with equal sequence numbers keep the hub's order instead of changing
    // places between reloads.
    std::stable_sort(favorites.begin(), favorites.end(),
                     [](const TySpFavoriteInfo &a, const TySpFavoriteInfo &b) { return a->sequence < b->sequence; });
    for (const TySpFavoriteInfo &favorite : qAsConst(favorites)) {
        addItem(m_pModel->invisibleRootItem(), favorite, false);
        m_pModel->IncreaseCount();
    }
    updateHeaderCount();
}

QString PxFavoriteTreeView::itemText(const TySpFavoriteInfo &favorite, bool step)
{
    // A step shows its dwell time after the name: name "Lobby" with a dwell time of 10 gives
    // "Lobby(10)". Callers must set the text again after either value changes.
    if (step || favorite->type == kStep)
        return QStringLiteral("%1(%2)").arg(favorite->favorite_name).arg(favorite->layout.dwell_time);
    return favorite->favorite_name;
}

void PxFavoriteTreeView::addItem(QStandardItem *parent, const TySpFavoriteInfo &favorite, bool step)
{
    // Appends one row and, for a sequence, its step rows. Only the step rows are counted here; the
    // caller counts the row it asked for. A sequence with three steps thus adds 3 here and 1 in
    // the caller, 4 in all.
    const bool named = step || favorite->type == kStep;
    auto *row = new QPxStandardItem(itemText(favorite, step));
    // Qt shows tooltip text that looks like rich text as markup, so a name containing tags is
    // escaped first.
    row->setToolTip(favorite->favorite_name.toHtmlEscaped());
    // Names are not typed into the row itself; slotActRename passes the change through the editor,
    // which also gets the record.
    row->setEditable(false);
    row->setDragEnabled(true);
    row->setDropEnabled(false);
    row->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
    row->setData(int(TREE_DATA_FAVORITE), kTreeKindRole);
    row->setData(QVariant::fromValue(favorite), kTreeRecordRole);
    int icon = TREE_ICON_FAVORITE_ALL;
    if (named || favorite->type == kLayout)
        icon = TREE_ICON_FAVORITE_LAYOUT;
    else if (favorite->type == kSequence)
        icon = TREE_ICON_FAVORITE_SEQUENCE;
    setTreeItemIcon(row, icon);
    parent->appendRow(row);
    // Only a top-level sequence goes on to the loop, so the recursion ends after one level of
    // steps.
    if (step || favorite->type != kSequence)
        return;
    for (auto it = favorite->steps.cbegin(); it != favorite->steps.cend(); ++it) {
        if (!it.value())
            continue;
        addItem(row, it.value(), true);
        m_pModel->IncreaseCount();
    }
}

// Resolves a row to a usable record, or null when the row is no favourite or its favourite is
// gone. A top-level row uses its held record only for the key and returns the hub's current one. A
// step returns the held record, provided its parent row still resolves. Since a null item gives
// null, a caller with a non-null result may use the item without another check.
TySpFavoriteInfo PxFavoriteTreeView::rowFavorite(const QStandardItem *item, bool *isStep)
{
    if (isStep)
        *isStep = false;
    if (!item || item->data(kTreeKindRole).toInt() != TREE_DATA_FAVORITE)
        return {};
    const TySpFavoriteInfo held = item->data(kTreeRecordRole).value<TySpFavoriteInfo>();
    if (!held)
        return {};
    if (item->parent() || held->type == kStep) {
        if (isStep)
            *isStep = true;
        // Steps live in their sequence, not in the hub: the sequence must still be there.
        const TySpFavoriteInfo sequence = item->parent() ? rowFavorite(item->parent()) : TySpFavoriteInfo();
        return item->parent() && !sequence ? TySpFavoriteInfo() : held;
    }
    return QGlobalConfig::GetInstance()->GetFavorite(held->favorite_key);
}

bool PxFavoriteTreeView::editorReady() const
{
    // Gate for every use of g_editor in this class: once it returns true, the pointer can be
    // dereferenced.
    return g_editor && QGlobalConfig::GetInstance()->IsLogined();
}

// Builds the entries for one row, where a null entry stands for a separator. The action slots take
// their row from currentIndex(), not from this index, so the row the menu opens for must also be
// the current one.
QList<QAction *> PxFavoriteTreeView::menuActions(const QModelIndex &index) const
{
    QStandardItem *item = itemAt(index);
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    if (!item || !item->isEnabled() || !favorite)
        return {};
    const bool edit = editorReady();
    // The test of edit comes first because it also guarantees that g_editor is not null.
    const bool live = edit && g_editor->hasLivePanel(m_pSidePanel);
    if (step) {
        if (!edit)
            return {};
        // Steps get no run entry, which matches slotActRun ignoring them; they are run by double
        // click. Deleting a step needs the editor, whereas deleting a whole favourite does not, so
        // that entry is offered below even without one.
        QList<QAction *> actions {m_pActRename};
        if (live)
            actions << m_pActModify;
        return actions << m_pActDelete;
    }
    m_pActRun->setText(QStringLiteral("'%1' %2").arg(item->text(), tr("Execution")));
    QList<QAction *> actions {m_pActRun, nullptr};
    if (favorite->type == kSequence) {
        if (live)
            actions << m_pActAddStep;
        if (edit)
            actions << m_pActRename;
        return actions << m_pActDelete;
    }
    if (edit) {
        actions << m_pActRename;
        // A layout is captured from the current live panel.
        if (isScreenFavorite(favorite->type) || live)
            actions << m_pActModify;
    }
    if (isScreenFavorite(favorite->type)) {
        // The action is shared by all rows, so its check mark is set afresh for the row each time
        // the menu is built.
        m_pActDefault->setChecked(favorite->is_default);
        actions << m_pActDefault;
    }
    return actions << m_pActDelete;
}

QList<QAction *> PxFavoriteTreeView::addMenuActions() const
{
    if (!editorReady())
        return {};
    QList<QAction *> actions {m_pActAddOverAll};
    if (g_editor->hasLivePanel(m_pSidePanel))
        actions << m_pActAddLayout;
    return actions << m_pActAddSequence;
}

void PxFavoriteTreeView::slotHeaderButtonClicked(const QString &name)
{
    if (name != QLatin1String("Add"))
        return;
    const QList<QAction *> actions = addMenuActions();
    if (actions.isEmpty())
        return;
    // Clearing a QMenu deletes only actions the menu owns. These belong to the tree, so they can
    // be added again each time.
    m_pAddMenu->clear();
    for (QAction *action : actions)
        m_pAddMenu->addAction(action);
    m_pAddMenu->exec(QCursor::pos());
}

void PxFavoriteTreeView::slotAddOverAllFavorite()
{
    if (editorReady())
        slotCreateFavorite(g_editor->addFavorite(IFavoriteEditor::AddOverAll, m_pSidePanel));
}

void PxFavoriteTreeView::slotAddLayoutFavorite()
{
    if (editorReady())
        slotCreateFavorite(g_editor->addFavorite(IFavoriteEditor::AddLayout, m_pSidePanel));
}

void PxFavoriteTreeView::slotAddLayoutSeqFavorite()
{
    if (editorReady())
        slotCreateFavorite(g_editor->addFavorite(IFavoriteEditor::AddLayoutSequence, m_pSidePanel));
}

void PxFavoriteTreeView::slotCreateFavorite(const QString &sGuid)
{
    // An empty key, or one the hub does not know, adds nothing. A new favourite goes to the end of
    // the list; its sequence number affects the position only at the next reload.
    const TySpFavoriteInfo favorite
        = sGuid.isEmpty() ? TySpFavoriteInfo() : QGlobalConfig::GetInstance()->GetFavorite(sGuid);
    if (!favorite)
        return;
    addItem(m_pModel->invisibleRootItem(), favorite, false);
    m_pModel->IncreaseCount();
    updateHeaderCount();
}

void PxFavoriteTreeView::slotAddLayoutSeqChild()
{
    bool step = false;
    // The type is checked again here, since the slot works on the current row and only a sequence
    // can take steps.
    const TySpFavoriteInfo sequence = rowFavorite(itemAt(currentIndex()), &step);
    if (!editorReady() || !sequence || step || sequence->type != kSequence)
        return;
    const int index = g_editor->addSequenceStep(sequence, m_pSidePanel);
    // A negative index from the editor means there is no new step to show.
    if (index >= 0)
        slotCreateLayoutSeqChild(sequence->favorite_key, index);
}

void PxFavoriteTreeView::slotCreateLayoutSeqChild(const QString &sGuid, int index)
{
    // Looks the sequence up by key among the top-level rows, not by the current selection. An
    // index without a step adds no row.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row);
        const TySpFavoriteInfo sequence = rowFavorite(item);
        if (!sequence || sequence->favorite_key != sGuid)
            continue;
        if (const TySpFavoriteInfo step = sequence->steps.value(index)) {
            addItem(item, step, true);
            m_pModel->IncreaseCount();
            updateHeaderCount();
        }
        return;
    }
}

void PxFavoriteTreeView::slotActRename()
{
    QStandardItem *item = itemAt(currentIndex());
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    if (!editorReady() || !favorite)
        return;
    // The editor gets the owning sequence only for a step; for a top-level favourite this argument
    // is null.
    const TySpFavoriteInfo sequence = step && item->parent() ? rowFavorite(item->parent()) : TySpFavoriteInfo();
    if (g_editor->renameFavorite(favorite, sequence, m_pSidePanel)) {
        // The text is built from the record after the editor has returned, so it shows the name
        // the record now has. Nothing changes in the row when the editor reports failure.
        item->setText(itemText(favorite, step));
        item->setToolTip(favorite->favorite_name.toHtmlEscaped());
    }
}

void PxFavoriteTreeView::slotActModify()
{
    QStandardItem *item = itemAt(currentIndex());
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    // A sequence has no content of its own to save from a panel; its steps are saved one by one.
    if (!editorReady() || !favorite || favorite->type == kSequence)
        return;
    const TySpFavoriteInfo sequence = step && item->parent() ? rowFavorite(item->parent()) : TySpFavoriteInfo();
    // The text is set again because a step's label contains its dwell time, not just its name.
    if (g_editor->saveFavorite(favorite, sequence, m_pSidePanel))
        item->setText(itemText(favorite, step));
}

void PxFavoriteTreeView::showContextMenu(QPoint, QModelIndex index)
{
    const QList<QAction *> actions = menuActions(index);
    if (actions.isEmpty())
        return;
    // The tree owns the actions, so clearing the menu leaves them usable and removes only the
    // separators the menu made for itself.
    m_pMenu->clear();
    for (QAction *action : actions) {
        if (action)
            m_pMenu->addAction(action);
        else
            m_pMenu->addSeparator();
    }
    m_pMenu->exec(QCursor::pos());
}

void PxFavoriteTreeView::slotExpandIndex(const QModelIndex &index, bool expand)
{
    // The index belongs to the source model while the view works on the proxy, so it has to be
    // mapped. A row the proxy does not show maps to an invalid index and is skipped.
    const QModelIndex view = m_pProxy->mapFromSource(index);
    if (view.isValid() && !isExpanded(view))
        setExpanded(view, expand);
}

void PxFavoriteTreeView::slotActRun()
{
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(itemAt(currentIndex()), &step);
    if (!favorite || step)
        return;
    runFavorite(favorite, false);
}

bool PxFavoriteTreeView::runFavorite(const TySpFavoriteInfo &favorite, bool step)
{
    // Layouts, steps and sequences are signalled with the whole record, as a step cannot be looked
    // up in the hub by key. Screen favourites are signalled by key alone.
    if (step || favorite->type == kLayout || favorite->type == kStep) {
        emit signalExecuteFavoriteLayout(favorite);
        return true;
    }
    if (favorite->type == kSequence) {
        emit signalExecuteFavoriteLayoutSeq(favorite);
        return true;
    }
    if (!isScreenFavorite(favorite->type))
        return false;
    qCDebug(lcFavorite).noquote() << "favorite run" << favorite->favorite_key << "asked";
    emit signalApplyFavorite(favorite->favorite_key);
    return true;
}

void PxFavoriteTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStandardItem *item = itemAtPoint(event->pos());
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    // A non-null favourite implies a non-null item, so the order of these two tests matters.
    if (!favorite || !item->isEnabled())
        return;
    // A whole-screen favourite runs on a double click only when it is of type "All".
    if (step || !isScreenFavorite(favorite->type) || favorite->type == QStringLiteral("All"))
        runFavorite(favorite, step);
}

bool PxFavoriteTreeView::storeFavorites(const QList<TySpFavoriteInfo> &favorites)
{
    // Stops at the first failure, when earlier records have already been written: if the second of
    // three fails, the first holds its new value. Callers therefore restore the old values in
    // memory and call this again.
    Database::QConfigDatabase *db = Database::QConfigDatabase::GetInstance();
    for (const TySpFavoriteInfo &favorite : favorites)
        if (!db->updateTblFavorites(favorite))
            return false;
    return true;
}

void PxFavoriteTreeView::slotActSetRunAsDefault()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    bool step = false;
    const TySpFavoriteInfo chosen = rowFavorite(itemAt(currentIndex()), &step);
    QFavoriteManager *codec = hub->GetFavoriteMgr();
    if (!chosen || step || !codec)
        return;
    // Read before the loop, which clears the flag on every favourite, the chosen one included. The
    // choice is a toggle: choosing B while A is the default leaves only B set, and choosing B
    // again leaves no default.
    const bool wasDefault = chosen->is_default;
    const QList<TySpFavoriteInfo> favorites = hub->GetAllFavorite(false);
    // Kept in the same order as the favourites, so the same position in both lists restores each
    // record.
    QList<QPair<bool, QString>> before;
    for (const TySpFavoriteInfo &favorite : favorites) {
        before.append({favorite->is_default, favorite->favorite_xml});
        // The flag is changed before the text is converted, so that the text is made from the new
        // state.
        favorite->is_default = false;
        // Each kind keeps its own content: a layout or sequence written as a screen would lose it.
        favorite->favorite_xml = codec->ConvertFavoriteText(*favorite);
    }
    // Relies on the chosen record being the same shared object as the one in the list: only then
    // does storing the list also store this change. Its text is converted a second time because
    // the loop made it with the flag cleared.
    chosen->is_default = !wasDefault;
    chosen->favorite_xml = codec->ConvertFavoriteText(*chosen);
    if (storeFavorites(favorites))
        return;
    for (int i = 0; i < favorites.size(); ++i) {
        favorites.at(i)->is_default = before.at(i).first;
        favorites.at(i)->favorite_xml = before.at(i).second;
    }
    storeFavorites(favorites);
    qCWarning(lcTrees) << "the startup favourite could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The favorite could not be saved."));
    loadModelData();
}

void PxFavoriteTreeView::slotActDelete()
{
    QStandardItem *item = itemAt(currentIndex());
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    if (!favorite)
        return;
    if (step) {
        const TySpFavoriteInfo sequence = item->parent() ? rowFavorite(item->parent()) : TySpFavoriteInfo();
        if (!editorReady() || !sequence)
            return;
        // The row is removed only after the editor confirms, so a refused deletion leaves the tree
        // as it was.
        if (!g_editor->deleteStep(favorite, sequence, m_pSidePanel))
            return;
        m_pModel->removeRow(item->row(), item->parent()->index());
        m_pModel->SetCount(std::max(0, m_pModel->GetCount() - 1));
        // The later steps' rows show the same records; the index order is the row order.
        updateHeaderCount();
        return;
    }
    if (!QGlobalConfig::GetInstance()->DeleteFavorite(favorite->favorite_key, true)) {
        qCWarning(lcTrees) << "favourite" << favorite->favorite_index << "could not be deleted";
        showMessage(QColorMessageBox::Warning, tr("The favorite could not be deleted."));
        return;
    }
    // The count follows the rows: the favourite and its steps.
    const int rows = 1 + item->rowCount();
    m_pModel->removeRow(item->row());
    m_pModel->SetCount(std::max(0, m_pModel->GetCount() - rows));
}

// ---- Drag and drop ------------------------------------------------------------------------------

bool PxFavoriteTreeView::acceptsMove(const QList<QStandardItem *> &items, const QPoint &pos, QStandardItem **target,
                                     DropPlace *place) const
{
    // Step rows among the dragged items are left out, and exactly one favourite must remain;
    // several at once are refused.
    QList<TySpFavoriteInfo> dragged;
    for (QStandardItem *item : items) {
        bool step = false;
        const TySpFavoriteInfo favorite = rowFavorite(item, &step);
        if (favorite && !step)
            dragged << favorite;
    }
    if (dragged.size() != 1)
        return false;
    *place = dropPlaceAt(pos, target);
    // No row under the pointer means the free area below the list, which is allowed and puts the
    // favourite at the end.
    if (!*target)
        return true;
    bool step = false;
    const TySpFavoriteInfo over = rowFavorite(*target, &step);
    // Steps and the dragged favourite itself are no targets. Comparing the shared pointers is
    // enough, as both records come from the hub by key.
    return over && !step && over != dragged.first();
}

void PxFavoriteTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag from another application has no source widget and is refused at once. Whether the
    // rows come from this tree's model is decided on each move.
    if (!event->source() || !dropsAllowed()) {
        event->ignore();
        return;
    }
    event->accept();
}

void PxFavoriteTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    QPxTreeView::dragMoveEvent(event);
    QStandardItem *target = nullptr;
    DropPlace place = DropOnViewport;
    // The source model is compared before the items are read, so rows of another model are never
    // handled as rows of this one. The accept or ignore below has the last word over what the base
    // class set.
    if (dropsAllowed() && pxDragSourceModel(event->source()) == m_pModel
        && acceptsMove(readPxDragItems(event, kPxTreeDragFormat), event->pos(), &target, &place)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PxFavoriteTreeView::dropEvent(QDropEvent *event)
{
    const QList<QStandardItem *> items = pxDragSourceModel(event->source()) == m_pModel
        ? readPxDragItems(event, kPxTreeDragFormat)
        : QList<QStandardItem *>();
    if (!dropFavorite(items, event->pos())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool PxFavoriteTreeView::dropFavorite(const QList<QStandardItem *> &items, const QPoint &pos)
{
    QStandardItem *target = nullptr;
    DropPlace place = DropOnViewport;
    // Checked again at the drop itself, which also fills in the target and place used below.
    if (!dropsAllowed() || !acceptsMove(items, pos, &target, &place))
        return false;
    // acceptsMove tolerates step rows beside the one favourite, so the top-level row has to be
    // picked out here.
    QStandardItem *moved = nullptr;
    for (QStandardItem *item : items)
        if (!item->parent())
            moved = item;
    if (!moved)
        return false;
    // On a row the favourite goes directly below it.
    const int row = target ? (place == DropAbove ? target->row() : target->row() + 1) : m_pModel->rowCount();
    // With the target at row 2, dropping above gives 2, and dropping on or below it gives 3.
    // Without a target the row count is used, which is the end.
    moveItems({moved}, nullptr, row);
    emit signalReorderItems();
    return true;
}

void PxFavoriteTreeView::slotReorderItems()
{
    QList<TySpFavoriteInfo> ordered;
    QList<int> before;
    int counter = 0;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        bool step = false;
        const TySpFavoriteInfo favorite = rowFavorite(m_pModel->item(row), &step);
        if (!favorite || step)
            continue;
        // Numbers the rows from 1 in the order shown: sequences 5, 2, 9 become 1, 2, 3. Rows whose
        // favourite is gone use up no number, and the old values are kept in step with the ordered
        // list for restoring.
        before << favorite->sequence;
        favorite->sequence = ++counter;
        ordered << favorite;
    }
    if (storeFavorites(ordered))
        return;
    for (int i = 0; i < ordered.size(); ++i)
        ordered.at(i)->sequence = before.at(i);
    // Some records may already have been stored with new numbers, so the old ones are written back
    // before the reload sorts the rows by them again.
    storeFavorites(ordered);
    qCWarning(lcTrees) << "the favourite order could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The favorite order could not be saved."));
    loadModelData();
}

} // namespace UI
