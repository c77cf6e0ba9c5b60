// The manual registration window: its widgets, the device types and what each shows, and the
// mapping between the fields and the device record in both directions. The actions are in
// ManualRegisterActions.cpp.
#include "Install/ManualRegisterDlg.h"

#include "Conversion/InstallLog.h"

#include "Config/GlobalConfig.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/ReadableColour.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalMapper>
#include <QStyle>
#include <QUrl>

namespace {

// The field labels, in the order of m_labels.
enum LabelIndex {
    LabelType,
    LabelName,
    LabelAddress,
    LabelHttp,
    LabelHttps,
    LabelVideo,
    LabelLoginId,
    LabelPassword,
    LabelProtocol,
    LabelHighStream,
    LabelLowStream,
    LabelOnvif,
    LabelChannel,
    LabelUseZovero,
    LabelZoveroUser,
    LabelSearchPort,
    LabelCallbackPort,
    LabelHighUri,
    LabelLowUri,
    LabelCount
};

const char *const LabelTexts[LabelCount] = {
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Device Type"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Name"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Address"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Http Port"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Https Port"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Video Port"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Login ID"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Password"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Protocol"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "High Stream"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Low Stream"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Onvif Service URI"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Channel"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Use Zovero"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Zovero User ID"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Search Port"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Callback Port"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "High Stream URI"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Low Stream URI"),
};

const char *const TypeTexts[8] = {
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Recorder"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "IP Camera"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Onvif Camera"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "RTSP"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Recorder Type A"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "NVR Camera"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Recorder Type B"),
    QT_TRANSLATE_NOOP("QManualRegisterDlg", "Recorder Type C"),
};

struct ButtonRecord
{
    int id;
    int image; // -1: a text button on skin image 68
    const char *text;
};
const ButtonRecord Buttons[4] = {
    {0, -1, QT_TRANSLATE_NOOP("QManualRegisterDlg", "Test Connection")},
    {1, 103, QT_TRANSLATE_NOOP("QManualRegisterDlg", "Load")},
    {2, -1, QT_TRANSLATE_NOOP("QManualRegisterDlg", "OK")},
    {3, -1, QT_TRANSLATE_NOOP("QManualRegisterDlg", "Cancel")},
};

constexpr int OemMajorRecorderC = 0x0D;
constexpr int OemMajorDuriz = 0x04;

CDeviceConverter::Options manualOptions()
{
    CDeviceConverter::Options options;
    // Profiles are added as read: the operator chooses the streams in the window.
    options.chooseStreams = false;
    options.readDiscoveryKinds = true;
    return options;
}

NVModelDefineUtilV2 *setupModels()
{
    QGlobalConfig *config = VxSetupContainer::instance()->m_pConfig;
    return config ? config->GetModelDefineUtil() : nullptr;
}

// A row of the window: a left-aligned strip the device type can hide as a whole.
QWidget *makeRow(QWidget *parent, int height = 0)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (height > 0)
        row->setFixedHeight(height);
    return row;
}

QHBoxLayout *rowBox(QWidget *row)
{
    return static_cast<QHBoxLayout *>(row->layout());
}

QWidget *makeGroup(QWidget *parent)
{
    auto *group = new QWidget(parent);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(20, 8, 20, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    return group;
}

QVBoxLayout *groupColumn(QWidget *group)
{
    return static_cast<QVBoxLayout *>(group->layout());
}

void styleCheckBox(UI::QColorCheckBox *box, GUI_SKIN::TextButtonInfos *style)
{
    if (const GUI_SKIN::ButtonColors *c = style->background)
        box->setBackgroundColors(c->normal, c->hover, c->pressed, c->selected, c->disabled);
    // The style's text colours are too dim for the dialog's ground (define colour 9; the flat
    // style draws no ground of the box's own): an enabled box's text is brightened until it reads
    // there, with a margin for the small font's smoothing; a disabled one's stays dim.
    if (const GUI_SKIN::ButtonColors *c = style->text) {
        const auto readable = [](const QColor &text) { return UI::ReadableOn(text, QColor(17, 33, 48), 5.5); };
        box->setTextColors(readable(c->normal), readable(c->hover), readable(c->pressed), readable(c->selected),
                           c->disabled);
    }
}

} // namespace

QManualRegisterDlg::QManualRegisterDlg(QWidget *parent, QFlags<Qt::WindowType> flags, unsigned char mode)
    : QDialog(parent, flags)
    , m_nMode(mode ? ModifyMode : AddMode)
    , m_converter(nullptr, setupModels(), manualOptions())
    , m_pSetup(VxSetupContainer::instance())
    , m_nZoveroPort(9991)
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    if (m_pSetup->m_pSkinEntry)
        initialize();
}

QManualRegisterDlg::~QManualRegisterDlg() = default;

void QManualRegisterDlg::setDevFinder(DevFinder *finder)
{
    m_pDevFinder = finder;
    m_converter.setDevFinder(finder);
}

void QManualRegisterDlg::setZoveroService(const QString &host, quint16 port)
{
    m_sZoveroHost = host;
    m_nZoveroPort = port;
    m_bZoveroHostSet = true;
}

QLabel *QManualRegisterDlg::idLabel() const
{
    return m_pIdLabel;
}

