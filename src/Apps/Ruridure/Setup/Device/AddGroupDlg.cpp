#include "AddGroupDlg.h"

#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUuid>

namespace {
QSpacerItem *stretch()
{
    return new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QHBoxLayout *row()
{
    auto *box = new QHBoxLayout;
    box->setContentsMargins(20, 0, 20, 0);
    box->setSpacing(0);
    return box;
}
} // namespace

QAddGroupDlg::QAddGroupDlg(QWidget *parent, QAddGroupCallback *callback, unsigned char mode)
    : QDialog(parent)
    , m_nMode(mode)
    , m_pCallback(callback)
{
    VxSetupContainer *record = VxSetupContainer::instance();
    m_pSkinEntry = record->m_pSkinEntry;
    m_pContainer = record->m_pContainer;
    if (!m_pSkinEntry)
        return;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (InitDlgItems())
        CreateLayout();
}

QAddGroupDlg::~QAddGroupDlg() = default;

// --- building ------------------------------------------------------------------------------------

bool QAddGroupDlg::InitDlgItems()
{
    if (QColor *background = m_pSkinEntry->get_define_color(9))
        m_backgroundColor = *background;
    GUI_SKIN::LineInfos *border = m_pSkinEntry->get_skin_line_info(2);
    GUI_SKIN::LineInfos *separator = m_pSkinEntry->get_skin_line_info(3);
    if (!border || !separator)
        return false;
    m_borderPen = QPen(border->color, border->width);
    m_separatorPen = QPen(separator->color, separator->width);

    m_pTitlebar = new UI::Titlebar(this, m_pContainer, 36);
    m_pTitlebar->setTitleName(m_nMode == AddMode ? tr("Add Group") : tr("Modify Group"));
    m_pTitlebar->setFixedHeight(int(m_pSkinEntry->get_coordinate_size(51)));
    if (QFont *font = m_pSkinEntry->get_font(20))
        m_pTitlebar->setTitleFont(*font);
    m_pTitlebar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitlebar->setContentsMargins(10, 0, 5, 0);
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &QAddGroupDlg::moveWindow);

    return CreateButtonItems() && CreateLabelItems() && CreateEditItems() && CreateComboItems() && CreateTableItems();
}

bool QAddGroupDlg::CreateButtonItems()
{
    if (!m_pSkinEntry->get_text_button_info(0))
        return false;
    QFont *font = m_pSkinEntry->get_font(19);
    auto make = [this, font](const QString &text) {
        QOrviaButton *button = CreateOrviaButton(1, QSize(134, 34), QString(), 68, eImgType_ButtonImage, this);
        if (button) {
            if (font)
                button->setFont(*font);
            button->setText(text);
        }
        return button;
    };
    m_pOkButton = make(tr("OK"));
    m_pCancelButton = make(tr("Cancel"));
    if (!m_pOkButton || !m_pCancelButton)
        return false;
    connect(m_pOkButton, &QAbstractButton::clicked, this, &QAddGroupDlg::slotOkButton);
    connect(m_pCancelButton, &QAbstractButton::clicked, this, &QAddGroupDlg::slotCancelButton);

    // Decoration between the two lists only.
    m_pArrow = new UI::QTextColorButton(this, 4, QString());
    if (QColor *colour = m_pSkinEntry->get_define_color(9))
        m_pArrow->setBackgroundColors(*colour, *colour, *colour, *colour, *colour);
    if (GUI_SKIN::ButtonImages *arrow = m_pSkinEntry->get_button_image(100)) {
        m_pArrow->setImages(arrow->normal, arrow->over, arrow->pressed, arrow->selected, arrow->disabled);
        if (arrow->normal)
            m_pArrow->setFixedSize(arrow->normal->size());
    }
    if (font)
        m_pArrow->setFont(*font);
    m_pArrow->setEnabled(false);
    return true;
}

bool QAddGroupDlg::CreateLabelItems()
{
    QColor *colour = m_pSkinEntry->get_define_color(8);
    auto make = [this, colour](const QString &text, int width, int fontId) {
        auto *label = new QLabel(text, this);
        if (colour) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, *colour);
            label->setPalette(palette);
        }
        if (QFont *font = m_pSkinEntry->get_font(fontId))
            label->setFont(*font);
        label->setFixedWidth(width);
        label->setContentsMargins(0, 0, 0, 0);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        return label;
    };
    m_pGroupLabel = make(tr("Group"), 45, 19);
    m_pNameLabel = make(tr("Name"), 45, 19);
    m_pSelectedLabel = make(tr("Selected device list"), 277, 19);
    m_pHintLabel = make(tr("Please select the device you want to add to the group"), 470, 21);
    return true;
}

