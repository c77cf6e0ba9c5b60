/*
 * Shows one selected map item in a side panel and lets the operator change it in edit mode. The
 * panel works on private copies of the item and its group: selecting an item runs reload, which
 * clears the panel, copies the records, fills the widgets and lays them out. Each editor's handler
 * then writes its value into the copy, either straight into a field or into the XML text held in
 * _ext_info. Save puts the copies into the hub's records and asks the hub to store them, while
 * Reset loads the hub's record again. Notices from the commander arrive through direct
 * connections, so a store or a change elsewhere can reload the panel in the middle of another
 * call.
 */
#include "PropertiesDockWidget.h"

#include "Config/GlobalConfig.h"
#include "DevicePropertyView.h"
#include "EMap/MapItemDocument.h"
#include "MapDialogs.h"
#include "MapViewLog.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "Widgets/V9DWTitleBar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace MapItemDocument;

namespace {

// Values of the item's _type. An item of another type is still copied and the panel enabled, but
// setItem runs no loader for it.
constexpr int kCameraType = 1;
constexpr int kLinkMapType = 3;

// Gives an invalid QColor when there is no skin or the skin has no such entry, so callers need no
// null check of their own. The colour is copied out; the skin's pointer is not kept.
QColor definedColour(GUI_SKIN::CSkinEntry *skin, int id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

// One choice of the device icon list.
struct IconEntry
{
    // Marked for translation here and passed through tr() when the list is filled, since a static
    // table is built without a translator.
    const char *name;
    // Serves both as the picture to load and as the value written into the item's document.
    // loadCamera finds the entry by comparing this text exactly, so a changed path no longer
    // matches items stored with the old one.
    const char *path;
};
const IconEntry kIcons[] = {
    {QT_TRANSLATE_NOOP("PropertiesDockWidget", "Box"), ":/RezeziveD2/images/ic_menu_list_device_press.png"},
    {QT_TRANSLATE_NOOP("PropertiesDockWidget", "PTZ"), ":/RezeziveD2/images/ic_menu_list_ptz_press.png"},
    {QT_TRANSLATE_NOOP("PropertiesDockWidget", "Bullet"), ":/RezeziveD2/images/ic_menu_list_bullet_press.png"},
    {QT_TRANSLATE_NOOP("PropertiesDockWidget", "Dome"), ":/RezeziveD2/images/ic_menu_list_dome_press.png"},
    {QT_TRANSLATE_NOOP("PropertiesDockWidget", "Fisheye"), ":/RezeziveD2/images/ic_menu_list_fisheye_press.png"},
};

} // namespace

// The commander and the skin may be null and are checked where they are used; the hub is
// dereferenced at once and must exist.
PropertiesDockWidget::PropertiesDockWidget(MapCommander *commander, QString const &title, QWidget *parent,
                                           Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_pCommander(commander)
    , m_pHub(QGlobalConfig::GetInstance())
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
    , m_strTitle(title)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, definedColour(m_pSkin, 10));
    setPalette(palette);
    // A plain QWidget paints its palette's window brush only when this is on.
    setAutoFillBackground(true);
    // The order matters: the lists need the widgets, and layOut deletes the grid that makeWidgets
    // created before building its own.
    makeWidgets();
    fillLists();
    fillGroupList();
    layOut();
    // Connected after the first fill, so the initial selections reach no handler.
    makeConnections();
    // Stays disabled until setItem has an item to edit.
    setEnabled(false);
}

PropertiesDockWidget::~PropertiesDockWidget() = default;

