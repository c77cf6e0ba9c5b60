/*
 * Shows lists of users in a two-column table, one list at a time, each list being a model kept
 * under a string key. The view stays bound to one filter proxy, and changing lists only swaps the
 * proxy's source, so the search text, the sort order and the selection connection outlive the
 * change. Rows carry the shared user record itself, and users are looked up by GUID. Row numbers
 * seen in the view are proxy rows and must be mapped before they are used on a list. The view
 * rules the background, and the delegate draws the texts over it.
 */
#include "UserTblView.h"

#include "Container/VxContainer.h"
#include "Lists/CommonTblLook.h"
#include "SetupKit/Views/CmnHeaderView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SetupKit/Views/ViewRepaint.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace {
constexpr int Centred = Qt::AlignHCenter | Qt::AlignVCenter; // 132
constexpr Qt::ItemFlags RowFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled; // 37
// Key of the list the constructor adds itself, so that the proxy has a source before a caller adds
// one.
const QString AllUsersKey = QStringLiteral("userall_model");

// Null for an invalid index or a cell without a record, so callers must test the result.
TySpUserInfo userOf(const QModelIndex &index)
{
    return index.data(SetupRole::Record).value<TySpUserInfo>();
}
} // namespace

// --- model ---------------------------------------------------------------------------------------

QUserListModel::QUserListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
{ }

// A row below 0 or past the end appends: with 3 rows, -1 and 7 both land at row 3. GUIDs are not
// compared here, so inserting a user twice gives two rows, of which the lookups find only the
// first.
void QUserListModel::insertItem(int row, TySpUserInfo user)
{
    if (!user)
        return;
    QList<QStandardItem *> cells;
    for (const QString &text : {user->id, user->user_name}) {
        auto *cell = new QStandardItem(text);
        cell->setData(Centred, Qt::TextAlignmentRole);
        // Both cells hold the record, so an index from either column leads to the user.
        cell->setData(QVariant::fromValue(user), SetupRole::Record);
        cell->setFlags(RowFlags);
        cells << cell;
    }
    insertRow(row < 0 || row > rowCount() ? rowCount() : row, cells);
}

// Answers a row of this model, or -1. It is no row of the view, which may be sorted or filtered
// differently.
int QUserListModel::rowOf(const QString &guid) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const TySpUserInfo held = userOf(index(row, 0));
        if (held && held->guid == guid)
            return row;
    }
    return -1;
}

// The match is by GUID, so `user` may be a different object with a changed ID or name; it replaces
// the held record in both cells.
bool QUserListModel::updateItem(TySpUserInfo user)
{
    const int row = user ? rowOf(user->guid) : -1;
    if (row < 0)
        return false;
    // A new text can make the proxy re-sort at once, but rows in this model do not move, so `row`
    // stays right for the steps below.
    item(row, 0)->setText(user->id);
    item(row, 1)->setText(user->user_name);
    for (int column = 0; column < 2; ++column)
        item(row, column)->setData(QVariant::fromValue(user), SetupRole::Record);
    return true;
}

void QUserListModel::removeItem(const QModelIndex &index)
{
    if (index.isValid())
        removeRow(index.row());
}

// On false `index` is left as it was; on true it is a source index in column 0.
bool QUserListModel::findItem(TySpUserInfo user, QModelIndex &index) const
{
    const int row = user ? rowOf(user->guid) : -1;
    if (row < 0)
        return false;
    index = this->index(row, 0);
    return true;
}

TySpUserInfo QUserListModel::findItem(QString guid) const
{
    const int row = rowOf(guid);
    return row < 0 ? TySpUserInfo() : userOf(index(row, 0));
}

// --- filter --------------------------------------------------------------------------------------

QUserListProxyModel::QUserListProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Changes in the list are sorted and filtered again at once, so a renamed user can move or
    // drop out of a running search.
    setDynamicSortFilter(true);
}

