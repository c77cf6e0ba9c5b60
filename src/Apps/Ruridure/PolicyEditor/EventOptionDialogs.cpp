/*
 * Provides one dialog with a row of radio boxes and four variants that add only a title and a list
 * of labels. The boxes are created in label order, and select() and selected() convert between a
 * box and its position in that order, which is the value callers see. The rule that at most one
 * box is selected is kept here: select() clears the row first, and the slot for a pressed box
 * clears the others.
 */
#include "PolicyEditor/EventOptionDialogs.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetFactory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace UI {

QEventRadioDialog::QEventRadioDialog(const QString &title, const QStringList &options, QWidget *parent)
    : QBaseDialog(parent)
    , m_title(title)
    , m_options(options)
{
    // The content gets a layout of its own.
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    // The title and the labels were stored by the initializer list, because these make functions
    // read them from the members.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QEventRadioDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QEventRadioDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QEventRadioDialog::slotClickedBtnCancel);
    // The caller reads the result after exec() returned and deletes the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void QEventRadioDialog::makeTitleWidget()
{
    makeTitleStrip(m_title);
}

void QEventRadioDialog::makeContentWidget()
{
    auto *row = new QHBoxLayout(m_pContentWidget);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(0);
    for (const QString &option : qAsConst(m_options)) {
        QOrviaRadioBox *box = CreateOrviaRadioBox(1, option, m_pContentWidget);
        if (!box)
            continue;
        m_boxes << box;
        row->addWidget(box);
        row->addItem(new QSpacerItem(20, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
        connect(box, &QOrviaRadioBox::sigSelectChange, this, &QEventRadioDialog::slotRadioButtonSelected);
    }
}

void QEventRadioDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

void QEventRadioDialog::select(int value)
{
    // The whole row is cleared first, so the outcome does not depend on the earlier selection:
    // select(-1) with box 2 selected leaves none.
    for (QOrviaRadioBox *box : qAsConst(m_boxes))
        box->SetSelect(false);
    if (value >= 0 && value < m_boxes.size())
        m_boxes.at(value)->SetSelect(true);
}

int QEventRadioDialog::selected() const
{
    for (int position = 0; position < m_boxes.size(); ++position) {
        if (m_boxes.at(position)->IsSelected())
            return position;
    }
    return -1;
}

void QEventRadioDialog::slotRadioButtonSelected(bool bSelected)
{
    // sender() is null when the slot is called directly and not through a signal; nothing changes
    // then.
    auto *sender = qobject_cast<QOrviaRadioBox *>(this->sender());
    if (!sender)
        return;
    if (m_boxes.contains(sender)) {
        for (QOrviaRadioBox *box : qAsConst(m_boxes)) {
            if (box != sender)
                box->SetSelect(false);
        }
    }
    // The reported state is kept as it came: after a false no box is selected, since the others
    // were just cleared, and selected() gives -1.
    sender->SetSelect(bSelected);
}

void QEventRadioDialog::slotClickedBtnClose()
{
    close();
}

void QEventRadioDialog::slotClickedBtnOk()
{
    done(1);
}

void QEventRadioDialog::slotClickedBtnCancel()
{
    close();
}

// The label is one higher than the value: "1" is position 0, TRIGGER_1.
QEventTriggerDialog::QEventTriggerDialog(QWidget *parent)
    : QEventRadioDialog(tr("Trigger"), {tr("1"), tr("2"), tr("3"), tr("4")}, parent)
{ }

QEventVALineDialog::QEventVALineDialog(QWidget *parent)
    : QEventRadioDialog(tr("VA Line"), {tr("Any"), tr("Clockwise"), tr("CounterClockwise")}, parent)
{ }

// The labels must stay in the order of eVaModeType, whose numbers are passed to select() as
// positions: "Exit" is third and VA_MODE_EXIT is 2.
QEventVAFieldDialog::QEventVAFieldDialog(QWidget *parent)
    : QEventRadioDialog(tr("VA Field"), {tr("Any"), tr("Enter"), tr("Exit"), tr("Appear"), tr("Disappear")}, parent)
{ }

QEventVAIntrusionDialog::QEventVAIntrusionDialog(QWidget *parent)
    : QEventRadioDialog(tr("VA Intrusion"), {tr("Any"), tr("Enter"), tr("Exit"), tr("Appear")}, parent)
{ }

} // namespace UI