// Builds every widget once and leaves the form's labels and editors hidden and unplaced. layOut
// later decides which of them show and where, so switching mode or item creates no new editors.
void PropertiesDockWidget::makeWidgets()
{
    auto *outer = new UI::PixmapWidget(this, QString());
    outer->setColors(definedColour(m_pSkin, 10));
    auto *own = new QVBoxLayout(this);
    own->setContentsMargins(0, 0, 0, 0);
    own->setSpacing(0);
    own->addWidget(outer);
    auto *column = new QVBoxLayout(outer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new V9DWTitleBar(m_strTitle, m_pSkin, outer);
    bar->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);

    m_pScroll = new QScrollArea(outer);
    m_pScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_pScroll->setContentsMargins(0, 0, 0, 0);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *scrollBar = new UI::QPxScrollBar(Qt::Vertical, m_pScroll);
    auto *barStyle = new UI::QPxScrollBarStyle(static_cast<QStyle *>(nullptr));
    // QWidget::setStyle does not take ownership, so the style is given a parent that frees it,
    // also when there is no skin and it goes unused.
    barStyle->setParent(m_pScroll);
    if (m_pSkin) {
        barStyle->setPM_ScrollBarExtent(int(m_pSkin->get_coordinate_size(30)));
        scrollBar->setStyle(barStyle);
        UI::SetScrollBarPictures(scrollBar, m_pSkin, 31, 32, true);
    }
    // The scroll area takes ownership of the bar and deletes the one it had.
    m_pScroll->setVerticalScrollBar(scrollBar);
    column->addWidget(m_pScroll);

    auto *content = new UI::PixmapWidget(nullptr, QString());
    content->setColors(definedColour(m_pSkin, 10));
    m_pForm = content;
    // The form gets a layout before it goes into the scroll area, as QScrollArea::setWidget
    // expects. This first grid is only a placeholder that layOut replaces.
    m_pGrid = new QGridLayout(m_pForm);
    // The form was made without a parent; the scroll area owns it from here on.
    m_pScroll->setWidget(m_pForm);

    // The buttons sit below the scroll area, not in the form, so they stay in view while the
    // fields scroll.
    m_pButtonBar = new QWidget(outer);
    auto *buttons = new QHBoxLayout(m_pButtonBar);
    buttons->setContentsMargins(8, 8, 8, 10);
    buttons->setSpacing(8);
    m_pBtnReset = CreateOrviaButton(2, QSize(122, 34), tr("Reset"), 68, eImgType_ButtonImage, m_pButtonBar);
    m_pBtnReset->setToolTip(tr("Reset"));
    m_pBtnSave = CreateOrviaButton(2, QSize(122, 34), tr("Save"), 68, eImgType_ButtonImage, m_pButtonBar);
    m_pBtnSave->setToolTip(tr("Save"));
    buttons->addWidget(m_pBtnReset);
    buttons->addWidget(m_pBtnSave);
    column->addWidget(m_pButtonBar);

    // Makes a hidden label as a child of the form, so the form must exist before the first use.
    auto label = [this](const QString &text, int height) {
        auto *made = new QOrviaLabel(text, m_pForm, QOrviaLabel::eLabelAttr_None);
        made->setContentsMargins(0, 0, 0, 0);
        made->setIndent(0);
        made->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        made->SetTextColor(definedColour(m_pSkin, 8));
        if (QFont *font = m_pSkin ? m_pSkin->get_font(37) : nullptr)
            made->SetFont(font);
        made->setFixedHeight(height);
        made->hide();
        return made;
    };
    m_pModel = label(tr("Model : "), 22);
    m_pIp = label(tr("IP : "), 22);
    m_pMac = label(tr("MAC : "), 22);
    m_pName = label(tr("Device Name : "), 22);
    m_pGroupName = label(tr("Device Group : "), 22);
    m_plbGroup = label(tr("Group Select"), 20);
    m_plbGroupColor = label(tr("Group Color"), 20);
    m_plbName = label(tr("Device Name"), 20);
    m_plbTextColor = label(tr("Text Color"), 20);
    m_plbTextAreaColor = label(tr("Text Area Color"), 20);
    m_plbIcon = label(tr("Device Icon"), 20);
    m_plbDeviceColor = label(tr("Device Color"), 20);
    m_plbRadius = label(tr("Radius"), 20);
    m_plbDirection = label(tr("Direction"), 20);
    m_plbAngle = label(tr("Angle"), 20);
    m_plbAlert = label(tr("Event Time (s)"), 20);
    // One colon for each label and editor pair in layOut's field list. The two counts must agree,
    // because layOut takes the separators by index.
    for (int i = 0; i < 8; ++i)
        m_separators << label(QStringLiteral(":"), 20);
    m_pLine = CreateHLineFrame(definedColour(m_pSkin, 12), 1);
    m_pLine->setParent(m_pForm);
    m_pLine->setFixedHeight(2);
    m_pLine->hide();

    auto combo = [this]() {
        QOrviaCombobox *made = CreateOrviaComboBox(3, 2, m_pForm);
        made->setFixedSize(140, 22);
        made->hide();
        return made;
    };
    m_pcbGroup = combo();
    m_pcbGroupColor = combo();
    m_pcbTextColor = combo();
    m_pcbTextAreaColor = combo();
    m_pcbIcon = combo();
    m_pcbDeviceColor = combo();

    // A top of 0 means free text without a validator. Otherwise the lower bound comes from the
    // first character of the placeholder: "0-359" gives the range 0 to 359, and a text starting
    // with 1 would give a lower bound of 1.
    auto edit = [this](int width, int top, const QString &placeholder) {
        QOrviaLineEdit *made = CreateOrviaLineEdit(1, QString(), m_pForm);
        made->SetSendEvtToParent(false);
        made->setFixedSize(width, 22);
        if (top > 0) {
            made->setValidator(new QIntValidator(placeholder.startsWith(QLatin1Char('1')) ? 1 : 0, top, made));
            made->setPlaceholderText(placeholder);
        }
        made->hide();
        return made;
    };
    m_pleName = edit(140, 0, QString());
    m_pleRadius = edit(82, 500, QStringLiteral("0-500"));
    m_pleDirection = edit(82, 359, QStringLiteral("0-359"));
    m_pleAngle = edit(82, 359, QStringLiteral("0-359"));
    m_pAlertBox = new QWidget(m_pForm);
    m_pAlertBox->setFixedSize(140, 22);
    auto *alertRow = new QHBoxLayout(m_pAlertBox);
    alertRow->setContentsMargins(0, 0, 0, 0);
    // The box and the field fill the row exactly: 20 + 2 + 118 = 140, the width of the other
    // editors in that column.
    alertRow->setSpacing(2);
    m_pchAlert = CreateOrviaCheckBox(0, QString(), 15, m_pAlertBox);
    m_pchAlert->setFixedSize(20, 22);
    m_pleAlert = CreateOrviaLineEdit(1, QString(), m_pAlertBox);
    m_pleAlert->SetSendEvtToParent(false);
    m_pleAlert->setFixedSize(118, 22);
    // The validator limits typing but lets unfinished input stand, such as an empty field or a
    // lone 0. invalidFields therefore tests the range again before a save.
    m_pleAlert->setValidator(new QIntValidator(1, 3600, m_pleAlert));
    m_pleAlert->setPlaceholderText(QStringLiteral("1-3600"));
    alertRow->addWidget(m_pchAlert);
    alertRow->addWidget(m_pleAlert);
    m_pAlertBox->hide();
    m_pPreview = new DevicePropertyView(m_pForm);
    m_pPreview->setFixedSize(140, 140);
    m_pPreview->setEnableMouseHandle(true);
    m_pPreview->hide();
}

