/*
 * Builds a frameless dialog from skin entries and reports which button closed it. initialize()
 * wires the signals, has InitDlgItems() make the widgets and then lays them out; paintEvent()
 * draws the background, separator and border around them. A click passes through the signal mapper
 * as a number, which slotClickedMenuButton() stores before it closes the box. The event notice
 * follows the same path with its own overrides, adding a check box for some kinds and an answer
 * taken from it.
 */
#include "ColorMessageBox.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/WidgetFactory.h"
#include "WidgetPaint.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QSignalMapper>
#include <QVBoxLayout>

using Skin = GUI_SKIN::CSkinEntry;

namespace {

// NoIcon gets the same image as Information, so a picture is looked up for every kind.
unsigned int iconPixmapId(int icon)
{
    switch (icon) {
    case QColorMessageBox::Warning:
    case QColorMessageBox::Critical:
        return 38;
    case QColorMessageBox::Question:
        return 39;
    default:
        return 22;
    }
}

} // namespace

// A virtual call in a constructor reaches only the class under construction. A derived class
// therefore passes build = false and calls initialize() from its own constructor, when its
// override and fields are ready.
QColorMessageBox::QColorMessageBox(Icon icon, const QString &caption, const QString &text, ButtonRole role,
                                   QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool build)
    : QDialog(parent)
    , m_pSkin(skin)
    , m_eRole(role)
    , m_sMessage(text)
    , m_eIcon(icon)
{
    Q_UNUSED(caption) // the box has no title bar
    if (build)
        initialize();
}

QColorMessageBox::~QColorMessageBox() = default;

// Stops with false at the first required piece it cannot get. The pointers after that stay null
// and initialize() goes on regardless, which is why makeMessageRow() and buildLayout() test them.
bool QColorMessageBox::InitDlgItems()
{
    QColor *background = m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(9));
    m_bgColor = background ? *background : QColor();
    GUI_SKIN::LineInfos *border = m_pSkin->get_skin_line_info(Skin::LINE_ID(2));
    if (!border)
        return false;
    m_borderPen = QPen(border->color, border->width);
    GUI_SKIN::LineInfos *separator = m_pSkin->get_skin_line_info(Skin::LINE_ID(3));
    if (!separator)
        return false;
    m_separatorPen = QPen(separator->color, separator->width);

    // Codes are unique across the roles: OK 0, Cancel 1, Yes 2, No 3, Done 4. DoneOnly gets a
    // second button as well, but it is hidden below and stays out of the layout.
    for (int index = 0; index < 2; ++index) {
        QString text;
        int code = NoButtonCode;
        switch (m_eRole) {
        case OkCancel:
            text = index == 0 ? tr("OK") : tr("Cancel");
            code = index;
            break;
        case YesNo:
            text = index == 0 ? tr("Yes") : tr("No");
            code = index + 2;
            break;
        case DoneOnly:
            text = tr("Done");
            code = index + 4;
            break;
        }
        QOrviaButton *button = CreateOrviaButton(1, QSize(140, 34), text, 68, eImgType_ButtonImage, this);
        if (!button)
            return false;
        (index == 0 ? m_pBtnFirst : m_pBtnSecond) = button;
        if (code != NoButtonCode) {
            connect(button, &QOrviaButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
            m_pSignalMapper->setMapping(button, code);
        }
    }

    GUI_SKIN::PixmapImages *iconImage = m_pSkin->get_pixmap_image(iconPixmapId(m_eIcon));
    if (!iconImage || !iconImage->image)
        return false;
    QPixmap *pixmap = iconImage->image;
    m_pIconButton = new UI::QTextColorButton(this, 4, QString());
    const QColor fill = m_bgColor;
    // One fill and one image for all five states keep the button looking the same when hovered or
    // pressed, so it serves as a picture.
    m_pIconButton->setBackgroundColors(fill, fill, fill, fill, fill);
    m_pIconButton->setImages(pixmap, pixmap, pixmap, pixmap, pixmap);
    if (QFont *font = m_pSkin->get_font(Skin::FONT_ID(19)))
        m_pIconButton->setFont(*font);
    m_pIconButton->setFixedSize(pixmap->width(), pixmap->height());
    m_pIconButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_pMessageLabel = new QLabel(this);
    // Messages carry device names and other outside text: never read them as markup.
    m_pMessageLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_pMessageLabel->palette();
    if (QColor *color = m_pSkin->get_skin_text_color(Skin::TEXT_COLOR_ID(28)))
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(*color));
    m_pMessageLabel->setPalette(palette);
    if (QFont *font = m_pSkin->get_font(Skin::FONT_ID(19)))
        m_pMessageLabel->setFont(*font);
    m_pMessageLabel->setText(m_sMessage);
    m_pMessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pMessageLabel->setWordWrap(true);
    if (!m_sMessage.isEmpty()) {
        // Measured with the label's font, so the font must be set first. A message 90 pixels wide
        // gives 200 and a minimum width of 205; one of 600 gives 605.
        m_nTextWidth = qMax(200, QFontMetrics(m_pMessageLabel->font()).horizontalAdvance(m_sMessage));
        m_pMessageLabel->setMinimumWidth(m_nTextWidth + 5);
    }
    if (m_eRole == DoneOnly)
        m_pBtnSecond->hide();
    return true;
}

