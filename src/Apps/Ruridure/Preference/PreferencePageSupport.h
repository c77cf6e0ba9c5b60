#pragma once

// What the preference pages share: the skin's fonts and colours by id, and the few controls every
// page builds the same way (section titles, labels, drop lists with their index as data, the
// separator line, the folder row). Unknown skin ids leave the Qt default in place.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaCombobox;
class QOrviaLineEdit;
class QWidget;
namespace UI {
class QPxLabel;
}

namespace PreferencePage {

QColor DefineColor(int id, QColor fallback = QColor());
QFont Font(int id);
// The skin's own font object (null without the skin), for widgets that keep the pointer.
QFont *FontPtr(int id);

// A label in a skin colour and font; height (and width) fixed when given (> 0).
UI::QPxLabel *MakeLabel(QWidget *parent, const QString &text, QColor color, int fontId, int width, int height);
// `text` moved just far enough towards white to read on the pages' ground.
QColor Readable(const QColor &text);
// The colour of section titles: the skin's accent, lightened to read on the pages' ground.
QColor TitleColor();
// A section title: TitleColor(), the given font, 40 pixels high.
UI::QPxLabel *MakeTitle(QWidget *parent, const QString &text, int fontId = 21);
// A drop list of the given size holding the texts, each with its index as data; nothing current.
QOrviaCombobox *MakeList(QWidget *parent, const QStringList &texts, int width, int height, const char *name);
// The separator between sections: RGB 24, 42, 60, one pixel.
QFrame *MakeSeparator(QWidget *parent);
// A check box of kind 1 with text colour 15 and no parent.
QOrviaCheckBox *MakeCheck(const QString &text, const char *name);
// A horizontal row with the given margins and spacing 0.
QHBoxLayout *MakeRow(int left, int top, int right, int bottom);
// The read-only folder field and the folder button, for the System and Emergency Record pages.
QOrviaLineEdit *MakeFolderField(QWidget *parent, int width, const char *name);
QOrviaButton *MakeFolderButton(QWidget *parent, const char *name);
// Opens the platform's existing-folder chooser at start; empty when the operator cancelled.
QString ChooseFolder(QWidget *parent, const QString &start);

} // namespace PreferencePage
