/*
 * Drives a combo box made of a face, which shows the current record, and a separate top-level list
 * whose rows wrap the records. Inserting puts a record into a row through makeRow, and the row's
 * click comes back queued to ItemClicked. Selecting from code ends in that same handler, which
 * updates the check marks and the face and then emits itemChange. The face holds a plain record
 * pointer that currentData and currentIndex read, so a record the box owns must be taken off the
 * face before its row leaves the list. The list's size and place are worked out anew at each
 * opening.
 */
#include "OrviaCombobox.h"

#include "WidgetsLog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const char kOwnedRecord[] = "ownedRecord";

// A record the box made itself (insertitem with style, text and data), deleted with the row that
// shows it: rows go later than they leave the list (deleteLater), and a queued click or paint may
// still read the record until then.
class CBoxRecordKeeper : public QObject
{
public:
    // As a child of the row, the keeper goes in the row's QObject destructor, so the record
    // outlives the row's own destructor code.
    CBoxRecordKeeper(QOrviaDroplistItemData *record, QObject *row)
        : QObject(row)
        , m_record(record)
    {
        setObjectName(QLatin1String(kOwnedRecord));
    }
    ~CBoxRecordKeeper() override { delete m_record; }

private:
    QOrviaDroplistItemData *m_record;
};

// Searches by name because the keeper has no Q_OBJECT macro, so findChild could not tell its type
// from other QObjects. A null row, or one around a caller's record, gives false.
bool OwnsItsRecord(const QOrviaDroplistItem *row)
{
    return row && row->findChild<QObject *>(QLatin1String(kOwnedRecord), Qt::FindDirectChildrenOnly);
}

} // namespace

QOrviaCombobox::QOrviaCombobox(PaletteData face, PaletteData list, QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_listPalette(list)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_face = new QOrviaDropdown(face);
    m_list = new QOrviaDroplist(list, nullptr);
    // The face was made without a parent; adding it to the layout makes it a child of the box,
    // which then deletes it.
    layout->addWidget(m_face);
    connect(m_face, &UI::PixmapWidget::clicked, this, &QOrviaCombobox::openDropList);
    // An outside press or a lost activation only closes: a toggle would open a list that has
    // already been hidden again.
    connect(m_list, &QOrviaDroplist::signalWindowDeactivate, this, &QOrviaCombobox::closeDropList);
    // Escape rejects the dialog, which hides it; the face follows.
    connect(m_list, &QDialog::finished, this, &QOrviaCombobox::closeDropList);
    m_list->installEventFilter(this);
}

QOrviaCombobox::~QOrviaCombobox()
{
    // The list has no parent, so it goes with the box, and with its rows the records the box made;
    // the caller's records stay the caller's.
    delete m_list;
}

QPoint QOrviaCombobox::autoDropPosition(const QRect &anchor, int height, const QRect &screen)
{
    const QPoint below(anchor.left(), anchor.bottom() + 1);
    if (below.y() + height > screen.bottom() + 1)
        return QPoint(anchor.left(), anchor.top() - height);
    return below;
}

void QOrviaCombobox::setSize(int w, int h)
{
    setFixedSize(w, h);
}

void QOrviaCombobox::WidenToEntries()
{
    QFont *skinFont = m_face->font();
    const QFontMetrics metrics(skinFont ? *skinFont : m_face->QWidget::font());
    int widest = 0;
    for (QOrviaDroplistItem *row : m_list->rows()) {
        const QOrviaDroplistItemData *record = row->record();
        if (record && (record->style == DropListItem_Text || record->style == DropListItem_CheckText))
            widest = qMax(widest, metrics.horizontalAdvance(record->text));
    }
    // The face spans the box; what it keeps beside its text (margins, arrow) does not change with its
    // width, which may not be laid out yet.
    const int beside = m_face->width() - m_face->usableTextWidth();
    // If 96 of the face's 120 pixels can hold text, 24 lie beside it, and a widest entry of 130
    // makes the box 154 wide. Entries added later are not measured until the next call.
    if (widest + beside > width())
        setSize(widest + beside, height());
}

