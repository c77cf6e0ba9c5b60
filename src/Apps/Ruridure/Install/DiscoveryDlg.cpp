#include "Install/DiscoveryDlg.h"

#include "Install/DeviceListModel.h"
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryHost.h"
#include "Conversion/InstallLog.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/ReadableColour.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "devfinder/DevFinder.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>

using namespace DevFinderRecords;

namespace {
struct ButtonRecord
{
    int id;
    int image; // -1: none
    const char *text;
    int kind;
    QSize size;
};
const ButtonRecord Buttons[] = {
    {0, 101, "", 6, QSize(34, 34)},
    {1, -1, QT_TRANSLATE_NOOP("QDiscoveryDlg", "Add Device"), 1, QSize(134, 34)},
    {2, -1, QT_TRANSLATE_NOOP("QDiscoveryDlg", "Close"), 1, QSize(134, 34)},
};
const int OemMajorWithoutSdk = 0x0D;
} // namespace

QDiscoveryDlg::QDiscoveryDlg(QWidget *parent, QFlags<Qt::WindowType> flags)
    : QDialog(parent, flags)
    , m_pSetup(VxSetupContainer::instance())
    , m_converter(nullptr, m_pSetup->m_pConfig ? m_pSetup->m_pConfig->GetModelDefineUtil() : nullptr)
{
    qRegisterMetaType<DEVICE_INFO_T>("DEVICE_INFO_T");
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    if (m_pSetup->m_pSkinEntry)
        initialize();
    if (m_pStartEdit)
        m_pStartEdit->setEnabled(false);
    if (m_pEndEdit)
        m_pEndEdit->setEnabled(false);
}

QDiscoveryDlg::~QDiscoveryDlg()
{
    if (m_pDevFinder)
        m_pDevFinder->StopSearch(m_nSearchKind);
}

void QDiscoveryDlg::setDevFinder(DevFinder *finder)
{
    m_pDevFinder = finder;
    m_converter.setDevFinder(finder);
    // Which kinds can search is known only now.
    if (!m_pKindBox)
        return;
    const QSignalBlocker quiet(m_pKindBox);
    m_pKindBox->removeitemAll();
    m_pKindBox->insertitem(DropListItem_Text, tr("IP Device"), 0);
    m_pKindBox->insertitem(DropListItem_Text, tr("Onvif Device"), 1);
    // "IP Device v2" only where its searcher can search at all.
    if ((oemCode() >> 24) != OemMajorWithoutSdk && finder && finder->CanSearch(DEVICE_VENDOR_SDK))
        m_pKindBox->insertitem(DropListItem_Text, tr("IP Device v2"), 2);
    m_pKindBox->WidenToEntries();
    m_pKindBox->selectIndex(0);
}

QList<int> QDiscoveryDlg::offeredKinds() const
{
    QList<int> kinds;
    if (!m_pKindBox)
        return kinds;
    const QList<QOrviaDroplistItemData *> items = m_pKindBox->getStyleItemList(DropListItem_Text);
    for (const QOrviaDroplistItemData *item : items)
        kinds << item->data.toInt();
    return kinds;
}

unsigned int QDiscoveryDlg::oemCode() const
{
    QGlobalConfig *config = m_pSetup->m_pConfig;
    return config ? config->GetLogoInfo()->model_code : 0;
}

