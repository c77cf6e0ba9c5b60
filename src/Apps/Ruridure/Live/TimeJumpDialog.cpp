/*
 * Wraps one date-time picker in a dialog and hands back the picked time. The constructor stores
 * the given time, builds title, content and buttons through the make functions, then wires the
 * signals. Edits stay in the picker; m_dateTime takes them over only in slotClickedBtnOk(), so
 * leaving any other way keeps the time passed in.
 */
#include "TimeJumpDialog.h"

#include "QPXTDateTimePickWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTimeJump, "ruridure.live.timejump", QtInfoMsg)

namespace UI {

QTimeJumpDialog::QTimeJumpDialog(QWidget *parent, QDateTime time)
    : QBaseDialog(parent)
    , m_dateTime(std::move(time))
{
    Initialize();
}

QTimeJumpDialog::~QTimeJumpDialog() = default;

void QTimeJumpDialog::Initialize()
{
    // The widgets come before the connects: a connect() on a pointer that is still null makes no
    // connection.
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QTimeJumpDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QTimeJumpDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QTimeJumpDialog::slotClickedBtnCancel);
    connect(m_pPicker, &QPXTDateTimePickWidget::changeDateTime, this, &QTimeJumpDialog::slotChangeDateTime);
}

QString QTimeJumpDialog::titleText() const
{
    return m_pTitleLabel ? m_pTitleLabel->text() : QString();
}

void QTimeJumpDialog::makeTitleWidget()
{
    makeTitleStrip(tr("Move Time"));
}

void QTimeJumpDialog::makeContentWidget()
{
    m_pFieldLabel = makeLabel(tr("Day / Time"), 8, 37, m_pContentWidget);
    m_pFieldLabel->setMinimumWidth(68);
    m_pFieldLabel->setFixedHeight(28);
    // Made without a parent; adding it to the grid below hands it to the widget that grid is
    // installed on.
    m_pPicker = new QPXTDateTimePickWidget(m_pSkin, false, nullptr, QColor(8, 23, 35));
    m_pPicker->setFixedSize(235, 28);
    m_pPicker->setDateTime(m_dateTime);
    m_pContentLayout->addWidget(m_pFieldLabel, 0, 1);
    m_pContentLayout->addWidget(m_pPicker, 0, 2);
}

void QTimeJumpDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("Apply"), tr("Cancel"), true);
}

void QTimeJumpDialog::slotClickedBtnOk()
{
    // Copied before accept(), which ends a modal exec(), after which the caller reads
    // GetDateTime().
    m_dateTime = m_pPicker->dateTime();
    accept();
}

void QTimeJumpDialog::slotClickedBtnClose()
{
    close();
}

void QTimeJumpDialog::slotClickedBtnCancel()
{
    close();
}

void QTimeJumpDialog::slotChangeDateTime(QDateTime)
{
    // Shown only when debug output is enabled for the category, whose default level is info.
    qCDebug(lcTimeJump) << "slotChangeDateTime";
}

} // namespace UI