bool QUserListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The base tests just its key column, by default column 0. The loop below widens the search to
    // the other column: "ann" misses the ID "u7" but keeps the row for the name "Anna".
    if (QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return true;
    const QRegularExpression expression = filterRegularExpression();
    for (int column = 0; column < sourceModel()->columnCount(sourceParent); ++column) {
        const QString text = sourceModel()->index(sourceRow, column, sourceParent).data().toString();
        if (expression.match(text).hasMatch())
            return true;
    }
    return false;
}

bool QUserListProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The cells hold strings, so IDs sort as text: "10" comes before "9".
    return QSortFilterProxyModel::lessThan(left, right);
}

// --- painter -------------------------------------------------------------------------------------

QUserItemDelegate::QUserItemDelegate(QUserTblView *view, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(view, true, container)
    , m_pTable(view)
{ }

void QUserItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = m_pTable->style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_pTable);
    // The visual position counts, not the column number, so the narrower rectangle goes to
    // whichever column stands first on screen.
    if (m_pTable->horizontalHeader()->visualIndex(index.column()) == 0) {
        text.setLeft(text.left() + 1);
        cell.rect = text;
    }
    QCmnSetupTableStyledItemDelegate::paint(painter, cell, index);
    if (index.column() > 1)
        return;
    painter->save();
    painter->setFont(m_font);
    painter->setPen((cell.state & QStyle::State_Selected) ? m_text3 : m_text1);
    // Elided against the width before the inset below is taken off.
    const QString shown = QFontMetrics(m_font).elidedText(cell.text, cell.textElideMode, text.width() - 5);
    // The inset lies on the side where reading starts. As it narrows the rectangle, a centred text
    // moves by half of it: 10 pixels of inset shift the text by 5.
    if (QApplication::isRightToLeft())
        text.setRight(text.right() - 10);
    else
        text.setLeft(text.left() + 10);
    // NoRole keeps the pen set above; a palette role would replace the colour chosen for selected
    // rows.
    style->drawItemText(painter, text, index.data(Qt::TextAlignmentRole).toInt(), cell.palette, true, shown,
                        QPalette::NoRole);
    painter->restore();
}

bool QUserItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    QStyleOptionButton box;
    box.rect = option.rect;
    const QRect indicator = m_pTable->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pTable);
    // Flips between 0 and 2, the values of Qt::Unchecked and Qt::Checked; a cell without a value
    // reads as 0 and becomes 2. The false returned afterwards lets the view go on handling the
    // release.
    if (indicator.contains(static_cast<QMouseEvent *>(event)->pos()))
        model->setData(index, index.data(Qt::UserRole + 1).toInt() == 2 ? 0 : 2, Qt::UserRole + 1);
    return false;
}

// --- view ----------------------------------------------------------------------------------------

QUserTblView::QUserTblView(QWidget *parent, VxContainer *container)
    : QTableView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    qRegisterMetaType<TySpUserInfo>("TySpUserInfo");
    QPalette palette = this->palette();
    // The background is left to paintEvent, which fills it with m_viewColor.
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setSortingEnabled(true);
    setAcceptDrops(true);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setDropIndicatorShown(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setScrollbarImage();
    setHorizontalScrollBar(m_pHScrollBar);
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    // Without this skin line the constructor stops here, with no header, filter or list. Methods
    // that can be reached in that state therefore test m_pFilterModel, m_pHeader or
    // m_pCurrentModel first.
    GUI_SKIN::LineInfos *line = skin ? skin->get_skin_line_info(1) : nullptr;
    if (!line)
        return;
    QColor *lineColour = skin->get_define_color(9);
    m_linePen = QPen(lineColour ? *lineColour : QColor(), line->width);
    verticalHeader()->hide();
    m_pHeader = new QCmnHeaderView(this, container, false);
    m_pHeader->SetHeaderStringList({QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "ID")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "NAME"))});
    setHorizontalHeader(m_pHeader);
    setItemDelegate(new QUserItemDelegate(this, container));
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (QColor *colour = skin->get_define_color(10))
        m_viewColor = *colour;
    // The order matters: AddModel refuses to work without the filter and also uses the header, and
    // the selection model connected below belongs to the model set here.
    m_pFilterModel = new QUserListProxyModel(this);
    AddModel(AllUsersKey, false);
    setModel(m_pFilterModel);
    setStyle(new QFlatStyle(style(), this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) {
                viewport()->update();
                emit selectionHasChanged(selected.isEmpty());
            });
    SetupViews::RepaintWithSliders(this, m_pVScrollBar, m_pHScrollBar, m_pHeader);
    // The view filters its own events; eventFilter depends on this.
    installEventFilter(this);
}

