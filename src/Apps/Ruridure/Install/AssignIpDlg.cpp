/*
 * Builds a window of stacked panels, fills it from a device record each time it is shown and keeps
 * the entered settings as strings for the caller to read afterwards. initialize creates everything
 * once, and setMultiSelect then swaps the device panel for the explanation and sets the window
 * size. slotOk copies the edits into the result strings, while slotCancel empties them. If the
 * skin or a part of it is lacking, building stops early and the other methods recognise this by
 * null panel or edit pointers.
 */
#include "Install/AssignIpDlg.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace DevFinderRecords;

namespace {
QVBoxLayout *panelLayout(QWidget *panel, int vertical)
{
    // Passing the panel to the constructor installs the layout on it, so the panel owns the layout
    // and what is added to it.
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(20, vertical, 20, vertical);
    box->setSpacing(0);
    return box;
}
} // namespace

QAssignIpDlg::QAssignIpDlg(QWidget *parent, QFlags<Qt::WindowType> flags, _DEVICE_INFO_T *info, uchar noLoad)
    : QDialog(parent, flags)
    , m_pInfo(info)
    , m_nNoLoad(noLoad)
    , m_pSetup(VxSetupContainer::instance())
{
    if (m_pSetup->m_pSkinEntry)
        initialize();
}

void QAssignIpDlg::initialize()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    m_frame = InstallSkin::MakeFrame(this, skin);
    if (!m_frame.complete)
        return;
    UI::Titlebar *title = InstallSkin::MakeTitlebar(this, m_pSetup, tr("Assign IP Address"));
    connect(title, &UI::Titlebar::movePosition, this, &QAssignIpDlg::moveWindow);
    m_pIpEdit = new QColorIpEdit(this);
    m_pSubnetEdit = new QColorIpEdit(this);
    m_pGatewayEdit = new QColorIpEdit(this);
    bool built = true;
    // StyleEdit stands before the && so that it runs for each edit, even after an earlier one has
    // failed.
    for (QColorIpEdit *edit : {m_pIpEdit, m_pSubnetEdit, m_pGatewayEdit})
        built = InstallSkin::StyleEdit(edit, skin, QSize(130, 34)) && built;
    UI::QTextColorButton *ok = InstallSkin::MakeTextButton(this, skin, 0, 19, tr("OK"));
    UI::QTextColorButton *cancel = InstallSkin::MakeTextButton(this, skin, 0, 19, tr("Cancel"));
    // Leaving here keeps the panel pointers null, which setMultiSelect and paintEvent test. The
    // edits exist by now, so a test of m_pIpEdit alone doesn't prove the window complete.
    if (!built || !ok || !cancel)
        return;
    connect(ok, &QPushButton::clicked, this, &QAssignIpDlg::slotOk);
    connect(cancel, &QPushButton::clicked, this, &QAssignIpDlg::slotCancel);

    auto *outer = new QVBoxLayout(this);
    // The margin equals the width of the border pen, which keeps the child panels from covering
    // the border that paintEvent draws on the dialog itself.
    const int margin = m_frame.border.width();
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->addWidget(title);

    m_pInfoPanel = new QWidget(this);
    QVBoxLayout *info = panelLayout(m_pInfoPanel, 14);
    info->addSpacing(2);
    info->addWidget(InstallSkin::MakeLabel(m_pInfoPanel, skin, tr("Device Information"), 21, 26, 137));
    info->addSpacing(22);
    // The order of these names must match the fields array in LoadToDlgItems, which fills m_values
    // by index.
    for (const QString &name : {tr("Model"), tr("Name"), tr("IP"), tr("MAC")}) {
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        line->addSpacing(20);
        line->addWidget(InstallSkin::MakeLabel(m_pInfoPanel, skin, name, 19, 26, 70));
        line->addSpacing(20);
        QLabel *value = InstallSkin::MakeLabel(m_pInfoPanel, skin, QString(), 19, 27, 0);
        m_values << value;
        line->addWidget(value);
        info->addLayout(line);
        info->addSpacing(18);
    }
    outer->addWidget(m_pInfoPanel);

    m_pExplanationPanel = new QWidget(this);
    QVBoxLayout *explanation = panelLayout(m_pExplanationPanel, 14);
    explanation->addSpacing(5);
    QLabel *text = InstallSkin::MakeLabel(m_pExplanationPanel, skin,
                                          tr("Run at startup from multiple ip change ip address while sequentially "
                                             "increasing the change.subnet, Gateway will be changes to the "
                                             "information entered."),
                                          21, 26, 0);
    text->setWordWrap(true);
    explanation->addWidget(text);
    explanation->addSpacing(22);
    explanation->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addWidget(m_pExplanationPanel);

    m_pAddressPanel = new QWidget(this);
    m_pAddressPanel->setFixedHeight(173);
    QVBoxLayout *addresses = panelLayout(m_pAddressPanel, 14);
    const QStringList names {tr("IP Address"), tr("Subnet"), tr("Gateway")};
    const QList<QColorIpEdit *> edits {m_pIpEdit, m_pSubnetEdit, m_pGatewayEdit};
    // Names and edits are paired by index. The edits were created as children of the dialog;
    // adding their row to this panel's layout makes them children of the panel.
    for (int i = 0; i < 3; ++i) {
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(InstallSkin::MakeLabel(m_pAddressPanel, skin, names.at(i), 19, 26, 70));
        line->addSpacing(40);
        line->addWidget(edits.at(i));
        line->addStretch();
        addresses->addLayout(line);
        addresses->addSpacing(10);
    }
    outer->addWidget(m_pAddressPanel);

    m_pButtonPanel = new QWidget(this);
    m_pButtonPanel->setFixedHeight(50);
    auto *buttons = new QHBoxLayout(m_pButtonPanel);
    buttons->setContentsMargins(20, 8, 20, 8);
    buttons->setSpacing(0);
    buttons->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    buttons->addWidget(cancel);
    outer->addWidget(m_pButtonPanel);
    // Has to come last, since it needs both panels. It hides the explanation and gives the window
    // its first fixed size.
    setMultiSelect(false);
}

