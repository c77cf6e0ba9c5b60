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

QOrviaLabel *QTimeJumpDialog::makeLabel(const QString &text, int colorId, int fontId, QWidget *parent)
{
    auto *label = new QOrviaLabel(text, parent, QOrviaLabel::eLabelAttr_None);
    using Skin = GUI_SKIN::CSkinEntry;
    if (QColor *color = m_pSkin ? m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(colorId)) : nullptr)
        label->SetTextColor(*color);
    if (QFont *font = m_pSkin ? m_pSkin->get_font(Skin::FONT_ID(fontId)) : nullptr)
        label->SetFont(font);
    return label;
}

void QTimeJumpDialog::makeTitleWidget()
{
    m_pTitleLabel = makeLabel(tr("Move Time"), 15, 35, m_pTitleWidget);
    m_pTitleLabel->setContentsMargins(15, 0, 0, 0);
    m_pTitleLabel->setMinimumWidth(255);
    m_pBtnClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QTimeJumpDialog::makeContentWidget()
{
    m_pFieldLabel = makeLabel(tr("Day / Time"), 8, 37, m_pContentWidget);
    m_pFieldLabel->setMinimumWidth(68);
    m_pFieldLabel->setFixedHeight(28);
    m_pPicker = new QPXTDateTimePickWidget(m_pSkin, false, nullptr, QColor(8, 23, 35));
    m_pPicker->setFixedSize(235, 28);
    m_pPicker->setDateTime(m_dateTime);
    m_pContentLayout->addWidget(m_pFieldLabel, 0, 1);
    m_pContentLayout->addWidget(m_pPicker, 0, 2);
}

void QTimeJumpDialog::makeBottomWidget()
{
    const auto button = [this](const QString &text) {
        QOrviaButton *made = CreateOrviaButton(1, QSize(-1, -1), text, 68, eImgType_ButtonImage, m_pBottomWidget);
        made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        made->setFixedHeight(34);
        return made;
    };
    m_pBtnOk = button(tr("Apply"));
    m_pBtnCancel = button(tr("Cancel"));
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addSpacing(8);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void QTimeJumpDialog::slotClickedBtnOk()
{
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
    qCDebug(lcTimeJump) << "slotChangeDateTime";
}

} // namespace UI