// The row has no parent yet. buildLayout() sets it on a widget, directly or inside a column, and
// that also moves the icon and the label under that widget.
QHBoxLayout *QColorMessageBox::makeMessageRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(8);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    if (m_pIconButton)
        row->addWidget(m_pIconButton);
    if (m_pMessageLabel)
        row->addWidget(m_pMessageLabel);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    return row;
}

void QColorMessageBox::buildLayout(QLayout *messageRowLayout)
{
    auto *outer = new QVBoxLayout(this);
    // Margins as wide as the border keep the child widgets off the frame that paintEvent() draws.
    const int margin = m_borderPen.width();
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->addSpacing(40);

    auto *messageRow = new QWidget(this);
    messageRow->setContentsMargins(0, 0, 0, 20);
    messageRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    messageRow->setLayout(messageRowLayout);

    auto *buttonRow = new QWidget(this);
    buttonRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(20, 8, 20, 8);
    buttons->setSpacing(0);
    buttons->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Fixed));
    if (m_pBtnFirst)
        buttons->addWidget(m_pBtnFirst);
    // Two buttons sit between equal stretches and so in the middle; Done has a stretch only on its
    // left and goes to the right end.
    if (m_eRole != DoneOnly) {
        buttons->addSpacing(8);
        if (m_pBtnSecond)
            buttons->addWidget(m_pBtnSecond);
        buttons->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Fixed));
    }
    outer->addWidget(messageRow);
    outer->addWidget(buttonRow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QColorMessageBox::initialize()
{
    if (!m_pSkin) {
        qCWarning(lcWidgets) << "message box without a skin: shown empty";
        return;
    }
    // The mapper must exist before InitDlgItems() runs, which connects the buttons to it.
    m_pSignalMapper = new QSignalMapper(this);
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &QColorMessageBox::clicked);
    connect(this, &QColorMessageBox::clicked, this, &QColorMessageBox::slotClickedMenuButton);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    InitDlgItems();
    buildLayout(makeMessageRow());
}

int QColorMessageBox::exec()
{
    // The box may be gone when its loop returns (its owner deleted under it): read nothing of it then.
    QPointer<QColorMessageBox> alive(this);
    QDialog::exec();
    if (!alive)
        return 0;
    // 0 is OK and 2 is Yes. Cancel, No, Done and a close without a button all give 0, so a caller
    // that must tell them apart reads clickedCode().
    return m_nClickedCode == 0 || m_nClickedCode == 2 ? 1 : 0;
}

int QColorMessageBox::Ask(QColorMessageBox *box)
{
    QPointer<QColorMessageBox> alive(box);
    // With this attribute on, QDialog::exec() would delete the box before returning, and its code
    // could no longer be read.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->exec();
    if (!alive)
        return NoButtonCode;
    const int code = box->clickedCode();
    delete box;
    return code;
}