void QDiscoveryDlg::initialize()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    m_frame = InstallSkin::MakeFrame(this, skin);
    setAttribute(Qt::WA_DeleteOnClose);
    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QDiscoveryDlg::clicked);
    connect(this, &QDiscoveryDlg::clicked, this, &QDiscoveryDlg::slotClickedMenuButton);
    if (!m_frame.complete)
        return;

    m_pTitlebar = InstallSkin::MakeTitlebar(this, m_pSetup, tr("Device Search"));
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &QDiscoveryDlg::moveWindow);
    for (const ButtonRecord &record : Buttons) {
        QOrviaButton *button
            = CreateOrviaButton(record.kind, record.size, tr(record.text),
                                record.image < 0 ? 0u : unsigned(record.image), eImgType_ButtonImage, this);
        if (!button)
            return;
        m_buttons << button;
        connect(button, &QPushButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
        m_pMapper->setMapping(button, record.id);
    }

    m_pStartEdit = new QColorIpEdit(this);
    m_pEndEdit = new QColorIpEdit(this);
    if (!InstallSkin::StyleEdit(m_pStartEdit, skin, QSize(130, 34))
        || !InstallSkin::StyleEdit(m_pEndEdit, skin, QSize(130, 34)))
        return;
    // In the light text colour of the window's other labels: without one it was drawn in the
    // default black on the dark ground.
    m_pTildeLabel = InstallSkin::MakeLabel(this, skin, QStringLiteral("~"), 4, 8, 20);
    m_pTildeLabel->setAlignment(Qt::AlignCenter);

    m_pTable = new QDeviceTblView(this, 1, m_pSetup->m_pContainer);
    m_pTable->setFixedHeight(485);

    m_pKindBox = CreateOrviaComboBox(2, 0, this);
    GUI_SKIN::TextButtonInfos *kindStyle = skin->get_text_button_info(4);
    if (!m_pKindBox || !kindStyle)
        return;
    m_pKindBox->setSize(kindStyle->size.width(), kindStyle->size.height());
    {
        const QSignalBlocker quiet(m_pKindBox);
        m_pKindBox->insertitem(DropListItem_Text, tr("IP Device"), 0);
        m_pKindBox->insertitem(DropListItem_Text, tr("Onvif Device"), 1);
        m_pKindBox->WidenToEntries();
        m_pKindBox->selectIndex(0);
    }

    GUI_SKIN::TextButtonInfos *boxStyle = skin->get_text_button_info(3);
    if (!boxStyle)
        return;
    m_pRangeBox = new UI::QColorCheckBox(this, m_pSetup->m_pContainer);
    if (const GUI_SKIN::ButtonColors *c = boxStyle->background)
        m_pRangeBox->setBackgroundColors(c->normal, c->hover, c->pressed, c->selected, c->disabled);
    if (const GUI_SKIN::ButtonColors *c = boxStyle->text)
        m_pRangeBox->setTextColors(c->normal, c->hover, c->pressed, c->selected, c->disabled);
    m_pRangeBox->SetSize(boxStyle->size);
    if (QFont *font = skin->get_font(4))
        m_pRangeBox->setFont(*font);

    m_pFoundLabel = InstallSkin::MakeLabel(this, skin, QString(), 21, 0, 0);
    // The accent (define colour 0) reads at 4.3:1 on the window's ground (9): lightened to read.
    if (QColor *accent = skin->get_define_color(0)) {
        const QColor *ground = skin->get_define_color(9);
        QPalette palette = m_pFoundLabel->palette();
        palette.setColor(QPalette::WindowText, UI::ReadableOn(*accent, ground ? *ground : QColor(17, 33, 48), 5.5));
        m_pFoundLabel->setPalette(palette);
    }
    setFoundCount(0);

    auto *outer = new QVBoxLayout(this);
    const int margin = m_frame.border.width();
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->addWidget(m_pTitlebar);
    outer->addSpacing(8);
    auto *top = new QWidget(this);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    topRow->addWidget(m_pKindBox);
    topRow->addSpacing(8);
    topRow->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    topRow->addWidget(m_pRangeBox);
    topRow->addSpacing(8);
    topRow->addWidget(m_pStartEdit);
    topRow->addWidget(m_pTildeLabel);
    topRow->addWidget(m_pEndEdit);
    topRow->addSpacing(8);
    topRow->addWidget(m_buttons.at(0));
    outer->addWidget(top);
    outer->addSpacing(8);
    outer->addWidget(m_pTable);
    outer->addSpacing(8);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setSpacing(0);
    bottomRow->addWidget(m_pFoundLabel);
    bottomRow->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottomRow->addWidget(m_buttons.at(1));
    bottomRow->addSpacing(8);
    bottomRow->addWidget(m_buttons.at(2));
    outer->addLayout(bottomRow);
    setFixedSize(int(skin->get_coordinate_size(33)), int(skin->get_coordinate_size(34)));

    connect(m_pTable, &QDeviceTblView::signalPopupMenu, this, &QDiscoveryDlg::slotPopupMenu);
    connect(m_pStartEdit, &QLineEdit::textChanged, this, &QDiscoveryDlg::slotIpFilterFromTextChanged);
    connect(m_pEndEdit, &QLineEdit::textChanged, this, &QDiscoveryDlg::slotIpFilterToTextChanged);
    connect(m_pRangeBox, &QCheckBox::stateChanged, this, &QDiscoveryDlg::slotCheckChanged);
    connect(m_pKindBox, &QOrviaCombobox::itemChange, this, &QDiscoveryDlg::slotDiscoverySelectChange);
}

