#include "EventSearchPopupDlg.h"

#include "Lists/Search/BookMarkSearchWidget.h"
#include "Lists/Search/EventSearchWidget.h"
#include "Lists/Search/PosEventSearchWidget.h"
#include "Widgets/OrviaButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>

EventSearchPopupDlg::EventSearchPopupDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *, QWidget *parent)
    : UI::QBaseDialog(parent)
    , m_pManager(manager)
{
    setObjectName(QStringLiteral("EventSearch"));
    setWindowTitle(tr("EventSearch"));
    setFixedSize(kWidth, kHeight);
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
}

CSearchPage *EventSearchPopupDlg::page(int index) const
{
    return m_pStack ? qobject_cast<CSearchPage *>(m_pStack->widget(index)) : nullptr;
}

void EventSearchPopupDlg::makeTitleWidget()
{
    if (!m_pTitleWidget || !m_pTitleLayout)
        return;
    makeTitleStrip(tr("EventSearch"));
    m_pBtnClose->setToolTip(tr("Close"));
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QWidget::close);
}

void EventSearchPopupDlg::makeContentWidget()
{
    if (!m_pContentWidget)
        return;
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    auto *layout = new QHBoxLayout;
    m_pStack = new QStackedWidget(m_pContentWidget);
    addStackWidgets();
    layout->addWidget(m_pStack);
    layout->setContentsMargins(20, 16, 16, 8);
    layout->setSpacing(0);
    m_pContentWidget->setLayout(layout);
}

void EventSearchPopupDlg::addStackWidgets()
{
    CSearchPage *pages[] = {new EventSearchWidget(m_pManager, this), new VAEventSearchWidget(m_pManager, this),
                            new BookMarkSearchWidget(m_pManager, this), new PosEventSearchWidget(m_pManager, this)};
    for (int index = 0; index < 4; ++index) {
        pages[index]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(pages[index], qOverload<int>(&CSearchPage::changeWidget), this, &EventSearchPopupDlg::changeSearchType,
                Qt::DirectConnection);
        m_pStack->insertWidget(index, pages[index]);
    }
    m_pStack->setCurrentIndex(0);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void EventSearchPopupDlg::makeBottomWidget()
{
    // Each page draws its own buttons: no line and no bottom bar under the content.
    delete m_pLine;
    m_pLine = nullptr;
    delete m_pBottomWidget;
    m_pBottomWidget = nullptr;
    m_pBottomLayout = nullptr;
}

void EventSearchPopupDlg::changeSearchType(int type)
{
    const int index = CSearchPage::IndexOfType(type);
    if (index >= 0 && m_pStack)
        m_pStack->setCurrentIndex(index);
}
