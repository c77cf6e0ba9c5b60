/*
 * Offers a "no device" row and the devices from the global configuration that can have children,
 * and keeps the one chosen. The constructor builds title, table and buttons first, because
 * initDevice needs the table. OK and a double click store the choice in m_spSelected and end with
 * done(1), while Close and Cancel leave it untouched.
 */
#include "SelectDeviceDialog.h"

#include "Config/GlobalConfig.h"
#include "Lists/SelectDeviceTblView.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QUuid>

SelectDeviceDialog::SelectDeviceDialog(QWidget *parent)
    : UI::QBaseDialog(parent)
{
    setWindowTitle(tr("Device List"));
    // makeContentWidget installs a layout of its own on the content widget, and a Qt widget
    // accepts only one, so the inherited one must go first. Clearing the pointer keeps it from
    // dangling.
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    init();
    initDevice();
}

void SelectDeviceDialog::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QPushButton::clicked, this, &SelectDeviceDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QPushButton::clicked, this, &SelectDeviceDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &SelectDeviceDialog::slotClickedBtnCancel);
}

void SelectDeviceDialog::initDevice()
{
    // The placeholder stands for no device; it is never added to the configuration.
    TySpDeviceInfo none(new DEVICE_INFO);
    none->SetMACAddress(QStringLiteral("NONE"));
    none->SetUniqueKey(QString());
    // A new GUID for each dialog, so the placeholder can't be recognised by it; its MAC address
    // stays the same.
    none->SetGuid(QUuid::createUuid().toString());
    none->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    m_pDeviceTable->AddItem(none);
    for (const TySpDeviceInfo &device : QGlobalConfig::GetInstance()->GetAllDevice(true)) {
        // Null entries and NVR cameras are left out even when they could have children. The
        // placeholder is added directly and does not pass this test.
        if (device && HasChildDevice(device->GetDeviceType()) && !IsNvrCamera(device->GetDeviceType()))
            m_pDeviceTable->AddItem(device);
    }
}

void SelectDeviceDialog::makeTitleWidget()
{
    m_pTitleLabel = new QOrviaLabel(tr("Device List"), m_pTitleWidget, QOrviaLabel::eLabelAttr_None);
    if (m_pSkin) {
        if (QColor *colour = m_pSkin->get_define_color(15))
            m_pTitleLabel->SetTextColor(*colour);
        if (QFont *font = m_pSkin->get_font(35))
            m_pTitleLabel->SetFont(font);
    }
    m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
    m_pTitleLabel->setMinimumWidth(255);
    m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pBtnClose->setObjectName(QStringLiteral("close"));
    m_pTitleLayout->addWidget(m_pTitleLabel, 1);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void SelectDeviceDialog::makeContentWidget()
{
    m_pTableLayout = new QHBoxLayout(m_pContentWidget);
    m_pTableLayout->setContentsMargins(12, 8, 12, 8);
    m_pTableLayout->setSpacing(0);
    if (!m_pDeviceTable) {
        m_pDeviceTable = new SelectDeviceTblView(this);
        // Connected only where the table is created, so one double click can't reach the slot
        // twice.
        connect(m_pDeviceTable, &SelectDeviceTblView::sigDoubleClickedItems, this,
                &SelectDeviceDialog::slotDoubleClickedTblItems);
    }
    m_pTableLayout->addWidget(m_pDeviceTable);
}

void SelectDeviceDialog::makeBottomWidget()
{
    m_pBtnOk = CreateOrviaButton(1, QSize(100, 34), tr("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
    m_pBtnOk->setObjectName(QStringLiteral("ok"));
    m_pBtnCancel = CreateOrviaButton(1, QSize(100, 34), tr("Cancel"), 68, eImgType_ButtonImage, m_pBottomWidget);
    m_pBtnCancel->setObjectName(QStringLiteral("cancel"));
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void SelectDeviceDialog::slotClickedBtnOk()
{
    // With no device in the variant, value() yields a null pointer and the dialog is still
    // accepted. Callers must check the pointer as well as the result.
    m_spSelected = m_pDeviceTable->GetSelectItem().value<TySpDeviceInfo>();
    done(1);
}

void SelectDeviceDialog::slotDoubleClickedTblItems(TySpDeviceInfo spDev)
{
    // A double click that carries no device leaves the dialog open and the earlier choice
    // unchanged.
    if (!spDev)
        return;
    m_spSelected = spDev;
    done(1);
}

void SelectDeviceDialog::slotClickedBtnClose()
{
    // Does not reset m_spSelected, so the dialog's result, not the pointer, tells whether a choice
    // was confirmed.
    close();
}

void SelectDeviceDialog::slotClickedBtnCancel()
{
    close();
}