int QManualRegisterDlg::oemMajor() const
{
    // The branding of the running program, not of the copy the Setup window edits.
    const QGlobalConfig *config = QGlobalConfig::GetInstance();
    return config ? int((config->GetLogoInfo()->model_code >> 24) & 0xFF) : 0;
}

// --- building ------------------------------------------------------------------------------------

void QManualRegisterDlg::initialize()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!InitDlgItems())
        return;
    buildLayout();
    m_bBuilt = true;
    {
        const QSignalBlocker quiet(m_pTypeBox);
        m_pTypeBox->selectIndex(0);
    }
    slotDeviceTypeChanged();
}

void QManualRegisterDlg::setColors()
{
    if (QColor *background = m_pSetup->m_pSkinEntry->get_define_color(9))
        m_frame.background = *background;
}

bool QManualRegisterDlg::InitDlgItems()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    m_frame = InstallSkin::MakeFrame(this, skin);
    setColors();
    m_pMapper = new QSignalMapper(this);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QManualRegisterDlg::clicked);
    connect(this, &QManualRegisterDlg::clicked, this, &QManualRegisterDlg::slotClickedMenuButton);
    if (!m_frame.complete)
        return false;
    m_pTitlebar = InstallSkin::MakeTitlebar(this, m_pSetup, QString());
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &QManualRegisterDlg::moveWindow);
    // The buttons come from the widget set's own looks; without them there is no window to use.
    if (!CreateEditItems() || !CreateButtonItems())
        return false;
    if (!CreateComboItems())
        return false;
    CreateLabelItems();
    if (!CreateChecklItems())
        return false;
    m_pTitlebar->setTitleName(m_nMode == AddMode ? tr("Add device") : tr("Modify device"));
    if (m_nMode == ModifyMode)
        m_pTypeBox->setEnabled(false);
    return true;
}

bool QManualRegisterDlg::CreateEditItems()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    GUI_SKIN::TextButtonInfos *style = skin->get_text_button_info(2);
    if (!style || !style->background)
        return false;
    for (int e = 0; e < EditorCount; ++e) {
        QOrviaLineEdit *edit = CreateOrviaLineEdit(4, QString(), this);
        if (!edit)
            return false;
        edit->setFixedHeight(34);
        m_edits[e] = edit;
    }
    m_edits[PasswordEdit]->setEchoMode(QLineEdit::Password);
    for (Editor e : {HttpPortEdit, CallbackPortEdit})
        m_edits[e]->setFixedWidth(92);
    for (Editor e : {HttpsPortEdit, VideoPortEdit, SearchPortEdit, HighUriEdit, LowUriEdit})
        m_edits[e]->setFixedWidth(120);
    for (Editor e : {NameEdit, AddressEdit, LoginIdEdit, PasswordEdit, OnvifEdit, ZoveroUserEdit})
        m_edits[e]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pIdEdit = new QColorLineEdit(this);
    if (!InstallSkin::StyleEdit(m_pIdEdit, skin, QSize(260, 34)))
        return false;
    m_pIdEdit->setMinimumWidth(0);
    m_pIdEdit->setMaximumWidth(QWIDGETSIZE_MAX);
    m_pIdEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return true;
}

