#pragma once

// Answers the message boxes that the code under test runs modally, recording their texts and the
// pictures of their icons: the first button (OK, Yes or Done), or the second where there is one and
// `accept` is false.
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/TextColorButton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QList>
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
            icons << (box->iconButton() ? box->iconButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32)
                                        : QImage());
            if (QOrviaButton *button = accept || !box->secondButton() ? box->firstButton() : box->secondButton())
                button->click();
        });
        m_timer.start(20);
    }
    QStringList texts;
    QList<QImage> icons;

private:
    QTimer m_timer;
};
