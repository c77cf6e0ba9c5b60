#include "TabDialog.h"

#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "skin/SkinEntry.h"

#include <QPainter>
#include <QVBoxLayout>

QTabDialog::QTabDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_pSkinEntry(VxSetupContainer::instance()->m_pSkinEntry)
    , m_pSetupContainer(VxSetupContainer::instance())
{ }

QTabDialog::~QTabDialog()
{
    for (QMenuDialog *&page : m_pSubPages) {
        if (!page)
            continue;
        page->close();
        delete page;
        page = nullptr;
    }
    if (m_pMenuWidget) {
        while (m_pMenuWidget->GetCount() > 0)
            m_pMenuWidget->DeleteMenu(0);
        delete m_pMenuWidget;
        m_pMenuWidget = nullptr;
    }
}

void QTabDialog::setMenuUi()
{
    if (!m_pMenuWidget || !m_pSkinEntry)
        return;
    if (GUI_SKIN::LineInfos *line = m_pSkinEntry->get_skin_line_info(4))
        m_pMenuWidget->SetLineInfo(line->width, line->color);
    GUI_SKIN::TextButtonInfos *info = m_pSkinEntry->get_text_button_info(7);
    if (!info)
        return;
    const QColor *page = m_pSkinEntry->get_define_color(9);
    const QColor background = page ? *page : QColor();
    m_pMenuWidget->SetBackgroundMenuColors(background, background, background, background, background);
    if (const GUI_SKIN::ButtonColors *text = info->text) {
        m_pMenuWidget->SetMenuFont(m_pSkinEntry->get_font(22), text->normal, text->pressed, text->hover, text->disabled,
                                   text->selected);
    } else {
        m_pMenuWidget->SetMenuFont(m_pSkinEntry->get_font(22), QColor(), QColor(), QColor(), QColor(), QColor());
    }
    m_pMenuWidget->SetButtonSize(info->size);
    m_pMenuWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pMenuWidget->SetBackgroundColor(background);
    m_pMenuWidget->setFixedHeight(60);
}

void QTabDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void QTabDialog::SetBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void QTabDialog::SetLineInfo(int width, QColor color)
{
    m_linePen.setWidth(width);
    m_linePen.setColor(color);
}

QMenuDialog *QTabDialog::pageOf(unsigned long long value)
{
    return reinterpret_cast<QMenuDialog *>(static_cast<quintptr>(value));
}

void QTabDialog::OnMenuWigetSelChanged(QMenuWidget *menu, int index)
{
    if (!menu)
        return;
    for (int i = 0; i < menu->GetCount(); ++i) {
        if (QMenuDialog *page = pageOf(menu->GetItemData(i)))
            page->ShowWindow(i == index);
    }
}

void QTabDialog::OnMenuSelChanged(int index)
{
    if (!m_pMenuWidget)
        return;
    for (int i = 0; i < m_pMenuWidget->GetCount(); ++i) {
        QMenuDialog *page = pageOf(m_pMenuWidget->GetItemData(i));
        if (!page)
            continue;
        if (i == index) {
            page->UpdateData(true);
            page->ShowWindow(true);
        } else {
            page->ShowWindow(false);
        }
    }
}

void QTabDialog::initialize()
{
    for (QMenuDialog *&page : m_pSubPages)
        page = nullptr;
}

QMenuDialog *QTabDialog::GetSubPage(int index) const
{
    return index >= 0 && index < MaxSubPages ? m_pSubPages[index] : nullptr;
}

int QTabDialog::LoadToDlgItems(QGlobalConfig *config)
{
    if (!config)
        return -1;
    for (QMenuDialog *page : m_pSubPages) {
        if (!page)
            break;
        page->LoadToDlgItems(config);
    }
    return 0;
}

int QTabDialog::SaveToDlgItems(QGlobalConfig *config, bool flag)
{
    int sum = 0;
    const int count = m_pMenuWidget ? m_pMenuWidget->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        QMenuDialog *page = GetSubPage(i);
        if (!page)
            return -2;
        sum += page->SaveToDlgItems(config, flag);
    }
    return sum;
}

void QTabDialog::UpdateData(bool bUpdate)
{
    if (!m_pMenuWidget)
        return;
    for (int i = 0; i < m_pMenuWidget->GetCount(); ++i) {
        if (QMenuDialog *page = GetSubPage(i))
            page->UpdateData(bUpdate);
    }
}

void QTabDialog::HideWindow()
{
    if (!m_pMenuWidget)
        return;
    m_pMenuWidget->hide();
    if (QMenuDialog *page = GetSubPage(m_pMenuWidget->GetCurSel()))
        page->ShowWindow(false);
}

void QTabDialog::slotChangeGroup(QString) { }

void QTabDialog::slotChangePermissionLevel(int) { }

bool QTabDialog::prepareSubPage()
{
    if (!m_pMenuWidget) {
        m_pMenuWidget = new QMenuWidget(this, this);
        m_pMenuWidget->setContentsMargins(0, 0, 0, 0);
        setMenuUi();
        if (!m_pPageLayout) {
            auto *layout = new QVBoxLayout(this);
            layout->setSpacing(0);
            layout->setContentsMargins(20, 0, 20, 1);
            layout->addWidget(m_pMenuWidget);
            m_pPageLayout = layout;
        }
        // The Setup window's tab pages never show their strip.
        m_pMenuWidget->hide();
    }
    // A sixth page would have no slot, and its entry index would run past the slots.
    if (m_pMenuWidget->GetCount() >= MaxSubPages) {
        qCWarning(lcSetup) << "tab page" << objectName() << "holds" << MaxSubPages
                           << "sub-pages already; no further page added";
        return false;
    }
    return true;
}

void QTabDialog::placeSubPage(QMenuDialog *page, const QString &caption)
{
    const int index = m_pMenuWidget->AddMenu(caption);
    m_pMenuWidget->SetItemData(index, static_cast<unsigned long long>(reinterpret_cast<quintptr>(page)));
    page->setContentsMargins(0, 0, 0, 0);
    m_pSubPages[index] = page;
    if (auto *box = qobject_cast<QBoxLayout *>(m_pPageLayout)) {
        box->addSpacing(0);
        box->addWidget(page);
    } else if (m_pPageLayout) {
        m_pPageLayout->addWidget(page);
    }
    // Shown through the page's own flag, so that flag and screen agree: a page shown behind the
    // flag's back would stay on screen when the first selection hides the others.
    page->ShowWindow(true);
}
