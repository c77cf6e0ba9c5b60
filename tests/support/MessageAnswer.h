#pragma once

// For widget tests whose code under test opens a modal QColorMessageBox: presses its "Done" as soon
// as it is up and keeps the texts of its labels.
#include "Widgets/ColorMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTimer>

inline void AnswerNextMessage(QString *text)
{
    QTimer::singleShot(0, [text] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextMessage(text);
            return;
        }
        text->clear();
        for (QLabel *label : box->findChildren<QLabel *>())
            *text += label->text();
        box->done(0);
    });
}
