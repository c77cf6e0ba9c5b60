#include "PreferencePageSupport.h"

#include "Config/GlobalConfig.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PxLabel.h"
#include "Widgets/ReadableColour.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QFileDialog>
#include <QHBoxLayout>

namespace PreferencePage {

QColor DefineColor(int id, QColor fallback)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QColor *color = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return color && color->isValid() ? *color : fallback;
}

QFont Font(int id)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QFont *font = skin ? skin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(id)) : nullptr;
    return font ? *font : QFont();
}

QFont *FontPtr(int id)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    return skin ? skin->get_font(GUI_SKIN::CSkinEntry::FONT_ID(id)) : nullptr;
}

QColor Readable(const QColor &text)
{
    // With a margin over 4.5:1: small text loses some of its colour to smoothing.
    return UI::ReadableOn(text, DefineColor(9, QColor(17, 33, 48)), 5.5);
}

QColor TitleColor()
{
    // The skin's accent (define colour 0) reads at 4.3:1 on the pages' ground (define colour 9).
    return Readable(DefineColor(0, Qt::white));
}

UI::QPxLabel *MakeLabel(QWidget *parent, const QString &text, QColor color, int fontId, int width, int height)
{
    auto *label = new UI::QPxLabel(text, parent);
    label->setTextColor(color);
    label->setFont(Font(fontId));
    if (width > 0)
        label->setFixedWidth(width);
    if (height > 0)
        label->setFixedHeight(height);
    return label;
}

UI::QPxLabel *MakeTitle(QWidget *parent, const QString &text, int fontId)
{
    return MakeLabel(parent, text, TitleColor(), fontId, 0, 40);
}

QOrviaCombobox *MakeList(QWidget *parent, const QStringList &texts, int width, int height, const char *name)
{
    QOrviaCombobox *list = CreateOrviaComboBox(0, 0, parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedSize(width, height);
    for (int i = 0; i < texts.size(); ++i)
        list->insertitem(DropListItem_Text, texts.at(i), QVariant(i));
    return list;
}

QFrame *MakeSeparator(QWidget *parent)
{
    QFrame *line = CreateHLineFrame(QColor(24, 42, 60), 1);
    line->setParent(parent);
    return line;
}

QOrviaCheckBox *MakeCheck(const QString &text, const char *name)
{
    QOrviaCheckBox *box = CreateOrviaCheckBox(1, text, 15, nullptr);
    box->setObjectName(QLatin1String(name));
    return box;
}

QHBoxLayout *MakeRow(int left, int top, int right, int bottom)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(left, top, right, bottom);
    row->setSpacing(0);
    return row;
}

QOrviaLineEdit *MakeFolderField(QWidget *parent, int width, const char *name)
{
    QOrviaLineEdit *field = CreateOrviaLineEdit(4, QString(), parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedSize(width, 34);
    field->setReadOnly(true);
    // A path longer than the field shows from its start, where it is told apart (a line edit
    // keeps its end in view and cut the front off), and whole in the tool tip.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        field->setCursorPosition(0);
        field->setToolTip(text);
    });
    return field;
}

QOrviaButton *MakeFolderButton(QWidget *parent, const char *name)
{
    QOrviaButton *button = CreateOrviaButton(6, QSize(38, 34), QString(), 94, eImgType_ButtonImage, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QString ChooseFolder(QWidget *parent, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, QString(), start, QFileDialog::ShowDirsOnly);
}

} // namespace PreferencePage