void QOrviaCombobox::setDropListDirection(DROPDOWNDIRECTION direction)
{
    m_direction = direction;
}

void QOrviaCombobox::setDropdownPm(QPixmap *closed, QPixmap *open)
{
    m_face->setOpenClosePm(closed, open);
}

void QOrviaCombobox::setVerticalScrollBar(QScrollBar *bar)
{
    m_list->setVerticalScrollBar(bar);
}

QOrviaDroplistItem *QOrviaCombobox::makeRow(QOrviaDroplistItemData *record)
{
    // A copy, so the changed selected background of check-text rows does not reach rows of other
    // styles.
    PaletteData palette = m_listPalette;
    if (record && record->style == DropListItem_CheckText)
        palette.bgColors[eComboState_Selected] = palette.bgColors[eComboState_Normal];
    auto *row = new QOrviaDroplistItem(palette, record);
    // openDropList adds up these same heights, 2 for a separator and 22 for the rest; change them
    // together.
    row->setFixedSize(m_list->width(), record && record->style == DropListItem_Separator ? 2 : 22);
    // Queued, so the row has finished its own mouse handling before a slot of itemChange can, for
    // example, replace the rows.
    connect(row, &UI::PixmapWidget::clicked, this, qOverload<>(&QOrviaCombobox::ItemClicked), Qt::QueuedConnection);
    return row;
}

qint64 QOrviaCombobox::insertitem(QOrviaDroplistItemData *record)
{
    return m_list->insertitem(makeRow(record));
}

qint64 QOrviaCombobox::insertitem(DropListItemStyle style, QString text, QVariant data)
{
    return insertitem(style, text, data, 0);
}

qint64 QOrviaCombobox::insertitem(DropListItemStyle style, QString text, QVariant data, long long key)
{
    auto *record = new QOrviaDroplistItemData(style);
    record->text = text;
    record->data = data;
    record->key = key;
    QOrviaDroplistItem *row = makeRow(record);
    // From here on the record dies with the row, so nobody else may delete it or use it after
    // that.
    new CBoxRecordKeeper(record, row);
    return m_list->insertitem(row);
}

qint64 QOrviaCombobox::insertitem(int index, QOrviaDroplistItemData *record)
{
    return m_list->insertitem(index, makeRow(record));
}

qint64 QOrviaCombobox::updateitem(int index, QOrviaDroplistItemData *record)
{
    const auto &rows = m_list->rows();
    // The old row's record may go with it, so the face lets go first. The check is needed because
    // QList::at requires a valid index.
    if (index >= 0 && index < rows.size())
        forgetOnFace(rows.at(index));
    return m_list->updateitem(index, makeRow(record));
}

void QOrviaCombobox::removeitemAll()
{
    for (QOrviaDroplistItem *row : m_list->rows())
        forgetOnFace(row);
    m_list->removeitemAll();
}

// Leaves a caller's record on the face even when its row goes: currentData() still returns it,
// while currentIndex() gives -1 once no row holds it.
void QOrviaCombobox::forgetOnFace(QOrviaDroplistItem *leaving)
{
    // A record the box made goes with its row; the face must not show it after that.
    if (OwnsItsRecord(leaving) && m_face->record() == leaving->record()) {
        m_face->setRecord(nullptr);
        m_face->update();
    }
}

QOrviaDroplistItemData *QOrviaCombobox::itemData(unsigned long long key) const
{
    return m_list->itemData(key);
}

QOrviaDroplistItem *QOrviaCombobox::item(unsigned long long key) const
{
    return m_list->item(key);
}

QOrviaDroplistItemData *QOrviaCombobox::currentData() const
{
    return m_face->record();
}

// Compares record pointers, not keys or texts, and counts separators too: after one entry and a
// separator, the next entry has index 2. An empty face gives -1.
int QOrviaCombobox::currentIndex() const
{
    QOrviaDroplistItemData *current = m_face->record();
    if (!current)
        return -1;
    const auto &rows = m_list->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i)->record() == current)
            return i;
    return -1;
}