QUserTblView::~QUserTblView()
{
    delete m_pDropIndex;
}

void QUserTblView::setScrollbarImage()
{
    GUI_SKIN::CSkinEntry *skin = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (!skin)
        return;
    UI::SetScrollBarPictures(m_pVScrollBar, skin, 31, 32, true);
    UI::SetScrollBarPictures(m_pHScrollBar, skin, 33, 34, true);
}

void QUserTblView::setSource(QUserListModel *model)
{
    m_pFilterModel->setSourceModel(model);
    m_pCurrentModel = model;
}

// The new list is shown at once, without a call to ChangeModel. A key already in use answers false
// and keeps its list.
bool QUserTblView::AddModel(QString key, bool isAll)
{
    if (!m_pFilterModel || m_models.contains(key))
        return false;
    auto *model = new QUserListModel(this, 2, m_pContainer);
    m_pHeader->setModel(model);
    setSource(model);
    m_models.insert(key, model);
    if (isAll)
        m_pAllModel = model;
    return true;
}

// False also when the list is already shown, so it need not mean an unknown key.
bool QUserTblView::ChangeModel(QString key)
{
    QUserListModel *model = m_models.value(key);
    if (!model || model == m_pCurrentModel)
        return false;
    setSource(model);
    return true;
}

bool QUserTblView::RemoveModel(QString key)
{
    auto found = m_models.find(key);
    if (found == m_models.end() || !found.value())
        return false;
    QUserListModel *model = found.value();
    found = m_models.erase(found);
    // The proxy lets go of the list before it is deleted. The table then stays without a source
    // until ChangeModel or AddModel gives it one.
    if (model == m_pCurrentModel) {
        m_pFilterModel->setSourceModel(nullptr);
        m_pCurrentModel = nullptr;
    }
    if (model == m_pAllModel)
        m_pAllModel = nullptr;
    // The header gets the list after the removed one, or the last one left: of a, b and c,
    // removing b picks c, removing c picks b. With none left it gets null.
    QUserListModel *next = nullptr;
    if (found != m_models.end())
        next = found.value();
    else if (!m_models.isEmpty())
        next = m_models.last();
    m_pHeader->setModel(next);
    delete model;
    return true;
}

// Appends to `list` without clearing it. It reads the model, not the proxy, so users hidden by a
// search are included.
bool QUserTblView::SelectModelList(QString key, QList<TySpUserInfo> &list) const
{
    QUserListModel *model = m_models.value(key);
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row)
        if (const TySpUserInfo user = userOf(model->index(row, 0)))
            list.append(user);
    return true;
}

// Looks through the hidden lists too and stops at the first hit, so it counts on a user standing
// in one list only.
bool QUserTblView::RemoveUser(const QString &guid)
{
    for (QUserListModel *model : qAsConst(m_models)) {
        const int row = model ? model->rowOf(guid) : -1;
        if (row >= 0) {
            model->removeRow(row);
            return true;
        }
    }
    return false;
}

bool QUserTblView::AppendUser(const QString &key, const TySpUserInfo &user)
{
    QUserListModel *model = m_models.value(key);
    if (!model || !user)
        return false;
    model->insertItem(-1, user);
    // A hidden list does not affect the widths on screen.
    if (model == m_pCurrentModel)
        columnWidthResize();
    return true;
}

void QUserTblView::insertItem(int row, TySpUserInfo user)
{
    if (!m_pCurrentModel || !user)
        return;
    m_pCurrentModel->insertItem(row, user);
    columnWidthResize();
}

// Reaches the shown list only; a user held in another list stays unchanged, without notice.
void QUserTblView::updateItem(TySpUserInfo user)
{
    if (m_pCurrentModel)
        m_pCurrentModel->updateItem(user);
}

