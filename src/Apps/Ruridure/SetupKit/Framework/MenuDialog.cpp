/*
 * Gives setup pages their skin values, a tracked shown state and neutral defaults for the
 * operations a page may override. The skin pointer is taken from the setup container once, at
 * construction, so a page keeps that skin for life.
 */
#include "MenuDialog.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "skin/SkinEntry.h"

QMenuDialog::QMenuDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_pSkinEntry(VxSetupContainer::instance()->m_pSkinEntry)
{
    SetBasicColors();
}

QMenuDialog::~QMenuDialog()
{
    DeleteAllMenu();
}

// Compares with m_bShow, not with Qt's visibility, so showing or hiding the page by other means
// leaves the two out of step. OnShow and OnHide are not called here.
bool QMenuDialog::ShowWindow(bool show)
{
    if (show == m_bShow)
        return m_bShow;
    setVisible(show);
    m_bShow = show;
    return true;
}

void QMenuDialog::SetBasicColors()
{
    if (!m_pSkinEntry)
        return;
    if (QColor *color = m_pSkinEntry->get_define_color(9))
        m_backgroundColor = *color;
    if (GUI_SKIN::LineInfos *line = m_pSkinEntry->get_skin_line_info(3)) {
        m_linePen.setWidth(line->width);
        m_linePen.setColor(line->color);
    }
    // The font stays the skin's and is not copied, so it must outlive its use by the page.
    m_pPageFont = m_pSkinEntry->get_font(19);
}

// The list owns both the items and their buttons. A button deleted elsewhere must leave the list
// first, or it would be deleted twice.
void QMenuDialog::DeleteAllMenu()
{
    for (MenuItem *item : qAsConst(m_menuItems)) {
        delete item->button;
        delete item;
    }
    m_menuItems.clear();
}

// QDialog also sends a close request through reject(), so close() on a visible page is refused;
// ShowWindow(false) still hides it.
void QMenuDialog::reject() { }

void QMenuDialog::slotCheckClicked(int, bool) { }

void QMenuDialog::UpdateData(bool) { }

bool QMenuDialog::IsChange()
{
    return false;
}

bool QMenuDialog::InitDlgItem()
{
    return true;
}

int QMenuDialog::ApplyDlgItem()
{
    return 0;
}

// Overriding one overload in a page hides the others of that name when called through the page's
// own type.
int QMenuDialog::SaveToDlgItems()
{
    return 0;
}

int QMenuDialog::SaveToDlgItems(QGlobalConfig *, bool)
{
    return 0;
}

int QMenuDialog::LoadToDlgItems(QGlobalConfig *)
{
    return 0;
}

int QMenuDialog::LoadToDlgItems(int, QList<QSharedPointer<DEVICE_INFO>> *, QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                QList<QSharedPointer<tagFavoriteStruct>> *, QList<QSharedPointer<tagUserGroupStruct>> *,
                                QList<QSharedPointer<_PX_USER_INFO>> *, QSharedPointer<tagUserGroupStruct>,
                                QSharedPointer<_PX_USER_INFO>)
{
    return 0;
}

int QMenuDialog::LoadToDlgItems(int, QList<QSharedPointer<DEVICE_INFO>> *, QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                QList<QSharedPointer<tagFavoriteStruct>> *, QList<QSharedPointer<tagUserGroupStruct>> *,
                                QSharedPointer<tagUserGroupStruct>)
{
    return 0;
}

int QMenuDialog::ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct>)
{
    return 0;
}

void QMenuDialog::SetData(void *) { }

void QMenuDialog::OnShow() { }

void QMenuDialog::OnHide() { }
