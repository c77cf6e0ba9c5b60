// Custom layout editing of a display panel: starting and ending the display's editing mode, the
// editing context menu, saving an edited layout under a name, deleting a stored one, and
// spreading each change to every display panel of every main window.
//
// The configuration hub is the record: a layout goes to the other panels, and stays shown here,
// only once the hub has stored it. When the hub refuses, the operator is told and every display
// goes back to what the hub holds.
#include "DispPanel.h"

#include "CustomLayoutLink.h"
#include "SaveLayoutDialog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDispPanel)

namespace REZEZIVED2 {

namespace {

ICustomLayoutLink *g_layoutLink = nullptr; // GUI thread only

constexpr int kFallbackLayout = 10003; // "VIEW 4X4"

} // namespace

ICustomLayoutLink *GetCustomLayoutLink()
{
    return g_layoutLink;
}

void SetCustomLayoutLink(ICustomLayoutLink *link)
{
    g_layoutLink = link;
}

namespace {

void enableLayoutButtons(DispPanel *self, bool enable)
{
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->EnableLayoutBtn(enable);
    else
        self->EnableLayoutBtn(enable);
}

// Every display panel of every main window but `self`.
QList<DispPanel *> otherDisplays(DispPanel *self)
{
    QList<DispPanel *> others;
    if (ICustomLayoutLink *link = GetCustomLayoutLink()) {
        for (const QList<DispPanel *> &window : link->GetDisplaysByWindow()) {
            for (DispPanel *panel : window) {
                if (panel && panel != self)
                    others.append(panel);
            }
        }
    }
    return others;
}

// The display panels of the main window that holds `self` (itself alone without a link).
QList<DispPanel *> displaysOfWindow(DispPanel *self)
{
    if (ICustomLayoutLink *link = GetCustomLayoutLink()) {
        for (const QList<DispPanel *> &window : link->GetDisplaysByWindow()) {
            if (window.contains(self))
                return window;
        }
    }
    return {self};
}

// Whether the panel's display has been built far enough to take layouts: its surface exists.
bool displayReady(DispPanel *panel)
{
    return panel->m_pDisplay && panel->m_pDisplay->GetSurface();
}

void tellOperator(QWidget *parent, const QString &text)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    std::unique_ptr<QColorMessageBox> box(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, parent, skin, true));
    box->exec();
}

} // namespace

void DispPanel::slotAddLayout()
{
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->EnableCustomLayout(this);
    m_pDisplay->SetEnableCustomLayout(true);
    enableLayoutButtons(this, false);
}

void DispPanel::slotModifyLayout(CLayoutItem *item)
{
    if (!item)
        return;
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->EnableCustomLayout(this);
    m_pDisplay->SetEnableCustomLayout(true);
    enableLayoutButtons(this, false);
    SetViewLayout(item->m_nViewLayout);
    // The display edits the layout on screen: it shows the one to modify before editing starts.
    m_pDisplay->SetEnableCustomLayout(false);
    m_pDisplay->SetViewLayout(item->m_nViewLayout);
    m_pDisplay->SetEnableCustomLayout(true);
    m_curLayoutItem = *item;
}

