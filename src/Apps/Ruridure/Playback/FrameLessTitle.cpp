#include "FrameLessTitle.h"

#include "SkinValues.h"

#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

FrameLessTitle::FrameLessTitle(GUI_SKIN::CSkinEntry *skin, QWidget *)
    : QWidget(nullptr)
    , m_pSkin(skin)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, PlaybackSkin::Define(skin, 11, QColor(12, 23, 34)));
    palette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Define(skin, 15, Qt::white));
    setPalette(palette);
    setAutoFillBackground(true);

    m_pTitle = new QLabel(QStringLiteral("FrameLessTitle"), this);
    m_pTitle->setFont(PlaybackSkin::Font(skin, 35));
    QPalette titlePalette = m_pTitle->palette();
    titlePalette.setColor(QPalette::All, QPalette::WindowText, PlaybackSkin::Text(skin, 31, Qt::white));
    m_pTitle->setPalette(titlePalette);
    m_pClose = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    layout->setSpacing(0);
    layout->addSpacing(19);
    layout->addWidget(m_pTitle, 1);
    layout->addSpacing(1);
    if (m_pClose) {
        // A mouse control: Return on a focused default button would close the dialog.
        m_pClose->setAutoDefault(false);
        m_pClose->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_pClose);
        connect(m_pClose, &QAbstractButton::clicked, this, &FrameLessTitle::pushClose);
    }
    setFixedHeight(43);
}

void FrameLessTitle::setTitleText(const QString &text)
{
    m_pTitle->setText(text);
}

QString FrameLessTitle::titleText() const
{
    return m_pTitle->text();
}

void FrameLessTitle::mousePressEvent(QMouseEvent *event)
{
    // Kept in the window's coordinates: the title sits a pixel inside its dialog's border, and a
    // point of the title would move the dialog by that pixel at the first move.
    if (event->button() == Qt::LeftButton)
        m_ptPress = mapTo(window(), event->localPos().toPoint());
    QWidget::mousePressEvent(event);
}

void FrameLessTitle::mouseMoveEvent(QMouseEvent *event)
{
    // The window's corner goes where the grabbed point stays under the pointer.
    emit mouseMove(event->screenPos().toPoint() - m_ptPress);
    QWidget::mouseMoveEvent(event);
}
