/*
 * Builds the dialogs that create maps, map groups and item groups, together with the image check
 * and colour list they rely on. Each constructor builds its widgets first and then connects them;
 * OK validates the fields, emits the new record and ends the dialog, while a refused entry shows a
 * message and leaves it open. In the map dialog a chosen, dropped or typed path goes through
 * applyImagePath(), which only drives the preview. OK reads and checks the file again, so the
 * bytes in the record are the ones that passed.
 */
#include "MapDialogs.h"

#include "MapImageLimits.h"
#include "MapViewLog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

namespace UI {

namespace {

// The limit is inclusive: a file of exactly 67,108,864 bytes is accepted. The message in
// MapImageFileProblem() spells out the same figure and has to change with it.
constexpr qint64 kMaxMapFileBytes = 64LL * 1024 * 1024;

QColor definedColour(GUI_SKIN::CSkinEntry *skin, int id)
{
    // Without a skin, or without an entry for the id, the result is an invalid QColor, so callers
    // need no null check of their own.
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

QSpacerItem *fixedSpace(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace

QList<QPair<QString, QColor>> MapItemGroupColors()
{
    // Names are translated at each call, so they follow the translator installed at that moment;
    // QT_TRANSLATE_NOOP only marks the literals for extraction. The context string must be the
    // same in both places or the lookup finds no translation.
    const auto colourName = [](const char *name) { return QCoreApplication::translate("MapItemGroupColors", name); };
    // The order matters: FillMapColorList() numbers the entries from 1 in this order, and the
    // first one is also the fallback colour of the item group dialog.
    return {{colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Red")), QColor(184, 0, 8)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Green")), QColor(8, 184, 0)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Blue")), QColor(0, 72, 184)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Magenta")), QColor(248, 0, 184)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Yellow")), QColor(248, 184, 0)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Cyan")), QColor(0, 184, 248)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Gray")), QColor(184, 184, 184)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "Black")), QColor(8, 8, 8)},
            {colourName(QT_TRANSLATE_NOOP("MapItemGroupColors", "White")), QColor(250, 250, 250)}};
}

QString MapImageFileProblem(const QString &path, QByteArray *data)
{
    // The checks run from cheap to costly, and the size is tested before anything is read, so an
    // oversized file is never loaded into memory. The first failure returns its message and leaves
    // data untouched; data may be null when only the verdict is wanted.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return QObject::tr("The map image file cannot be found.");
    if (info.size() > kMaxMapFileBytes)
        return QObject::tr("The map image file is larger than 64 MiB.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QObject::tr("The map image file cannot be read.");
    const QByteArray bytes = file.readAll();
    // A read error, or a file that changed size since it was examined, shows up as a different
    // length and is refused rather than stored in part.
    if (bytes.size() != info.size())
        return QObject::tr("The map image file cannot be read.");
    // The picture is decoded the way the map view will decode it, size limits included.
    if (MapImageLimits::DecodeImage(bytes).isNull())
        return QObject::tr("The map image file is not a picture the map can show.");
    if (data)
        *data = bytes;
    return {};
}

void ShowMapDialogMessage(QWidget *dialog, GUI_SKIN::CSkinEntry *skin, const QString &text)
{
    // The text also goes to the map log, so a refused entry can be traced there afterwards.
    qCInfo(lcMap) << "map dialog:" << text;
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, dialog, skin));
}

QOrviaLabel *MapDialogFrame::fieldCaption(const QString &text)
{
    QOrviaLabel *label = makeLabel(text, 8, 37, m_pContentWidget);
    label->setFixedHeight(28);
    label->setMinimumWidth(68);
    return label;
}

void MapDialogFrame::fillColorList(QOrviaCombobox *combo)
{
    FillMapColorList(combo);
}