// Connects the commander's notices, the buttons, the editors and the preview to their handlers.
// The editor signals also fire when code sets a value, so loading an item runs the same handlers
// as typing does.
void PropertiesDockWidget::makeConnections()
{
    if (m_pCommander) {
        MapCommander *c = m_pCommander;
        // Direct delivery runs each slot before the emitting call returns, so the panel has
        // already reacted when the commander carries on.
        const auto direct = Qt::DirectConnection;
        connect(c, &MapCommander::sigAssignedMap, this, &PropertiesDockWidget::sltAssignedMap, direct);
        connect(c, &MapCommander::sigClearMap, this, &PropertiesDockWidget::sltClearMap, direct);
        connect(c, &MapCommander::sigAccessModeChange, this, &PropertiesDockWidget::sltAccessModeChange, direct);
        connect(c, &MapCommander::sigSelectMapItem, this, &PropertiesDockWidget::sltSelectMapItem, direct);
        connect(c, &MapCommander::sigChangeMapItem, this, &PropertiesDockWidget::sltChangeMapItem, direct);
        connect(c, &MapCommander::sigDeleteMapItem, this, &PropertiesDockWidget::sltDeleteMapItem, direct);
        connect(c, &MapCommander::sigChangeMapItemGroup, this, &PropertiesDockWidget::sltChangeMapItemGroup, direct);
        connect(c, &MapCommander::sigDeleteMapItemGroup, this, &PropertiesDockWidget::sltDeleteMapItemGroup, direct);
        connect(c, &MapCommander::sigPosChange, this, &PropertiesDockWidget::sltPosChange, direct);
    }
    connect(m_pBtnReset, &QOrviaButton::clicked, this, &PropertiesDockWidget::sltClickedBtnReset);
    connect(m_pBtnSave, &QOrviaButton::clicked, this, &PropertiesDockWidget::sltClickedBtnSave);
    connect(m_pcbGroup, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbGroupItemChange);
    connect(m_pcbGroupColor, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbGroupColorItemChange);
    connect(m_pcbTextColor, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbTextColorItemChange);
    connect(m_pcbTextAreaColor, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbTextAreaColorItemChange);
    connect(m_pcbIcon, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbDeviceIconItemChange);
    connect(m_pcbDeviceColor, &QOrviaCombobox::itemChange, this, &PropertiesDockWidget::sltcbDeviceColorItemChange);
    connect(m_pleName, &QLineEdit::textChanged, this, &PropertiesDockWidget::sltleDeviceNameTextChange);
    connect(m_pleRadius, &QLineEdit::textChanged, this, &PropertiesDockWidget::sltleDeviceRadiusTextChange);
    connect(m_pleDirection, &QLineEdit::textChanged, this, &PropertiesDockWidget::sltleDeviceDirectionTextChange);
    connect(m_pleAngle, &QLineEdit::textChanged, this, &PropertiesDockWidget::sltleDeviceAngleTextChange);
    connect(m_pleAlert, &QLineEdit::textChanged, this, &PropertiesDockWidget::sltleEventAlertTextChange);
    connect(m_pchAlert, &QOrviaCheckBox::sigSelectChange, this, &PropertiesDockWidget::sltchEventAlertSelectChange);
    connect(m_pPreview, &DevicePropertyView::sigDirectionChange, this, &PropertiesDockWidget::sltDirChangeByView);
    connect(m_pPreview, &DevicePropertyView::sigAngleChange, this, &PropertiesDockWidget::sltAngleChangeByView);
    // Queued, so the preference is read later from this widget's own event loop, whichever thread
    // raised the signal.
    connect(m_pHub, &QGlobalConfig::signalPreferenceChange, this, &PropertiesDockWidget::sltPreferenceChange,
            Qt::QueuedConnection);
}

// Replaces the Preferred and Minimum policies that makeWidgets gave the scroll area.
void PropertiesDockWidget::setScrollAreaSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    m_pScroll->setSizePolicy(horizontal, vertical);
}

// ---- lists and layout ---------------------------------------------------------------------------

void PropertiesDockWidget::fillLists()
{
    // Puts back the choices that do not depend on the map. The group list holds just "None"
    // afterwards, with an empty key as its data, until fillGroupList adds the map's groups.
    m_pcbGroup->removeitemAll();
    m_pcbGroup->insertitem(DropListItem_Text, tr("None"), QVariant(), 1);
    m_pcbGroup->selectIndex(0);
    for (QOrviaCombobox *combo : {m_pcbGroupColor, m_pcbTextColor, m_pcbTextAreaColor, m_pcbDeviceColor})
        UI::FillMapColorList(combo);
    // A colour belongs to a group, so the list stays disabled until the item is known to have one.
    m_pcbGroupColor->setEnabled(false);
    m_pcbIcon->removeitemAll();
    qint64 key = 1;
    for (const IconEntry &entry : kIcons) {
        auto *record = new QOrviaDroplistItemData(DropListItem_Icon);
        record->text = tr(entry.name);
        record->icon = QPixmap(QString::fromLatin1(entry.path));
        record->data = QString::fromLatin1(entry.path);
        record->key = key++;
        m_pcbIcon->insertitem(record);
    }
    m_pcbIcon->selectIndex(0);
}

// Appends the current map's groups after "None". It does not clear the list first, so fillLists
// has to run before it, and without a loaded item it adds nothing.
void PropertiesDockWidget::fillGroupList()
{
    if (!m_item || !m_pCommander)
        return;
    const tySpMap map = m_pCommander->getCurrentMap();
    if (!map)
        return;
    // Key 1 is taken by "None". Groups the hub does not know are skipped without using up a key:
    // of three group keys with the middle one unknown, the others get 2 and 3.
    qint64 key = 2;
    // Loops over its own copy of the key list, so a change to the map's list during the loop does
    // not disturb it.
    for (const QString &groupKey : QStringList(map->_item_group_keys))
        if (const tySpMapItemGroup group = m_pHub->GetMapItemGroup(groupKey))
            m_pcbGroup->insertitem(DropListItem_Text, group->_name, group->_key, key++);
}

