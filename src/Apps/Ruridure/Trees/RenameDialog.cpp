/*
 * Lays out the rename dialog in three bands and turns its buttons into a result code: 1 for an
 * accepted name, 0 for Cancel or Close. The constructor builds the bands first, then wires the
 * Return key and the buttons to the click slots. The name it is given goes into m_sName but not
 * into the field, so a caller that wants text to edit uses SetDefaultEditText() before exec(). OK
 * copies the field into m_sName, which is where name() reads it.
 */
#include "RenameDialog.h"

#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaMethod>

namespace UI {

QRenameDialog::QRenameDialog(QWidget *parent, const QString &name)
    : QBaseDialog(parent)
    , m_sName(name)
{
    // The makers come before the connects because those read m_pIdEdit and the button pointers at
    // once. Called from a constructor, these virtual calls run this class's versions even when a
    // further class derives from it.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    // Return in the field acts as a click on OK.
    QOrviaButton *ok = m_pBtnOk;
    // The button is also the context object, so the connection ends with it and the captured
    // pointer is not used after that.
    connect(m_pIdEdit, &QLineEdit::returnPressed, ok, [ok] { emit ok->clicked(); });
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QRenameDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QRenameDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QRenameDialog::slotClickedBtnCancel);
    // The tree reads the name after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(416, 169);
}

QRenameDialog::~QRenameDialog() = default;

void QRenameDialog::SetDefaultEditText(const QString &text)
{
    m_pIdEdit->setText(text);
}

void QRenameDialog::makeTitleWidget()
{
    m_pTitleWidget->setFixedHeight(40);
    m_pTitleLayout->setContentsMargins(20, 0, 15, 0);
    m_pTitleLabel = new QOrviaLabel(QString(), m_pTitleWidget, QOrviaLabel::eLabelAttr_None);
    // Without a skin, or without this colour in it, the label keeps its own text colour.
    if (QColor *colour = m_pSkin ? m_pSkin->get_define_color(15) : nullptr)
        m_pTitleLabel->SetTextColor(*colour);
    m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addSpacing(20);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QRenameDialog::makeContentWidget()
{
    auto *label = new QPxLabel(tr("Name"), m_pContentWidget);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(19) : nullptr)
        label->setFont(*font);
    label->setTextColor(QColor(89, 106, 119));
    label->setFixedHeight(34);
    m_pIdEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pIdEdit->setFixedHeight(28);
    m_pIdEdit->setMinimumWidth(208);
    m_pContentLayout->setContentsMargins(20, 8, 20, 8);
    m_pContentLayout->setSpacing(8);
    m_pContentLayout->addWidget(label, 0, 0);
    m_pContentLayout->addItem(new QSpacerItem(16, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);
    m_pContentLayout->addWidget(m_pIdEdit, 0, 2);
}

void QRenameDialog::makeBottomWidget()
{
    m_pBtnOk = CreateOrviaButton(1, QSize(-1, -1), tr("OK"), 68, eImgType_ButtonImage, m_pBottomWidget);
    m_pBtnCancel = CreateOrviaButton(1, QSize(-1, -1), tr("Cancel"), 68, eImgType_ButtonImage, m_pBottomWidget);
    m_pBottomLayout->setContentsMargins(20, 8, 20, 8);
    m_pBottomLayout->setSpacing(8);
    // The stretch takes the spare width, which keeps both buttons at the right edge.
    m_pBottomLayout->addStretch(1);
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void QRenameDialog::slotClickedBtnOk()
{
    m_sName = m_pIdEdit->text();
    // The text is not trimmed: a single space counts as a name, and only a field of length zero is
    // refused.
    if (!m_sName.isEmpty()) {
        done(1);
        return;
    }
    emit signalEmptyName();
    // Without a listener the operator is told in a box; the dialog stays open.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QRenameDialog::signalEmptyName))) {
        QColorMessageBox box(QColorMessageBox::Information, tr("insert device name"), tr("insert device name"),
                             QColorMessageBox::DoneOnly, this, m_pSkin);
        box.exec();
    }
}

void QRenameDialog::slotClickedBtnCancel()
{
    done(0);
}

void QRenameDialog::slotClickedBtnClose()
{
    done(0);
}

} // namespace UI
