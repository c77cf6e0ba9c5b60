#include "MenuWidget.h"

#include "Widgets/TextColorButton.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalMapper>

namespace {
// Skin colour order.
enum { Normal, Pressed, Hover, Disabled, Selected };
// Style 17 of the text button: a toggle with the selection underline.
constexpr unsigned int MenuButtonStyle = 17;
} // namespace

QMenuWidget::QMenuWidget(QWidget *parent, Callback *callback)
    : QWidget(parent)
    , m_pCallback(callback)
    , m_pLayout(new QHBoxLayout(this))
    , m_pMapper(new QSignalMapper(this))
{
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pMapper, &QSignalMapper::mappedInt, this, &QMenuWidget::clicked);
    connect(this, &QMenuWidget::clicked, this, &QMenuWidget::slotClickedMenuButton);
}

QMenuWidget::~QMenuWidget() = default;

int QMenuWidget::AddMenu(QString caption)
{
    auto *button = new UI::QTextColorButton(this, MenuButtonStyle, QString());
    // The button takes normal, hover, pressed, selected, disabled.
    button->setBackgroundColors(m_bgColors[Normal], m_bgColors[Hover], m_bgColors[Pressed], m_bgColors[Selected],
                                m_bgColors[Disabled]);
    button->setTextColors(m_textColors[Normal], m_textColors[Hover], m_textColors[Pressed], m_textColors[Selected],
                          m_textColors[Disabled]);
    button->setLineColors(m_textColors[Normal], m_textColors[Hover], m_textColors[Pressed], m_textColors[Selected],
                          m_textColors[Disabled]);
    button->SetPen(&m_linePen);
    button->setFont(m_menuFont);
    button->setText(caption);
    button->ActiveTooltip(caption, 1000);
    // An empty caption keeps the width of the previous entry (or of the strip's styling).
    if (!caption.isEmpty())
        m_buttonSize.setWidth(QFontMetrics(m_menuFont).horizontalAdvance(caption) + 32);
    // Before any styling the height is unknown; the button then keeps the style's size.
    if (m_buttonSize.width() >= 0 && m_buttonSize.height() >= 0)
        button->SetSize(m_buttonSize);
    connect(button, &QAbstractButton::clicked, m_pMapper, qOverload<>(&QSignalMapper::map));
    m_pMapper->setMapping(button, int(m_nNextId));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLayout->addWidget(button);
    m_entries.append({button, 0, m_nNextId});
    ++m_nNextId; // one byte: wraps after 255
    update();
    return m_entries.size() - 1;
}

void QMenuWidget::SetItemData(int index, unsigned long long value)
{
    if (isIndex(index))
        m_entries[index].value = value;
}

unsigned long long QMenuWidget::GetItemData(int index) const
{
    return isIndex(index) ? m_entries.at(index).value : 0;
}

int QMenuWidget::FindItemData(unsigned long long value) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).value == value)
            return i;
    }
    return -1;
}

void QMenuWidget::SetCurSel(int index)
{
    if (isIndex(index) && index != m_nCurSel)
        m_nCurSel = index;
}

void QMenuWidget::HiddenMenu(int id)
{
    if (id < 0)
        return;
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.id == id) {
            entry.button->hide();
            return;
        }
    }
}

void QMenuWidget::DeleteMenu(int index)
{
    if (!isIndex(index))
        return;
    // The button stays a child of the strip until the strip goes.
    m_entries.removeAt(index);
    update();
}

void QMenuWidget::ResetContent()
{
    for (const Entry &entry : qAsConst(m_entries)) {
        m_pMapper->removeMappings(entry.button);
        delete entry.button;
    }
    m_entries.clear();
    update();
}

UI::QTextColorButton *QMenuWidget::GetButton(int index) const
{
    return isIndex(index) ? m_entries.at(index).button : nullptr;
}

int QMenuWidget::GetMenuId(int index) const
{
    return isIndex(index) ? m_entries.at(index).id : -1;
}

void QMenuWidget::slotClickedMenuButton(int id)
{
    int found = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.id == id) {
            entry.button->Select();
            found = i; // of two entries with one id (after wrapping), the later wins
        } else {
            entry.button->DeSelect();
        }
    }
    if (isIndex(found) && found != m_nCurSel)
        m_nCurSel = found;
    // Reported also when nothing changed: clicking the selected entry again refreshes its page.
    if (m_pCallback)
        m_pCallback->OnMenuWigetSelChanged(this, m_nCurSel);
}

void QMenuWidget::SetMenuFont(QFont *font, QColor normal, QColor pressed, QColor hover, QColor disabled,
                              QColor selected)
{
    if (font) {
        m_menuFont = *font;
        setFont(m_menuFont);
    }
    m_textColors[Normal] = normal;
    m_textColors[Pressed] = pressed;
    m_textColors[Hover] = hover;
    m_textColors[Disabled] = disabled;
    m_textColors[Selected] = selected;
}

void QMenuWidget::SetLineInfo(int width, QColor color)
{
    m_linePen.setWidth(width);
    m_linePen.setColor(color);
}

void QMenuWidget::SetBackgroundColor(QColor color)
{
    m_backgroundColor = color;
    update();
}

void QMenuWidget::SetBackgroundMenuColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
{
    m_bgColors[Normal] = normal;
    m_bgColors[Pressed] = pressed;
    m_bgColors[Hover] = hover;
    m_bgColors[Disabled] = disabled;
    m_bgColors[Selected] = selected;
}

void QMenuWidget::paintEvent(QPaintEvent *)
{
    // Without a colour the strip stays as the style draws it.
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
