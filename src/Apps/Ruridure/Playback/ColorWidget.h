#pragma once

#include <QColor>
#include <QWidget>

// A plain panel filled with one colour; the bars of the playback control area derive from it and
// the dialogs use it as a one-pixel separator.
class ColorWidget : public QWidget
{
    Q_OBJECT

public:
    ColorWidget(QWidget *parent, QColor background, QColor text);
};
