#pragma once

// Runs `fill` once on the first modal dialog of class Dialog that the code under test opens.
#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

template<class Dialog>
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(std::function<void(Dialog *)> fill)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, fill] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || ran)
                return;
            ran = true;
            fill(dialog);
        });
        m_timer.start(20);
    }
    bool ran = false;

private:
    QTimer m_timer;
};