void QDiscoveryDlg::setFoundCount(int count)
{
    if (m_pFoundLabel)
        m_pFoundLabel->setText(QString::number(count) + QLatin1Char(' ') + tr("items found."));
}

void QDiscoveryDlg::StartDiscovery()
{
    if (!m_pDevFinder)
        return;
    const unsigned int oem = oemCode();
    m_pDevFinder->StopSearch(m_nSearchKind);
    const QOrviaDroplistItemData *current = m_pKindBox ? m_pKindBox->currentData() : nullptr;
    const unsigned char kind = current ? static_cast<unsigned char>(current->data.toInt()) : 0;
    m_pDevFinder->StartSearch(kind, 3000, 0, true, DefaultLoginId(), DefaultPassword(), oem);
    m_nSearchKind = kind;
}

void QDiscoveryDlg::StartIpFilterSearch()
{
    if (!m_pStartEdit || !m_pEndEdit)
        return;
    const QString start = m_pStartEdit->text();
    const QString end = m_pEndEdit->text();
    if (!start.isEmpty() && !end.isEmpty()) {
        SetIpFilter(start, end);
        if (m_pDevFinder)
            m_pDevFinder->StopSearch(m_nSearchKind);
        m_pTable->removeAllDiscovery();
        // A new search counts afresh.
        setFoundCount(0);
        StartDiscovery();
        return;
    }
    m_pStartEdit->clear();
    m_pEndEdit->clear();
    // An address range that is not given filters nothing: search anyway.
    if (m_pDevFinder)
        m_pDevFinder->StopSearch(m_nSearchKind);
    m_pTable->removeAllDiscovery();
    setFoundCount(0);
    StartDiscovery();
}

void QDiscoveryDlg::SetIpFilter(QString start, QString end)
{
    if (m_pEndEdit && m_pEndEdit->text() != end)
        m_pEndEdit->setText(end);
    if (m_pStartEdit && m_pStartEdit->text() != start)
        m_pStartEdit->setText(start);
    SetStartIpFilter(start);
    SetEndIpFilter(m_pEndEdit ? m_pEndEdit->text() : end);
}

quint32 QDiscoveryDlg::AddressNumber(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    quint32 number = 0;
    for (int i = 0; i < 4; ++i) {
        const quint32 octet = i < parts.size() ? parts.at(i).toUShort() : 0;
        number = number << 8 | (octet & 0xFF);
    }
    return number;
}

void QDiscoveryDlg::SetStartIpFilter(QString text)
{
    const QString endText = m_pEndEdit ? m_pEndEdit->text() : QString();
    m_nRangeStart = AddressNumber(text);
    m_nRangeEnd = AddressNumber(endText);
    if (m_nRangeStart <= m_nRangeEnd || !m_pEndEdit)
        return;
    // An end below the new start is raised: each of its first three octets to the larger one, its
    // last to 255 when it lies below the start's.
    QStringList raised;
    for (int i = 0; i < 4; ++i) {
        const quint32 from = m_nRangeStart >> (24 - 8 * i) & 0xFF;
        const quint32 to = m_nRangeEnd >> (24 - 8 * i) & 0xFF;
        quint32 value = qMax(from, to);
        if (i == 3)
            value = to < from ? 255 : to;
        raised << QString::number(value);
    }
    m_pEndEdit->setText(raised.join(QLatin1Char('.')));
    m_nRangeEnd = AddressNumber(m_pEndEdit->text());
}

void QDiscoveryDlg::SetEndIpFilter(QString text)
{
    m_nRangeStart = AddressNumber(m_pStartEdit ? m_pStartEdit->text() : QString());
    m_nRangeEnd = AddressNumber(text);
}

