/*
 * Runs the two form pages that edit one user group (name, level) or one user (group, name, login
 * ID, password). A constructor makes the fields from the skin and may stop early, leaving the page
 * without them. LoadToDlgItems must come next: it keeps the record, the mode and pointers to the
 * caller's lists, and fills the fields. SaveToDlgItems runs isVerification and copies the fields
 * into that same record once the check has passed, answering 0 on success and -1 when no record
 * was loaded.
 */
#include "UserNameDlgs.h"

#include "Basis/Common/PasswordVerifier.h"

#include "SetupKit/InstallSkin.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Fetched again on each call, so no page holds a skin pointer of its own. The container must exist
// by then; the skin may be null, which both page constructors test.
GUI_SKIN::CSkinEntry *skin()
{
    return VxSetupContainer::instance()->m_pSkinEntry;
}

QVBoxLayout *pageColumn(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 15, 20, 15);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(0);
    return column;
}
} // namespace

// --- shared --------------------------------------------------------------------------------------

QNamePageBase::QNamePageBase(QWidget *parent)
    : QMenuDialog(parent, Qt::FramelessWindowHint)
{
    // A dialog is a window of its own unless told otherwise: the page lives inside its host.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // Closing a page deletes it, so it has to be made with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
}

void QNamePageBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    painter.drawLine(0, 0, width() - 1, 0);
}

// One form line: label, 16 pixels, field, then 12 pixels below. On the user page a 94 wide label
// puts the field at 20 + 94 + 16 = 130 from the left edge; on the group page 102 gives 138.
void QNamePageBase::AddHLayoutWidget(QBoxLayout *layout, QWidget *label, QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignLeft);
    row->setSpacing(0);
    row->addWidget(label);
    row->addSpacing(16);
    row->addWidget(field);
    layout->addLayout(row);
    layout->addSpacing(12);
}

// defineColour picks which of two skin tables the colour id is looked up in. A colour or font the
// skin lacks leaves the label's default. The fixed width is what lines up the fields of successive
// rows.
QLabel *QNamePageBase::makeLabel(const QString &text, int colourId, bool defineColour, int fontId, int width)
{
    auto *label = new QLabel(text, this);
    QColor *colour = defineColour ? skin()->get_define_color(colourId) : skin()->get_skin_text_color(colourId);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    if (QFont *font = skin()->get_font(fontId))
        label->setFont(*font);
    label->setFixedWidth(width);
    return label;
}

// --- group page ----------------------------------------------------------------------------------

QUserGroupNameDlg::QUserGroupNameDlg(QWidget *parent, Qt::WindowFlags)
    : QNamePageBase(parent)
{
    // The tests run left to right, and the first failure ends the build before labels and layout.
    // The page still exists then, with at least the level box null, which LoadToDlgItems checks.
    if (!skin() || !CreateEditItems() || !CreateComboItems())
        return;
    m_pNameLabel = makeLabel(tr("Name"), 2, false, 4, 102);
    m_pLevelLabel = makeLabel(tr("Level"), 2, false, 4, 102);
    QVBoxLayout *column = pageColumn(this);
    AddHLayoutWidget(column, m_pNameLabel, m_pNameEdit);
    AddHLayoutWidget(column, m_pLevelLabel, m_pLevelCombo);
}

bool QUserGroupNameDlg::CreateEditItems()
{
    GUI_SKIN::TextButtonInfos *info = skin()->get_text_button_info(2);
    if (!info || !(info->flags & 0x20))
        return false;
    m_pNameEdit = new QColorLineEdit(this);
    m_pNameEdit->setContentsMargins(0, 0, 0, 0);
    m_pNameEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return InstallSkin::StyleEdit(m_pNameEdit, skin(), QSize(305, 34));
}

bool QUserGroupNameDlg::CreateComboItems()
{
    GUI_SKIN::TextButtonInfos *info = skin()->get_text_button_info(4);
    if (!info)
        return false;
    m_pLevelCombo = new UI::QColorComboBox(this, VxSetupContainer::instance()->m_pContainer);
    if ((info->flags & 0x20) && info->background && info->text) {
        const GUI_SKIN::ButtonColors *ground = info->background;
        const GUI_SKIN::ButtonColors *text = info->text;
        m_pLevelCombo->setBackgroundColors(ground->normal, ground->hover, ground->pressed, ground->selected,
                                           ground->disabled, QColor(59, 83, 106, 255));
        // The skin's text colours but the pressed one are the grey of the list's own background:
        // an enabled box writes in the pressed colour, which reads on it.
        m_pLevelCombo->setTextColors(text->pressed, text->pressed, text->pressed, text->pressed, text->disabled);
    }
    if (QFont *font = skin()->get_font(1))
        m_pLevelCombo->setFont(*font);
    m_pLevelCombo->SetSize(QSize(305, info->size.height() > 0 ? info->size.height() : 34));
    // Items stand in level order, so an index is the level.
    m_pLevelCombo->addItem(tr("Administrator"), 0);
    m_pLevelCombo->addItem(tr("User"), 1);
    // activated fires on the operator's choice, not on setCurrentIndex, so filling the box during
    // load emits no signalChangePermissionLevel.
    connect(m_pLevelCombo, qOverload<int>(&QComboBox::activated), this, &QUserGroupNameDlg::slotUserGroupChanged);
    return true;
}

int QUserGroupNameDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                      QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                      QList<QSharedPointer<tagFavoriteStruct>> *,
                                      QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                                      QSharedPointer<tagUserGroupStruct> userGroup)
{
    // A null record answers -1 and changes nothing. Missing fields answer 0, with the record
    // already kept.
    if (!userGroup)
        return -1;
    m_nEditMode = mode;
    m_group = userGroup;
    m_pUserGroups = userGroups;
    if (!m_pLevelCombo || !m_pNameEdit)
        return 0;
    if (mode != 1) {
        m_pLevelCombo->setCurrentIndex(0);
        return 0;
    }
    // An existing group's level is shown but cannot be changed by hand; the disabled box still
    // gives its current data to SaveToDlgItems.
    m_pLevelCombo->setEnabled(false);
    m_pNameEdit->setText(userGroup->user_group_name);
    m_sLoadedName = userGroup->user_group_name;
    const int level = m_pLevelCombo->findData(userGroup->permission_level);
    if (level >= 0)
        m_pLevelCombo->setCurrentIndex(level);
    return 0;
}

bool QUserGroupNameDlg::isVerification()
{
    const QString name = m_pNameEdit ? m_pNameEdit->text() : QString();
    if (name.isEmpty()) {
        m_sText = tr("Empty name field.");
        return false;
    }
    // An unchanged name passes before the search, so a group whose stored name is shared with
    // another can still be saved. With "Sales" loaded, "Sales" passes at once, while "Support" is
    // compared with the list.
    if (m_nEditMode == 1 && name == m_sLoadedName)
        return true;
    for (const TySpUserGroupInfo &other : m_pUserGroups ? *m_pUserGroups : QList<TySpUserGroupInfo>()) {
        // The list can hold the edited group itself, so its own guid is left out of the
        // comparison.
        if (other && other->guid != m_group->guid && other->user_group_name == name) {
            m_sText = tr("The user group name is already in use.");
            return false;
        }
    }
    return true;
}

int QUserGroupNameDlg::SaveToDlgItems()
{
    if (!m_group)
        return -1;
    m_sText.clear();
    if (!isVerification())
        return -2;
    m_group->user_group_name = m_pNameEdit->text();
    m_group->permission_level = m_pLevelCombo->currentData().toInt();
    return 0;
}

void QUserGroupNameDlg::slotUserGroupChanged(int index)
{
    emit signalChangePermissionLevel(index);
}

// --- user page -----------------------------------------------------------------------------------

QUserNameDlg::QUserNameDlg(QWidget *parent, Qt::WindowFlags)
    : QNamePageBase(parent)
{
    if (skin())
        InitDlgItems();
}

bool QUserNameDlg::CreateEditItems()
{
    GUI_SKIN::TextButtonInfos *info = skin()->get_text_button_info(2);
    if (!info || !(info->flags & 0x20))
        return false;
    for (QOrviaLineEdit **field : {&m_pNameEdit, &m_pIdEdit, &m_pPasswordEdit, &m_pConfirmEdit}) {
        *field = CreateOrviaLineEdit(4, QString(), this);
        if (!*field)
            return false;
        (*field)->setFixedSize(305, 34);
    }
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    m_pConfirmEdit->setEchoMode(QLineEdit::Password);
    return true;
}

bool QUserNameDlg::InitDlgItems()
{
    // The edits are made before the group box, so a non-null m_pGroupCombo also means four
    // non-null edits. LoadToDlgItems relies on that and tests the box alone.
    if (!CreateEditItems() || !skin()->get_text_button_info(4))
        return false;
    m_pGroupCombo = CreateOrviaComboBox(0, 0, this);
    if (!m_pGroupCombo)
        return false;
    m_pGroupCombo->setFixedSize(305, 34);
    connect(m_pGroupCombo, &QOrviaCombobox::itemChange, this, &QUserNameDlg::slotUserGroupChanged);
    // The order of the captions must match the list of fields below, because the row number pairs
    // them.
    for (const char *caption : {QT_TR_NOOP("Group"), QT_TR_NOOP("Name"), QT_TR_NOOP("Login ID"), QT_TR_NOOP("Password"),
                                QT_TR_NOOP("Confirm")})
        m_labels << makeLabel(tr(caption), 8, true, 19, 94);
    QVBoxLayout *column = pageColumn(this);
    const QList<QWidget *> fields {m_pGroupCombo, m_pNameEdit, m_pIdEdit, m_pPasswordEdit, m_pConfirmEdit};
    for (int row = 0; row < fields.size(); ++row)
        AddHLayoutWidget(column, m_labels[row], fields[row]);
    return true;
}

int QUserNameDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                 QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                 QList<QSharedPointer<tagFavoriteStruct>> *,
                                 QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                                 QList<QSharedPointer<_PX_USER_INFO>> *users,
                                 QSharedPointer<tagUserGroupStruct> userGroup, QSharedPointer<_PX_USER_INFO> user)
{
    if (!user || !m_pGroupCombo)
        return 0;
    m_user = user;
    m_nEditMode = mode;
    m_pUserGroups = userGroups;
    m_pUsers = users;
    if (mode == 3)
        m_pGroupCombo->setEnabled(false);
    m_pGroupCombo->removeitemAll();
    // index counts the entries put into the box, not those of the list: with null, A, B and the
    // user in B, selected becomes 1. Without a match it stays 0, the first group.
    int selected = 0;
    int index = 0;
    for (const TySpUserGroupInfo &group : userGroups ? *userGroups : QList<TySpUserGroupInfo>()) {
        if (!group)
            continue;
        m_pGroupCombo->insertitem(DropListItem_Text, group->user_group_name, group->guid);
        if (userGroup && group->guid == userGroup->guid)
            selected = index;
        ++index;
    }
    if (index > 0)
        m_pGroupCombo->selectIndex(selected);
    m_pNameEdit->setText(user->user_name);
    m_pIdEdit->setText(user->id);
    // The stored password is never put back into a field: empty fields keep it.
    m_pPasswordEdit->clear();
    m_pConfirmEdit->clear();
    return 0;
}

bool QUserNameDlg::loginTaken(const QString &id) const
{
    // The user's own entry is skipped by guid, so keeping the same login ID passes.
    for (const TySpUserInfo &other : m_pUsers ? *m_pUsers : QList<TySpUserInfo>())
        if (other && other->guid != m_user->guid && other->id == id)
            return true;
    return false;
}

bool QUserNameDlg::isVerification()
{
    const QString password = m_pPasswordEdit->text();
    const QString confirm = m_pConfirmEdit->text();
    if (m_pNameEdit->text().isEmpty()) {
        m_sText = tr("Empty name field.");
        return false;
    }
    // A changed login ID is checked as a new one: the database keeps login IDs unique.
    if (m_pIdEdit->text().isEmpty()) {
        m_sText = tr("Empty login id field.");
        return false;
    }
    if (loginTaken(m_pIdEdit->text())) {
        m_sText = tr("The user ID is already in use.");
        return false;
    }
    if (m_nEditMode == 2) {
        if (password.isEmpty() || confirm.isEmpty()) {
            m_sText = tr(" Empty password & confirm field.");
            return false;
        }
    } else if (password.isEmpty()) {
        // When modifying, an empty password means no change, and the confirm field is ignored. A
        // password with an empty confirm field goes on and fails the comparison below.
        return true;
    }
    if (password != confirm) {
        m_sText = tr(" The password confirmation does not match.");
        return false;
    }
    return true;
}

int QUserNameDlg::SaveToDlgItems()
{
    if (!m_user)
        return -1;
    m_sText.clear();
    if (!isVerification())
        return -2;
    // The item carries the guid; guid and name are then copied together from the matching group.
    // With no chosen item or no match, the record keeps its former group.
    if (QOrviaDroplistItemData *chosen = m_pGroupCombo->currentData()) {
        for (const TySpUserGroupInfo &group : m_pUserGroups ? *m_pUserGroups : QList<TySpUserGroupInfo>()) {
            if (group && group->guid == chosen->data.toString()) {
                m_user->group_guid = group->guid;
                m_user->user_group_name = group->user_group_name;
                break;
            }
        }
    }
    m_user->user_name = m_pNameEdit->text();
    m_user->id = m_pIdEdit->text();
    // Adding a user cannot keep a password: isVerification has already refused empty fields in
    // mode 2.
    const bool keep = m_nEditMode != 2 && (m_pPasswordEdit->text().isEmpty() || m_pConfirmEdit->text().isEmpty());
    // What the operator typed is always made a verifier here, even a text that reads like one: the
    // record never holds it in clear, and the hub cannot mistake it for a stored verifier.
    QString password;
    if (!keep) {
        password = PasswordVerifier::Make(m_pPasswordEdit->text());
        if (password.isEmpty()) {
            m_sText = tr("The password could not be stored.");
            return -2;
        }
    }
    // The old value is set aside before it is overwritten: changing V1 to V2 leaves V1 as the
    // previous password and V2 as the current one, while keeping it leaves V1 in both.
    m_user->previous_password = m_user->password;
    if (!keep)
        m_user->password = password;
    return 0;
}

void QUserNameDlg::slotUserGroupChanged()
{
    QOrviaDroplistItemData *chosen = m_pGroupCombo->currentData();
    emit signalChangeGroup(chosen ? chosen->data.toString() : QString());
}