bool SelectMapColor(QOrviaCombobox *combo, const QColor &colour)
{
    // Relies on the keys 1 to 9 that FillMapColorList() gives out, and stops at the first match.
    // The comparison includes alpha: opaque (0, 72, 184) selects key 3, while the same colour half
    // transparent matches nothing.
    for (unsigned long long key = 1; key <= unsigned(MapItemGroupColors().size()); ++key) {
        QOrviaDroplistItemData *record = combo->itemData(key);
        if (record && record->color.rgba() == colour.rgba()) {
            combo->selectItem(key);
            return true;
        }
    }
    return false;
}

void FillMapColorList(QOrviaCombobox *combo)
{
    // Clearing first lets the list be filled again, for instance after a language change, without
    // duplicate entries.
    combo->removeitemAll();
    qint64 key = 1;
    for (const QPair<QString, QColor> &entry : MapItemGroupColors()) {
        combo->insertitem(DropListItem_Color, entry.first, entry.second, key);
        // The colour is stored twice: as the entry's data, which the item group dialog reads on
        // OK, and in the record's color, which SelectMapColor() compares.
        if (QOrviaDroplistItemData *record = combo->itemData(static_cast<unsigned long long>(key)))
            record->color = entry.second;
        ++key;
    }
    combo->selectIndex(0);
}

// ---- ImageDropWidget ----------------------------------------------------------------------------

ImageDropWidget::ImageDropWidget(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    // Qt delivers no drag or drop events to a widget that has not enabled this.
    setAcceptDrops(true);
    setMouseTracking(true);
}

void ImageDropWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag is accepted here, whatever it carries, because Qt sends the drop only to a widget
    // that accepted the drag. What the drop holds is sorted out in dropEvent().
    event->acceptProposedAction();
}

void ImageDropWidget::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void ImageDropWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void ImageDropWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData() || !event->mimeData()->hasUrls())
        return;
    QStringList paths;
    // Only files of this machine become maps; other URLs are passed over.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    // A drop of URLs is accepted even when none of them is a local file; the signal is then left
    // out and the dialog keeps its present image.
    event->acceptProposedAction();
    if (!paths.isEmpty())
        emit sigImageDrop(paths);
}

// ---- AddMapDialog -------------------------------------------------------------------------------

AddMapDialog::AddMapDialog(tySpMap map, QWidget *parent)
    : MapDialogFrame(parent)
    , m_spMap(std::move(map))
{
    // The three builders must run before the connects below, which use the buttons and fields they
    // create.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The opener owns the dialog (often on its stack) and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &AddMapDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &AddMapDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &AddMapDialog::slotClickedBtnCancel);
    // The queued connections run the slot once the event loop is back in control. The file dialog
    // therefore opens after the click has been handled, and a dropped picture is decoded after the
    // drop event has returned to the drag's source.
    connect(m_pFolderButton, &QOrviaButton::clicked, this, &AddMapDialog::sltChooseImage, Qt::QueuedConnection);
    connect(m_pDropButton, &QOrviaButton::clicked, this, &AddMapDialog::sltChooseImage, Qt::QueuedConnection);
    connect(m_pDropArea, &ImageDropWidget::sigImageDrop, this, &AddMapDialog::sltImageDrop, Qt::QueuedConnection);
    // A typed path is taken when the operator leaves the field.
    connect(m_pImagePathEdit, &QLineEdit::editingFinished, this, [this] { applyImagePath(m_pImagePathEdit->text()); });
}

void AddMapDialog::makeTitleWidget()
{
    setWindowTitle(tr("Add Map"));
    makeTitleStrip(tr("Add Map"));
}

