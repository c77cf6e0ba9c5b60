#pragma once

// The small volume pop-up of a display panel's microphone or speaker button: a vertical slider
// over a mute toggle, 40 x 200 pixels. It reports the volume and the mute clicks; the panel keeps
// the values. Escape asks the panel to close it.
#include <QWidget>

class QPushButton;
class QSlider;

namespace UI {

class QMicSpeakerDialog : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Microphone = 0, Speaker = 1 };

    QMicSpeakerDialog(QWidget *parent, int kind, int minimum, int maximum, int value, bool muted);

    int kind() const { return m_nKind; }
    QSlider *slider() const { return m_pSlider; }
    QPushButton *muteButton() const { return m_pMute; }

signals:
    void signalChangeMicValue(int value);
    void signalChangeSpeakerValue(int value);
    void signalMicClickedMute();
    void signalSpeakerClickedMute();
    void signalKeyPressEsc();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_nKind = Microphone;
    QSlider *m_pSlider = nullptr;
    QPushButton *m_pMute = nullptr;
};

} // namespace UI
