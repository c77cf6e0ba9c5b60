#pragma once

// The narrow volume pop-up of a display panel's microphone or speaker button: a painted track
// with a round handle, the value above it and a mute button below, 40 x 200 pixels. It reports
// the volume and the mute clicks; the panel keeps the values. Escape asks the panel to close it;
// a press outside closes it.
#include "Widgets/BaseDialog.h"

#include <QFont>
#include <QImage>
#include <QRect>

class QOrviaButton;
class QWidget;

namespace UI {

class QMicSpeakerDialog : public QBaseDialog
{
    Q_OBJECT
public:
    enum Kind { Microphone = 0, Speaker = 1 };
    enum : int { TopPosition = 26, BottomPosition = 146, Travel = 120, HandleSize = 20, HandleLeft = 8 };

    // A range whose minimum is not below its maximum is taken as 1 to 100.
    QMicSpeakerDialog(QWidget *parent, int kind, int minimum, int maximum, int value, bool muted);

    int GetPos(int value) const;
    int GetValue(int position) const;
    void SetValue(int value) { m_nValue = value; }
    // Refused unless minimum < maximum.
    void SetMinMax(int minimum, int maximum);

    int kind() const { return m_nKind; }
    int value() const { return m_nValue; }
    bool isMuted() const { return m_bMute; }
    int handlePosition() const { return m_nPos; }
    int handleState() const { return m_nHandleState; }
    QOrviaButton *muteButton() const { return m_pBtnMute; }
    QRect handleRect() const { return QRect(HandleLeft, m_nPos, HandleSize, HandleSize); }

    // The toggle of a panel's button: deletes `dialog` when there is one and, unless it was
    // shown, makes a new pop-up placed 5 pixels inside `anchor`'s bottom-left corner shifted
    // right by `left`. The caller connects the new pop-up's signals, then calls Popup().
    static QMicSpeakerDialog *Toggle(QMicSpeakerDialog *&dialog, int kind, int value, bool muted);
    void Popup(QWidget *anchor, int left);

signals:
    void signalChangeMicValue(int nValue);
    void signalChangeSpeakerValue(int nValue);
    void signalMicClickedMute();
    void signalSpeakerClickedMute();

public slots:
    void slotClickedMute();

protected:
    void makeTitleWidget() override;
    void makeBottomWidget() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool inHandle(QPoint point) const;
    void applyMuteImages();

    QOrviaButton *m_pBtnMute = nullptr;
    QImage m_imgHandleNormal;
    QImage m_imgHandleOver;
    QImage m_imgHandlePress;
    bool m_bDrag = false;
    int m_nPos = TopPosition;
    int m_nHandleState = 0;
    int m_nMin = 1;
    int m_nMax = 100;
    int m_nValue = 50;
    bool m_bMute = false;
    QFont m_fontValue;
    int m_nDragOffset = 0;
    int m_nKind = Microphone;
};

} // namespace UI