// Rebuilds the form for the current access mode and item type. View mode shows five lines of text,
// edit mode the editors and buttons. It changes visibility and placement but no values, so it can
// run at any time after makeWidgets.
void PropertiesDockWidget::layOut()
{
    const bool edit = m_pCommander && m_pCommander->accessMode() == MAP_ACCESS_EDIT;
    // A widget can hold just one layout, so the old grid must go before a new one is installed.
    // Deleting it frees its spacers but not the widgets, which belong to the form.
    delete m_pGrid;
    m_pGrid = new QGridLayout(m_pForm);
    m_pGrid->setContentsMargins(8, 10, 8, 0);
    m_pGrid->setSpacing(0);
    m_pGrid->setAlignment(Qt::AlignTop);

    const QList<QWidget *> editors
        = {m_pLine,    m_plbGroup,       m_plbGroupColor, m_plbName,          m_plbTextColor, m_plbTextAreaColor,
           m_plbIcon,  m_plbDeviceColor, m_plbRadius,     m_plbDirection,     m_plbAngle,     m_plbAlert,
           m_pcbGroup, m_pcbGroupColor,  m_pcbTextColor,  m_pcbTextAreaColor, m_pcbIcon,      m_pcbDeviceColor,
           m_pleName,  m_pleRadius,      m_pleDirection,  m_pleAngle,         m_pAlertBox,    m_pPreview};
    if (!edit) {
        for (QWidget *widget : editors)
            widget->hide();
        for (QOrviaLabel *separator : qAsConst(m_separators))
            separator->hide();
        m_pButtonBar->hide();
        int row = 0;
        for (QOrviaLabel *info : {m_pModel, m_pIp, m_pMac, m_pName, m_pGroupName}) {
            info->show();
            m_pGrid->addWidget(info, row++, 0);
        }
        return;
    }
    // Edit mode has an editor for the name and a list for the group, so the two text lines would
    // repeat them.
    m_pName->hide();
    m_pGroupName->hide();
    for (QWidget *widget : editors)
        widget->show();
    for (QOrviaLabel *separator : qAsConst(m_separators))
        separator->show();
    m_pButtonBar->show();
    int row = 0;
    for (QWidget *top : {static_cast<QWidget *>(m_pModel), static_cast<QWidget *>(m_pIp),
                         static_cast<QWidget *>(m_pMac), static_cast<QWidget *>(m_pLine)}) {
        top->show();
        m_pGrid->addWidget(top, row++, 0, 1, 3);
    }
    const Qt::Alignment editorAlign = Qt::AlignLeft | Qt::AlignVCenter;
    // The order fixes both the rows and the separator indexes used further down: the icon is entry
    // 5 and the alert entry 7. Moving an entry means changing those indexes too.
    const QList<QPair<QOrviaLabel *, QWidget *>> fields = {{m_plbGroup, m_pcbGroup},
                                                           {m_plbGroupColor, m_pcbGroupColor},
                                                           {m_plbName, m_pleName},
                                                           {m_plbTextColor, m_pcbTextColor},
                                                           {m_plbTextAreaColor, m_pcbTextAreaColor},
                                                           {m_plbIcon, m_pcbIcon},
                                                           {m_plbDeviceColor, m_pcbDeviceColor},
                                                           {m_plbAlert, m_pAlertBox}};
    // Rows 0 to 3 hold the three text lines and the rule. Each field takes a row and a spacer row,
    // so the eight fields start at rows 4, 6 and so on up to 18, and the last spacer is in row 19.
    row = 4;
    for (int i = 0; i < fields.size(); ++i) {
        m_pGrid->addWidget(fields.at(i).first, row, 0);
        m_pGrid->addWidget(m_separators.at(i), row, 1, Qt::AlignCenter);
        m_pGrid->addWidget(fields.at(i).second, row, 2, editorAlign);
        m_pGrid->addItem(new QSpacerItem(1, 6, QSizePolicy::Minimum, QSizePolicy::Minimum), row + 1, 0);
        row += 2;
    }
    // Row 20 is the first free one after the fields. A further field above would push into this
    // block and needs these fixed rows moved.
    m_pGrid->addWidget(m_plbRadius, 20, 0);
    m_pGrid->addWidget(m_pleRadius, 21, 0, editorAlign);
    m_pGrid->addWidget(m_plbDirection, 22, 0);
    m_pGrid->addWidget(m_pleDirection, 23, 0, editorAlign);
    m_pGrid->addWidget(m_plbAngle, 24, 0);
    m_pGrid->addWidget(m_pleAngle, 25, 0, editorAlign);
    // Spans rows 20 to 25 and columns 1 and 2, beside the radius, direction and angle stacked in
    // column 0.
    m_pGrid->addWidget(m_pPreview, 20, 1, 6, 2, Qt::AlignCenter);

    if (!m_item)
        return;
    const bool camera = isCamera();
    // Everything was shown above, so a link map has to hide what applies to cameras alone,
    // including the colons at 5 and 7. For a camera the same loop shows the alert box's children
    // again after a link map hid them.
    for (QWidget *cameraOnly :
         {static_cast<QWidget *>(m_plbRadius), static_cast<QWidget *>(m_plbDirection),
          static_cast<QWidget *>(m_plbAngle), static_cast<QWidget *>(m_pleRadius),
          static_cast<QWidget *>(m_pleDirection), static_cast<QWidget *>(m_pleAngle),
          static_cast<QWidget *>(m_pPreview), static_cast<QWidget *>(m_plbIcon),
          static_cast<QWidget *>(m_separators.at(5)), static_cast<QWidget *>(m_pcbIcon),
          static_cast<QWidget *>(m_plbAlert), static_cast<QWidget *>(m_separators.at(7)),
          static_cast<QWidget *>(m_pchAlert), static_cast<QWidget *>(m_pleAlert), static_cast<QWidget *>(m_pAlertBox)})
        cameraOnly->setVisible(camera);
}

