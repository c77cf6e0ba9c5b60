/*
 * Implements two page navigators that show the current page and the page count as "current /
 * count" and let the user type a page number. QOrviaPageNavi adds previous and next buttons;
 * UI::PageNumWidget has the number fields alone and paints its own background. Both keep a 0-based
 * page and a count, change them through the shared functions below and then rewrite the fields.
 * Double-clicking the current page makes it editable, and Return ends the edit, applies the number
 * and signals the owner.
 */
#include "Widgets/PageNavi.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/SearchLineEdit.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QPainter>
#include <QStyle>

namespace {

using Skin = GUI_SKIN::CSkinEntry;

// The paging rules both navigators share. Pages are 0-based; n is the page count.

int pagesFor(int items, int perPage, int current)
{
    // Avoids dividing by zero; the count stays as it was.
    if (perPage == 0)
        return current;
    // Rounds up, so a partly filled page counts: 25 items at 10 per page give 2 + 1 = 3 pages, and
    // 0 items give 0.
    return items / perPage + (items % perPage ? 1 : 0);
}

// With no pages there is no last page to wrap to: stay on page 0 rather than go to -1.
int previousPage(int p, int n)
{
    if (n <= 0)
        return 0;
    // With 3 pages, page 2 goes to 1 and page 0 wraps to 2. A page beyond the count, left over
    // from a longer list, goes to the last page.
    return (p < 1 || p > n) ? n - 1 : p - 1;
}

// With 3 pages, page 1 goes to 2 and page 2 wraps to 0. A count of 0 gives page 0, because p + 1
// >= n holds for any p from -1 up.
int nextPage(int p, int n)
{
    return (p < -1 || p + 1 >= n) ? 0 : p + 1;
}

// A typed page number, counted from 1, selects that page, the page count included (the last
// page). 0, numbers past the count and anything with no pages leave the page as it was.
int typedPage(int typed, int n, int current)
{
    return (typed >= 1 && typed <= n) ? typed - 1 : current;
}

// The fields take at least 0 to 64, and every page there is when there are more.
int validatorTop(int n)
{
    // 10 pages give an upper limit of 64, and 200 pages give 200.
    return qMax(64, n);
}

// Pads on the left to two characters: 5 becomes " 5", 12 stays "12" and 123 keeps its three
// digits. The padding is why the Return slots trim the text before converting it.
QString twoWide(int value)
{
    return QString("%1").arg(value, 2, 10, QLatin1Char(' '));
}

// Gives an invalid colour when there is no skin or no such entry.
QColor defined(Skin *skin, int id)
{
    QColor *color = skin ? skin->get_define_color(Skin::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

} // namespace

QOrviaPageNavi::QOrviaPageNavi(QWidget *parent, int itemCount)
    : UI::PixmapWidget(parent, QString())
    , m_nItemCount(itemCount)
{
    setObjectName(QStringLiteral("QOrviaPageNavi"));
    init();
}

void QOrviaPageNavi::init()
{
    Skin *skin = UI::CurrentSkin();

    m_pOuterLayout = new QHBoxLayout;
    m_pOuterLayout->setContentsMargins(0, 0, 0, 0);
    m_pOuterLayout->setSpacing(0);

    // The own slots first, so owners connecting later see the page already stepped.
    m_pPrevBtn = CreateOrviaButton(8, QSize(28, 28), QString(), 19, eImgType_ButtonImage, this);
    // A click is relayed as the public signal, and the step itself hangs on that signal, so
    // emitting sigClickedPrevBtn also turns the page.
    connect(m_pPrevBtn, &QOrviaButton::clicked, this, &QOrviaPageNavi::sigClickedPrevBtn);
    connect(this, &QOrviaPageNavi::sigClickedPrevBtn, this, &QOrviaPageNavi::slotClickedPrevBtn);
    m_pNextBtn = CreateOrviaButton(8, QSize(28, 28), QString(), 20, eImgType_ButtonImage, this);
    connect(m_pNextBtn, &QOrviaButton::clicked, this, &QOrviaPageNavi::sigClickedNextBtn);
    connect(this, &QOrviaPageNavi::sigClickedNextBtn, this, &QOrviaPageNavi::slotClickedNextBtn);

    m_pNumberFrame = new UI::PixmapWidget(this, QString());
    m_pInnerLayout = new QHBoxLayout;
    m_pInnerLayout->setContentsMargins(8, 0, 8, 0);
    m_pInnerLayout->setSpacing(0);

    const QColor field = defined(skin, 11);
    // The fields start read-only and are children of m_pNumberFrame, which must therefore exist
    // first. The lambda captures locals by reference and is used only inside init.
    auto makeField = [&]() {
        auto *edit = new QOrviaLineEdit(m_pNumberFrame,
                                        QOrviaLineEdit::eLineEditAttr_None | QOrviaLineEdit::eLineEditAttr_BgColor);
        edit->SetTextCursorWidth(1);
        // Without a skin the font is null, and QOrviaLineEdit then keeps the font it has.
        edit->SetFont(skin ? skin->get_font(Skin::FONT_ID(37)) : nullptr);
        edit->SetTextColor(defined(skin, 15));
        edit->SetHilightColor(defined(skin, 1));
        edit->SetHilightTextColor(defined(skin, 15));
        // The same colour for all five states keeps the field's background unchanged on hover and
        // focus.
        edit->SetBackgroundColors(field, field, field, field, field);
        edit->setWindowFlags(edit->windowFlags() | Qt::FramelessWindowHint);
        edit->setContentsMargins(0, 0, 0, 0);
        edit->setReadOnly(true);
        return edit;
    };

    m_pCurPage = makeField();
    m_pCurPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // setValidator does not take ownership; the field is given as the parent so that the validator
    // is deleted with it.
    m_pCurValidator = new QIntValidator(0, validatorTop(m_nMaxPage), m_pCurPage);
    m_pCurPage->setValidator(m_pCurValidator);
    connect(m_pCurPage, &QOrviaLineEdit::sigDoubleClicked, this, &QOrviaPageNavi::slotCurPageDoubleClicked);
    // QOrviaLineEdit emits this without asking the validator, so the slot checks the range through
    // typedPage.
    connect(m_pCurPage, &QOrviaLineEdit::returnPressed, this, &QOrviaPageNavi::slotCurPageReturnPressed);

    m_pSeparator = makeField();
    m_pSeparator->setText(QStringLiteral("/"));
    m_pSeparator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pSeparator->SetTextAlign(Qt::AlignCenter);
    m_pSeparator->setFixedSize(8, 28);

    m_pMaxPage = makeField();
    m_pMaxPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The count is for display, so it is kept out of the tab order and does not take focus on a
    // click.
    m_pMaxPage->setFocusPolicy(Qt::NoFocus);
    m_pMaxValidator = new QIntValidator(0, validatorTop(m_nMaxPage), m_pMaxPage);
    m_pMaxPage->setValidator(m_pMaxValidator);
    m_pMaxPage->SetTextAlign(Qt::AlignRight | Qt::AlignVCenter);

    m_pNumberFrame->setColors(field);
    m_pNumberFrame->setFixedSize(86, 28);
    // The width is the sum of the parts: 28 + 86 + 28 = 142.
    setFixedSize(142, 28);

    // The stretch factors share out what the margins and separator leave, 86 - 16 - 8 = 62 pixels,
    // almost evenly; the separator keeps its fixed 8.
    m_pInnerLayout->addWidget(m_pCurPage, 129);
    m_pInnerLayout->addWidget(m_pSeparator, 0);
    m_pInnerLayout->addWidget(m_pMaxPage, 130);
    m_pNumberFrame->setLayout(m_pInnerLayout);

    m_pOuterLayout->addWidget(m_pPrevBtn);
    m_pOuterLayout->addWidget(m_pNumberFrame);
    m_pOuterLayout->addWidget(m_pNextBtn);
    setLayout(m_pOuterLayout);

    // Needs the fields and both validators, so it comes last.
    UpdatePage();
}

void QOrviaPageNavi::SetViewLayout(int perPage)
{
    if (perPage == 0)
        return;
    // The current page is not moved when the count shrinks. previousPage and nextPage bring a page
    // past the end back into range at the next step.
    m_nMaxPage = pagesFor(m_nItemCount, perPage, m_nMaxPage);
    UpdatePage();
}

void QOrviaPageNavi::SetMaxPage(int count)
{
    m_nMaxPage = count;
    UpdatePage();
}

void QOrviaPageNavi::SetCurrentPage(int page)
{
    // A page outside 0 to count - 1 is ignored, so with no pages the call changes nothing.
    if (page < 0 || page >= m_nMaxPage)
        return;
    m_nCurPage = page;
    UpdatePage();
}

// Stepping rewrites the fields but does not emit sigCurPageUpdate, which is sent after a typed
// number.
void QOrviaPageNavi::SetPrevPage()
{
    m_nCurPage = previousPage(m_nCurPage, m_nMaxPage);
    UpdatePage();
}

void QOrviaPageNavi::SetNextPage()
{
    m_nCurPage = nextPage(m_nCurPage, m_nMaxPage);
    UpdatePage();
}

void QOrviaPageNavi::slotClickedPrevBtn()
{
    SetPrevPage();
}

void QOrviaPageNavi::slotClickedNextBtn()
{
    SetNextPage();
}

void QOrviaPageNavi::UpdatePage()
{
    m_pCurValidator->setTop(validatorTop(m_nMaxPage));
    m_pMaxValidator->setTop(validatorTop(m_nMaxPage));
    // Pages count from 0 inside and from 1 on screen, so page 0 is shown as " 1".
    m_pCurPage->setText(twoWide(m_nCurPage + 1));
    m_pMaxPage->setText(twoWide(m_nMaxPage));
}

void QOrviaPageNavi::slotCurPageDoubleClicked()
{
    m_pCurPage->setReadOnly(false);
    // With everything selected, the first key typed replaces the old number.
    m_pCurPage->selectAll();
}

void QOrviaPageNavi::slotCurPageReturnPressed()
{
    m_pCurPage->deselect();
    m_pCurPage->setReadOnly(true);
    // Text that is not a number converts to 0, which typedPage treats as no change.
    const int typed = m_pCurPage->text().trimmed().toInt();
    m_nCurPage = typedPage(typed, m_nMaxPage, m_nCurPage);
    // Restores the display after a rejected entry: typing 7 with 5 pages puts the old number back.
    UpdatePage();
    // Sent even when the page did not change, and after m_nCurPage is set, so a receiver reads the
    // new page.
    emit sigCurPageUpdate();
}

namespace UI {

PageNumWidget::PageNumWidget(QWidget *parent, VxContainer *container, QString text)
    : QWidget(parent)
    , m_pContainer(container)
    , m_text(std::move(text))
{
    Initialize();
}

void PageNumWidget::Initialize()
{
    m_pSkin = UI::CurrentSkin();
    // The pointer may be null, in which case the fields keep their own text colour.
    QColor *textColor = m_pSkin ? m_pSkin->get_skin_text_color(Skin::TEXT_COLOR_ID(15)) : nullptr;
    const QColor field = defined(m_pSkin, 11);

    // Same role as in QOrviaPageNavi, but with SearchLineEdit fields placed directly in this
    // widget.
    auto makeField = [&]() {
        auto *edit = new SearchLineEdit(this);
        if (textColor)
            edit->setTextColor(*textColor);
        edit->setBackGroundColor(field);
        edit->setContentsMargins(0, 0, 0, 0);
        edit->setReadOnly(true);
        return edit;
    };
    m_pCurPage = makeField();
    m_pCurPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pCurPage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pCurValidator = new QIntValidator(0, validatorTop(m_nMaxPage), m_pCurPage);
    m_pCurPage->setValidator(m_pCurValidator);
    connect(m_pCurPage, &SearchLineEdit::doubleClicked, this, &PageNumWidget::slotCurrentPageDoubleClicked);
    connect(m_pCurPage, &SearchLineEdit::returnPressed, this, &PageNumWidget::slotCruuentReturnPressed);

    m_pSeparator = makeField();
    m_pSeparator->setText(QStringLiteral("/"));
    m_pSeparator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pSeparator->setAlignment(Qt::AlignCenter);
    m_pSeparator->setFixedWidth(8);

    m_pMaxPage = makeField();
    m_pMaxPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMaxPage->setFocusPolicy(Qt::NoFocus);
    m_pMaxValidator = new QIntValidator(0, validatorTop(m_nMaxPage), m_pMaxPage);
    m_pMaxPage->setValidator(m_pMaxValidator);
    m_pMaxPage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Passing this to the layout installs it, so no setLayout call is needed.
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(8, 0, 8, 0);
    m_pLayout->setSpacing(0);
    m_pLayout->addWidget(m_pCurPage, 129);
    m_pLayout->addWidget(m_pSeparator, 0);
    m_pLayout->addWidget(m_pMaxPage, 130);

    // The fixed size comes from the skin; without one the layout decides the size.
    if (m_pSkin)
        setFixedSize(int(m_pSkin->get_coordinate_size(6)), int(m_pSkin->get_coordinate_size(7)));

    // The display panels and search widgets have this slot; other parents are left alone rather
    // than given a connection that cannot work.
    if (QWidget *owner = parentWidget()) {
        // The parent's type is not known here, so the slot is looked up by its signature at run
        // time and connected by name. The text must match the slot's normalised signature exactly.
        // This happens once, for the parent given at construction; a later parent is not
        // connected.
        if (owner->metaObject()->indexOfSlot("slotUpdateCurrentPage()") >= 0)
            connect(this, SIGNAL(signalUpdateCurrentPage()), owner, SLOT(slotUpdateCurrentPage()));
    }
    updatePage();
    setColors(field);
}

void PageNumWidget::setPixmap(QPixmap *pixmap)
{
    // The pointer is kept and read at each paint, so the pixmap must stay alive until it is
    // replaced. Null removes the image.
    m_pBgPixmap = pixmap;
    update();
}

void PageNumWidget::setColors(QColor color)
{
    // An invalid colour turns the background fill off in paintEvent.
    m_bgColor = color;
}

void PageNumWidget::SetOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

QSize PageNumWidget::GetSize() const
{
    // Reports the size of the background image, or 0 by 0 without a usable one; the widget's own
    // size plays no part.
    return m_pBgPixmap && !m_pBgPixmap->isNull() ? m_pBgPixmap->size() : QSize(0, 0);
}

void PageNumWidget::setCurrentPage(int page)
{
    if (page < 0 || page >= m_nMaxPage)
        return;
    m_nCurPage = page;
    updatePage();
}

void PageNumWidget::updatePage()
{
    m_pCurValidator->setTop(validatorTop(m_nMaxPage));
    m_pMaxValidator->setTop(validatorTop(m_nMaxPage));
    m_pCurPage->setText(twoWide(m_nCurPage + 1));
    m_pMaxPage->setText(twoWide(m_nMaxPage));
}

void PageNumWidget::setPrevPage()
{
    m_nCurPage = previousPage(m_nCurPage, m_nMaxPage);
    updatePage();
}

void PageNumWidget::setNextPage()
{
    m_nCurPage = nextPage(m_nCurPage, m_nMaxPage);
    updatePage();
}

void PageNumWidget::setMaxPage(int count)
{
    m_nMaxPage = count;
    updatePage();
}

void PageNumWidget::SetViewLayout(int perPage)
{
    if (perPage == 0)
        return;
    // Uses the same rounding as QOrviaPageNavi and likewise leaves the current page alone.
    m_nMaxPage = pagesFor(m_nItemCount, perPage, m_nMaxPage);
    updatePage();
}

void PageNumWidget::slotCurrentPageDoubleClicked()
{
    m_pCurPage->setReadOnly(false);
    m_pCurPage->selectAll();
}

void PageNumWidget::slotCruuentReturnPressed()
{
    m_pCurPage->deselect();
    // Locks the field again before the number is read, so another edit needs a new double-click.
    m_pCurPage->setReadOnly(true);
    const int typed = m_pCurPage->text().trimmed().toInt();
    m_nCurPage = typedPage(typed, m_nMaxPage, m_nCurPage);
    updatePage();
    // Reaches the owner's slotUpdateCurrentPage if Initialize found that slot.
    emit signalUpdateCurrentPage();
}

void PageNumWidget::paintEvent(QPaintEvent *event)
{
    {
        // The colour goes down first and the pixmap is centred over it unscaled, both at
        // m_opacity. The block ends the painter before the base class handles the event.
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        if (m_bgColor.isValid())
            painter.fillRect(rect(), m_bgColor);
        if (m_pBgPixmap && !m_pBgPixmap->isNull())
            style()->drawItemPixmap(&painter, rect(), Qt::AlignCenter, *m_pBgPixmap);
    }
    QWidget::paintEvent(event);
}

} // namespace UI
