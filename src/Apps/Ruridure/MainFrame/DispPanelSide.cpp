// The display panel's ties to its main panel: the side panel's sections for its kind, the
// layout picker, the merge actions of layout editing, the event filter and the virtual
// operations the base leaves to the panel kinds.
#include "DispPanel.h"

#include "LayoutPicker.h"
#include "MainPanel.h"
#include "SidePanelSections.h"
#include "Widgets/PxToolBox.h"
#include "vistaro/Vistaro.h"

#include <QLoggingCategory>
#include <QMetaObject>

Q_DECLARE_LOGGING_CATEGORY(lcDispPanel)

namespace REZEZIVED2 {

namespace {

bool isDecoderKind(int kind)
{
    return kind == 16 || kind == 17;
}

// Connects by signature text when both ends have the member, so that a slot a panel kind
// declares anew is the one reached.
void connectIfBoth(QObject *sender, const char *signal, QObject *receiver, const char *method,
                   Qt::ConnectionType type = Qt::AutoConnection)
{
    const QMetaObject *from = sender->metaObject();
    const QMetaObject *to = receiver->metaObject();
    if (from->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) < 0
        || to->indexOfMethod(QMetaObject::normalizedSignature(method + 1)) < 0)
        return;
    QObject::connect(sender, signal, receiver, method, type);
}

} // namespace

void DispPanel::ExecuteFavoriteLayout(tagFavoriteStruct::ViewLayout const &, bool) { }

void DispPanel::ExecuteFavoriteLayoutSeq(tagFavoriteStruct const &) { }

void DispPanel::UpdateDeviceTitle(int, QString) { }

void DispPanel::ChangeLayout(int) { }

void DispPanel::ViewEventChannel(_NOTIFY_DEVICE_EVENT *) { }

void DispPanel::CloseStream(int) { }

void DispPanel::SetEnableERecord(QString &, bool) { }

void DispPanel::OnUpDatePreference() { }

void DispPanel::slotChangeLayout(CLayoutItem *) { }

void DispPanel::slotSelectLayoutEscPress() { }

void DispPanel::ChangeSidePanelContent()
{
    if (!m_pMainPanel)
        return;
    MainFrame_callback *frame = m_pMainPanel;
    auto *sections = dynamic_cast<ISidePanelSections *>(frame->getSidePanelWidget());
    if (!sections)
        return;
    const bool decoder = isDecoderKind(GetPrimaryClassification());
    const auto show = [](QWidget *section, bool visible) {
        if (section)
            section->setVisible(visible);
    };
    show(sections->getDeviceToolBoxItem(), true);
    show(sections->getGroupToolBoxItem(), !decoder);
    show(sections->getFavoriteToolBoxItem(), !decoder);
    show(sections->getEventToolBoxItem(), !decoder);
    show(sections->getMapToolBoxItem(), !decoder);
    show(sections->getDecoderToolBoxItem(), decoder);
    if (UI::QPxToolBox *toolBox = sections->getToolBox())
        toolBox->slotItemContentsVisibleChanged();
}

bool DispPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        ChangeSidePanelContent();
        break;
    case QEvent::KeyPress:
    case QEvent::Hide:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        qCDebug(lcDispPanel) << "eventFilter" << watched << event->type();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool DispPanel::CreateSelectChView(int)
{
    if (m_pSelectLayout) {
        QWidget *shown = m_pSelectLayout->widget();
        const bool wasVisible = shown && shown->isVisible();
        delete m_pSelectLayout;
        m_pSelectLayout = nullptr;
        // The layout button closes its own pop-up.
        if (wasVisible)
            return true;
    }
    const bool standalone = !GetLayoutWidget();
    m_pSelectLayout = ILayoutPicker::Create(standalone);
    if (!m_pSelectLayout)
        return false;
    QWidget *picker = m_pSelectLayout->widget();
    CCustomLayout layouts;
    if (m_pDisplay)
        m_pDisplay->GetCustomLayout(layouts);
    m_pSelectLayout->SetCustomLayout(layouts, true);
    m_pSelectLayout->SetCurLayoutItem(m_curLayoutItem);
    connectIfBoth(picker, SIGNAL(signalChangeLayout(CLayoutItem *)), this, SLOT(slotChangeLayout(CLayoutItem *)));
    connectIfBoth(picker, SIGNAL(signalKeyPressEsc()), this, SLOT(slotSelectLayoutEscPress()), Qt::QueuedConnection);
    if (standalone) {
        connectIfBoth(picker, SIGNAL(signalAddLayout()), this, SLOT(slotAddLayout()));
        connectIfBoth(picker, SIGNAL(signalModifyLayout(CLayoutItem *)), this, SLOT(slotModifyLayout(CLayoutItem *)));
        connectIfBoth(picker, SIGNAL(signalDeleteLayout(CLayoutItem *)), this, SLOT(slotDeleteLayout(CLayoutItem *)));
    }
    // Bottom-right corner on the anchor's bottom-right corner, in screen coordinates.
    QWidget *anchor = m_pDisplayArea ? m_pDisplayArea : this;
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
    // Placed by the size it is shown at: its contents may need more than its initial size, and
    // placed by that one its right column would end past the corner (off the screen on the right).
    picker->resize(picker->size().expandedTo(picker->minimumSizeHint()));
    const QSize size = picker->size();
    picker->move(corner - QPoint(size.width(), size.height()));
    picker->show();
    // A window manager may map a window that asked for no focus below the active one: the
    // pop-up is raised and activated so that it is seen and closes when it loses the focus.
    picker->raise();
    picker->activateWindow();
    picker->setFocus();
    return true;
}

void DispPanel::slotActMerge()
{
    if (m_pDisplay && m_pDisplay->IsEnableCustomLayout())
        m_pDisplay->SetMerge(true);
}

void DispPanel::slotActUnmerge()
{
    if (m_pDisplay && m_pDisplay->IsEnableCustomLayout())
        m_pDisplay->SetMerge(false);
}

void DispPanel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void DispPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}

} // namespace REZEZIVED2
