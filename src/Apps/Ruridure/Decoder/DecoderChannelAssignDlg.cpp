#include "DecoderChannelAssignDlg.h"

#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>

DecoderChannelAssignDlg::DecoderChannelAssignDlg(int windowCount, QWidget *parent)
    : QBaseDialog(parent)
    , m_nWindowCount(windowCount)
{
    init();
    initCombo();
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

DecoderChannelAssignDlg::~DecoderChannelAssignDlg()
{
    // The box's rows point at the records: the box goes first.
    delete m_pChannelBox;
    m_pChannelBox = nullptr;
}

void DecoderChannelAssignDlg::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &DecoderChannelAssignDlg::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &DecoderChannelAssignDlg::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &DecoderChannelAssignDlg::slotClickedBtnCancel);
}

void DecoderChannelAssignDlg::initCombo()
{
    for (int i = 0; i < m_nWindowCount; ++i) {
        auto record = std::make_unique<QOrviaDroplistItemData>(DropListItem_Text);
        record->text = tr("Ch %1").arg(i + 1);
        record->data = i;
        m_pChannelBox->insertitem(record.get());
        m_items.push_back(std::move(record));
    }
    m_pChannelBox->selectIndex(0);
}

void DecoderChannelAssignDlg::makeTitleWidget()
{
    using Skin = GUI_SKIN::CSkinEntry;
    if (!m_pTitleLabel) {
        m_pTitleLabel = new QOrviaLabel(tr("Channel Assign"), m_pTitleWidget, QOrviaLabel::eLabelAttribute(1));
        if (QColor *color = m_pSkin ? m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(15)) : nullptr)
            m_pTitleLabel->SetTextColor(*color);
        if (QFont *font = m_pSkin ? m_pSkin->get_font(Skin::FONT_ID(35)) : nullptr)
            m_pTitleLabel->SetFont(font);
        m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
        m_pTitleLabel->setMinimumWidth(255);
    }
    if (!m_pBtnClose)
        m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void DecoderChannelAssignDlg::makeContentWidget()
{
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    auto *layout = new QHBoxLayout(m_pContentWidget);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(0);
    if (!m_pChannelBox)
        m_pChannelBox = CreateOrviaComboBox(0, 0, this);
    m_pChannelBox->setFixedSize(220, 28);
    if (m_pSkin) {
        GUI_SKIN::ButtonImages *closed = m_pSkin->get_button_image(43);
        GUI_SKIN::ButtonImages *open = m_pSkin->get_button_image(44);
        if (closed && open)
            m_pChannelBox->setDropdownPm(closed->normal, open->normal);
    }
    layout->addWidget(m_pChannelBox);
}

void DecoderChannelAssignDlg::makeBottomWidget()
{
    const auto button = [this](const QString &text) {
        QOrviaButton *made = CreateOrviaButton(1, QSize(-1, -1), text, 68, eImgType_ButtonImage, m_pBottomWidget);
        made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        made->setFixedHeight(34);
        return made;
    };
    if (!m_pBtnOk)
        m_pBtnOk = button(tr("OK"));
    if (!m_pBtnCancel)
        m_pBtnCancel = button(tr("Cancel"));
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void DecoderChannelAssignDlg::SetSrcDevice(QList<QSharedPointer<DEVICE_INFO>> devices)
{
    m_lstSrcDevices.clear();
    auto add = [this](const QSharedPointer<DEVICE_INFO> &device) {
        if (device && !m_lstSrcDevices.contains(device))
            m_lstSrcDevices.append(device);
    };
    for (const QSharedPointer<DEVICE_INFO> &device : devices) {
        if (!device)
            continue;
        if (HasChildDevice(device->GetDeviceType())) {
            for (const QSharedPointer<DEVICE_INFO> &child : device->childDevices)
                add(child);
        } else {
            add(device);
        }
    }
}

QList<QSharedPointer<DEVICE_INFO>> DecoderChannelAssignDlg::GetAssignDevice() const
{
    return m_lstSrcDevices.mid(0, qMax(0, qMin(m_lstSrcDevices.size(), m_nWindowCount)));
}

int DecoderChannelAssignDlg::GetAssignChannel() const
{
    QOrviaDroplistItemData *current = m_pChannelBox ? m_pChannelBox->currentData() : nullptr;
    if (!current || !current->data.isValid())
        return 1;
    return current->data.toInt();
}

void DecoderChannelAssignDlg::slotClickedBtnOk()
{
    done(1);
}

void DecoderChannelAssignDlg::slotClickedBtnCancel()
{
    close();
}

void DecoderChannelAssignDlg::slotClickedBtnClose()
{
    close();
}