void DispPanel::slotCustomLayoutContextMenu(QMouseEvent *event)
{
    QGlobalConfig *hub = m_pConfig ? m_pConfig : QGlobalConfig::GetInstance();
    if (!event || !hub->IsLogined())
        return;
    if (!m_pCustomLayoutMenu) {
        m_pCustomLayoutMenu = new QPxMenu(this);
        m_pActMerge = new QAction(tr("Merge"), this);
        m_pActUnmerge = new QAction(tr("Unmerge"), this);
        m_pActSaveLayout = new QAction(tr("Save Layout"), this);
        m_pActCancelLayout = new QAction(tr("Cancel Layout"), this);
        connect(m_pActMerge, &QAction::triggered, this, &DispPanel::slotActMerge);
        connect(m_pActUnmerge, &QAction::triggered, this, &DispPanel::slotActUnmerge);
        connect(m_pActSaveLayout, &QAction::triggered, this, &DispPanel::slotActSaveLayout);
        connect(m_pActCancelLayout, &QAction::triggered, this, &DispPanel::slotActCancelLayout);
    }
    m_pCustomLayoutMenu->clear();
    if (hub->IsProgramLocked())
        return;
    m_pCustomLayoutMenu->addAction(m_pActMerge);
    m_pCustomLayoutMenu->addAction(m_pActUnmerge);
    m_pCustomLayoutMenu->addAction(m_pActSaveLayout);
    m_pCustomLayoutMenu->addAction(m_pActCancelLayout);
    m_pCustomLayoutMenu->setMinimumWidth(185);
    // The event's position is the display surface's; the surface lies inside this panel.
    QWidget *surface = m_pDisplay ? m_pDisplay->GetSurface() : nullptr;
    m_pCustomLayoutMenu->popup((surface ? surface : this)->mapToGlobal(event->pos()));
}

void DispPanel::slotActCancelLayout()
{
    if (!m_pDisplay || !m_pDisplay->IsEnableCustomLayout())
        return;
    m_pDisplay->SaveLayout(0, QString(), false);
    m_pDisplay->SetEnableCustomLayout(false);
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->ReleaseCustomLayout(this);
    enableLayoutButtons(this, true);
}

void DispPanel::slotActSaveLayout()
{
    if (!m_pDisplay || !m_pDisplay->IsEnableCustomLayout())
        return;
    QGlobalConfig *hub = m_pConfig ? m_pConfig : QGlobalConfig::GetInstance();
    // Saving what the full grid shows always makes a new layout, even from a stored one. An edit
    // of a built-in layout has no stored row to change: it is saved as a new layout too.
    const bool storedLayout = m_nViewLayout >= CLayoutItem::FirstCustomLayoutId
        && m_nViewLayout <= CLayoutItem::LastCustomLayoutId && !m_curLayoutItem.m_strLayoutKey.isEmpty();
    const bool modify = m_nViewLayout != m_nFullGridLayout && storedLayout;
    CLayoutItem proposed = m_curLayoutItem;
    std::unique_ptr<UI::QSaveLayoutDialog> dialog(
        new UI::QSaveLayoutDialog(nullptr, modify ? proposed.m_strName : QString(), modify ? &proposed : nullptr));
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setFocus(Qt::OtherFocusReason);
    const int result = dialog->exec();
    const QString name = dialog->GetName();
    dialog.reset();
    if (result != QDialog::Accepted) {
        // The display stays in editing; a second "Save Layout" asks again.
        enableLayoutButtons(this, true);
        return;
    }

    const int before = m_nViewLayout;
    if (!m_pDisplay->SaveLayout(before, name, true)) {
        qCWarning(lcDispPanel) << "the display could not take the edited layout" << name;
        tellOperator(this, tr("The layout could not be saved."));
        enableLayoutButtons(this, true);
        return;
    }
    // The display may have filed the edit under a new id.
    const int id = m_pDisplay->GetViewLayout();
    SetViewLayout(id);

    bool stored = false;
    bool refused = false; // the hub was asked and did not store it
    if (modify) {
        const QSharedPointer<tagLayoutStruct> row = hub->GetLayout(m_curLayoutItem.m_nLayoutIndex);
        QString xml;
        if (row && m_pDisplay->GetLayoutXml(id, xml)) {
            // The hub's record is changed in place: put it back when the database refuses.
            const QString oldName = row->layout_name;
            const QString oldXml = row->layout_xml;
            row->layout_name = name;
            row->layout_xml = xml;
            stored = hub->UpdateLayout(row->layout_key);
            refused = !stored;
            if (stored) {
                CLayoutItem item(row->layout_xml);
                item.m_nViewLayout = row->view_layout;
                item.m_strLayoutKey = row->layout_key;
                item.m_nLayoutIndex = int(row->layout_index);
                m_curLayoutItem = item;
                m_pDisplay->UpdateLayout(id, m_curLayoutItem);
            } else {
                row->layout_name = oldName;
                row->layout_xml = oldXml;
                qCWarning(lcDispPanel) << "the changed layout was not stored:" << oldName;
            }
        } else {
            // Without its stored row the layout lives only in this display.
            qCWarning(lcDispPanel) << "the changed layout has no stored row; kept in this display only" << name;
        }
        if (row && !stored) {
            // Back to what the hub holds.
            CLayoutItem kept;
            if (hub->GetCustomLayout()->GetLayout(id, kept)) {
                m_pDisplay->UpdateLayout(id, kept);
                m_curLayoutItem = kept;
            }
        }
    } else {
        QSharedPointer<tagLayoutStruct> row(new tagLayoutStruct);
        row->layout_name = name;
        row->view_layout = id;
        m_pDisplay->GetLayoutXml(id, row->layout_xml);
        stored = hub->CreateLayout(row);
        refused = !stored;
        if (stored) {
            CLayoutItem item(row->layout_xml);
            item.m_nViewLayout = row->view_layout;
            item.m_strLayoutKey = row->layout_key;
            item.m_nLayoutIndex = int(row->layout_index);
            m_curLayoutItem = item;
            m_pDisplay->UpdateLayout(id, m_curLayoutItem);
        } else {
            // Nothing was stored: the layout leaves this display and it shows what it showed.
            qCWarning(lcDispPanel) << "the new layout was not stored:" << name;
            m_pDisplay->SetEnableCustomLayout(false);
            m_pDisplay->DeleteLayout(id);
            ChangeLayout(before);
            if (m_nViewLayout != before) {
                SetViewLayout(before);
                m_pDisplay->SetViewLayout(before);
            }
        }
    }

    if (stored) {
        for (DispPanel *panel : otherDisplays(this)) {
            if (displayReady(panel))
                panel->m_pDisplay->UpdateLayout(m_curLayoutItem.m_nViewLayout, m_curLayoutItem);
        }
    } else if (refused) {
        tellOperator(this, tr("The layout could not be saved."));
    }

    m_pDisplay->SetEnableCustomLayout(false);
    if (ICustomLayoutLink *link = GetCustomLayoutLink())
        link->ReleaseCustomLayout(this);
    enableLayoutButtons(this, true);
}