void QAssignIpDlg::setMultiSelect(bool multi)
{
    // The mode is recorded even when there are no panels to switch. With several devices the
    // window is 85 pixels lower: a skin height of 500 gives 415.
    m_bMulti = multi;
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    if (!m_pInfoPanel || !skin)
        return;
    m_pInfoPanel->setVisible(!multi);
    m_pExplanationPanel->setVisible(multi);
    const int height = int(skin->get_coordinate_size(43));
    setFixedSize(int(skin->get_coordinate_size(42)), multi ? height - 85 : height);
}

void QAssignIpDlg::LoadToDlgItems()
{
    // A non-zero m_nNoLoad or a null record leaves labels and edits as they are.
    if (m_nNoLoad || !m_pInfo || !m_pIpEdit)
        return;
    const QByteArray fields[] = {FieldText(m_pInfo->modelName), FieldText(m_pInfo->deviceName),
                                 FieldText(m_pInfo->ipAddress), FieldText(m_pInfo->macAddress)};
    // m_values holds four labels once the window is complete and none if building stopped early,
    // so the index stays inside fields.
    for (int i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(QString::fromUtf8(fields[i]));
    const QByteArray address = FieldText(m_pInfo->ipAddress);
    const QByteArray netmask = FieldText(m_pInfo->netmask);
    const QByteArray gateway = FieldText(m_pInfo->gateway);
    // An empty field in the record leaves the text of its edit alone instead of blanking it.
    if (!address.isEmpty())
        m_pIpEdit->setText(QString::fromLatin1(address));
    if (!netmask.isEmpty())
        m_pSubnetEdit->setText(QString::fromLatin1(netmask));
    if (!gateway.isEmpty())
        m_pGatewayEdit->setText(QString::fromLatin1(gateway));
}

void QAssignIpDlg::showEvent(QShowEvent *event)
{
    // Runs on every show, so showing the window again replaces typed settings with those of the
    // record wherever the record has a value.
    LoadToDlgItems();
    QDialog::showEvent(event);
}

void QAssignIpDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QAssignIpDlg::closeWindow()
{
    close();
}

void QAssignIpDlg::slotOk()
{
    // The texts are copied before accept() ends the dialog, so a caller that sees it accepted can
    // read them at once. Nothing is checked here; the strings are passed on as typed.
    if (m_pIpEdit) {
        m_strIpAddress = m_pIpEdit->text();
        m_strSubnetMask = m_pSubnetEdit->text();
        m_strGateway = m_pGatewayEdit->text();
    }
    accept();
}

void QAssignIpDlg::slotCancel()
{
    // Emptied so that the getters don't return the values of an earlier OK. closeWindow, by
    // contrast, leaves the strings untouched.
    m_strIpAddress = QStringLiteral("");
    m_strSubnetMask = QStringLiteral("");
    m_strGateway = QStringLiteral("");
    close();
}

void QAssignIpDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstallSkin::PaintFrame(painter, this, m_frame, -1);
    if (!m_frame.complete || !m_pAddressPanel)
        return;
    painter.setPen(m_frame.separator);
    // The panels are direct children of the dialog, so their geometry is already in the
    // coordinates of this painter. Each line marks the upper edge of its panel across the full
    // width.
    for (QWidget *panel : {m_pAddressPanel, m_pButtonPanel}) {
        const int y = panel->geometry().top();
        painter.drawLine(0, y, width(), y);
    }
    // Drawn after the separators so that the border lies over their ends. The rectangle is one
    // pixel smaller because drawRect puts its right and bottom lines at x plus width and y plus
    // height: a window 400 wide gets its right line at 399.
    painter.setPen(m_frame.border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
