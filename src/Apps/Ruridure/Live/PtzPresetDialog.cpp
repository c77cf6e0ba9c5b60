#include "PtzPresetDialog.h"

#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace UI {

// All three dialogs share one translation context: QSavePresetDialog::tr.

QSavePresetDialog::QSavePresetDialog(QWidget *parent)
    : QBaseDialog(parent)
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QSavePresetDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QSavePresetDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QSavePresetDialog::slotClickedBtnCancel);
    // The caller reads the result after exec() returned and deletes the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QSavePresetDialog::~QSavePresetDialog()
{
    // The box's rows point at the records: the box goes first.
    delete m_pNumberBox;
    m_pNumberBox = nullptr;
}

void QSavePresetDialog::makeTitleWidget()
{
    makeTitleStrip(QSavePresetDialog::tr("Save Preset"));
}

void QSavePresetDialog::makeContentWidget()
{
    if (!m_pNumberLabel) {
        m_pNumberLabel = makeLabel(QSavePresetDialog::tr("No."), 8, 37, m_pContentWidget);
        m_pNumberLabel->setMinimumWidth(68);
        m_pNumberLabel->setFixedHeight(28);
    }
    if (!m_pNumberBox) {
        m_pNumberBox = CreateOrviaComboBox(0, 0, m_pContentWidget);
        m_pNumberBox->setMinimumWidth(208);
        m_pNumberBox->setFixedHeight(28);
        m_numbers.reserve(kNumbers);
        for (int n = 1; n <= kNumbers; ++n) {
            auto record = std::make_unique<QOrviaDroplistItemData>(DropListItem_Text);
            record->text = QString::number(n);
            record->data = n;
            m_pNumberBox->insertitem(record.get());
            m_numbers.push_back(std::move(record));
        }
        m_pNumberBox->selectIndex(0);
    }
    m_pContentLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pContentLayout->addWidget(m_pNumberLabel, 0, 1);
    m_pContentLayout->addWidget(m_pNumberBox, 0, 2);
    m_pContentLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
}

void QSavePresetDialog::makeBottomWidget()
{
    makeOkCancelButtons(QSavePresetDialog::tr("Save"), QSavePresetDialog::tr("Cancel"), false);
}

void QSavePresetDialog::setTexts(const QString &caption, const QString &okText)
{
    m_pTitleLabel->setText(caption);
    m_pBtnOk->setText(okText);
}

void QSavePresetDialog::slotClickedBtnOk()
{
    QOrviaDroplistItemData *current = m_pNumberBox ? m_pNumberBox->currentData() : nullptr;
    m_strResult = current ? current->text : QString();
    accept();
}

void QSavePresetDialog::slotClickedBtnCancel()
{
    close();
}

void QSavePresetDialog::slotClickedBtnClose()
{
    close();
}

QGoPresetDialog::QGoPresetDialog(QWidget *parent)
    : QSavePresetDialog(parent)
{
    setTexts(QSavePresetDialog::tr("Go Preset"), QSavePresetDialog::tr("Go"));
}

QGoTourDialog::QGoTourDialog(QWidget *parent)
    : QSavePresetDialog(parent)
{
    setTexts(QSavePresetDialog::tr("Go Tour"), QSavePresetDialog::tr("Go"));
}

} // namespace UI
