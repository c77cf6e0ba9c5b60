/*
 * Lays out the export status window and passes traffic between its table and its owner. Row
 * changes come in through three slim methods that hand them to the table, while the operator's
 * actions leave as signals, so nothing here decides what happens to an export. The title bar and
 * Close button both end in reject, and painting and key handling are adapted to a window without a
 * system frame.
 */
#include "ExportStatusDlg.h"

#include "BookMarkRegisterWidget.h"
#include "ColorWidget.h"
#include "FrameLessTitle.h"
#include "SkinValues.h"

#include "Lists/ExportTblView.h"
#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off because a push button in a QDialog otherwise becomes a candidate
// for being clicked by Enter.
QOrviaButton *TextButton(const QString &text, QWidget *parent)
{
    QOrviaButton *button = CreateOrviaButton(1, QSize(134, 34), QString(), 68, eImgType_ButtonImage, parent);
    button->setAutoDefault(false);
    button->SetTooltip(text, 3000);
    button->setText(text);
    return button;
}

} // namespace

// The dialog and its table receive the address of the model slot, not the pointer stored in it, so
// the slot itself has to stay in place as long as they use it.
ExportStatusDlg::ExportStatusDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin,
                                 QCommonTblListModel **modelSlot, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_pManager(manager)
    , m_pSkin(skin)
    , m_ppModelSlot(modelSlot)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, PlaybackSkin::Define(skin, 9, QColor(17, 33, 48)));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(1033, 461);

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    // The one-pixel margin keeps the child widgets off the border that paintEvent draws; a child
    // covering the edge would hide it.
    layout->setContentsMargins(1, 1, 1, 1);
    m_pTitle = new FrameLessTitle(skin, this);
    m_pTitle->setTitleText(tr("Backup Export Status"));
    layout->addWidget(m_pTitle);
    layout->addSpacing(8);
    auto *tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(0, 0, 0, 0);
    tableRow->setAlignment(Qt::AlignHCenter);
    m_pTable = new QExportTblView(modelSlot, this, skin, true, 1);
    m_pTable->setFixedSize(993, 351);
    tableRow->addWidget(m_pTable);
    layout->addLayout(tableRow);
    layout->addSpacing(8);
    auto *separator = new ColorWidget(this, QColor(8, 23, 35), QColor(170, 190, 206));
    separator->setFixedSize(1033, 1);
    layout->addWidget(separator);
    layout->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    m_pReset = TextButton(tr("Reset Status"), this);
    m_pClose = TextButton(tr("Close"), this);
    buttons->addWidget(m_pReset);
    buttons->addSpacing(8);
    buttons->addWidget(m_pClose);
    buttons->addSpacing(20);
    layout->addLayout(buttons);

    connect(m_pTitle, &FrameLessTitle::mouseMove, this, &ExportStatusDlg::moveWindow);
    // QDialog::reject hides the window without deleting it, so table and connections survive and
    // the same object can be shown again.
    connect(m_pTitle, &FrameLessTitle::pushClose, this, &QDialog::reject);
    connect(m_pClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pReset, &QAbstractButton::clicked, this, &ExportStatusDlg::completedNfailedStatusClear);
    connect(m_pTable, &QExportTblView::signalExportStatusUserChange, this,
            &ExportStatusDlg::signalExportStatusUserChange);
}

void ExportStatusDlg::InsertExportStatus(ExportTaskInfo row)
{
    if (m_pTable)
        m_pTable->InsertItem(-1, row);
}

void ExportStatusDlg::UpdateExportStatus(ExportTaskInfo row)
{
    if (m_pTable)
        m_pTable->UpdateItem(row);
}

void ExportStatusDlg::RemoveStatusListItem(ExportTaskInfo row)
{
    if (m_pTable)
        m_pTable->RemoveItem(row);
}

void ExportStatusDlg::moveWindow(QPoint pt)
{
    move(pt);
}

// Removes no row itself: it only announces the request, and rows leave the table through
// RemoveStatusListItem.
void ExportStatusDlg::completedNfailedStatusClear()
{
    emit clearFinishTask();
}

void ExportStatusDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(59, 83, 106));
    // A one-pixel outline reaches one pixel past the given width and height, hence the minus one:
    // at 1033 by 461 it runs from 0 to 1032 and from 0 to 460.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// Keys that IsDialogClosingKey picks out stop here: they are accepted and never reach QDialog,
// whose own handling would reject on Escape.
void ExportStatusDlg::keyPressEvent(QKeyEvent *event)
{
    if (IsDialogClosingKey(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
