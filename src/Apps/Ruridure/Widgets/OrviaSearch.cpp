/*
 * Joins a line edit and a button into one box and relays their signals to the owner. Each text
 * change also runs slotTextChanged, which picks the button's normal image from the text and the
 * focus. CreateOrviaSearch builds both parts, hands them to the box and colours it from the
 * current skin.
 */
#include "Widgets/OrviaSearch.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>

namespace {

using Skin = GUI_SKIN::CSkinEntry;

// A missing skin or colour gives an invalid QColor, so callers need no null checks.
QColor defined(Skin *skin, int id)
{
    QColor *color = skin ? skin->get_define_color(Skin::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor();
}

} // namespace

QOrviaSearch::QOrviaSearch(QOrviaLineEdit *edit, QOrviaButton *button, QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_pLineEdit(edit)
    , m_pButton(button)
{
    setObjectName(QStringLiteral("QOrviaSearch"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    init();
}

void QOrviaSearch::init()
{
    // Both pointers are used from here on without a check, so the constructor needs a non-null
    // edit and button.
    m_pLineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLayout = new QHBoxLayout;
    m_pLayout->setContentsMargins(16, 0, 16, 0);
    m_pLayout->setSpacing(16);
    m_pLayout->addWidget(m_pLineEdit);
    m_pLayout->addWidget(m_pButton);
    setLayout(m_pLayout);

    connect(m_pLineEdit, &QLineEdit::textChanged, this, &QOrviaSearch::sigTextChanged);
    connect(m_pButton, &QOrviaButton::clicked, this, &QOrviaSearch::sigBtnClicked);
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &QOrviaSearch::slotTextChanged);
    // Sets the first image, since no textChanged has arrived yet.
    slotTextChanged(m_pLineEdit->text());
}

// The pressed image is the dimmed one: nothing typed and nobody typing.
void QOrviaSearch::slotTextChanged(const QString &text)
{
    Skin *skin = UI::CurrentSkin();
    GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(21) : nullptr;
    if (!images)
        return;
    // Clearing the text while the field has focus keeps the normal image; clearing it from code
    // without focus switches to the pressed one.
    const bool focused = hasFocus() || m_pLineEdit->hasFocus();
    QPixmap *normal = (!text.isEmpty() || focused) ? images->normal : images->pressed;
    // The selected image fills both the pressed and the selected place.
    m_pButton->SetImage(normal, images->over, images->selected, images->selected, images->disabled);
    m_pButton->update();
}

QOrviaSearch *CreateOrviaSearch(eOrviaType kind, QString placeholder, QWidget *parent)
{
    if (kind != 0 && kind != 1)
        return nullptr;
    Skin *skin = UI::CurrentSkin();
    // The parts start under parent and move under the box when it installs its layout.
    QOrviaLineEdit *edit = CreateOrviaLineEdit(kind == 0 ? 2 : 3, placeholder, parent);
    QOrviaButton *button = CreateOrviaButton(8, QSize(22, 22), QString(), 21, eImgType_ButtonImage, parent);
    button->SetTooltip(QObject::tr("Search"), 3000);
    auto *box = new QOrviaSearch(edit, button, parent);
    if (kind == 0)
        box->setColors(defined(skin, 10), defined(skin, 10), defined(skin, 9), defined(skin, 10), defined(skin, 10));
    else
        box->setColors(defined(skin, 11), defined(skin, 11), defined(skin, 10), defined(skin, 11), defined(skin, 11));
    box->setBorderColor(QColor(), QColor(), QColor(), QColor(), defined(skin, 0));
    box->setBorderWidth(1);
    return box;
}
