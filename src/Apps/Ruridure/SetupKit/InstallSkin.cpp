#include "SetupKit/InstallSkin.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPainter>

namespace InstallSkin {

Frame MakeFrame(QDialog *dialog, GUI_SKIN::CSkinEntry *skin)
{
    Frame frame;
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    if (!skin)
        return frame;
    if (QColor *background = skin->get_define_color(9))
        frame.background = *background;
    GUI_SKIN::LineInfos *border = skin->get_skin_line_info(2);
    GUI_SKIN::LineInfos *separator = skin->get_skin_line_info(3);
    if (!border || !separator)
        return frame;
    frame.border = QPen(border->color, border->width);
    frame.separator = QPen(separator->color, separator->width);
    frame.complete = true;
    return frame;
}

void PaintFrame(QPainter &painter, const QWidget *dialog, const Frame &frame, int separatorFromBottom)
{
    const QRect area = dialog->rect();
    painter.fillRect(area, frame.background);
    if (!frame.complete)
        return;
    if (separatorFromBottom >= 0) {
        painter.setPen(frame.separator);
        const int y = area.bottom() - separatorFromBottom;
        painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.setPen(frame.border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

UI::Titlebar *MakeTitlebar(QWidget *owner, VxSetupContainer *setup, const QString &title)
{
    auto *bar = new UI::Titlebar(owner, setup->m_pContainer, 0x24);
    bar->setTitleName(title);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (GUI_SKIN::CSkinEntry *skin = setup->m_pSkinEntry) {
        bar->setFixedHeight(int(skin->get_coordinate_size(51)));
        if (QFont *font = skin->get_font(20))
            bar->setTitleFont(*font);
    }
    bar->setContentsMargins(10, 0, 5, 0);
    return bar;
}

QLabel *MakeLabel(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &text, int fontId, int colorId, int width)
{
    auto *label = new QLabel(text, parent);
    if (skin) {
        if (QFont *font = skin->get_font(fontId))
            label->setFont(*font);
        if (QColor *color = colorId >= 0 ? skin->get_define_color(colorId) : nullptr) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, *color);
            label->setPalette(palette);
        }
    }
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

UI::QTextColorButton *MakeTextButton(QWidget *parent, GUI_SKIN::CSkinEntry *skin, int styleId, int fontId,
                                     const QString &text, QSize size)
{
    GUI_SKIN::TextButtonInfos *info = skin ? skin->get_text_button_info(styleId) : nullptr;
    if (!info)
        return nullptr;
    auto *button = new UI::QTextColorButton(parent, 4, QString());
    auto apply = [](const GUI_SKIN::ButtonColors *c, auto setter) {
        if (c)
            setter(c->normal, c->hover, c->pressed, c->selected, c->disabled);
    };
    apply(info->background,
          [button](QColor a, QColor b, QColor c, QColor d, QColor e) { button->setBackgroundColors(a, b, c, d, e); });
    apply(info->text,
          [button](QColor a, QColor b, QColor c, QColor d, QColor e) { button->setTextColors(a, b, c, d, e); });
    apply(info->line,
          [button](QColor a, QColor b, QColor c, QColor d, QColor e) { button->setLineColors(a, b, c, d, e); });
    if (QFont *font = skin->get_font(fontId))
        button->setFont(*font);
    button->SetSize(size.isValid() ? size : info->size);
    button->setText(text);
    return button;
}

bool StyleEdit(QColorEditBase *edit, GUI_SKIN::CSkinEntry *skin, QSize size)
{
    GUI_SKIN::TextButtonInfos *info = skin ? skin->get_text_button_info(2) : nullptr;
    if (!info)
        return false;
    if (const GUI_SKIN::ButtonColors *c = info->background)
        edit->setBackGroundColor(c->normal, c->hover, c->pressed, c->disabled);
    if (const GUI_SKIN::ButtonColors *c = info->line)
        edit->setBorderColors(c->normal, c->hover, c->pressed, c->disabled);
    edit->setDrawBorder(true, 1);
    if (QFont *font = skin->get_font(19))
        edit->setFont(*font);
    // The skin's text colours (its define colours stop at 18): 18 stays for a disabled field,
    // while typed text shows in 16, which reads on the field's ground (about 9:1, where 18 gives
    // only 3:1), and in 20 while the field has the focus.
    QColor *readable = skin->get_skin_text_color(16);
    QColor *dim = skin->get_skin_text_color(18);
    QColor *focus = skin->get_skin_text_color(20);
    if (readable && dim && focus)
        edit->setTextColor(*readable, *readable, *focus, *dim);
    edit->setFixedSize(size);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    return true;
}

QVBoxLayout *MakeColumn(QDialog *dialog, const Frame &frame, QWidget *title)
{
    auto *column = new QVBoxLayout(dialog);
    const int margin = frame.border.width();
    column->setContentsMargins(margin, margin, margin, margin);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(0);
    column->addWidget(title);
    return column;
}

QHBoxLayout *AddRow(QVBoxLayout *column)
{
    auto *box = new QHBoxLayout;
    box->setContentsMargins(20, 0, 20, 0);
    box->setSpacing(0);
    box->setAlignment(Qt::AlignLeft);
    column->addLayout(box);
    return box;
}

namespace {
constexpr int kFieldCaptionWidth = 53;
}

QHBoxLayout *AddFieldRow(QVBoxLayout *column, QWidget *owner, GUI_SKIN::CSkinEntry *skin, const QString &caption,
                         QWidget *field)
{
    QHBoxLayout *box = AddRow(column);
    QLabel *label = MakeLabel(owner, skin, caption, 19, 26, kFieldCaptionWidth);
    // A caption wider than its room (a translation) takes what it lacks from a field of fixed
    // width, so the row and the window keep their sizes.
    const int lacking = label->fontMetrics().horizontalAdvance(caption) - kFieldCaptionWidth;
    if (lacking > 0 && field->minimumWidth() == field->maximumWidth() && field->minimumWidth() > lacking) {
        label->setFixedWidth(kFieldCaptionWidth + lacking);
        field->setFixedWidth(field->minimumWidth() - lacking);
    }
    box->addWidget(label);
    box->addSpacing(16);
    box->addWidget(field);
    return box;
}

QLabel *MakeMessageLabel(QWidget *owner, GUI_SKIN::CSkinEntry *skin, int width)
{
    QLabel *message = MakeLabel(owner, skin, QString(), 19, -1, width);
    QPalette red = message->palette();
    red.setColor(QPalette::WindowText, QColor(245, 73, 73));
    message->setPalette(red);
    return message;
}

void AddMessageRow(QVBoxLayout *column, QLabel *message)
{
    QHBoxLayout *box = AddRow(column);
    box->addSpacerItem(new QSpacerItem(69, 34, QSizePolicy::Fixed, QSizePolicy::Fixed));
    box->addWidget(message);
    column->addSpacing(8);
}

QHBoxLayout *AddButtonStrip(QVBoxLayout *column, QWidget *owner)
{
    auto *bottom = new QWidget(owner);
    bottom->setFixedHeight(50);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(20, 7, 20, 8);
    buttons->setSpacing(0);
    column->addWidget(bottom);
    return buttons;
}

} // namespace InstallSkin