bool QAddGroupDlg::CreateEditItems()
{
    GUI_SKIN::TextButtonInfos *info = m_pSkinEntry->get_text_button_info(2);
    if (!info || !(info->flags & 0x20))
        return false;
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), this);
    if (!m_pNameEdit)
        return false;
    m_pNameEdit->setFixedSize(305, 34);
    m_pNameEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pSearch = CreateOrviaSearch(1, tr("Search"), this);
    if (!m_pSearch)
        return false;
    m_pSearch->setFixedSize(277, 34);
    return true;
}

bool QAddGroupDlg::CreateComboItems()
{
    if (!m_pSkinEntry->get_text_button_info(4))
        return false;
    m_pGroupCombo = CreateOrviaComboBox(0, 0, this);
    if (!m_pGroupCombo)
        return false;
    m_pGroupCombo->setFixedSize(305, 34);
    connect(m_pGroupCombo, &QOrviaCombobox::itemChange, this, &QAddGroupDlg::slotGroupSelectChanged);
    m_pGroupCombo->setEnabled(m_nMode == AddMode);
    return true;
}

bool QAddGroupDlg::CreateTableItems()
{
    auto make = [this](bool checkBoxes) {
        auto *table = new QCmnSetupTblView(this, m_pContainer, checkBoxes);
        QColor *list = m_pSkinEntry->get_define_color(11);
        QColor *highlighted = m_pSkinEntry->get_define_color(2);
        if (list)
            table->SetBackgroundColor(*list);
        if (list && highlighted)
            table->setItemBackgroundColor(*list, *list, *highlighted, *list);
        table->setFixedHeight(306);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return table;
    };
    m_pAllTable = make(true);
    m_pSelectedTable = make(false);
    connect(m_pAllTable, &QCmnSetupTblView::selectionAll, this, &QAddGroupDlg::slotCheckAllRow);
    connect(m_pSearch, &QOrviaSearch::sigTextChanged, m_pAllTable, &QCmnSetupTblView::slotKeyboardSearch);
    return true;
}

void QAddGroupDlg::CreateLayout()
{
    auto *layout = new QVBoxLayout(this);
    const int margin = m_borderPen.width();
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->addWidget(m_pTitlebar);
    layout->addSpacing(8);

    QHBoxLayout *group = row();
    group->addWidget(m_pGroupLabel);
    group->addSpacing(16);
    group->addWidget(m_pGroupCombo);
    group->addSpacerItem(stretch());
    layout->addLayout(group);
    layout->addSpacing(8);

    QHBoxLayout *name = row();
    name->addWidget(m_pNameLabel);
    name->addSpacing(16);
    name->addWidget(m_pNameEdit);
    name->addSpacerItem(stretch());
    layout->addLayout(name);
    layout->addSpacing(17);

    QHBoxLayout *search = row();
    search->addWidget(m_pSearch);
    search->addSpacing(50);
    search->addWidget(m_pSelectedLabel);
    search->addSpacerItem(stretch());
    layout->addLayout(search);
    layout->addSpacing(8);

    QHBoxLayout *tables = row();
    tables->addWidget(m_pAllTable);
    tables->addSpacing(12);
    tables->addWidget(m_pArrow);
    tables->addSpacing(12);
    tables->addWidget(m_pSelectedTable);
    layout->addLayout(tables);
    layout->addSpacing(40);

    QHBoxLayout *hint = row();
    hint->addWidget(m_pHintLabel);
    hint->addSpacerItem(stretch());
    layout->addLayout(hint);
    layout->addSpacing(21);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(50);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 8, 20, 8);
    buttons->setSpacing(0);
    buttons->addSpacerItem(stretch());
    buttons->addWidget(m_pOkButton);
    buttons->addSpacing(8);
    buttons->addWidget(m_pCancelButton);
    layout->addWidget(bar);

    setFixedSize(int(m_pSkinEntry->get_coordinate_size(46)), int(m_pSkinEntry->get_coordinate_size(47)));
}

// --- binding -------------------------------------------------------------------------------------

