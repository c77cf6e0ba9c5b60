#pragma once

// Free functions that build the skinned controls in a handful of fixed looks, named by a style
// number; fonts, colours and images come from the skin stored in the configuration hub. A number
// outside a factory's range gives a null pointer. A skin id the skin lacks (or no stored skin)
// leaves that value unset and is reported once.
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"

#include <QFrame>

using eOrviaType = int;

enum eImgType { eImgType_Icon = 0, eImgType_Pixmap = 1, eImgType_ButtonImage = 2 };

QOrviaButton *CreateOrviaButton(eOrviaType kind, QSize size, QString text, unsigned int imageId, eImgType imageType,
                                QWidget *parent, QOrviaButton::eBtnAttribute extra = QOrviaButton::eBtnAttribute(0));
QFrame *CreateHLineFrame(QColor color, int lineWidth);
QFrame *CreateVLineFrame(QColor color, int lineWidth);
QOrviaLineEdit *CreateOrviaLineEdit(eOrviaType kind, QString placeholder, QWidget *parent,
                                    QFlags<QOrviaLineEdit::eLineEditAttribute> attributes = {});
QOrviaCheckBox *CreateOrviaCheckBox(eOrviaType kind, QString text, int colorId, QWidget *parent);
QOrviaCheckBox *CreateOrviaCheckBox(eOrviaType kind, QString text, QColor color, QWidget *parent);
QOrviaRadioBox *CreateOrviaRadioBox(eOrviaType kind, QString text, QWidget *parent);
QOrviaCombobox *CreateOrviaComboBox(eOrviaType face, eOrviaType list, QWidget *parent);