void AddMapDialog::makeContentWidget()
{
    // The grid holds group and name in row 0, a 6-pixel gap in row 1, the image path in row 2, the
    // dividing line in row 3 and the drop area in row 4.
    m_pContentLayout->setContentsMargins(20, 16, 20, 16);
    m_pContentLayout->setSpacing(0);

    auto *groupRow = new QHBoxLayout;
    groupRow->setSpacing(6);
    m_pGroupCombo = CreateOrviaComboBox(0, 0, m_pContentWidget);
    m_pGroupCombo->setFixedSize(220, 28);
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pNameEdit->setFixedHeight(28);
    m_pNameEdit->setMinimumWidth(236);
    groupRow->addWidget(fieldCaption(tr("Map Group :")));
    groupRow->addWidget(m_pGroupCombo);
    groupRow->addSpacing(16);
    groupRow->addWidget(fieldCaption(tr("Name :")));
    groupRow->addWidget(m_pNameEdit, 1);
    m_pContentLayout->addLayout(groupRow, 0, 0);
    m_pContentLayout->addItem(fixedSpace(1, 6), 1, 0);

    auto *imageRow = new QHBoxLayout;
    imageRow->setSpacing(6);
    m_pImagePathEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pImagePathEdit->setFixedHeight(28);
    m_pImagePathEdit->setMinimumWidth(236);
    m_pFolderButton = CreateOrviaButton(6, QSize(28, 28), QString(), 123, eImgType_ButtonImage, m_pContentWidget);
    m_pFolderButton->setObjectName(QStringLiteral("Map Image File"));
    m_pFolderButton->setToolTip(tr("Map Image File"));
    imageRow->addWidget(fieldCaption(tr("Image :")));
    imageRow->addWidget(m_pImagePathEdit, 1);
    imageRow->addWidget(m_pFolderButton);
    m_pContentLayout->addLayout(imageRow, 2, 0);

    auto *lineRow = new QVBoxLayout;
    lineRow->setContentsMargins(0, 8, 0, 9);
    lineRow->addWidget(CreateHLineFrame(definedColour(m_pSkin, 12), 1));
    m_pContentLayout->addLayout(lineRow, 3, 0);

    m_pDropArea = new ImageDropWidget(m_pContentWidget);
    m_pDropArea->setFixedHeight(342);
    m_pDropArea->setColors(definedColour(m_pSkin, 11));
    auto *dropLayout = new QHBoxLayout(m_pDropArea);
    // The button and label share one widget so that showPreview() can hide or show the whole hint
    // in one call.
    m_pDropHint = new QWidget(m_pDropArea);
    auto *hintLayout = new QHBoxLayout(m_pDropHint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(8);
    m_pDropButton = CreateOrviaButton(6, QSize(24, 24), QString(), 50, eImgType_ButtonImage, m_pDropHint);
    m_pDropButton->setToolTip(tr("Map Image File"));
    m_pDropLabel = makeLabel(tr("Drag & Drop Image"), 15, 31, m_pDropHint);
    m_pDropLabel->setMinimumWidth(68);
    hintLayout->addWidget(m_pDropButton);
    hintLayout->addWidget(m_pDropLabel);
    dropLayout->addStretch(1);
    dropLayout->addWidget(m_pDropHint);
    dropLayout->addStretch(1);
    m_pContentLayout->addWidget(m_pDropArea, 4, 0);
}

void AddMapDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void AddMapDialog::setMapGroupList(QList<tySpMapGroup> groups, QString key)
{
    m_pGroupCombo->removeitemAll();
    // "None" carries an empty string as its data, which OK reads as no group.
    m_pGroupCombo->insertitem(DropListItem_Text, tr("None"), QString(), 1);
    qint64 selected = 1;
    qint64 next = 2;
    for (const tySpMapGroup &group : groups) {
        if (!group)
            continue;
        // The test for 1 keeps the first match if a key occurs twice. Null groups are skipped
        // without using a number: for A, null, B the entries are None 1, A 2 and B 3, so B's key
        // selects 3.
        if (group->_key == key && selected == 1)
            selected = next;
        m_pGroupCombo->insertitem(DropListItem_Text, group->_name, group->_key, next++);
    }
    m_pGroupCombo->selectItem(static_cast<unsigned long long>(selected));
}

void AddMapDialog::sltChooseImage()
{
    const QStringList files
        = QFileDialog::getOpenFileNames(this, tr("Map Image File"), QDir::homePath(),
                                        QStringLiteral("*.jpg *.jpeg *.png *.bmp *.JPG *.JPEG *.PNG *.BMP"));
    // Cancelling the file dialog returns an empty list, and the present path and preview stay.
    if (!files.isEmpty())
        applyImagePath(files.constFirst());
}

void AddMapDialog::sltImageDrop(QStringList lst)
{
    if (!lst.isEmpty())
        applyImagePath(lst.constFirst());
}

void AddMapDialog::applyImagePath(const QString &p)
{
    qCDebug(lcMap) << "Map Image Path : " << p;
    // setText() does not emit editingFinished, so filling the field from a choice or a drop does
    // not lead back into this method.
    if (m_pImagePathEdit->text() != p)
        m_pImagePathEdit->setText(p);
    // The old picture is dropped first, so an empty or unusable path clears the preview instead of
    // leaving the previous map on show.
    m_image = QPixmap();
    if (!p.isEmpty()) {
        QByteArray bytes;
        // What is no picture shows no preview; OK names the problem.
        if (MapImageFileProblem(p, &bytes).isEmpty())
            m_image = MapImageLimits::Decode(bytes);
    }
    showPreview();
}

void AddMapDialog::showPreview()
{
    const bool shown = !m_image.isNull();
    // The picture is fitted inside the area with its proportions kept: 1200 x 400 in an area of
    // 600 x 342 becomes 600 x 200. The lower bound of 1 x 342 keeps the target usable while the
    // area has not yet been given a width.
    m_preview = shown
        ? m_image.scaled(m_pDropArea->size().expandedTo(QSize(1, 342)), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : QPixmap();
    // The area is handed a pointer to the member, so m_preview has to outlive this call and be
    // assigned before it; with no picture the pointer is null.
    m_pDropArea->setPixmap(shown ? &m_preview : nullptr, 0);
    m_pDropHint->setVisible(!shown);
}

void AddMapDialog::slotClickedBtnOk()
{
    const QString name = m_pNameEdit->text();
    const QString path = m_pImagePathEdit->text();
    if (name.isEmpty()) {
        ShowMapDialogMessage(this, m_pSkin, tr("Please insert map name"));
        return;
    }
    if (path.isEmpty()) {
        ShowMapDialogMessage(this, m_pSkin, tr("Please select map image"));
        return;
    }
    // The file is read anew rather than taken from the preview, since it may have changed or
    // vanished after the path was applied.
    QByteArray bytes;
    const QString problem = MapImageFileProblem(path, &bytes);
    if (!problem.isEmpty()) {
        ShowMapDialogMessage(this, m_pSkin, problem);
        return;
    }
    tySpMap map(new _st_map);
    map->_key = QGlobalConfig::CreateGUID();
    map->_name = name;
    const QFileInfo info(path);
    // Name and folder are kept apart: "/maps/floor.png" gives "floor.png" as _filename and "/maps"
    // as _filepath.
    map->_filename = info.fileName();
    map->_filepath = info.path();
    map->_filedata = bytes;
    QOrviaDroplistItemData *group = m_pGroupCombo->currentData();
    if (group && !group->data.toString().isEmpty())
        map->_map_group_keys << group->data.toString();
    // The signal goes out before done(), so a directly connected opener already holds the record
    // when exec() returns.
    emit sigCreateMap(map);
    done(1);
}

void AddMapDialog::slotClickedBtnCancel()
{
    // Closing emits no record, which is how the opener learns that nothing was created.
    close();
}

void AddMapDialog::slotClickedBtnClose()
{
    close();
}

// ---- AddMapGroupDialog --------------------------------------------------------------------------

AddMapGroupDialog::AddMapGroupDialog(tySpMapGroup parentGroup, QWidget *parent)
    : MapDialogFrame(parent)
    , m_spParentGroup(std::move(parentGroup))
{
    // As in the map dialog, the widgets have to exist before they are connected.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The opener owns the dialog (often on its stack) and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &AddMapGroupDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &AddMapGroupDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &AddMapGroupDialog::slotClickedBtnCancel);
}

void AddMapGroupDialog::makeTitleWidget()
{
    setWindowTitle(tr("Add Map Group"));
    makeTitleStrip(tr("Add Map Group"));
}

void AddMapGroupDialog::makeContentWidget()
{
    QOrviaLabel *label = fieldCaption(tr("Name"));
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pNameEdit->setFixedHeight(28);
    m_pNameEdit->setMinimumWidth(208);
    m_pContentLayout->setContentsMargins(20, 8, 20, 8);
    m_pContentLayout->setHorizontalSpacing(8);
    m_pContentLayout->addWidget(label, 0, 0);
    m_pContentLayout->addWidget(m_pNameEdit, 0, 1);
}

void AddMapGroupDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void AddMapGroupDialog::slotClickedBtnOk()
{
    const QString name = m_pNameEdit->text();
    if (name.isEmpty()) {
        ShowMapDialogMessage(this, m_pSkin, tr("Please insert map-group name"));
        return;
    }
    tySpMapGroup group(new _st_map_group);
    group->_key = QGlobalConfig::CreateGUID();
    // Without a parent group the key stays empty, which makes the new group a top-level one.
    group->_parent_key = m_spParentGroup ? m_spParentGroup->_key : QString();
    group->_name = name;
    // Emitted ahead of done() so that the opener's handler has run before its exec() call ends.
    emit sigCreateMapGroup(group);
    done(1);
}

void AddMapGroupDialog::slotClickedBtnCancel()
{
    close();
}

void AddMapGroupDialog::slotClickedBtnClose()
{
    close();
}

// ---- AddMapItemGroupDialog ----------------------------------------------------------------------

AddMapItemGroupDialog::AddMapItemGroupDialog(QWidget *parent)
    : MapDialogFrame(parent)
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    // The opener owns the dialog (often on its stack) and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &AddMapItemGroupDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &AddMapItemGroupDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &AddMapItemGroupDialog::slotClickedBtnCancel);
}

void AddMapItemGroupDialog::makeTitleWidget()
{
    setWindowTitle(tr("Add Item Group"));
    makeTitleStrip(tr("Add Item Group"));
}

void AddMapItemGroupDialog::makeContentWidget()
{
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pNameEdit->setFixedHeight(28);
    m_pColorCombo = CreateOrviaComboBox(4, 0, m_pContentWidget);
    m_pColorCombo->setFixedSize(206, 28);
    // Filling the list also selects its first colour, so OK has an entry to read even if the
    // operator never opens the list.
    fillColorList(m_pColorCombo);
    m_pContentLayout->setContentsMargins(20, 8, 20, 8);
    m_pContentLayout->setVerticalSpacing(6);
    m_pContentLayout->setHorizontalSpacing(8);
    m_pContentLayout->addWidget(fieldCaption(tr("Group Name")), 0, 0);
    m_pContentLayout->addWidget(m_pNameEdit, 0, 1);
    m_pContentLayout->addWidget(fieldCaption(tr("Group Color")), 1, 0);
    m_pContentLayout->addWidget(m_pColorCombo, 1, 1);
}

void AddMapItemGroupDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void AddMapItemGroupDialog::slotClickedBtnOk()
{
    const QString name = m_pNameEdit->text();
    if (name.isEmpty()) {
        ShowMapDialogMessage(this, m_pSkin, tr("Please insert group name"));
        return;
    }
    QOrviaDroplistItemData *entry = m_pColorCombo->currentData();
    // The colour comes from the entry's data; with no current entry the first colour, (184, 0, 8),
    // is used.
    const QColor colour = entry ? entry->data.value<QColor>() : MapItemGroupColors().constFirst().second;
    // Only the name and colour are passed on; unlike the other two dialogs, this one creates
    // neither a record nor a key.
    emit sigCreateMapItemGroup(name, colour);
    done(1);
}

void AddMapItemGroupDialog::slotClickedBtnCancel()
{
    // The dialog ends without the signal, so the name and colour entered are discarded.
    close();
}

void AddMapItemGroupDialog::slotClickedBtnClose()
{
    close();
}

} // namespace UI
