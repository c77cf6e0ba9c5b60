#include "SetupKit/LoginQuestionDlg.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "devfinder/DevFinderTypes.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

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
    m_pMessage = InstallSkin::MakeMessageLabel(this, skin, 327);

    QVBoxLayout *column = InstallSkin::MakeColumn(this, m_frame, m_pTitlebar);
    column->addSpacing(10);
    InstallSkin::AddFieldRow(column, this, skin, tr("Login ID"), m_pIdEdit);
    column->addSpacing(8);
    InstallSkin::AddFieldRow(column, this, skin, tr("Password"), m_pPasswordEdit);
    column->addSpacing(8);
    InstallSkin::AddMessageRow(column, m_pMessage);
    QHBoxLayout *buttons = InstallSkin::AddButtonStrip(column, this);
    buttons->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    buttons->addWidget(cancel);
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