// ---- clearing and loading -----------------------------------------------------------------------

void PropertiesDockWidget::clearPanel()
{
    // Held until the function returns. reload therefore calls this and setItem one after the other
    // instead of nesting them.
    QMutexLocker locker(&m_mutex);
    m_pModel->setText(tr("Model : "));
    m_pIp->setText(tr("IP : "));
    m_pMac->setText(tr("MAC : "));
    m_pName->setText(tr("Device Name : "));
    m_pGroupName->setText(tr("Device Group : "));
    for (QOrviaCombobox *combo : {m_pcbGroup, m_pcbTextColor, m_pcbTextAreaColor, m_pcbIcon, m_pcbDeviceColor})
        combo->selectIndex(0);
    // Clearing a field fires its handler while m_item is still set, so blanks and zeros go into
    // the old private copy. That copy is dropped just below, and the hub's record is untouched.
    for (QOrviaLineEdit *field : {m_pleName, m_pleRadius, m_pleDirection, m_pleAngle})
        field->clear();
    m_item.reset();
    m_group.reset();
    setEnabled(false);
}

void PropertiesDockWidget::setItem(const tySpMapItem &item)
{
    // A null item leaves the panel as it is; after clearPanel that means empty and disabled.
    if (!item)
        return;
    QMutexLocker locker(&m_mutex);
    // Starts from blank records, so whatever the handlers write while the lists are refilled lands
    // there and is overwritten by the copy that follows. Copying first would let the selection of
    // "None" wipe the item's group key.
    m_item.reset(new _st_map_item);
    m_group.reset(new _st_map_item_group);
    fillLists();
    *m_item = *item;
    // Needs m_item to be set, and comes after fillLists, which empties the group list.
    fillGroupList();
    // Without a known group m_group stays a blank record rather than null, so later code can read
    // its colour.
    if (const tySpMapItemGroup group = m_pHub->GetMapItemGroup(m_item->_group_key))
        *m_group = *group;
    if (m_item->_type == kLinkMapType)
        loadLinkMap();
    else if (m_item->_type == kCameraType)
        loadCamera();
    // Enabled for every item that is not null, whatever its type.
    setEnabled(true);
}

// Fills what cameras and link maps have in common: the text lines, the group, the group colour and
// the two text colours. It expects m_item and m_group to be set and the group list to be filled.
void PropertiesDockWidget::loadShared(const QDomDocument &doc, const QString &model, const QString &ip,
                                      const QString &mac)
{
    const bool grouped = m_pHub->GetMapItemGroup(m_item->_group_key);
    m_pModel->setText(tr("Model : ") + model);
    m_pIp->setText(tr("IP : ") + ip);
    m_pMac->setText(tr("MAC : ") + mac);
    m_pName->setText(tr("Device Name : ") + m_item->_name);
    m_pGroupName->setText(tr("Device Group : ") + (grouped ? m_group->_name : QStringLiteral("-")));
    // "None" carries an empty key too: an item without a group keeps the colour list disabled.
    for (QOrviaDroplistItemData *record : m_pcbGroup->getStyleItemList(DropListItem_Text)) {
        if (!m_item->_group_key.isEmpty() && record->data.toString() == m_item->_group_key) {
            m_pcbGroup->selectItem(record);
            m_pcbGroupColor->setEnabled(true);
            break;
        }
    }
    UI::SelectMapColor(m_pcbGroupColor, QColor::fromRgba(m_group->_rgba));
    // The same path below a different root: root() supplies the part that depends on the item's
    // type.
    const QDomElement text = GetDomElementByPath(doc, root() + QStringLiteral("/text"));
    UI::SelectMapColor(m_pcbTextColor, QColor::fromRgba(ReadColour(text, QStringLiteral("rgba"))));
    UI::SelectMapColor(m_pcbTextAreaColor, QColor::fromRgba(ReadColour(text, QStringLiteral("bg_rgba"))));
}

void PropertiesDockWidget::loadCamera()
{
    // A snapshot for the whole load. Setting a field below makes its handler rewrite _ext_info,
    // but that works on a freshly parsed document, so the values still to be read here are the
    // original ones.
    const QDomDocument doc = document();
    const QString icon = ReadText(GetDomElementByPath(doc, QStringLiteral("cam/image")));
    const TySpDeviceInfo device
        = m_pHub->GetDeviceByUniqueKey(ReadText(GetDomElementByPath(doc, QStringLiteral("cam/device"))));
    // A camera whose device the hub does not know gets none of its values loaded, and the text
    // lines keep the bare captions from clearPanel.
    if (!device)
        return;
    loadShared(doc, device->GetModelName(), device->GetAddress(), device->GetMACAddress());
    // A stored picture that matches no entry leaves the first icon selected, while the preview
    // below still receives the stored path.
    for (QOrviaDroplistItemData *record : m_pcbIcon->getStyleItemList(DropListItem_Icon)) {
        if (record->data.toString() == icon) {
            m_pcbIcon->selectItem(record);
            break;
        }
    }
    UI::SelectMapColor(
        m_pcbDeviceColor,
        QColor::fromRgba(ReadColour(GetDomElementByPath(doc, QStringLiteral("cam/bg/rect")), QStringLiteral("rgba"))));
    const QDomElement event = GetDomElementByPath(doc, QStringLiteral("cam/event"));
    // An item without a stored time is shown with 10 seconds.
    m_pleAlert->setText(event.hasAttribute(QStringLiteral("alert_sec")) ? event.attribute(QStringLiteral("alert_sec"))
                                                                        : QStringLiteral("10"));
    applyAlertPreference();
    m_pleName->setText(m_item->_name);
    const QDomElement deviceElement = GetDomElementByPath(doc, QStringLiteral("cam/device"));
    m_pleRadius->setText(deviceElement.attribute(QStringLiteral("radius")));
    // The preview is not set here: the direction and angle handlers pass their values on to it
    // when the text changes.
    m_pleDirection->setText(deviceElement.attribute(QStringLiteral("direction")));
    m_pleAngle->setText(deviceElement.attribute(QStringLiteral("angle")));
    m_pPreview->setImage(icon);
}

