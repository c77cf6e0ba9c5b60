#pragma once

// The skinned pieces the discovery dialogs share: a frameless dialog's background, border and
// separator, its title bar, labels, text buttons and line edits, each from skin ids.
#include <QColor>
#include <QPen>
#include <QSize>
#include <QString>

class QColorEditBase;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPainter;
class QVBoxLayout;
class QWidget;
class VxSetupContainer;
namespace UI {
class QTextColorButton;
class Titlebar;
} // namespace UI
namespace GUI_SKIN {
class CSkinEntry;
}

namespace InstallSkin {

// Background (defined colour 9), border (line 2) and separator (line 3) of a frameless dialog.
struct Frame
{
    QColor background;
    QPen border;
    QPen separator;
    bool complete = false; // both lines present
};

// Frameless, translucent; the frame's colours from the skin.
Frame MakeFrame(QDialog *dialog, GUI_SKIN::CSkinEntry *skin);
// Fills the dialog, draws the separator `separatorFromBottom` px above the bottom edge (none when
// negative) and the outline.
void PaintFrame(QPainter &painter, const QWidget *dialog, const Frame &frame, int separatorFromBottom);

// Options 0x24: title and close button; height metric 51, font 20, margins 10, 0, 5, 0.
UI::Titlebar *MakeTitlebar(QWidget *owner, VxSetupContainer *setup, const QString &title);
QLabel *MakeLabel(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &text, int fontId, int colorId, int width);
// A text button (widget id 4) in text-button style `styleId`; null when the skin lacks the style.
UI::QTextColorButton *MakeTextButton(QWidget *parent, GUI_SKIN::CSkinEntry *skin, int styleId, int fontId,
                                     const QString &text, QSize size = QSize());
// Text-button style 2 colours, 1 px border, font 19, text colours 18, 19, 20, 18; false without the style.
bool StyleEdit(QColorEditBase *edit, GUI_SKIN::CSkinEntry *skin, QSize size);

// The login forms' layout: a column inset by the border width with the title bar on top.
QVBoxLayout *MakeColumn(QDialog *dialog, const Frame &frame, QWidget *title);
// A left-aligned row with 20 px side margins, appended to `column`.
QHBoxLayout *AddRow(QVBoxLayout *column);
// A row of a 53 px caption (font 19, colour 26), 16 px gap and `field`; a longer caption narrows a
// field of fixed width by what it lacks.
QHBoxLayout *AddFieldRow(QVBoxLayout *column, QWidget *owner, GUI_SKIN::CSkinEntry *skin, const QString &caption,
                         QWidget *field);
// A red message label, font 19.
QLabel *MakeMessageLabel(QWidget *owner, GUI_SKIN::CSkinEntry *skin, int width);
// `message` indented past the captions, and the 8 px gap below it.
void AddMessageRow(QVBoxLayout *column, QLabel *message);
// The 50 px button strip at the bottom of the column; the caller fills the returned row.
QHBoxLayout *AddButtonStrip(QVBoxLayout *column, QWidget *owner);

} // namespace InstallSkin
