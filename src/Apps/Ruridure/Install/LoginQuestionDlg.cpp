#include "Install/LoginQuestionDlg.h"

#include "Setup/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "devfinder/DevFinderTypes.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
QHBoxLayout *row(QVBoxLayout *outer)
{
    auto *box = new QHBoxLayout;
    box->setContentsMargins(20, 0, 20, 0);
    box->setSpacing(0);
    box->setAlignment(Qt::AlignLeft);
    outer->addLayout(box);
    return box;
}
} // namespace

QLoginQuestionDlg::QLoginQuestionDlg(QWidget *parent, QFlags<Qt::WindowType> flags)
    : QDialog(parent, flags)
    , m_pSetup(VxSetupContainer::instance())
{
    if (!m_pSetup->m_pSkinEntry)
        return;
    m_strLoginId = DevFinderRecords::DefaultLoginId();
    m_strPassword = DevFinderRecords::DefaultPassword();
    initialize();
}

void QLoginQuestionDlg::initialize()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetup->m_pSkinEntry;
    m_frame = InstallSkin::MakeFrame(this, skin);
    if (!m_frame.complete)
        return;
    m_pTitlebar = InstallSkin::MakeTitlebar(this, m_pSetup, tr("Onvif Discovery"));
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &QLoginQuestionDlg::moveWindow);
    m_pIdEdit = new QColorLineEdit(this);
    m_pPasswordEdit = new QColorLineEdit(this);
    m_pPasswordEdit->setEchoMode(QLineEdit::Password);
    const bool edits = InstallSkin::StyleEdit(m_pIdEdit, skin, QSize(327, 34))
        && InstallSkin::StyleEdit(m_pPasswordEdit, skin, QSize(327, 34));
    UI::QTextColorButton *ok = InstallSkin::MakeTextButton(this, skin, 0, 19, tr("OK"), QSize(140, 34));
    UI::QTextColorButton *cancel = InstallSkin::MakeTextButton(this, skin, 1, 19, tr("Cancel"), QSize(140, 34));
    if (!edits || !ok || !cancel)
        return;
    connect(ok, &QPushButton::clicked, this, &QLoginQuestionDlg::slotOkClicked);
    connect(cancel, &QPushButton::clicked, this, &QLoginQuestionDlg::closeWindow);
    m_pMessage = InstallSkin::MakeLabel(this, skin, QString(), 19, -1, 327);
    QPalette red = m_pMessage->palette();
    red.setColor(QPalette::WindowText, QColor(245, 73, 73));
    m_pMessage->setPalette(red);

    auto *outer = new QVBoxLayout(this);
    const int margin = m_frame.border.width();
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->addWidget(m_pTitlebar);
    outer->addSpacing(10);
    QHBoxLayout *idRow = row(outer);
    idRow->addWidget(InstallSkin::MakeLabel(this, skin, tr("Login ID"), 19, 26, 53));
    idRow->addSpacing(16);
    idRow->addWidget(m_pIdEdit);
    outer->addSpacing(8);
    QHBoxLayout *passwordRow = row(outer);
    passwordRow->addWidget(InstallSkin::MakeLabel(this, skin, tr("Password"), 19, 26, 53));
    passwordRow->addSpacing(16);
    passwordRow->addWidget(m_pPasswordEdit);
    outer->addSpacing(8);
    QHBoxLayout *messageRow = row(outer);
    messageRow->addSpacerItem(new QSpacerItem(69, 34, QSizePolicy::Fixed, QSizePolicy::Fixed));
    messageRow->addWidget(m_pMessage);
    outer->addSpacing(8);
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(50);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(20, 7, 20, 8);
    buttons->setSpacing(0);
    buttons->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    buttons->addWidget(cancel);
    outer->addWidget(bottom);
    setFixedSize(int(skin->get_coordinate_size(53)), int(skin->get_coordinate_size(54)) - 43);
}

void QLoginQuestionDlg::SetTitleName(QString title)
{
    if (m_pTitlebar)
        m_pTitlebar->setTitleName(title);
}

void QLoginQuestionDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QLoginQuestionDlg::closeWindow()
{
    close();
}

void QLoginQuestionDlg::slotOkClicked()
{
    if (!m_pIdEdit)
        return;
    m_strLoginId = m_pIdEdit->text();
    m_strPassword = m_pPasswordEdit->text();
    if (m_strLoginId.isEmpty()) {
        m_pMessage->setText(tr("Please enter your Login ID"));
        return;
    }
    m_bAccepted = true;
    close();
}

void QLoginQuestionDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstallSkin::PaintFrame(painter, this, m_frame, 50);
}