void PropertiesDockWidget::loadLinkMap()
{
    const QDomDocument doc = document();
    // A link map has no device, so its own name stands in for the model and the two addresses show
    // a dash.
    loadShared(doc, m_item->_name, QStringLiteral("-"), QStringLiteral("-"));
    UI::SelectMapColor(m_pcbDeviceColor,
                       QColor::fromRgba(ReadColour(GetDomElementByPath(doc, QStringLiteral("linkmap/bg/rect")),
                                                   QStringLiteral("rgba"))));
    m_pleName->setText(m_item->_name);
}

// Brings the alert box in line with the global preference first and the item second. With the
// preference off, the box is unticked and disabled whatever the item says.
void PropertiesDockWidget::applyAlertPreference()
{
    const bool on = m_pHub->GetPreferenceData().event_alert;
    if (!on) {
        m_pchAlert->DeSelect();
        m_pleAlert->setEnabled(false);
        m_pAlertBox->setEnabled(false);
        return;
    }
    m_pAlertBox->setEnabled(true);
    if (!m_item)
        return;
    const QDomElement event = GetDomElementByPath(document(), QStringLiteral("cam/event"));
    // An item without the attribute counts as ticked; otherwise only the text "1" does.
    const bool ticked = !event.hasAttribute(QStringLiteral("use_alert"))
        || event.attribute(QStringLiteral("use_alert")) == QLatin1String("1");
    m_pchAlert->SetSelect(ticked);
    m_pleAlert->setEnabled(ticked);
}

// Replaces the panel's content as a whole, unsaved edits included. The item must not be passed as
// m_item itself: it comes by reference, and clearPanel resets m_item before setItem reads it.
void PropertiesDockWidget::reload(const tySpMapItem &item)
{
    // Painting is held back so the emptied panel does not flash up between the steps.
    setUpdatesEnabled(false);
    clearPanel();
    setItem(item);
    // Follows setItem because the camera-only rows depend on the type of the item just loaded.
    layOut();
    setUpdatesEnabled(true);
}

// ---- documents ----------------------------------------------------------------------------------

bool PropertiesDockWidget::isCamera() const
{
    return m_item && m_item->_type == kCameraType;
}

bool PropertiesDockWidget::isLinkMap() const
{
    return m_item && m_item->_type == kLinkMapType;
}

// Any item that is not a link map gets the camera root, so handlers for camera data test the type
// themselves before they write.
QString PropertiesDockWidget::root() const
{
    return isLinkMap() ? LinkMapRoot() : CameraRoot();
}

QDomDocument PropertiesDockWidget::document() const
{
    return m_item ? Parse(m_item->_ext_info, root()) : QDomDocument();
}

// Parses the copy's XML, lets the caller change it and writes the text back at once. No document
// is kept between edits, so _ext_info is always current when Save copies the item.
template<class Edit>
void PropertiesDockWidget::editDocument(Edit edit)
{
    if (!m_item)
        return;
    QDomDocument doc = document();
    edit(doc);
    m_item->_ext_info = Serialise(doc);
}

// ---- editing handlers ---------------------------------------------------------------------------

void PropertiesDockWidget::sltcbGroupItemChange()
{
    QOrviaDroplistItemData *record = m_pcbGroup->currentData();
    if (!m_item || !m_group || !record)
        return;
    const QString key = record->data.toString();
    // The hub's group is copied before its key is taken over, so m_group and _group_key keep
    // naming the same group. An unsaved colour change to the previous group is dropped with the
    // old copy.
    if (!key.isEmpty()) {
        m_pcbGroupColor->setEnabled(true);
        if (const tySpMapItemGroup group = m_pHub->GetMapItemGroup(key)) {
            *m_group = *group;
            m_item->_group_key = key;
        }
        return;
    }
    m_pcbGroupColor->setEnabled(false);
    m_group.reset(new _st_map_item_group);
    m_item->_group_key.clear();
}

void PropertiesDockWidget::sltcbGroupColorItemChange()
{
    QOrviaDroplistItemData *record = m_pcbGroupColor->currentData();
    if (!m_item || !m_group || !record)
        return;
    // The colour is part of the group's record, not the item's, so after a save it applies to the
    // group as a whole.
    m_group->_rgba = record->color.rgba();
    qCDebug(lcMap) << "group colour" << m_group->_rgba;
}

// Shared by the two colour lists; only the attribute differs, rgba for the letters and bg_rgba for
// the area behind them. The type test keeps other items from being written under the camera root.
void PropertiesDockWidget::setTextColour(QOrviaCombobox *combo, const QString &attribute)
{
    QOrviaDroplistItemData *record = combo->currentData();
    if (!m_item || !record)
        return;
    const quint32 rgba = record->color.rgba();
    editDocument([&](QDomDocument &doc) {
        if (isCamera() || isLinkMap())
            GetDomElementByPath(doc, root() + QStringLiteral("/text")).setAttribute(attribute, Colour(rgba));
    });
}

void PropertiesDockWidget::sltcbTextColorItemChange()
{
    setTextColour(m_pcbTextColor, QStringLiteral("rgba"));
}