bool QManualRegisterDlg::CreateButtonItems()
{
    for (const ButtonRecord &record : Buttons) {
        const bool text = record.image < 0;
        QOrviaButton *button = CreateOrviaButton(text ? 1 : 4, text ? QSize(134, 34) : QSize(118, 34), tr(record.text),
                                                 text ? 68u : unsigned(record.image), eImgType_ButtonImage, this);
        if (!button)
            return false;
        if (!text)
            button->setFixedWidth(120);
        connect(button, &QAbstractButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
        m_pMapper->setMapping(button, record.id);
        m_buttons[record.id] = button;
    }
    return true;
}

bool QManualRegisterDlg::CreateComboItems()
{
    if (!m_pSetup->m_pSkinEntry->get_text_button_info(4))
        return false;
    auto make = [this](int width) {
        QOrviaCombobox *box = CreateOrviaComboBox(2, 0, this);
        if (box)
            box->setSize(width, 34);
        return box;
    };
    m_pTypeBox = make(380);
    m_pProtocolBox = make(120);
    m_pHighStreamBox = make(120);
    m_pLowStreamBox = make(120);
    m_pChannelBox = make(120);
    if (!m_pTypeBox || !m_pProtocolBox || !m_pHighStreamBox || !m_pLowStreamBox || !m_pChannelBox)
        return false;

    // "Recorder Type A" is never offered; "NVR Camera" only for a registered one; "Recorder Type C"
    // only under the branding that sells it, and the list ends before it otherwise.
    for (int type = TypeRecorder; type <= TypeRecorderC; ++type) {
        if (type == TypeRecorderA || (type == TypeNvrCamera && m_nMode != ModifyMode))
            continue;
        if (type == TypeRecorderC && oemMajor() != OemMajorRecorderC)
            break;
        m_pTypeBox->insertitem(DropListItem_Text, tr(TypeTexts[type]), type, type);
    }
    m_pProtocolBox->insertitem(DropListItem_Text, tr("TCP"), 2, 2);
    m_pProtocolBox->insertitem(DropListItem_Text, tr("HTTP"), 3, 3);
    fillStreams(4);
    {
        const QSignalBlocker quiet(m_pLowStreamBox);
        m_pLowStreamBox->selectIndex(2);
    }
    fillChannels({1, 4, 8, 16, 32, 64}, 1);

    connect(m_pTypeBox, &QOrviaCombobox::itemChange, this, &QManualRegisterDlg::slotDeviceTypeChanged);
    connect(m_pProtocolBox, &QOrviaCombobox::itemChange, this, &QManualRegisterDlg::slotConnectProtocolChanged);
    connect(m_pHighStreamBox, &QOrviaCombobox::itemChange, this, &QManualRegisterDlg::slotHighStreamChanged);
    connect(m_pLowStreamBox, &QOrviaCombobox::itemChange, this, &QManualRegisterDlg::slotLowStreamChanged);
    connect(m_pChannelBox, &QOrviaCombobox::itemChange, this, &QManualRegisterDlg::slotNvrChannelChanged);
    return true;
}

bool QManualRegisterDlg::CreateLabelItems()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    for (int i = 0; i < LabelCount; ++i) {
        int width = 100;
        if (i == LabelVideo)
            width = 67;
        else if (i == LabelLowStream || i == LabelLowUri)
            width = 88;
        else if (i == LabelCallbackPort)
            width = 78;
        m_labels << InstallSkin::MakeLabel(this, skin, tr(LabelTexts[i]), 19, 8, width);
    }
    // The callback port is not offered; its editor still takes the type's default.
    m_labels.at(LabelCallbackPort)->hide();
    m_edits[CallbackPortEdit]->hide();

    auto makeOrviaLabel = [this, skin](const QString &text) {
        auto *label = new QOrviaLabel(text, this, QOrviaLabel::eLabelAttr_None);
        label->SetFont(skin->get_font(35));
        if (QColor *color = skin->get_define_color(8))
            label->SetTextColor(*color);
        label->setFixedWidth(100);
        return label;
    };
    m_pConnectionLabel = makeOrviaLabel(tr("Connection Type"));
    m_pIdLabel = makeOrviaLabel(QString());
    return true;
}

bool QManualRegisterDlg::CreateChecklItems()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    GUI_SKIN::TextButtonInfos *style = skin->get_text_button_info(3);
    if (!style)
        return false;
    m_pSslBox = new UI::QColorCheckBox(this, m_pSetup->m_pContainer);
    styleCheckBox(m_pSslBox, style);
    m_pSslBox->setText(tr("SSL"));
    if (QFont *font = skin->get_font(19))
        m_pSslBox->setFont(*font);
    // Wide enough for the box and its text in the skin's font (and a translation of it): the flat
    // style draws the box at its picture's width, and the text starts past it.
    QStyle *boxStyle = m_pSslBox->style();
    const int textStart = boxStyle->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_pSslBox)
        + boxStyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_pSslBox);
    m_pSslBox->SetSize(
        QSize(qMax(49, textStart + m_pSslBox->fontMetrics().horizontalAdvance(m_pSslBox->text()) + 2), 20));
    m_pZoveroBox = new UI::QColorCheckBox(this, m_pSetup->m_pContainer);
    styleCheckBox(m_pZoveroBox, style);
    m_pZoveroBox->SetSize(QSize(20, 20));
    connect(m_pZoveroBox, &QCheckBox::stateChanged, this, &QManualRegisterDlg::slotZoveroStateChanged);

    const char *const texts[3] = {QT_TR_NOOP("Not Use"), QT_TR_NOOP("Zovero"), QT_TR_NOOP("P2P")};
    for (int r = 0; r < 3; ++r) {
        m_radios[r] = CreateOrviaRadioBox(1, tr(texts[r]), this);
        if (!m_radios[r])
            return false;
        connect(m_radios[r], &QOrviaToggleBox::sigSelectChange, this, &QManualRegisterDlg::sltSdkMidRadioSelected);
    }
    m_radios[RadioNotUse]->SetSelect(true);
    m_pIdLabel->setEnabled(false);
    m_pIdEdit->setEnabled(false);
    m_pIdLabel->hide();
    m_pIdEdit->hide();
    return true;
}