QList<QOrviaDroplistItemData *> QOrviaCombobox::getCheckedData() const
{
    QList<QOrviaDroplistItemData *> checked;
    for (QOrviaDroplistItem *row : m_list->rows()) {
        QOrviaDroplistItemData *record = row->record();
        if (record && record->style == DropListItem_CheckText && record->checked)
            checked << record;
    }
    return checked;
}

QList<QOrviaDroplistItemData *> QOrviaCombobox::getStyleItemList(DropListItemStyle style) const
{
    QList<QOrviaDroplistItemData *> records;
    for (QOrviaDroplistItem *row : m_list->rows())
        if (row->record() && row->record()->style == style)
            records << row->record();
    return records;
}

// Acts like a click and ends in itemChange; a check-text entry is toggled, so selecting a ticked
// one unticks it. A null row clears all choices without the signal.
void QOrviaCombobox::selectItem(QOrviaDroplistItem *row)
{
    if (!row) {
        initItemState();
        return;
    }
    m_face->setRecord(row->record());
    m_face->repaint();
    ItemClicked(row);
}

void QOrviaCombobox::selectItem(unsigned long long key)
{
    selectItem(m_list->item(key));
}

// A null record is ignored, but one that no row holds clears the selection.
void QOrviaCombobox::selectItem(QOrviaDroplistItemData *record)
{
    if (!record)
        return;
    for (QOrviaDroplistItem *row : m_list->rows()) {
        if (row->record() == record) {
            selectItem(row);
            return;
        }
    }
    initItemState();
}

void QOrviaCombobox::selectIndex(int index)
{
    // Also keeps a check-text entry that is already current from being toggled back.
    if (index == currentIndex())
        return;
    const auto &rows = m_list->rows();
    if (index < 0 || index >= rows.size()) {
        initItemState();
        return;
    }
    selectItem(rows.at(index));
}

// The row gets the plain look whatever `checked` says; a caller that wants it shown as current
// must set that look afterwards.
void QOrviaCombobox::resetRow(QOrviaDroplistItem *row, bool checked)
{
    if (QOrviaDroplistItemData *record = row->record())
        record->checked = checked;
    row->setCurrentLook(false);
    row->setComboState(eComboState_Normal);
    row->update();
}

void QOrviaCombobox::initItemState()
{
    for (QOrviaDroplistItem *row : m_list->rows())
        resetRow(row, false);
    m_face->setRecord(nullptr);
    m_face->repaint();
    update();
}

void QOrviaCombobox::openDropList()
{
    if (m_list->isVisible()) {
        closeDropList();
        update();
        return;
    }
    // One pixel less on each side; the x offset of 1 in the positions below is the left one.
    const int width = this->width() - 2;
    int height = 0;
    int entries = 0;
    for (QOrviaDroplistItem *row : m_list->rows()) {
        row->setFixedWidth(width);
        const bool separator = row->record() && row->record()->style == DropListItem_Separator;
        if (!separator)
            ++entries;
        // At the eleventh entry the sum so far, separators included, is replaced by 10 * 22 + 11 =
        // 231. Shorter lists get their full height: three entries and a separator take 3 * 22 + 2
        // = 68.
        if (entries == 11) {
            // Ten rows and a half: the scroll bar shows there is more.
            height = 231;
            break;
        }
        height += separator ? 2 : 22;
    }
    m_list->setFixedHeight(height);
    m_list->setFixedWidth(width);

    const int faceHeight = m_face->height();
    QPoint position;
    switch (m_direction) {
    case DROPDOWN_AUTO: {
        const QRect anchor(mapToGlobal(QPoint(1, 0)), QSize(width, faceHeight));
        const QScreen *screen = this->screen();
        position = autoDropPosition(anchor, height, screen ? screen->availableGeometry() : QRect());
        break;
    }
    case DROPDOWN_DOWN:
        position = mapToGlobal(QPoint(1, faceHeight));
        break;
    case DROPDOWN_UP:
        position = mapToGlobal(QPoint(1, -height));
        break;
    default:
        position = m_list->pos();
        break;
    }
    m_list->move(position);
    // A modal window blocks input to other windows, and the list has no parent to tie it to one,
    // so over a modal window it becomes application-modal itself. Qt applies a changed modality
    // only to a hidden window, hence before show().
    const QWidget *below = QApplication::topLevelAt(position);
    m_list->setWindowModality(below && below->windowModality() != Qt::NonModal ? Qt::ApplicationModal : Qt::NonModal);
    m_list->show();
    qCDebug(lcWidgets) << "drop list at" << m_list->mapToGlobal(QPoint(0, 0));
    m_face->setOpenLook(true);
    update();
}

