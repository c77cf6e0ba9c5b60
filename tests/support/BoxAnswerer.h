#pragma once

// Answers the message boxes that the code under test runs modally, recording their texts: the first
// button (OK, Yes or Done), or the second where there is one and `accept` is false.
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"

#include <QApplication>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTimer>

class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(bool accept = true)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, accept] {
            auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << (box->messageLabel() ? box->messageLabel()->text() : QString());
            if (QOrviaButton *button = accept || !box->secondButton() ? box->firstButton() : box->secondButton())
                button->click();
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};