void QColorMessageBox::showEvent(QShowEvent *event)
{
    // A place the caller chose stands; so does Qt's, for a box without an owner.
    const bool placed = testAttribute(Qt::WA_Moved);
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window returns, and
    // must not move the box.
    if (event->spontaneous() || placed || !parentWidget())
        return;
    if (QLayout *layout = this->layout())
        layout->activate();
    const QWidget *owner = parentWidget()->window();
    // In screen coordinates: a 300 by 200 box over an 800 by 600 window at (100, 100) goes to
    // (350, 300).
    QRect place(QPoint(0, 0), size());
    place.moveCenter(owner->geometry().center());
    move(place.topLeft());
    // Not a place of the caller's: the next show centres again.
    setAttribute(Qt::WA_Moved, false);
}

// close() makes QDialog report a rejection whichever button was pressed, so the answer travels in
// m_nClickedCode instead.
void QColorMessageBox::slotClickedMenuButton(int id)
{
    m_nClickedCode = id;
    close();
}

void QColorMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), m_bgColor.isValid() ? m_bgColor : QColor(Qt::transparent));
    painter.setPen(m_separatorPen);
    // The top edge of the button row: a button asked for at 34 and margins of 8 above and below
    // make 50, and a border of 1 makes 51. The number has to follow any change to these.
    painter.drawLine(0, height() - 51, width() - 1, height() - 51);
    // Laid inside: a pen's outline of rect() would leave the right and bottom sides unseen.
    UI::drawInnerBorder(painter, rect(), m_borderPen.color(), m_borderPen.width());
}

QColorEventNotiMessageBox::QColorEventNotiMessageBox(Icon icon, const QString &caption, const QString &text,
                                                     CustomType type, ButtonRole role, QWidget *parent,
                                                     GUI_SKIN::CSkinEntry *skin)
    : QColorMessageBox(icon, caption, text, role, parent, skin, false)
    , m_eCustomType(type)
{
    // The kind must be stored before this call, since hasCheckBox() decides from it what gets
    // built.
    initialize();
}

bool QColorEventNotiMessageBox::InitDlgItems()
{
    const bool built = QColorMessageBox::InitDlgItems();
    if (m_pMessageLabel) {
        QPalette palette = m_pMessageLabel->palette();
        if (QColor *color = m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(8)))
            palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(*color));
        m_pMessageLabel->setPalette(palette);
    }
    if (!built)
        return false;
    if (hasCheckBox()) {
        m_pCheckBox = CreateOrviaCheckBox(1, tr("Do not pop up for 10 minutes"), 8, this);
        if (!m_pCheckBox)
            return false;
    }
    return true;
}

void QColorEventNotiMessageBox::initialize()
{
    if (!m_pSkin) {
        qCWarning(lcWidgets) << "event notice without a skin: shown empty";
        return;
    }
    m_pSignalMapper = new QSignalMapper(this);
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &QColorMessageBox::clicked);
    connect(this, &QColorMessageBox::clicked, this, &QColorEventNotiMessageBox::slotClickedMenuButton);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    InitDlgItems();
    QHBoxLayout *row = makeMessageRow();
    if (!hasCheckBox()) {
        buildLayout(row);
        return;
    }
    // This column stands in for the plain row and puts the check box under the message. The 20
    // pixels before the check box match the left margin of makeMessageRow().
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addSpacing(5);
    auto *checkRow = new QHBoxLayout;
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->setSpacing(0);
    checkRow->addSpacing(20);
    if (m_pCheckBox)
        checkRow->addWidget(m_pCheckBox);
    column->addLayout(checkRow);
    buildLayout(column);
}

// Stores the code itself, as the base slot is not called. Kinds 1 to 5 get a bool, which is false
// too when the check box could not be built; the others get the integer 0. Both are set before
// close(), so they are ready when exec() returns.
void QColorEventNotiMessageBox::slotClickedMenuButton(int id)
{
    m_nClickedCode = id;
    if (hasCheckBox())
        result = QVariant(m_pCheckBox && m_pCheckBox->IsSelected());
    else
        result = QVariant(0);
    close();
}