void PropertiesDockWidget::sltcbTextAreaColorItemChange()
{
    setTextColour(m_pcbTextAreaColor, QStringLiteral("bg_rgba"));
}

void PropertiesDockWidget::sltcbDeviceIconItemChange()
{
    QOrviaDroplistItemData *record = m_pcbIcon->currentData();
    if (!m_item || !record)
        return;
    const QString picture = record->data.toString();
    editDocument([&](QDomDocument &doc) {
        if (isCamera() || isLinkMap())
            ReplaceText(GetDomElementByPath(doc, root() + QStringLiteral("/image")), picture);
    });
    if (isCamera())
        m_pPreview->setImage(picture);
}

void PropertiesDockWidget::sltcbDeviceColorItemChange()
{
    QOrviaDroplistItemData *record = m_pcbDeviceColor->currentData();
    if (!m_item || !record)
        return;
    const QColor colour = record->color;
    editDocument([&](QDomDocument &doc) {
        if (isCamera()) {
            GetDomElementByPath(doc, QStringLiteral("cam/bg/rect"))
                .setAttribute(QStringLiteral("rgba"), Colour(colour.rgba()));
            // The camera's range and pie reuse the chosen colour with less opacity: 0.2 becomes an
            // alpha of 51 and 0.4 an alpha of 102 out of 255.
            QColor range = colour;
            range.setAlphaF(0.2);
            QColor pie = colour;
            pie.setAlphaF(0.4);
            QDomElement device = GetDomElementByPath(doc, QStringLiteral("cam/device"));
            device.setAttribute(QStringLiteral("range_rgba"), Colour(range.rgba()));
            device.setAttribute(QStringLiteral("pie_rgba"), Colour(pie.rgba()));
        } else if (isLinkMap()) {
            GetDomElementByPath(doc, QStringLiteral("linkmap/bg/rect"))
                .setAttribute(QStringLiteral("rgba"), Colour(colour.rgba()));
        }
    });
    if (isCamera())
        m_pPreview->setDeviceColor(colour);
}

void PropertiesDockWidget::sltleDeviceNameTextChange(QString sText)
{
    // The name is a field of the record, so it needs no document edit and applies to every item
    // type.
    if (m_item)
        m_item->_name = sText;
}

void PropertiesDockWidget::sltleDeviceRadiusTextChange(QString sText)
{
    if (!isCamera())
        return;
    editDocument([&](QDomDocument &doc) {
        // Empty text converts to 0, so the document cannot tell an emptied field from a real 0.
        // invalidFields looks at the text for that reason.
        GetDomElementByPath(doc, QStringLiteral("cam/device"))
            .setAttribute(QStringLiteral("radius"), Number(sText.toDouble()));
    });
}

void PropertiesDockWidget::sltleDeviceDirectionTextChange(QString sText)
{
    if (!isCamera())
        return;
    const double value = sText.toDouble();
    editDocument([&](QDomDocument &doc) {
        GetDomElementByPath(doc, QStringLiteral("cam/device")).setAttribute(QStringLiteral("direction"), Number(value));
    });
    // Typing turns the preview as well, the counterpart of sltDirChangeByView.
    m_pPreview->setDirection(value);
}

void PropertiesDockWidget::sltleDeviceAngleTextChange(QString sText)
{
    if (!isCamera())
        return;
    const double value = sText.toDouble();
    editDocument([&](QDomDocument &doc) {
        GetDomElementByPath(doc, QStringLiteral("cam/device")).setAttribute(QStringLiteral("angle"), Number(value));
    });
    m_pPreview->setAngle(value);
}

void PropertiesDockWidget::sltleEventAlertTextChange(QString sText)
{
    if (!isCamera())
        return;
    editDocument([&](QDomDocument &doc) {
        GetDomElementByPath(doc, QStringLiteral("cam/event")).setAttribute(QStringLiteral("alert_sec"), sText.toInt());
    });
}

void PropertiesDockWidget::sltchEventAlertSelectChange(bool bSelect)
{
    if (!isCamera())
        return;
    editDocument([&](QDomDocument &doc) {
        // Written as 1 or 0 because applyAlertPreference compares the attribute with "1".
        GetDomElementByPath(doc, QStringLiteral("cam/event"))
            .setAttribute(QStringLiteral("use_alert"), bSelect ? 1 : 0);
    });
    m_pleAlert->setEnabled(bSelect);
}

void PropertiesDockWidget::sltDirChangeByView(qreal degree)
{
    // The text change does the storing, through the same handler as typing. The circle ends by
    // itself: 123.4567 becomes "123.457", and if the view reports that value back, the text is the
    // same and QLineEdit emits nothing.
    m_pleDirection->setText(QString::number(degree, 'g', 6));
}

void PropertiesDockWidget::sltAngleChangeByView(qreal angle)
{
    m_pleAngle->setText(QString::number(angle, 'g', 6));
}

// ---- Save and Reset -----------------------------------------------------------------------------

QStringList PropertiesDockWidget::invalidFields() const
{
    // Returns the translated names of the fields that stop a save, empty when there are none. Link
    // maps have no such fields and pass at once.
    QStringList names;
    if (!isCamera())
        return names;
    const QList<QPair<QOrviaLineEdit *, QString>> fields
        = {{m_pleRadius, tr("Radius")}, {m_pleDirection, tr("Direction")}, {m_pleAngle, tr("Angle")}};
    for (const auto &field : fields)
        if (field.first->text().trimmed().isEmpty())
            names << field.second;
    bool number = false;
    const int seconds = m_pleAlert->text().trimmed().toInt(&number);
    // "0" converts without error but lies below 1, so it is reported just like empty text.
    if (!number || seconds < 1 || seconds > 3600)
        names << tr("Event Time (s)");
    return names;
}

