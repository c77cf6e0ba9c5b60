/*
 * Builds a button with an optional label and swaps the button's images when the selection changes.
 * The on and off sets are stored as pointers under m_lock; showSet copies one set and passes it to
 * the button. The button holds the selected state, and this class keeps no copy of it. A change
 * arrives through signalSelectChange or through SetSelect and DeSelect, and both ways end in
 * slotChangeBtnImage.
 */
#include "OrviaToggleBox.h"

#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"

#include <QHBoxLayout>

QOrviaToggleBox::QOrviaToggleBox(QWidget *parent, bool withText, Kind kind)
    : UI::PixmapWidget(parent, QString())
    , m_withText(withText)
    , m_kind(kind)
{
    setObjectName(kind == Kind::Check ? QStringLiteral("QOrviaCheckBox") : QStringLiteral("QOrviaRadioBox"));
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::FramelessWindowHint);
    // init reads m_withText and m_kind, so both must be set before it runs.
    init();
}

void QOrviaToggleBox::init()
{
    if (!m_layout) {
        m_layout = new QHBoxLayout;
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
    }
    if (!m_button) {
        m_button = new QOrviaButton(this, QOrviaButton::eBtnAttr_Selectable | QOrviaButton::eBtnAttr_Image);
        m_button->SetDrawImageScale(QOrviaButton::eBtnScale_Original);
        m_button->SetImageAlign(Qt::AlignHCenter | Qt::AlignVCenter);
        m_button->SetContentsMargins(QMargins(0, 0, 0, 0));
        // Slots run in the order they were connected, so the images are already swapped when
        // sigSelectChange reaches the owner.
        connect(m_button, &QOrviaButton::signalSelectChange, this, &QOrviaToggleBox::slotChangeBtnImage);
        connect(m_button, &QOrviaButton::signalSelectChange, this, &QOrviaToggleBox::sigSelectChange);
        m_layout->addWidget(m_button);
    }
    // Without text m_label stays null, and the text setters below then do nothing.
    if (m_withText && !m_label) {
        m_label = new QOrviaLabel(this, QOrviaLabel::eLabelAttr_None, {});
        if (m_kind == Kind::Check) {
            m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        } else {
            m_label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        }
        m_label->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(m_label);
    }
    // A widget accepts one layout, so a repeated init must not install it again.
    if (layout() != m_layout)
        setLayout(m_layout);
}

// images refers to the on or the off table, so one body serves both setters.
void QOrviaToggleBox::storeSet(QPixmap *(&images)[5], QPixmap *normal, QPixmap *hover, QPixmap *pressed,
                               QPixmap *selected, QPixmap *disabled)
{
    {
        // The write lock ends with this block because showSet locks m_lock for reading, and the
        // lock is not recursive.
        QWriteLocker locker(&m_lock);
        images[0] = normal;
        images[1] = hover;
        images[2] = pressed;
        images[3] = selected;
        images[4] = disabled;
    }
    if (m_button) {
        showSet(images);
        // The button takes the size of the normal image; a null one leaves the size as it was.
        if (normal)
            m_button->setFixedSize(normal->size());
    }
    update();
}

void QOrviaToggleBox::showSet(QPixmap *const (&images)[5])
{
    if (!m_button)
        return;
    // The pointers are copied under the lock and used after it is released, so SetImage runs
    // without m_lock held. The images themselves are not copied.
    QPixmap *set[5];
    {
        QReadLocker locker(&m_lock);
        std::copy(std::begin(images), std::end(images), set);
    }
    m_button->SetImage(set[0], set[1], set[2], set[3], set[4]);
}

void QOrviaToggleBox::SetOnImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                 QPixmap *disabled)
{
    storeSet(m_onImages, normal, hover, pressed, selected, disabled);
}

void QOrviaToggleBox::SetOffImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                                  QPixmap *disabled)
{
    storeSet(m_offImages, normal, hover, pressed, selected, disabled);
}

void QOrviaToggleBox::slotChangeBtnImage(bool bSelect)
{
    showSet(bSelect ? m_onImages : m_offImages);
}

bool QOrviaToggleBox::IsSelected()
{
    return m_button && m_button->IsSelected();
}

void QOrviaToggleBox::SetSelect(bool on)
{
    if (!m_button)
        return;
    m_button->SetSelect(on);
    // Chooses the set directly, so the images match even if the button emits no signal for this
    // call.
    slotChangeBtnImage(on);
}

void QOrviaToggleBox::DeSelect()
{
    if (!m_button)
        return;
    m_button->DeSelect();
    // Asks the button for its state instead of assuming that it is now off.
    slotChangeBtnImage(m_button->IsSelected());
}

void QOrviaToggleBox::SetText(const QString &text)
{
    if (m_label)
        m_label->setText(text);
}

void QOrviaToggleBox::SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled)
{
    if (m_label)
        m_label->SetTextColor(normal, hover, pressed, selected, disabled);
}

void QOrviaToggleBox::SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled)
{
    if (m_label)
        m_label->SetFont(normal, hover, pressed, selected, disabled);
}

void QOrviaToggleBox::SetTextMargin(const QMargins &margins)
{
    // Replaces the zero margins that init gave the label.
    if (m_label)
        m_label->setContentsMargins(margins);
}

// The base constructor runs before m_attributes is initialised, so the text flag is read from the
// parameter.
QOrviaCheckBox::QOrviaCheckBox(QWidget *parent, QFlags<eCheckAttribute> attributes)
    : QOrviaToggleBox(parent, attributes.testFlag(eCheckAttr_Text), Kind::Check)
    , m_attributes(attributes)
{ }

QOrviaRadioBox::QOrviaRadioBox(QWidget *parent, QFlags<eRadioAttribute> attributes)
    : QOrviaToggleBox(parent, attributes.testFlag(eRadioAttr_Text), Kind::Radio)
    , m_attributes(attributes)
{
    // With the Minimum policy the size hint is the lower limit and the box may grow.
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum, QSizePolicy::DefaultType));
}
