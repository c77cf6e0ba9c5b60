#include "FavoriteTreeView.h"

#include "TreesLog.h"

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

const QString kLayout = QStringLiteral("Live_Layout");
const QString kSequence = QStringLiteral("Live_Layout_Seq");
const QString kStep = QStringLiteral("Live_Layout_Seq_Child");

} // namespace

bool isScreenFavorite(const QString &type)
{
    return type != kLayout && type != kSequence && type != kStep;
}

PxFavoriteTreeView::PxFavoriteTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container,
                        container && container->m_pFavoriteTreeModel ? container->m_pFavoriteTreeModel
                                                                     : new PxFavoriteTreeItemModel(qApp))
{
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

    connect(m_pProxy, &QPxTreeItemProxyModel::signalExpandIndex, this, &PxFavoriteTreeView::slotExpandIndex,
            Qt::QueuedConnection);
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxFavoriteTreeView::showContextMenu);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &PxFavoriteTreeView::slotChangeLoginStatus);
    connect(this, &PxFavoriteTreeView::signalReorderItems, this, &PxFavoriteTreeView::slotReorderItems,
            Qt::QueuedConnection);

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
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->SetCount(0);
    QList<TySpFavoriteInfo> favorites = QGlobalConfig::GetInstance()->GetAllFavorite(false);
    favorites.removeAll(TySpFavoriteInfo());
    std::stable_sort(favorites.begin(), favorites.end(),
                     [](const TySpFavoriteInfo &a, const TySpFavoriteInfo &b) { return a->sequence < b->sequence; });
    for (const TySpFavoriteInfo &favorite : qAsConst(favorites)) {
        addItem(m_pModel->invisibleRootItem(), favorite, false);
        m_pModel->IncreaseCount();
    }
    updateHeaderCount();
}

void PxFavoriteTreeView::addItem(QStandardItem *parent, const TySpFavoriteInfo &favorite, bool step)
{
    const bool named = step || favorite->type == kStep;
    const QString text = named ? QStringLiteral("%1(%2)").arg(favorite->favorite_name).arg(favorite->layout.dwell_time)
                               : favorite->favorite_name;
    auto *row = new QPxStandardItem(text);
    row->setToolTip(favorite->favorite_name.toHtmlEscaped());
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
    if (step || favorite->type != kSequence)
        return;
    for (auto it = favorite->steps.cbegin(); it != favorite->steps.cend(); ++it) {
        if (!it.value())
            continue;
        addItem(row, it.value(), true);
        m_pModel->IncreaseCount();
    }
}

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

QList<QAction *> PxFavoriteTreeView::menuActions(const QModelIndex &index) const
{
    QStandardItem *item = itemAt(index);
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    if (!item || !item->isEnabled() || !favorite || step)
        return {};
    // Layout favourites run on the current live panel; renaming and saving go through the
    // favourite dialogs, and those entries come with them.
    if (!isScreenFavorite(favorite->type)) {
        m_pActRun->setText(QStringLiteral("'%1' %2").arg(item->text(), tr("Execution")));
        return {m_pActRun, nullptr, m_pActDelete};
    }
    m_pActRun->setText(QStringLiteral("'%1' %2").arg(item->text(), tr("Execution")));
    m_pActDefault->setChecked(favorite->is_default);
    return {m_pActRun, nullptr, m_pActDefault, m_pActDelete};
}

void PxFavoriteTreeView::showContextMenu(QPoint, QModelIndex index)
{
    const QList<QAction *> actions = menuActions(index);
    if (actions.isEmpty())
        return;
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
    emit signalApplyFavorite(favorite->favorite_key);
    return true;
}

void PxFavoriteTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStandardItem *item = itemAtPoint(event->pos());
    bool step = false;
    const TySpFavoriteInfo favorite = rowFavorite(item, &step);
    if (!favorite || !item->isEnabled())
        return;
    // A whole-screen favourite runs on a double click only when it is of type "All".
    if (step || !isScreenFavorite(favorite->type) || favorite->type == QStringLiteral("All"))
        runFavorite(favorite, step);
}

bool PxFavoriteTreeView::storeFavorites(const QList<TySpFavoriteInfo> &favorites)
{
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
    const bool wasDefault = chosen->is_default;
    const QList<TySpFavoriteInfo> favorites = hub->GetAllFavorite(false);
    QList<QPair<bool, QString>> before;
    for (const TySpFavoriteInfo &favorite : favorites) {
        before.append({favorite->is_default, favorite->favorite_xml});
        favorite->is_default = false;
        favorite->favorite_xml = codec->ConvertFavoriteStruct(*favorite);
    }
    chosen->is_default = !wasDefault;
    chosen->favorite_xml = codec->ConvertFavoriteStruct(*chosen);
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
    if (!favorite || step)
        return;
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
    if (!*target)
        return true;
    bool step = false;
    const TySpFavoriteInfo over = rowFavorite(*target, &step);
    return over && !step && over != dragged.first();
}

void PxFavoriteTreeView::dragEnterEvent(QDragEnterEvent *event)
{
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
    if (!dropsAllowed() || !acceptsMove(items, pos, &target, &place))
        return false;
    QStandardItem *moved = nullptr;
    for (QStandardItem *item : items)
        if (!item->parent())
            moved = item;
    if (!moved)
        return false;
    // On a row the favourite goes directly below it.
    const int row = target ? (place == DropAbove ? target->row() : target->row() + 1) : m_pModel->rowCount();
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
        before << favorite->sequence;
        favorite->sequence = ++counter;
        ordered << favorite;
    }
    if (storeFavorites(ordered))
        return;
    for (int i = 0; i < ordered.size(); ++i)
        ordered.at(i)->sequence = before.at(i);
    storeFavorites(ordered);
    qCWarning(lcTrees) << "the favourite order could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The favorite order could not be saved."));
    loadModelData();
}

} // namespace UI
