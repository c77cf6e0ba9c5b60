/*
 * Builds the start-up window and keeps its background moving. init() gathers the frames, from the
 * branding's image files if at least one loads and otherwise from the skin, hands pointers to them
 * to the animator and lays the text lines over the picture. Each frameChanged comes back through
 * the event loop and becomes the new background. m_frames owns nothing: its pointers lead into
 * m_brandingFrames or the skin, which must outlive the animator.
 */
#include "SplashDialog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/AnimateImage.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {
constexpr unsigned int kFirstSplashFrame = 40; // splash_screen_01
constexpr unsigned int kSplashFrames = 16;
} // namespace

QSplashDialog::QSplashDialog(QWidget *parent)
    : QSkinDialog(parent, QString(), {})
{
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Ruridure Splash"));
    init();
}

QSplashDialog::~QSplashDialog()
{
    // The animation's worker reads the frames: end it before they go.
    delete m_pAnimation;
    m_pAnimation = nullptr;
}

QLabel *QSplashDialog::makeLine(const QString &text)
{
    auto *label = new QLabel(text, this);
    // Without a skin, or when it lacks this font, the label keeps the default one.
    if (m_pSkin && m_pSkin->get_font(18))
        label->setFont(*m_pSkin->get_font(18));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 255));
    label->setPalette(palette);
    label->setFixedHeight(14);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void QSplashDialog::init()
{
    m_pSkin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::transparent);
    setPalette(palette);

    if (!m_pAnimation) {
        m_pAnimation = new QAnimateImage(this);
        const QStringList branding = QGlobalConfig::GetInstance()->GetLogoInfo()->splash_images;
        for (const QString &path : branding) {
            QPixmap frame(path);
            // A file that cannot be read gives a null pixmap and is skipped; if none loads, the
            // skin's frames are used.
            if (!frame.isNull())
                m_brandingFrames << frame;
        }
        // Addresses are taken only once the list is complete, because appending may move its
        // elements. m_brandingFrames must not change after this.
        if (!m_brandingFrames.isEmpty()) {
            for (QPixmap &frame : m_brandingFrames)
                m_frames << &frame;
        } else if (m_pSkin) {
            // Covers the ids 40 to 55; missing or empty images are left out, so frameCount() can
            // be below 16.
            for (unsigned int id = kFirstSplashFrame; id < kFirstSplashFrame + kSplashFrames; ++id) {
                GUI_SKIN::PixmapImages *image = m_pSkin->get_pixmap_image(id);
                if (image && image->image && !image->image->isNull())
                    m_frames << image->image;
            }
        }
        if (!m_frames.isEmpty()) {
            // Gives the window a picture before the first frameChanged arrives. setPixmap() gets
            // the address of the member, which lives as long as the window does.
            m_currentFrame = *m_frames.first();
            setPixmap(&m_currentFrame, 1);
        }
        m_pAnimation->setPixmapList(m_frames);
        // Queued, so the slot runs from the event loop of the window's own thread, where pixmaps
        // and widgets may be touched, even if the signal comes from another thread.
        connect(m_pAnimation, &QAnimateImage::frameChanged, this, &QSplashDialog::slotAnimatePixmapChanged,
                Qt::QueuedConnection);
        if (!m_frames.isEmpty())
            m_pAnimation->start();
    }

    m_pMainLayout = new QVBoxLayout;
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);

    // Takes the pointer by reference so that each call fills in the layout member it is given.
    auto row = [](QHBoxLayout *&layout) {
        layout = new QHBoxLayout;
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    };
    row(m_pVersionLayout);
    row(m_pProgressLayout);
    row(m_pCopyRightLayout);
    m_pVersionLabel = makeLine(QString());
    m_pProgressLabel = makeLine(tr("Initialization..."));
    m_pCopyRightLabel = makeLine(QString());
    m_pCopyRightLabel->setMinimumWidth(420);
    m_pCopyRightLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Version and progress are indented by 36 pixels, and the expanding spacer on the right keeps
    // them at the left edge.
    for (auto pair : {qMakePair(m_pVersionLayout, m_pVersionLabel), qMakePair(m_pProgressLayout, m_pProgressLabel)}) {
        pair.first->addSpacerItem(new QSpacerItem(36, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
        pair.first->addWidget(pair.second);
        pair.first->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    }
    m_pCopyRightLayout->addWidget(m_pCopyRightLabel, 0, Qt::AlignHCenter);

    m_pMainLayout->addSpacerItem(new QSpacerItem(1, 26, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_pMainLayout->addLayout(m_pVersionLayout);
    m_pMainLayout->addLayout(m_pProgressLayout);
    m_pMainLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));
    m_pMainLayout->addLayout(m_pCopyRightLayout);
    m_pMainLayout->addSpacerItem(new QSpacerItem(1, 33, QSizePolicy::Fixed, QSizePolicy::Fixed));
    setLayout(m_pMainLayout);
    resize(630, 414);
    // Emitting this signal is the way to change the text from another thread; the label is updated
    // later, when the window's event loop runs.
    connect(this, &QSplashDialog::signalChangeProgressText, this, &QSplashDialog::slotChangeProgressText,
            Qt::QueuedConnection);
}

void QSplashDialog::SetVersionText(const QString &text)
{
    if (m_pVersionLabel)
        m_pVersionLabel->setText(text);
}

void QSplashDialog::SetProgressText(const QString &text)
{
    if (m_pProgressLabel)
        m_pProgressLabel->setText(text);
}

void QSplashDialog::SetCopyRightText(const QString &text)
{
    if (m_pCopyRightLabel)
        m_pCopyRightLabel->setText(text);
}

void QSplashDialog::SetLabelTextColor(QColor color)
{
    for (QLabel *label : {m_pVersionLabel, m_pProgressLabel, m_pCopyRightLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

QString QSplashDialog::progressText() const
{
    return m_pProgressLabel->text();
}

QString QSplashDialog::copyRightText() const
{
    return m_pCopyRightLabel->text();
}

QColor QSplashDialog::labelTextColor() const
{
    // One label is enough to ask, since makeLine() and SetLabelTextColor() give all three the same
    // colour.
    return m_pProgressLabel->palette().color(QPalette::WindowText);
}

void QSplashDialog::slotAnimatePixmapChanged(QPixmap pixmap)
{
    // The parameter is gone when the slot returns, so the frame is copied into the member before
    // its address is passed on.
    m_currentFrame = pixmap;
    setPixmap(&m_currentFrame, 1);
}

void QSplashDialog::slotChangeProgressText(QString sText)
{
    SetProgressText(sText);
}

void QSplashDialog::paintEvent(QPaintEvent *event)
{
    QSkinDialog::paintEvent(event);
}

void QSplashDialog::mousePressEvent(QMouseEvent *event)
{
    m_bMoving = true;
    m_ptPress = event->pos();
}

void QSplashDialog::mouseMoveEvent(QMouseEvent *event)
{
    // m_ptPress is relative to the window, so the subtraction keeps the grabbed point under the
    // cursor: pressed at (100, 50) and dragged to (500, 300), the window goes to (400, 250).
    if (m_bMoving)
        move(event->globalPos() - m_ptPress);
}

void QSplashDialog::mouseReleaseEvent(QMouseEvent *)
{
    m_bMoving = false;
}

void QSplashDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape and press a default button on Return, so these
    // keys must not reach it. Escape is only reported, and the receiver decides what follows.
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

} // namespace UI