void DispPanel::slotDeleteLayout(CLayoutItem *item)
{
    if (!item || !m_pMainPanel)
        return;
    const CLayoutItem layout = *item; // the picker's copy dies with its signal
    const int id = layout.m_nViewLayout;
    bool inUse = false;
    for (DispPanel *panel : displaysOfWindow(this))
        inUse = inUse || (panel && panel->GetViewLayout() == id);
    const QString question = inUse
        ? tr("You are using %1 Layout currently. Are you sure that you want to delete the selected layout?")
              .arg(layout.m_strName)
        : tr("Are you sure that you want to delete the selected layout?");
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    std::unique_ptr<QColorMessageBox> box(
        new QColorMessageBox(QColorMessageBox::Question, QString(), question, QColorMessageBox::OkCancel, this, skin, true));
    const int answer = box->exec();
    box.reset();
    if (answer != 1)
        return;

    QGlobalConfig *hub = m_pConfig ? m_pConfig : QGlobalConfig::GetInstance();
    // The stored row first: a refused delete leaves every display as it was.
    if (!hub->DeleteLayout(layout.m_strLayoutKey)) {
        qCWarning(lcDispPanel) << "the layout was not deleted:" << layout.m_strName;
        tellOperator(this, tr("The layout could not be deleted."));
        return;
    }
    if (m_nViewLayout == id)
        ChangeLayout(kFallbackLayout);
    m_pDisplay->DeleteLayout(id);
    for (DispPanel *panel : otherDisplays(this)) {
        if (panel->GetViewLayout() == id)
            panel->ChangeLayout(kFallbackLayout);
        if (panel->m_pDisplay)
            panel->m_pDisplay->DeleteLayout(id);
    }
}

} // namespace REZEZIVED2