bool QAddGroupDlg::BindGroupItems(QList<QSharedPointer<_DEVICE_GROUP_INFO>> &groups, QString parentGroupId,
                                  QString groupId)
{
    TySpDeviceGroupInfo root(new _DEVICE_GROUP_INFO);
    root->strName = tr("Root Group");
    if (!m_spParentGroupInfo)
        m_spParentGroupInfo.reset(new _DEVICE_GROUP_INFO);
    if (!m_spGroupInfo)
        m_spGroupInfo.reset(new _DEVICE_GROUP_INFO);

    m_comboGroups.clear();
    if (m_pGroupCombo)
        m_pGroupCombo->removeitemAll();
    auto addEntry = [this](const TySpDeviceGroupInfo &group) {
        if (m_pGroupCombo)
            m_pGroupCombo->insertitem(DropListItem_Text, group->strName, QVariant(m_comboGroups.size()));
        m_comboGroups << group;
    };
    addEntry(root);
    int selected = 0;
    for (const TySpDeviceGroupInfo &group : qAsConst(groups)) {
        if (!group)
            continue;
        // The pseudo group is known by its flag: a user group may carry the same name.
        if (group->bFlag) {
            m_sAllGroupId = group->strGuid;
            continue;
        }
        if (!parentGroupId.isEmpty() && group->strGuid == parentGroupId) {
            selected = m_comboGroups.size();
            m_spParentGroupInfo->strUniqueKey = group->strUniqueKey;
            m_spParentGroupInfo->strGuid = group->strGuid;
            m_spParentGroupInfo->strName = group->strName;
        }
        if (!groupId.isEmpty() && group->strGuid == groupId) {
            if (m_nMode == ModifyMode && m_pNameEdit)
                m_pNameEdit->setText(group->strName);
            m_spGroupInfo->strUniqueKey = group->strUniqueKey;
            m_spGroupInfo->strGuid = group->strGuid;
            m_spGroupInfo->strName = group->strName;
        }
        addEntry(group);
    }
    if (m_pGroupCombo) {
        const bool blocked = m_pGroupCombo->blockSignals(true);
        m_pGroupCombo->selectIndex(selected);
        m_pGroupCombo->blockSignals(blocked);
    }
    slotGroupSelectChanged();
    return true;
}

void QAddGroupDlg::slotGroupSelectChanged()
{
    const int current = m_pGroupCombo ? m_pGroupCombo->currentIndex() : 0;
    if (current >= 0 && current < m_comboGroups.size())
        m_spParentGroupInfo = m_comboGroups.at(current);

    m_selectedDevices.clear();
    m_allDevices.clear();
    if (m_pSelectedTable)
        m_pSelectedTable->clear();
    if (m_pCallback)
        m_pCallback->onBindingItems(m_sAllGroupId, m_allDevices);
    if (m_pAllTable)
        m_pAllTable->clear();
    BindDeviceAllTblItems(m_allDevices);
    if (m_nMode == ModifyMode && m_pCallback && m_spGroupInfo)
        m_pCallback->onBindingItems(m_spGroupInfo->strGuid, m_selectedDevices);
    for (int key = 0; key < m_selectedDevices.size(); ++key) {
        const QSharedPointer<DEVICE_INFO> device = m_selectedDevices.value(key);
        if (!device)
            continue;
        AddSelectTblItems(device, false);
        if (m_pAllTable)
            m_pAllTable->updateItem(device, true);
    }
}

bool QAddGroupDlg::BindDeviceAllTblItems(QMap<int, QSharedPointer<DEVICE_INFO>> devices)
{
    if (devices.isEmpty() || !m_pAllTable)
        return false;
    for (int key = 0; key < devices.size(); ++key) {
        const QSharedPointer<DEVICE_INFO> device = devices.value(key);
        if (!device)
            continue;
        m_pAllTable->insertItem(m_pAllTable->getRowCount(), device);
        for (const QSharedPointer<DEVICE_INFO> &chosen : qAsConst(m_selectedDevices)) {
            if (chosen == device)
                m_pAllTable->updateItem(device, true);
        }
    }
    return true;
}

bool QAddGroupDlg::BindDeviceSelectedTblItems(QMap<int, QSharedPointer<DEVICE_INFO>> devices)
{
    if (devices.isEmpty())
        return false;
    m_selectedDevices.clear();
    for (int key = 0; key < devices.size(); ++key) {
        m_selectedDevices.insert(key, devices.value(key));
        if (devices.value(key))
            AddSelectTblItems(devices.value(key), false);
    }
    return true;
}

// --- choosing devices ----------------------------------------------------------------------------