void QManualRegisterDlg::buildLayout()
{
    auto label = [this](int index) { return m_labels.at(index); };
    auto fieldRow = [this](QWidget *group, QLabel *caption, QWidget *field, int height = 0) {
        QWidget *row = makeRow(group, height);
        rowBox(row)->addWidget(caption);
        rowBox(row)->addSpacing(16);
        rowBox(row)->addWidget(field);
        return row;
    };
    auto addRow = [](QWidget *group, QWidget *row, int below) {
        groupColumn(group)->addWidget(row);
        if (below > 0)
            groupColumn(group)->addSpacing(below);
    };

    // 1. General.
    m_pGeneralGroup = makeGroup(this);
    addRow(m_pGeneralGroup, fieldRow(m_pGeneralGroup, label(LabelType), m_pTypeBox), 8);
    addRow(m_pGeneralGroup, fieldRow(m_pGeneralGroup, label(LabelName), m_edits[NameEdit]), 8);
    QWidget *address = fieldRow(m_pGeneralGroup, label(LabelAddress), m_edits[AddressEdit]);
    rowBox(address)->addSpacing(8);
    rowBox(address)->addWidget(m_buttons[LoadButton]);
    addRow(m_pGeneralGroup, address, 8);
    QWidget *http = fieldRow(m_pGeneralGroup, label(LabelHttp), m_edits[HttpPortEdit]);
    rowBox(http)->addStretch(1);
    rowBox(http)->addWidget(label(LabelVideo));
    rowBox(http)->addSpacing(8);
    rowBox(http)->addWidget(m_edits[VideoPortEdit]);
    addRow(m_pGeneralGroup, http, 8);
    QWidget *https = fieldRow(m_pGeneralGroup, label(LabelHttps), m_edits[HttpsPortEdit]);
    rowBox(https)->addSpacing(8);
    rowBox(https)->addWidget(m_pSslBox);
    rowBox(https)->addStretch(1);
    addRow(m_pGeneralGroup, https, 0);
    m_pOnvifRow = fieldRow(m_pGeneralGroup, label(LabelOnvif), m_edits[OnvifEdit], 42);
    addRow(m_pGeneralGroup, m_pOnvifRow, 0);

    // 2. Streams.
    m_pStreamGroup = makeGroup(this);
    addRow(m_pStreamGroup, fieldRow(m_pStreamGroup, label(LabelProtocol), m_pProtocolBox), 12);
    m_pStreamListRow = fieldRow(m_pStreamGroup, label(LabelHighStream), m_pHighStreamBox, 42);
    rowBox(m_pStreamListRow)->addSpacing(36);
    rowBox(m_pStreamListRow)->addWidget(label(LabelLowStream));
    rowBox(m_pStreamListRow)->addSpacing(8);
    rowBox(m_pStreamListRow)->addWidget(m_pLowStreamBox);
    addRow(m_pStreamGroup, m_pStreamListRow, 0);
    m_pStreamUriRow = fieldRow(m_pStreamGroup, label(LabelHighUri), m_edits[HighUriEdit], 42);
    rowBox(m_pStreamUriRow)->addSpacing(36);
    rowBox(m_pStreamUriRow)->addWidget(label(LabelLowUri));
    rowBox(m_pStreamUriRow)->addSpacing(16);
    rowBox(m_pStreamUriRow)->addWidget(m_edits[LowUriEdit]);
    addRow(m_pStreamGroup, m_pStreamUriRow, 0);

    // 3. Recorders.
    m_pRecorderGroup = makeGroup(this);
    m_pSearchPortRow = fieldRow(m_pRecorderGroup, label(LabelSearchPort), m_edits[SearchPortEdit], 42);
    rowBox(m_pSearchPortRow)->addStretch(1);
    rowBox(m_pSearchPortRow)->addWidget(label(LabelCallbackPort));
    rowBox(m_pSearchPortRow)->addWidget(m_edits[CallbackPortEdit]);
    addRow(m_pRecorderGroup, m_pSearchPortRow, 0);
    m_pChannelRow = fieldRow(m_pRecorderGroup, label(LabelChannel), m_pChannelBox, 42);
    addRow(m_pRecorderGroup, m_pChannelRow, 0);
    m_pUseZoveroRow = fieldRow(m_pRecorderGroup, label(LabelUseZovero), m_pZoveroBox, 40);
    addRow(m_pRecorderGroup, m_pUseZoveroRow, 0);
    m_pZoveroUserRow = fieldRow(m_pRecorderGroup, label(LabelZoveroUser), m_edits[ZoveroUserEdit], 42);
    addRow(m_pRecorderGroup, m_pZoveroUserRow, 0);
    m_pConnectionBlock = new QWidget(m_pRecorderGroup);
    m_pConnectionBlock->setFixedHeight(84);
    auto *block = new QVBoxLayout(m_pConnectionBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    QWidget *radios = makeRow(m_pConnectionBlock, 34);
    rowBox(radios)->addWidget(m_pConnectionLabel);
    rowBox(radios)->addSpacing(16);
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            rowBox(radios)->addSpacing(8);
        rowBox(radios)->addWidget(m_radios[r]);
    }
    QWidget *idRow = makeRow(m_pConnectionBlock, 34);
    rowBox(idRow)->addWidget(m_pIdLabel);
    rowBox(idRow)->addSpacing(16);
    rowBox(idRow)->addWidget(m_pIdEdit);
    block->addWidget(radios);
    block->addWidget(idRow);
    addRow(m_pRecorderGroup, m_pConnectionBlock, 0);

    // 4. Login.
    m_pLoginGroup = makeGroup(this);
    addRow(m_pLoginGroup, fieldRow(m_pLoginGroup, label(LabelLoginId), m_edits[LoginIdEdit]), 8);
    addRow(m_pLoginGroup, fieldRow(m_pLoginGroup, label(LabelPassword), m_edits[PasswordEdit]), 8);
    groupColumn(m_pLoginGroup)->addStretch(1);

    // 5. Buttons.
    m_pButtonRow = new QWidget(this);
    auto *buttons = new QHBoxLayout(m_pButtonRow);
    buttons->setContentsMargins(20, 8, 20, 8);
    buttons->setSpacing(0);
    buttons->addWidget(m_buttons[TestButton]);
    buttons->addStretch(1);
    buttons->addWidget(m_buttons[OkButton]);
    buttons->addSpacing(8);
    buttons->addWidget(m_buttons[CancelButton]);

    auto *column = new QVBoxLayout(this);
    const int margin = m_frame.border.width();
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(m_pTitlebar);
    for (QWidget *group : {m_pGeneralGroup, m_pStreamGroup, m_pRecorderGroup, m_pLoginGroup})
        column->addWidget(group);
    column->addStretch(1);
    column->addWidget(m_pButtonRow);
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    resize(int(skin->get_coordinate_size(38)), int(skin->get_coordinate_size(39)));
}