void PropertiesDockWidget::sltClickedBtnSave()
{
    if (!m_item)
        return;
    // An emptied field would be stored as 0, and 0 seconds as an alert that closes at once.
    const QStringList invalid = invalidFields();
    if (!invalid.isEmpty()) {
        warnOperator(tr("Please enter a valid value: %1").arg(invalid.join(QStringLiteral(", "))));
        return;
    }
    const tySpMapItem item = m_pHub->GetMapItem(m_item->_key);
    const tySpMapItemGroup group = m_pHub->GetMapItemGroup(m_item->_group_key);
    // Both copies are taken before the first store. A change notice raised by it would reach
    // sltChangeMapItem directly and reload the panel, replacing m_item and m_group, and a new
    // group colour would be lost before the group is stored.
    const _st_map_item itemCopy = *m_item;
    const QScopedPointer<_st_map_item_group> groupCopy(m_group ? new _st_map_item_group(*m_group) : nullptr);
    bool refused = false;
    if (item) {
        // The hub's record is changed in place, so its old content is kept to be put back if the
        // store is refused.
        const _st_map_item stored = *item;
        *item = itemCopy;
        if (!m_pHub->UpsertMapItem(item, true)) {
            *item = stored; // the hub's record keeps what the database holds
            refused = true;
        }
    }
    // A refused item also leaves its group alone, so a failed save does not change the group's
    // colour on its own.
    if (group && groupCopy && !refused) {
        const _st_map_item_group stored = *group;
        *group = *groupCopy;
        if (!m_pHub->UpsertMapItemGroup(group, true)) {
            *group = stored;
            refused = true;
        }
    }
    if (refused) {
        qCWarning(lcMap) << "the map item" << itemCopy._key << "was not stored";
        warnOperator(tr("The map item could not be saved."));
    }
}

void PropertiesDockWidget::sltClickedBtnReset()
{
    // If no item is loaded, or the hub no longer has it, this is null and reload leaves the panel
    // empty and disabled.
    const tySpMapItem stored = m_item ? m_pHub->GetMapItem(m_item->_key) : tySpMapItem();
    reload(stored);
}

void PropertiesDockWidget::warnOperator(const QString &text)
{
    // Created on the heap because open() returns at once while the box is still on screen; the box
    // deletes itself when closed. The signal that follows is thus emitted before the operator has
    // answered.
    auto *box
        = new QColorMessageBox(QColorMessageBox::Warning, tr("Map"), text, QColorMessageBox::DoneOnly, this, m_pSkin);
    box->setAttribute(Qt::WA_DeleteOnClose, true);
    box->open();
    emit sigOperatorWarned(text);
}

// ---- notices ------------------------------------------------------------------------------------

void PropertiesDockWidget::sltAssignedMap(tySpMap)
{
    // The shown item belongs to the previous map, so it is dropped along with its unsaved edits.
    clearPanel();
}

void PropertiesDockWidget::sltClearMap()
{
    clearPanel();
}

void PropertiesDockWidget::sltAccessModeChange(eMapAccessMode)
{
    // Only the arrangement changes, so unsaved edits survive a switch of mode. layOut asks the
    // commander for the mode instead of using the argument, so the commander must already report
    // the new one when it emits.
    layOut();
}

void PropertiesDockWidget::sltSelectMapItem(tySpMapItem spMapItem)
{
    // A null selection is ignored, and the panel keeps showing the last item.
    if (!spMapItem)
        return;
    reload(spMapItem);
}

void PropertiesDockWidget::sltChangeMapItem(tySpMapItem spMapItem)
{
    if (!m_item || !spMapItem || spMapItem->_key != m_item->_key)
        return;
    // The version in the notice wins over unsaved edits in the panel.
    reload(spMapItem);
}

void PropertiesDockWidget::sltDeleteMapItem(tySpMapItem spMapItem)
{
    if (m_item && spMapItem && spMapItem->_key == m_item->_key)
        clearPanel();
}

void PropertiesDockWidget::sltChangeMapItemGroup(tySpMapItemGroup spMapItemGroup)
{
    const tySpMap map = m_pCommander ? m_pCommander->getCurrentMap() : tySpMap();
    // The hub takes a deleted group off its map before it tells: its map key still says where it was.
    if (!map || !spMapItemGroup || !m_item
        || (!map->_item_group_keys.contains(spMapItemGroup->_key) && spMapItemGroup->_map_key != map->_key))
        return;
    // Unsaved edits of the item survive; its group list and group copy are refreshed.
    const tySpMapItem kept(new _st_map_item(*m_item));
    // The separate copy is what makes this work, as reload discards m_item before it loads.
    reload(kept);
}

void PropertiesDockWidget::sltDeleteMapItemGroup(tySpMapItemGroup spMapItemGroup)
{
    // A deletion needs the same refresh: the list is rebuilt from the map's keys and the groups
    // the hub still knows. If the item's own group is no longer found, its group line shows a
    // dash.
    sltChangeMapItemGroup(spMapItemGroup);
}

void PropertiesDockWidget::sltPosChange(tySpMapItem spMapItem, QPointF pt)
{
    if (!m_pCommander || !m_pCommander->getCurrentMap() || !m_item || !spMapItem || spMapItem->_key != m_item->_key)
        return;
    // Keeps the working copy in step with an item moved on the map; otherwise a later save would
    // write the old position back.
    editDocument([&](QDomDocument &doc) {
        QDomElement pos = GetDomElementByPath(doc, root() + QStringLiteral("/pos"));
        pos.setAttribute(QStringLiteral("x"), Number(pt.x()));
        pos.setAttribute(QStringLiteral("y"), Number(pt.y()));
    });
}

void PropertiesDockWidget::sltPreferenceChange()
{
    // Without an item this still switches the alert box on or off, and the tick follows when one
    // is loaded.
    applyAlertPreference();
}
