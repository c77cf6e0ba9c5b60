/*
 * Builds a title strip, content grid, line and bottom strip, which derived dialogs fill. The
 * constructor does not call the make...Widget() hooks, as a virtual call there would not reach the
 * derived class. Labels and buttons stay null until a derived class sets them, so the setters test
 * each one. Mouse events of the title strip arrive through the event filter, which moves the
 * window.
 */
#include "ShellDialogFrame.h"

#include "Config/GlobalConfig.h"
#include "Widgets/PixmapWidget.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

CShellDialogFrame::CShellDialogFrame(QWidget *parent)
    : QDialog(parent)
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Dialog);
    setMinimumSize(316, 142);
    if (m_pSkin) {
        if (QColor *color = m_pSkin->get_define_color(9))
            m_background = *color;
    }
    // A default QColor is invalid, so this covers both a missing skin and a missing colour.
    if (!m_background.isValid())
        m_background = QColor(40, 40, 40);

    m_pMainLayout = new QVBoxLayout(this);
    // The one-pixel margin keeps the border from paintEvent() uncovered.
    m_pMainLayout->setContentsMargins(1, 1, 1, 1);
    m_pMainLayout->setSpacing(0);

    m_pTitleWidget = new UI::PixmapWidget(this, QString());
    m_pTitleWidget->setFixedHeight(43);
    m_pTitleLayout = new QHBoxLayout(m_pTitleWidget);
    m_pTitleLayout->setContentsMargins(1, 1, 1, 0);
    m_pTitleLayout->setSpacing(0);
    m_pTitleWidget->installEventFilter(this);

    m_pContentWidget = new QWidget(this);
    m_pContentLayout = new QGridLayout(m_pContentWidget);
    m_pContentLayout->setContentsMargins(20, 16, 20, 16);

    m_pLine = new QWidget(this);
    m_pLine->setFixedHeight(1);
    m_pLine->setAutoFillBackground(true);
    QPalette linePalette = m_pLine->palette();
    linePalette.setColor(QPalette::Window, QColor(80, 80, 80));
    m_pLine->setPalette(linePalette);

    m_pBottomWidget = new QWidget(this);
    m_pBottomWidget->setFixedHeight(50);
    m_pBottomLayout = new QHBoxLayout(m_pBottomWidget);
    m_pBottomLayout->setContentsMargins(0, 0, 20, 0);
    m_pBottomLayout->addStretch(1);

    m_pMainLayout->addWidget(m_pTitleWidget);
    m_pMainLayout->addWidget(m_pContentWidget, 1);
    m_pMainLayout->addWidget(m_pLine);
    m_pMainLayout->addWidget(m_pBottomWidget);
}

CShellDialogFrame::~CShellDialogFrame() = default;

// Without an error label the text is dropped, and errorMessage() stays empty.
void CShellDialogFrame::setErrorMessage(const QString &text)
{
    if (m_pErrorLabel)
        m_pErrorLabel->setText(text);
}

QString CShellDialogFrame::errorMessage() const
{
    return m_pErrorLabel ? m_pErrorLabel->text() : QString();
}

void CShellDialogFrame::setTitleText(const QString &text)
{
    if (m_pTitleLabel)
        m_pTitleLabel->setText(text);
    setWindowTitle(text);
}

void CShellDialogFrame::setAllBtnEnable(bool enable)
{
    for (QPushButton *button : {m_pBtnClose, m_pBtnOk, m_pBtnCancel}) {
        if (button)
            button->setEnabled(enable);
    }
}

bool CShellDialogFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTitleWidget) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_bMoving = true;
                // Keeps the grip point: pressed at (510, 320) with the frame at (400, 300), the
                // offset is (110, 20), so a cursor at (610, 420) puts the frame at (500, 400).
                m_ptPress = mouse->globalPos() - frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_bMoving)
                move(static_cast<QMouseEvent *>(event)->globalPos() - m_ptPress);
            break;
        case QEvent::MouseButtonRelease:
            m_bMoving = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog would press the default button on Enter and reject on Escape; returning early prevents
// both.
void CShellDialogFrame::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    case Qt::Key_Escape:
        emit signalKeyPressEsc();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CShellDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(QColor(90, 90, 90));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both shrink
    // by 1 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
