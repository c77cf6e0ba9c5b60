#pragma once

#include <QWidget>

class QLabel;
namespace GUI_SKIN {
class CSkinEntry;
}

// The skinned title strip of the program's dock widgets: one line of text on a band of the skin's
// title colour. No buttons, no mouse handling, no signals; the title is fixed at construction.
class V9DWTitleBar : public QWidget
{
    Q_OBJECT

public:
    V9DWTitleBar(QString title, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    // The title label's size (its width, and its fixed height of 28 pixels).
    QSize minimumSizeHint() const override;
    QString title() const;

private:
    GUI_SKIN::CSkinEntry *m_pSkin;
    QLabel *m_pTitle = nullptr;
};
