#pragma once

#include <QObject>

// Keeps the program's idea of where its top-level windows are true to the window system's.
//
// Under X with a reparenting window manager (openbox), a frameless dialog placed before its first
// show and laid out once more between its creation and its mapping is shown where it was placed,
// but Qt is told it stands at the screen's corner and believes it. Everything that works from that
// belief then goes wrong: a combo box's list opens at the corner, a message box centres on the
// wrong place (over the side panel), and the dialog's next resize (another device type) moves it
// to the corner for real.
//
// A pointer press tells the truth: its window and screen positions both come from the server, so
// their difference is the window's real origin. On each press in a top-level window whose origin
// Qt has otherwise, the window is moved to where it really is, which costs the window system
// nothing and puts Qt right before the press is handled (and the pop-up it opens is placed).
class QWindowPlaceKeeper : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows from now on; once per process, on the GUI thread.
    static void Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QWindowPlaceKeeper(QObject *parent);
};