bool QDiscoveryDlg::IsIpFilterValidate(QString address) const
{
    if (!m_pRangeBox || !m_pRangeBox->isChecked() || m_pRangeBox->isHidden())
        return true;
    if (m_nRangeStart == 0 || m_nRangeEnd == 0 || m_nRangeEnd < m_nRangeStart)
        return true;
    if (address.isEmpty())
        return false;
    if (address.split(QLatin1Char('.')).size() < 4) {
        qCDebug(lcInstall) << "target ip : " << address;
        return false;
    }
    const quint32 number = AddressNumber(address);
    return m_nRangeStart <= number && number <= m_nRangeEnd;
}

void QDiscoveryDlg::slotCheckChanged(int nCheck)
{
    const bool enable = nCheck == Qt::Checked;
    if (m_pStartEdit)
        m_pStartEdit->setEnabled(enable);
    if (m_pEndEdit)
        m_pEndEdit->setEnabled(enable);
}

void QDiscoveryDlg::slotIpFilterFromTextChanged(QString text)
{
    SetStartIpFilter(text);
}

void QDiscoveryDlg::slotIpFilterToTextChanged(QString text)
{
    SetEndIpFilter(text);
}

void QDiscoveryDlg::slotDiscoverySelectChange()
{
    StartIpFilterSearch();
}

void QDiscoveryDlg::slotSearchSelectChange()
{
    // The one search method, "Auto Search", shows the range controls.
    for (QWidget *widget : {static_cast<QWidget *>(m_pRangeBox), static_cast<QWidget *>(m_pStartEdit),
                            static_cast<QWidget *>(m_pTildeLabel), static_cast<QWidget *>(m_pEndEdit)}) {
        if (widget)
            widget->show();
    }
}

void QDiscoveryDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    slotSearchSelectChange();
    StartIpFilterSearch();
}

void QDiscoveryDlg::slotDiscovery(DEVICE_INFO_T pDeviceInfo)
{
    if (pDeviceInfo.vendor != m_nSearchKind || !pDeviceInfo.valid
        || (pDeviceInfo.status != 1 && pDeviceInfo.status != 2) || !m_pTable)
        return;
    const QString model = QString::fromUtf8(FieldText(pDeviceInfo.modelName));
    if (pDeviceInfo.vendor == DEVICE_VENDOR_DOROZE && CDeviceConverter::isNotSupportPTI(model))
        return;
    const QString address = QString::fromLatin1(FieldText(pDeviceInfo.ipAddress));
    const QString zeroConf = QString::fromLatin1(FieldText(pDeviceInfo.zeroConfAddress));
    if (!IsIpFilterValidate(address) && !IsIpFilterValidate(zeroConf))
        return;
    const QString mac = QString::fromLatin1(FieldText(pDeviceInfo.macAddress));
    if (!mac.isEmpty()) {
        if (m_registeredMacs.contains(mac))
            pDeviceInfo.registered = 1;
    } else if (m_pHost) {
        const QStringList addresses = m_pHost->GetRegisterIPList(QString());
        if (addresses.contains(address) || (!zeroConf.isEmpty() && addresses.contains(zeroConf)))
            pDeviceInfo.registered = 1;
    }
    if (pDeviceInfo.status == 1) {
        m_pTable->insertDiscovery(-1, pDeviceInfo);
        setFoundCount(m_pTable->getRowCount());
    } else {
        m_pTable->updateDiscovery(pDeviceInfo);
    }
}

void QDiscoveryDlg::slotClickedMenuButton(int id)
{
    switch (id) {
    case 0:
        StartIpFilterSearch();
        break;
    case 1:
        RegisterDevice();
        break;
    case 2:
        closeWindow();
        break;
    default:
        break;
    }
}

void QDiscoveryDlg::slotPopupMenu(int menuType)
{
    switch (menuType) {
    case 0:
        RegisterDevice();
        break;
    case 2:
        AssignIpDevice();
        break;
    case 11:
        ResetDevice();
        break;
    case 12:
        ReStartDevice();
        break;
    case 13:
        FactoryDefaultDevice();
        break;
    default:
        break;
    }
}

void QDiscoveryDlg::slotExitLoadDialog()
{
    m_bRegistering = false;
    m_bCancel = true;
}

void QDiscoveryDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QDiscoveryDlg::closeWindow()
{
    close();
}

void QDiscoveryDlg::paintEvent(QPaintEvent *)
{
    if (m_pTitlebar)
        m_pTitlebar->setActiveMode(isActiveWindow());
    QPainter painter(this);
    InstallSkin::PaintFrame(painter, this, m_frame, 50);
}