// --- lists ---------------------------------------------------------------------------------------

QStringList QManualRegisterDlg::itemTexts(QOrviaCombobox *box)
{
    QStringList texts;
    if (!box)
        return texts;
    for (const QOrviaDroplistItemData *item : box->getStyleItemList(DropListItem_Text))
        texts << item->text;
    return texts;
}

int QManualRegisterDlg::currentItemData(QOrviaCombobox *box, int fallback) const
{
    const QOrviaDroplistItemData *item = box ? box->currentData() : nullptr;
    return item ? item->data.toInt() : fallback;
}

void QManualRegisterDlg::fillChannels(const QList<int> &counts, int chosen)
{
    if (!m_pChannelBox)
        return;
    const QSignalBlocker quiet(m_pChannelBox);
    m_pChannelBox->removeitemAll();
    for (int count : counts)
        m_pChannelBox->insertitem(DropListItem_Text, QString::number(count), count, count);
    m_pChannelBox->selectItem(static_cast<unsigned long long>(chosen));
}

void QManualRegisterDlg::fillStreams(int count)
{
    for (QOrviaCombobox *box : {m_pHighStreamBox, m_pLowStreamBox}) {
        if (!box)
            continue;
        const QSignalBlocker quiet(box);
        box->removeitemAll();
        for (int i = 0; i < count; ++i)
            box->insertitem(DropListItem_Text, QStringLiteral("Stream%1").arg(i + 1), i, i);
        if (count > 0)
            box->selectIndex(0);
    }
}

// --- the device type -----------------------------------------------------------------------------

void QManualRegisterDlg::setPortDefaults(int http, int https, int video, int search, int callback)
{
    // A registered device keeps its own ports whatever its type shows.
    if (m_nMode != AddMode)
        return;
    auto put = [this](Editor e, int value) {
        if (value >= 0)
            m_edits[e]->setText(QString::number(value));
    };
    put(HttpPortEdit, http);
    put(HttpsPortEdit, https);
    put(VideoPortEdit, video);
    put(SearchPortEdit, search);
    put(CallbackPortEdit, callback);
}

void QManualRegisterDlg::slotDeviceTypeChanged()
{
    if (!m_bBuilt)
        return;
    const int type = currentItemData(m_pTypeBox, -1);
    if (type == m_nDeviceType)
        return;
    m_nDeviceType = type;

    const bool camera = type == TypeIpCamera || type == TypeOnvifCamera || type == TypeRtsp;
    const bool recorder
        = type == TypeRecorder || type == TypeRecorderA || type == TypeRecorderB || type == TypeRecorderC;
    const bool nvrCamera = type == TypeNvrCamera;

    m_pOnvifRow->setVisible(type == TypeOnvifCamera);
    m_pStreamGroup->setVisible(camera);
    m_pStreamListRow->setVisible(type == TypeIpCamera || type == TypeOnvifCamera);
    m_pStreamUriRow->setVisible(type == TypeRtsp);

    m_pRecorderGroup->setVisible(recorder);
    m_pSearchPortRow->setVisible(type == TypeRecorderA || type == TypeRecorderC);
    m_pChannelRow->setVisible(recorder);
    m_pUseZoveroRow->setVisible(type == TypeRecorder);
    m_pZoveroUserRow->setVisible(type == TypeRecorder);
    m_pConnectionBlock->setVisible(type == TypeRecorderB);
    int rows = 0;
    for (QWidget *row : {m_pSearchPortRow, m_pChannelRow, m_pUseZoveroRow, m_pZoveroUserRow, m_pConnectionBlock})
        rows += row->isVisibleTo(m_pRecorderGroup) ? row->height() : 0;
    m_pRecorderGroup->setFixedHeight(recorder ? 8 + rows : 0);

    // Kinds nothing here can contact have no test; RTSP cameras are not checked at all.
    m_buttons[TestButton]->setVisible(type == TypeRecorder || type == TypeIpCamera || type == TypeOnvifCamera);
    m_buttons[LoadButton]->setVisible(
        m_nMode == AddMode
        && (type == TypeRecorder || type == TypeIpCamera || type == TypeOnvifCamera || type == TypeRecorderB));

    // A recorder camera is reached through its recorder: none of its own connection is shown.
    QWidget *const connection[] = {m_edits[AddressEdit],
                                   m_edits[HttpPortEdit],
                                   m_edits[HttpsPortEdit],
                                   m_edits[VideoPortEdit],
                                   m_pSslBox,
                                   m_labels.at(LabelAddress),
                                   m_labels.at(LabelHttp),
                                   m_labels.at(LabelHttps),
                                   m_labels.at(LabelVideo),
                                   m_pLoginGroup};
    for (QWidget *widget : connection)
        widget->setVisible(!nvrCamera);

    if (!nvrCamera)
        m_pProtocolBox->setEnabled(camera);
    if (type == TypeRecorder)
        m_edits[AddressEdit]->setEnabled(!m_pZoveroBox->isChecked());
    else if (type != TypeRecorderB && !nvrCamera)
        m_edits[AddressEdit]->setEnabled(true);

    switch (type) {
    case TypeRecorder:
        setPortDefaults(80, 443, 9350, -1, -1);
        fillChannels({1, 4, 8, 16, 32}, 4);
        break;
    case TypeIpCamera:
    case TypeOnvifCamera:
    case TypeRtsp:
        setPortDefaults(80, 443, 554, -1, -1);
        break;
    case TypeRecorderA:
    case TypeRecorderC: {
        if (type == TypeRecorderA)
            setPortDefaults(12088, 443, 8016, 8016, 8201);
        else
            setPortDefaults(80, 443, 8000, 8000, 8000);
        QList<int> counts;
        for (int c = 1; c <= 32; ++c)
            counts << c;
        fillChannels(counts, 1);
        break;
    }
    case TypeRecorderB: {
        setPortDefaults(9350, 443, 9350, -1, -1);
        QList<int> counts;
        for (int c = 1; c <= 64; ++c)
            counts << c;
        fillChannels(counts, 1);
        break;
    }
    default:
        break;
    }
    {
        const QSignalBlocker quiet(m_pProtocolBox);
        m_pProtocolBox->selectItem(3ull);
    }
    update();
}