void QOrviaCombobox::closeDropList()
{
    m_face->setOpenLook(false);
    m_list->hide();
}

bool QOrviaCombobox::eventFilter(QObject *watched, QEvent *event)
{
    // A press that closes the pop-up is replayed by Qt to the widget under it; on the face that
    // would open the list again at once, as Qt's own combo box knows.
    if (watched == m_list
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPos();
        if (QRect(m_face->mapToGlobal(QPoint(0, 0)), m_face->size()).contains(global))
            m_list->setAttribute(Qt::WA_NoMouseReplay);
    }
    return UI::PixmapWidget::eventFilter(watched, event);
}

void QOrviaCombobox::ItemClicked()
{
    // A queued click may arrive after its row was taken out of the list (and is to be deleted), so the
    // sender is only compared with the rows, never used before it is found among them.
    const QObject *from = sender();
    // A row no longer in the list finds no match, and its click is dropped without itemChange.
    for (QOrviaDroplistItem *row : m_list->rows()) {
        if (row == from) {
            ItemClicked(row);
            return;
        }
    }
}

void QOrviaCombobox::ItemClicked(QOrviaDroplistItem *data)
{
    QOrviaDroplistItemData *record = data ? data->record() : nullptr;
    if (!record) {
        update();
        emit itemChange();
        return;
    }
    const auto &rows = m_list->rows();
    switch (record->style) {
    case DropListItem_Text:
    case DropListItem_Color:
    case DropListItem_Icon:
    case DropListItem_Stroke:
        // An ordinary entry clears the flags of the other records; one with `all` set flags every
        // record instead.
        for (QOrviaDroplistItem *row : rows)
            resetRow(row, record->all);
        data->setCurrentLook(true);
        record->checked = true;
        m_face->setRecord(record);
        m_face->repaint();
        closeDropList();
        break;
    case DropListItem_CheckText: {
        record->checked = !record->checked;
        data->setCurrentLook(record->checked);
        if (record->all)
            for (QOrviaDroplistItem *row : rows)
                resetRow(row, record->checked);
        QOrviaDroplistItem *allRow = nullptr;
        bool everything = true;
        // Take A, B and C plus an entry for all, everything ticked. Unticking C makes `everything`
        // false, so the entry for all is unticked below and the summary names A and B. Ticking C
        // again makes it true, and the entry for all is ticked and lends its text.
        for (QOrviaDroplistItem *row : rows) {
            QOrviaDroplistItemData *r = row->record();
            if (!r)
                continue;
            if (r->all)
                allRow = row;
            else if (!r->checked)
                everything = false;
        }
        QString summary;
        if (everything) {
            if (allRow) {
                allRow->record()->checked = true;
                allRow->update();
                summary = allRow->record()->text;
            } else {
                summary = record->text;
            }
        } else {
            // getCheckedData returns a list of its own, so clearing a flag does not disturb this
            // loop.
            for (QOrviaDroplistItemData *checked : getCheckedData()) {
                if (checked->all) {
                    checked->checked = false;
                    if (allRow)
                        allRow->update();
                } else {
                    summary += checked->text + QStringLiteral(", ");
                }
            }
        }
        m_face->setSummaryText(summary);
        // The face keeps the entry clicked last, ticked or not, and currentIndex() reports that
        // one; the ticked set comes from getCheckedData().
        m_face->setRecord(record);
        m_face->repaint();
        update();
        break;
    }
    // Separators land here: no record changes, yet itemChange is still emitted below.
    default:
        break;
    }
    update();
    emit itemChange();
}