int QAddGroupDlg::ChannelWeight(const QSharedPointer<DEVICE_INFO> &device)
{
    if (!device)
        return 0;
    if (device->GetParentDeviceIndex() != 0)
        return 1;
    // A camera of its own is one channel as well; a recorder weighs its channels.
    return device->childDevices.isEmpty() ? 1 : device->childDevices.size();
}

void QAddGroupDlg::showLimitMessage(const QString &text)
{
    QColorMessageBox box(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkinEntry,
                         true);
    box.exec();
}

bool QAddGroupDlg::AddSelectTblItems(QSharedPointer<DEVICE_INFO> device, bool remember)
{
    if (!device)
        return true;
    if (remember) {
        int total = 0;
        for (const QSharedPointer<DEVICE_INFO> &chosen : qAsConst(m_selectedDevices))
            total += ChannelWeight(chosen);
        // Told once, as the total crosses the limit; the device is added all the same.
        if (total <= kPanelMaxChannels && total + ChannelWeight(device) > kPanelMaxChannels)
            showLimitMessage(tr("Panel MAX.CH Over"));
        int key = 0;
        while (m_selectedDevices.contains(key))
            ++key;
        m_selectedDevices.insert(key, device);
    }
    if (m_pSelectedTable)
        m_pSelectedTable->insertItem(m_pSelectedTable->getRowCount(), device);
    return true;
}

bool QAddGroupDlg::DeleteSelectTblItems(QSharedPointer<DEVICE_INFO> device)
{
    if (!device)
        return true;
    for (auto it = m_selectedDevices.begin(); it != m_selectedDevices.end(); ++it) {
        if (it.value() && it.value()->GetGuid() == device->GetGuid()) {
            const QSharedPointer<DEVICE_INFO> removed = it.value();
            m_selectedDevices.erase(it);
            if (m_pSelectedTable)
                m_pSelectedTable->removeItem(removed);
            break;
        }
    }
    return true;
}

void QAddGroupDlg::slotCheckClicked(int selectRow, bool bCheck)
{
    if (!m_pAllTable)
        return;
    const QSharedPointer<DEVICE_INFO> device = m_pAllTable->getSelectIndexInfoEx(selectRow);
    if (!device)
        return;
    if (bCheck)
        AddSelectTblItems(device, true);
    else
        DeleteSelectTblItems(device);
}

void QAddGroupDlg::slotCheckAllRow()
{
    if (!m_pAllTable)
        return;
    qCDebug(lcSetup) << "check all";
    bool added = false;
    for (int i = 0; i < m_pAllTable->getRowCount(); ++i) {
        if (!m_pAllTable->getChecked(i)) {
            slotCheckClicked(i, true);
            added = true;
        }
    }
    if (added) {
        m_pAllTable->updateAllItem(true);
        return;
    }
    for (int i = 0; i < m_pAllTable->getRowCount(); ++i)
        slotCheckClicked(i, false);
    m_pAllTable->updateAllItem(false);
}

// --- closing -------------------------------------------------------------------------------------

void QAddGroupDlg::slotOkButton()
{
    const QString name = m_pNameEdit ? m_pNameEdit->text() : QString();
    if (name.isEmpty()) {
        QColorMessageBox box(QColorMessageBox::Warning, QString(), tr("Please enter the group name."),
                             QColorMessageBox::DoneOnly, this, m_pSkinEntry, true);
        box.exec();
        return;
    }
    const int current = m_pGroupCombo ? m_pGroupCombo->currentIndex() : 0;
    if (current >= 0 && current < m_comboGroups.size())
        m_spParentGroupInfo = m_comboGroups.at(current);
    if (!m_spGroupInfo)
        m_spGroupInfo.reset(new _DEVICE_GROUP_INFO);
    if (m_nMode == AddMode)
        m_spGroupInfo->strGuid = QUuid::createUuid().toString();
    m_spGroupInfo->strName = name;
    m_bAccepted = true;
    close();
}

void QAddGroupDlg::slotCancelButton()
{
    m_bAccepted = false;
    close();
}

void QAddGroupDlg::closeWindow()
{
    close();
}

void QAddGroupDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QAddGroupDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r(0, 0, width() - 1, height() - 1);
    painter.fillRect(r, m_backgroundColor);
    painter.setPen(m_separatorPen);
    painter.drawLine(0, 132, width() - 1, 132);
    painter.drawLine(0, height() - 51, width() - 1, height() - 51);
    painter.setPen(m_borderPen);
    painter.drawRect(r);
}
