#include "DispPanel.h"

#include "vistaro/Vistaro.h"

#include <QResizeEvent>

namespace REZEZIVED2 {

namespace {
// The most tiles a display shows; the main window's limit, which this panel does not reach yet.
constexpr int DisplayMaxChannel = 64;
} // namespace

DispPanel::DispPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                     int tabIndex)
    : QWidget(parent)
    , m_pCallback(callback)
    , m_pContainer(container)
    , m_pConfig(config)
    , m_nTabIndex(tabIndex)
{
    m_nTileCount = DisplayMaxChannel;
    m_pDisplay = CVistaro::CreateVistaro();
    // The surface covers the panel from the start, so that streams bound to its tiles draw at
    // once; resizeEvent keeps it covering.
    m_pDisplay->Create(m_nTileCount, rect(), false, this);
    m_pDisplay->SetViewLayout(m_nViewLayout);
}

DispPanel::~DispPanel()
{
    if (m_pDisplay) {
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
}

int DispPanel::GetPrimaryClassification()
{
    return m_nPrimaryClassification;
}

void DispPanel::SetPrimaryClassification(int kind)
{
    m_nPrimaryClassification = kind;
}

QString DispPanel::GetDisplayName()
{
    return m_strDisplayName;
}

void DispPanel::SetDisplayName(QString name)
{
    m_strDisplayName = name;
}

void DispPanel::SetViewLayout(int id)
{
    m_nViewLayout = id;
}

void DispPanel::SetLock(bool locked)
{
    m_bLocked = locked;
    if (QWidget *surface = m_pDisplay->GetSurface())
        surface->setEnabled(!locked);
}

void DispPanel::resizeEvent(QResizeEvent *event)
{
    if (QWidget *surface = m_pDisplay->GetSurface())
        surface->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace REZEZIVED2