void QManualRegisterDlg::slotZoveroStateChanged(int state)
{
    if (m_edits[AddressEdit])
        m_edits[AddressEdit]->setEnabled(state == 0);
}

void QManualRegisterDlg::selectRadio(Radio which)
{
    for (int r = 0; r < 3; ++r)
        if (r != which)
            m_radios[r]->SetSelect(false);
    m_pIdLabel->setText(which == RadioZovero ? tr("Zovero ID") : which == RadioP2P ? tr("PEER ID") : QString());
    m_pIdLabel->setEnabled(which != RadioNotUse);
    m_pIdEdit->setEnabled(which != RadioNotUse);
    // Without a way to reach the recorder there is no ID to give: no field without a caption.
    m_pIdLabel->setVisible(which != RadioNotUse);
    m_pIdEdit->setVisible(which != RadioNotUse);
}

void QManualRegisterDlg::sltSdkMidRadioSelected(bool bSelected)
{
    for (int r = 0; r < 3; ++r) {
        if (sender() != m_radios[r])
            continue;
        selectRadio(Radio(r));
        m_radios[r]->SetSelect(bSelected);
    }
}

QManualRegisterDlg::Radio QManualRegisterDlg::selectedRadio() const
{
    for (int r = 0; r < 3; ++r)
        if (m_radios[r] && m_radios[r]->IsSelected())
            return Radio(r);
    return Radio(-1);
}

// --- fields and record ---------------------------------------------------------------------------

int QManualRegisterDlg::portOf(Editor which) const
{
    bool ok = false;
    const int value = m_edits[which] ? m_edits[which]->text().trimmed().toInt(&ok, 10) : 0;
    return ok && value >= 0 ? value : 0;
}