void QUserTblView::removeItem(QModelIndex index)
{
    // The index comes from the view: after sorting, its row 0 may be row 2 of the list.
    if (m_pCurrentModel && index.isValid())
        m_pCurrentModel->removeItem(m_pFilterModel->mapToSource(index));
}

TySpUserInfo QUserTblView::getSelectUserInfo(QModelIndex index) const
{
    return index.isValid() ? userOf(index) : TySpUserInfo();
}

TySpUserInfo QUserTblView::getSelectUserInfo(QString guid) const
{
    return m_pCurrentModel ? m_pCurrentModel->findItem(guid) : TySpUserInfo();
}

// The filter belongs to the proxy, so it stays in force when another list is shown. An empty text
// lets every row through.
void QUserTblView::slotKeyboardSearch(const QString &search)
{
    // Typed text is matched as it stands: "[" finds a "[", it is no broken expression.
    if (m_pFilterModel)
        m_pFilterModel->setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(search), QRegularExpression::CaseInsensitiveOption));
}

void QUserTblView::columnWidthResize()
{
    if (m_pHeader)
        CommonTbl::fitColumns(this, {50, 50}, &m_nLastWidth);
}

bool QUserTblView::eventFilter(QObject *watched, QEvent *event)
{
    // Escape clears the selection, and the event still goes on to the base.
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        clearSelection();
    return QTableView::eventFilter(watched, event);
}

void QUserTblView::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking also reports moves without a button; those are kept from the base.
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

void QUserTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    // The ruled lines and edges stand fixed in the viewport while the rows scroll by pixels, so
    // the whole viewport must be drawn anew.
    viewport()->update();
}

void QUserTblView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(QRect(QPoint(0, 0), size()), m_viewColor);
    painter.setPen(m_linePen);
    // Rules the empty space below the last row too. With rows 30 high, a viewport of 100 gets 3
    // lines, at 29, 59 and 89. The row height must not be 0.
    for (int i = 1; i <= viewport()->height() / m_nRowHeight; ++i)
        painter.drawLine(0, m_nRowHeight * i - 1, viewport()->width() - 1, m_nRowHeight * i - 1);
    // Ended before the base opens its own painter on the same viewport.
    painter.end();
    if (!m_pCurrentModel || m_pCurrentModel->rowCount() > 0)
        QTableView::paintEvent(event);
    QPainter edges(viewport());
    edges.setPen(m_viewColor);
    const int edge = isRightToLeft() ? viewport()->width() - 1 : 0;
    edges.drawLine(edge, 0, edge, viewport()->height() - 1);
    if (m_pDropIndex) {
        // An invalid index means the pointer is below the rows, so the mark goes after the last
        // one: with 4 rows of 30, at 120.
        const int row = m_pDropIndex->isValid() ? m_pDropIndex->row() : model()->rowCount();
        const int y = row * rowHeight(0);
        edges.setPen(QApplication::palette().color(QPalette::Highlight));
        edges.drawLine(0, y, viewport()->width() - 1, y);
    }
    if (!horizontalScrollBar()->isVisible()) {
        edges.setPen(m_viewColor);
        edges.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
    }
}

void QUserTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void QUserTblView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
    m_pDropIndex = new QModelIndex(indexAt(event->pos()));
    setProperty("dragFromTreeview", event->mimeData()->hasFormat(QStringLiteral("treeview/x-treeview-item")));
    // Must be repaint(), which paints before it returns; update() would paint later, when
    // m_pDropIndex is already cleared and the mark would not be drawn.
    viewport()->repaint();
    delete m_pDropIndex;
    m_pDropIndex = nullptr;
}

void QUserTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}

void QUserTblView::currentChanged(const QModelIndex &current, const QModelIndex &)
{
    // The base's handling (scrolling to the row) is left out on purpose.
    if (!current.isValid())
        return;
    // Read from column 0 whichever cell became current. When no row is current nothing is sent, so
    // receivers keep the last GUID they heard.
    if (const TySpUserInfo user = userOf(model()->index(current.row(), 0)))
        emit signalCurrentChanged(user->guid);
}
