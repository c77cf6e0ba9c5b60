#include "SaveLayoutDialog.h"

#include "Config/GlobalConfig.h"
#include "Device/LayoutItem.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>

namespace UI {

QSaveLayoutDialog::QSaveLayoutDialog(QWidget *parent, QString name, CLayoutItem *item)
    : QBaseDialog(parent)
    , m_strName(std::move(name))
    , m_pLayoutItem(item)
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QSaveLayoutDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QSaveLayoutDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QSaveLayoutDialog::slotClickedBtnCancel);
}

QSaveLayoutDialog::~QSaveLayoutDialog() = default;

void QSaveLayoutDialog::makeTitleWidget()
{
    makeTitleStrip(tr("Save Layout"));
}

void QSaveLayoutDialog::makeContentWidget()
{
    m_pNameLabel = makeLabel(tr("Name"), 8, 37, m_pContentWidget);
    m_pNameLabel->setFixedHeight(28);
    m_pNameLabel->setMinimumWidth(68);
    m_pNameEdit = CreateOrviaLineEdit(4, QString(), m_pContentWidget);
    m_pNameEdit->setMinimumWidth(208);
    m_pNameEdit->setFixedHeight(28);
    m_pNameEdit->setText(m_strName);
    m_pContentLayout->addItem(new QSpacerItem(20, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0);
    m_pContentLayout->addWidget(m_pNameLabel, 0, 1);
    m_pContentLayout->addWidget(m_pNameEdit, 0, 2);
    m_pContentLayout->addItem(new QSpacerItem(20, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 3);
}

void QSaveLayoutDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("Save"), tr("Cancel"), true);
}

void QSaveLayoutDialog::slotClickedBtnOk()
{
    // Taken as typed: a name of blanks is a name.
    const QString text = m_pNameEdit->text();
    if (text.isEmpty()) {
        QMessageBox::warning(this, tr("warning"), tr("Please input name"), QMessageBox::Ok);
        return;
    }
    for (const QSharedPointer<tagLayoutStruct> &stored : QGlobalConfig::GetInstance()->GetAllLayout()) {
        // A changed layout may keep its own name.
        if (m_pLayoutItem && stored->layout_index == m_pLayoutItem->m_nLayoutIndex)
            continue;
        if (stored->layout_name == text) {
            QMessageBox::warning(this, tr("warning"), tr("The inputed name already exists. Please re-input name"),
                                 QMessageBox::Ok);
            return;
        }
    }
    m_strName = text;
    accept();
}

void QSaveLayoutDialog::slotClickedBtnCancel()
{
    close();
}

void QSaveLayoutDialog::slotClickedBtnClose()
{
    close();
}

} // namespace UI
