/*
 * Builds the pop-up and turns input on its slider and button into signals for the owner. One class
 * serves both kinds: the kind given at construction picks which pair of signals is emitted.
 */
#include "MicSpeakerDialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace UI {

QMicSpeakerDialog::QMicSpeakerDialog(QWidget *parent, int kind, int minimum, int maximum, int value, bool muted)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_nKind(kind)
{
    setFixedSize(40, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);
    m_pSlider = new QSlider(Qt::Vertical, this);
    m_pSlider->setRange(minimum, maximum);
    m_pSlider->setValue(value);
    layout->addWidget(m_pSlider, 1, Qt::AlignHCenter);
    m_pMute = new QPushButton(this);
    m_pMute->setCheckable(true);
    m_pMute->setChecked(muted);
    m_pMute->setFixedSize(30, 30);
    layout->addWidget(m_pMute, 0, Qt::AlignHCenter);
    // Connected after setRange and setValue, so the starting value is not reported as a change.
    connect(m_pSlider, &QSlider::valueChanged, this, [this](int v) {
        if (m_nKind == Speaker)
            emit signalChangeSpeakerValue(v);
        else
            emit signalChangeMicValue(v);
    });
    connect(m_pMute, &QPushButton::clicked, this, [this] {
        if (m_nKind == Speaker)
            emit signalSpeakerClickedMute();
        else
            emit signalMicClickedMute();
    });
}

void QMicSpeakerDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape must not reach QWidget::keyPressEvent, which closes a pop-up by itself; the owner is
    // told instead.
    if (event->key() == Qt::Key_Escape) {
        emit signalKeyPressEsc();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace UI
