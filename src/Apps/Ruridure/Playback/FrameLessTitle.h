#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QOrviaButton;
namespace GUI_SKIN {
class CSkinEntry;
}

// The title strip of the frameless playback dialogs: a title, a close button, and dragging of the
// dialog (the owner moves its window's top-left corner to each point mouseMove gives).
class FrameLessTitle : public QWidget
{
    Q_OBJECT

public:
    // The strip takes its parent from the layout it is added to.
    FrameLessTitle(GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    void setTitleText(const QString &text);
    QString titleText() const;
    QOrviaButton *closeButton() const { return m_pClose; }

signals:
    void mouseMove(QPoint pt);
    void pushClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_ptPress;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QLabel *m_pTitle = nullptr;
    QOrviaButton *m_pClose = nullptr;
};
