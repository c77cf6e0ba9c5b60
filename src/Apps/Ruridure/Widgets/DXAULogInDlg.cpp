/*
 * Builds a small login form (ID, password, an error line, OK and Cancel) and turns the user's
 * answer into the dialog's result code. The constructor runs init(), which makes the three areas
 * first and only then connects signals and fills the fields, since both steps need the widgets.
 * OK, or Return in a field, copies the texts into members and accepts; with a text missing the
 * dialog stays open and shows a message.
 */
#include "DXAULogInDlg.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace UI {

using Skin = GUI_SKIN::CSkinEntry;

DXAULogInDlg::DXAULogInDlg(QWidget *parent, QString id, QString password)
    : QBaseDialog(parent)
{
    init(id, password);
    // The creator owns the dialog (often on the stack) and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
}

DXAULogInDlg::~DXAULogInDlg() = default;

// The make functions are virtual, but as this runs during construction the versions of this class
// are called, not those of a further subclass.
void DXAULogInDlg::init(const QString &id, const QString &password)
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    // Return in either field acts as the OK button.
    QOrviaButton *ok = m_pBtnOk;
    // Emitting clicked() sends Return through the same connection as a mouse click, so the check
    // in slotClickedBtnOk() exists once.
    connect(m_pIdEdit, &QLineEdit::returnPressed, ok, [ok] { emit ok->clicked(); });
    connect(m_pPasswordEdit, &QLineEdit::returnPressed, ok, [ok] { emit ok->clicked(); });
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &DXAULogInDlg::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &DXAULogInDlg::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &DXAULogInDlg::slotClickedBtnCancel);
    m_pIdEdit->setText(id);
    m_pPasswordEdit->setText(password);
}

void DXAULogInDlg::makeTitleWidget()
{
    makeTitleStrip(tr("DXAU Login"));
}

void DXAULogInDlg::makeContentWidget()
{
    QOrviaLabel *idLabel = makeLabel(tr("Login ID"), 8, 37, m_pContentWidget);
    QOrviaLabel *passwordLabel = makeLabel(tr("Password"), 8, 37, m_pContentWidget);
    for (QOrviaLabel *label : {idLabel, passwordLabel}) {
        label->setFixedHeight(28);
        label->setMinimumWidth(68);
    }
    // An edit that already exists is kept and only placed in the layout below.
    if (!m_pIdEdit) {
        m_pIdEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
        m_pIdEdit->setFixedHeight(28);
        m_pIdEdit->setMinimumWidth(208);
    }
    if (!m_pPasswordEdit) {
        m_pPasswordEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
        m_pPasswordEdit->setEchoMode(QLineEdit::Password);
        m_pPasswordEdit->setFixedHeight(28);
        m_pPasswordEdit->setMinimumWidth(208);
    }
    if (!m_pErrorLabel) {
        m_pErrorLabel = makeLabel(QString(), 13, 37, m_pContentWidget);
        m_pErrorLabel->setContentsMargins(0, 0, 0, 0);
        m_pErrorLabel->setAlignment(Qt::AlignVCenter);
        m_pErrorLabel->setFixedHeight(22);
        m_pErrorLabel->setMinimumWidth(208);
    }
    m_pContentLayout->addWidget(idLabel, 0, 0);
    m_pContentLayout->addWidget(m_pIdEdit, 0, 1);
    // Rows 1 and 3 are fixed gaps of 6 and 4 pixels, so the fields sit on rows 0 and 2 and the
    // error line on row 4, under the fields.
    m_pContentLayout->addItem(new QSpacerItem(1, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
    m_pContentLayout->addWidget(passwordLabel, 2, 0);
    m_pContentLayout->addWidget(m_pPasswordEdit, 2, 1);
    m_pContentLayout->addItem(new QSpacerItem(1, 4, QSizePolicy::Fixed, QSizePolicy::Fixed), 3, 0);
    m_pContentLayout->addWidget(m_pErrorLabel, 4, 1, 1, 1);
}

void DXAULogInDlg::makeBottomWidget()
{
    if (!m_pBtnOk) {
        m_pBtnOk = CreateOrviaButton(1, QSize(-1, -1), tr("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
        m_pBtnOk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pBtnOk->setFixedHeight(34);
    }
    if (!m_pBtnCancel) {
        m_pBtnCancel = CreateOrviaButton(1, QSize(-1, -1), tr("Cancel"), 68, eImgType_ButtonImage, m_pBottomWidget);
        m_pBtnCancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pBtnCancel->setFixedHeight(34);
    }
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void DXAULogInDlg::showEvent(QShowEvent *event)
{
    // A hidden ID field is passed over and the focus stays where it was.
    if (m_pIdEdit && m_pIdEdit->isVisible())
        m_pIdEdit->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void DXAULogInDlg::slotClickedBtnOk()
{
    // The members are written before the check, so after a failed OK and then Cancel they hold the
    // last attempt. Read them only when exec() returned Accepted. Blanks count as text, because
    // nothing is trimmed.
    m_sLoginID = m_pIdEdit->text();
    m_sPassword = m_pPasswordEdit->text();
    if (!m_sLoginID.isEmpty() && !m_sPassword.isEmpty())
        done(QDialog::Accepted);
    else
        setErrorMessage(tr("Please Insert another user ID or Password."));
}

void DXAULogInDlg::slotClickedBtnCancel()
{
    done(QDialog::Rejected);
}

void DXAULogInDlg::slotClickedBtnClose()
{
    done(QDialog::Rejected);
}

} // namespace UI