void QManualRegisterDlg::setDeviceInfoFromUi()
{
    DEVICE_INFO *device = m_pDeviceInfo.data();
    if (!device || !m_bBuilt)
        return;
    qCDebug(lcInstall) << "manual registration of" << m_edits[NameEdit]->text();
    if (m_nMode == AddMode && m_nRecordType >= 0 && m_nRecordType != m_nDeviceType) {
        device->SetModelType(QString());
        device->SetModelName(QString());
        device->SetXDIModelID(0);
        device->SetXDIProtocolID(0);
        device->RemoveAllStreamInfo();
        device->SetStreamUrlXml(QString());
        device->childDevices.clear();
    }
    m_nRecordType = m_nDeviceType;
    device->SetDeviceName(m_edits[NameEdit]->text());

    // Blanks go, and a URL typed into the field gives its host alone.
    QString address = m_edits[AddressEdit]->text();
    address.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString host = QUrl(address, QUrl::TolerantMode).host();
    device->SetAddress(host.isEmpty() ? address : host);

    device->SetEnableSSL(m_pSslBox->isChecked());
    device->SetHTTPSPort(unsigned(portOf(HttpsPortEdit)));
    device->SetHTTPPort(unsigned(portOf(HttpPortEdit)));
    device->SetRTSPPort(unsigned(portOf(VideoPortEdit)));
    device->SetStreamPort(device->GetRTSPPort());
    device->SetSetupPort(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());
    device->SetOnvifServiceUri(m_edits[OnvifEdit]->text());

    auto nameIfEmpty = [device](const QString &name) {
        if (device->GetModelName().isEmpty())
            device->SetModelName(name);
    };
    switch (m_nDeviceType) {
    case TypeRecorder:
        nameIfEmpty(QStringLiteral("Recorder"));
        device->SetDeviceType(PX_DEVICE_NVR);
        break;
    case TypeIpCamera:
        nameIfEmpty(QStringLiteral("IP Camera"));
        device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        break;
    case TypeOnvifCamera:
        nameIfEmpty(QStringLiteral("ONVIF Camera"));
        device->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
        device->SetModelType(QStringLiteral("ONVIF"));
        // Its catalogue ids with its model type, as the typed recorders get theirs: registration
        // gives ids only to a record without a model type, and a camera stored without them is
        // bound to no protocol and never connects.
        device->SetXDIModelID(9);
        device->SetXDIProtocolID(4);
        device->SetManufactureID(1);
        break;
    case TypeRtsp:
        nameIfEmpty(QStringLiteral("RTSP Camera"));
        device->SetDeviceType(PX_DEVICE_RTSP_CAMERA);
        device->RemoveAllStreamInfo();
        for (int i = 0; i < 2; ++i) {
            _DEVICE_STREAM_INFO profile;
            profile.strUrl = m_edits[i == 0 ? HighUriEdit : LowUriEdit]->text();
            profile.nStreamID = i;
            profile.nChannelID = i;
            device->AddStreamInfo(profile, false);
        }
        device->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*device));
        break;
    case TypeRecorderA:
        nameIfEmpty(QStringLiteral("Recorder Type A"));
        device->SetSearchPort(unsigned(portOf(SearchPortEdit)));
        device->SetDeviceType(PX_DEVICE_IDIS);
        device->SetModelType(QStringLiteral("IDIS"));
        device->SetXDIModelID(10);
        device->SetXDIProtocolID(5);
        device->SetManufactureID(1);
        break;
    case TypeRecorderB:
        nameIfEmpty(oemMajor() == OemMajorDuriz ? QStringLiteral("DURIZ") : QStringLiteral("Recorder Type B"));
        // Not read by Load: a recorder of the chosen channel count, so that each of its channels
        // gets a row of its own. Stored as a single SDK camera it would reach only its first channel.
        // A kind an earlier type of this window left (a Recorder tried with Load first) is no SDK
        // device: Load would ask the wrong searcher and OK store a device of that other type.
        if (!IsSdKDevice(device->GetDeviceType()))
            device->SetDeviceType(PX_DEVICE_VAROD_SDK_NVR);
        break;
    case TypeRecorderC:
        nameIfEmpty(QStringLiteral("Recorder Type C"));
        device->SetSearchPort(unsigned(portOf(SearchPortEdit)));
        device->SetDeviceType(PX_DEVICE_3R_RECODER);
        device->SetModelType(QStringLiteral("3R"));
        device->SetXDIModelID(12);
        device->SetXDIProtocolID(7);
        device->SetManufactureID(1);
        break;
    default:
        break;
    }

    device->SetLoginID(m_edits[LoginIdEdit]->text());
    device->SetLoginPassword(m_edits[PasswordEdit]->text());

    if (m_nDeviceType == TypeRecorderB) {
        switch (selectedRadio()) {
        case RadioNotUse:
            device->SetEnableZovero(false);
            device->SetZoveroID(QString());
            device->SetEnableP2P(false);
            device->SetPeerID(QString());
            break;
        case RadioZovero:
            device->SetEnableZovero(true);
            device->SetZoveroID(m_pIdEdit->text());
            device->SetEnableP2P(false);
            device->SetPeerID(QString());
            break;
        case RadioP2P:
            device->SetEnableZovero(false);
            device->SetZoveroID(QString());
            device->SetEnableP2P(true);
            device->SetPeerID(m_pIdEdit->text());
            break;
        }
    } else {
        device->SetEnableZovero(m_pZoveroBox->isChecked());
        device->SetZoveroID(m_edits[ZoveroUserEdit]->text());
    }

    if (m_nDeviceType == TypeRtsp) {
        device->SetHighStream(0);
        device->SetLowStream(1);
    } else if (device->GetStreamInfoCount() > 0) {
        device->SetHighStream(unsigned(currentItemData(m_pHighStreamBox, 0)));
        device->SetLowStream(unsigned(currentItemData(m_pLowStreamBox, 0)));
    } else {
        device->SetHighStream(0);
        device->SetLowStream(2);
    }
    device->SetProtocolType(unsigned(currentItemData(m_pProtocolBox, 3)));
    device->SetDeviceMaxChannel(unsigned(currentItemData(m_pChannelBox, int(device->GetDeviceMaxChannel()))));
}

int QManualRegisterDlg::LoadToDlgItems(QSharedPointer<DEVICE_INFO> device)
{
    if (m_nMode == ModifyMode && !device)
        return -1;
    if (!m_pDeviceInfo)
        m_pDeviceInfo.reset(new DEVICE_INFO);
    if (!m_bBuilt)
        return 1;
    if (m_nMode == AddMode) {
        m_pTypeBox->selectIndex(0);
        return 1;
    }
    DEVICE_INFO::CopyEssentialData(*device, *m_pDeviceInfo);
    // The copy carries no storage keys; the record handed back stands for the page's record, so it
    // takes them along.
    m_nKeptIndex = device->GetDeviceIndex();
    m_nKeptParentIndex = device->GetParentDeviceIndex();
    m_bKeptTemp = device->IsTempDevice();
    m_pDeviceInfo->SetDeviceIndex(m_nKeptIndex);
    m_pDeviceInfo->SetParentDeviceIndex(m_nKeptParentIndex);
    m_pDeviceInfo->SetTempDevice(m_bKeptTemp);
    m_pDeviceInfo->SetSearchPort(device->GetSearchPort());
    m_pDeviceInfo->SetSequence(device->GetSequence());

    int item = TypeIpCamera;
    switch (m_pDeviceInfo->GetDeviceType()) {
    case 3:
        item = TypeOnvifCamera;
        break;
    case 5:
    case 8:
    case 12:
    case 14:
    case 16:
    case 23:
        item = TypeNvrCamera;
        break;
    case 6:
        item = TypeRecorder;
        break;
    case 11:
        item = TypeRecorderA;
        break;
    case 13:
        item = TypeRecorderC;
        break;
    case 15:
    case 17: // an SDK camera is registered and kept through the same type
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
        item = TypeRecorderB;
        break;
    case 26:
        item = TypeRtsp;
        break;
    default:
        break;
    }
    m_pTypeBox->selectItem(static_cast<unsigned long long>(item));
    if (m_nDeviceType != item) {
        // A type this branding does not list still shows its own fields.
        m_pTypeBox->insertitem(DropListItem_Text, tr(TypeTexts[item]), item, item);
        m_pTypeBox->selectItem(static_cast<unsigned long long>(item));
    }

    m_edits[AddressEdit]->setText(m_pDeviceInfo->GetAddress());
    m_edits[HttpPortEdit]->setText(QString::number(m_pDeviceInfo->GetHTTPPort()));
    m_edits[HttpsPortEdit]->setText(QString::number(m_pDeviceInfo->GetHTTPSPort()));
    m_edits[VideoPortEdit]->setText(QString::number(m_pDeviceInfo->GetStreamPort()));
    m_edits[SearchPortEdit]->setText(QString::number(m_pDeviceInfo->GetSearchPort()));
    m_edits[OnvifEdit]->setText(m_pDeviceInfo->GetOnvifServiceUri());
    m_pSslBox->setChecked(m_pDeviceInfo->GetEnableSSL());
    m_edits[LoginIdEdit]->setText(m_pDeviceInfo->GetLoginID());
    m_edits[PasswordEdit]->setText(m_pDeviceInfo->GetLoginPassword());
    {
        const QSignalBlocker quiet(m_pProtocolBox);
        m_pProtocolBox->selectItem(static_cast<unsigned long long>(m_pDeviceInfo->GetProtocolType()));
    }
    const int profiles = qMin(m_pDeviceInfo->GetStreamInfoCount(), 4);
    fillStreams(profiles);
    {
        const QSignalBlocker quietHigh(m_pHighStreamBox);
        const QSignalBlocker quietLow(m_pLowStreamBox);
        m_pHighStreamBox->selectIndex(int(m_pDeviceInfo->GetHighStream()));
        m_pLowStreamBox->selectIndex(int(m_pDeviceInfo->GetLowStream()));
    }

    if (item != TypeRecorderB) {
        m_pZoveroBox->setChecked(m_pDeviceInfo->GetEnableZovero());
        m_edits[ZoveroUserEdit]->setText(m_pDeviceInfo->GetZoveroID());
    } else if (m_pDeviceInfo->GetEnableZovero()) {
        selectRadio(RadioZovero);
        m_radios[RadioZovero]->SetSelect(true);
        m_pIdEdit->setText(m_pDeviceInfo->GetZoveroID());
    } else if (m_pDeviceInfo->GetEnableP2P()) {
        selectRadio(RadioP2P);
        m_radios[RadioP2P]->SetSelect(true);
        m_pIdEdit->setText(m_pDeviceInfo->GetPeerID());
    } else {
        selectRadio(RadioNotUse);
        m_radios[RadioNotUse]->SetSelect(true);
        m_pIdEdit->clear();
    }

    m_buttons[LoadButton]->hide();
    const int channels = int(m_pDeviceInfo->GetDeviceMaxChannel());
    fillChannels({channels}, channels);
    m_pChannelBox->setEnabled(false);
    m_edits[NameEdit]->setText(m_pDeviceInfo->GetDeviceName(true));

    if (IsRtspDevice(m_pDeviceInfo->GetDeviceType())) {
        for (int i = 0; i < m_pDeviceInfo->GetStreamInfoCount(); ++i) {
            _DEVICE_STREAM_INFO profile;
            if (m_pDeviceInfo->GetStreamInfo(i, profile))
                m_edits[i == 0 ? HighUriEdit : LowUriEdit]->setText(profile.strUrl);
        }
    }
    return 1;
}

// --- window --------------------------------------------------------------------------------------

void QManualRegisterDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QManualRegisterDlg::closeWindow()
{
    close();
}

void QManualRegisterDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_frame.background);
    if (!m_frame.complete)
        return;
    painter.setPen(m_frame.separator);
    auto line = [&painter, this](QWidget *widget) {
        if (!widget || !widget->isVisible())
            return;
        const int y = widget->geometry().top();
        painter.drawLine(0, y, width() - 1, y);
    };
    line(m_pStreamGroup);
    line(m_pRecorderGroup);
    line(m_pLoginGroup);
    line(m_pButtonRow);
    painter.setPen(m_frame.border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
