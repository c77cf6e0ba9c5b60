#include "LoadingDialog.h"

#include "Container/VxContainer.h"
#include "WidgetPaint.h"
#include "Widgets/PsButton.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using Skin = GUI_SKIN::CSkinEntry;

QLoadingWorker::QLoadingWorker(QObject *parent, QLoaderCallback *callback)
    : QThread(parent)
    , m_pCallback(callback)
{ }

void QLoadingWorker::run()
{
    do {
        if (m_pCallback)
            m_pCallback->onDrawIcon();
        QThread::msleep(static_cast<unsigned long>(m_nTickMsec.load()));
    } while (!m_bStop.load());
}

QLoaddingDlg::QLoaddingDlg(const QString &message, QWidget *parent, VxContainer *container)
    : QDialog(parent)
    , m_pContainer(container)
    , m_pSkin(container ? container->m_pSkinEntry : nullptr)
    , m_sMessage(message)
{
    initialize();
    SetHideCloseBtn(true);
    startWorker();
}

QLoaddingDlg::QLoaddingDlg(const QString &message, QWidget *parent, GUI_SKIN::CSkinEntry *skin)
    : QDialog(parent)
    , m_pSkin(skin)
    , m_sMessage(message)
{
    initialize();
    startWorker();
}

QLoaddingDlg::~QLoaddingDlg()
{
    delete m_pMessageLabel;
    m_pMessageLabel = nullptr;
    delete m_pCloseButton;
    m_pCloseButton = nullptr;
    m_pWorker->SetStop(true);
    // Waited for to its end: deleting a thread that still runs aborts the program, and the worker
    // only sleeps and queues its step, so it ends within one tick.
    m_pWorker->wait();
}

void QLoaddingDlg::startWorker()
{
    m_pWorker = new QLoadingWorker(this, this);
    m_pWorker->start(QThread::InheritPriority);
}

bool QLoaddingDlg::InitDlgItems()
{
    QColor *background = m_pSkin->get_define_color(Skin::DEFINE_COLOR_ID(9));
    m_bgColor = background ? *background : QColor();
    GUI_SKIN::LineInfos *border = m_pSkin->get_skin_line_info(Skin::LINE_ID(2));
    if (!border)
        return false;
    m_borderPen = QPen(border->color, border->width);
    GUI_SKIN::ButtonImages *closeImages = m_pSkin->get_button_image(2);
    if (!closeImages)
        return false;
    for (int i = 0; i < 8; ++i) {
        GUI_SKIN::PixmapImages *frame = m_pSkin->get_pixmap_image(static_cast<unsigned int>(23 + i));
        if (!frame || !frame->image)
            return false;
        m_frames[i] = frame->image;
    }
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setContentsMargins(0, 0, 0, 0);
    m_pIconLabel->setFixedSize(m_frames[0]->size());
    m_pIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pIconLabel->setPixmap(*m_frames[0]);

    // State backgrounds from the record's colours, none in the normal state.
    m_pCloseButton = new UI::PsButton(this, UI::PsButton::PsStyle_Background | UI::PsButton::PsStyle_NoNormalBackground,
                                      QStringLiteral("Main Close Button"));
    if ((closeImages->flags & 0x20) && closeImages->colors) {
        const GUI_SKIN::ButtonColors &c = *closeImages->colors;
        m_pCloseButton->setBackgroundColors(c.normal, c.hover, c.pressed, c.selected, c.disabled);
    }
    m_pCloseButton->LoadImageEx(closeImages->normal, closeImages->over, closeImages->pressed, closeImages->selected,
                                closeImages->disabled, 5);
    m_pCloseButton->SetSize(QSize(22, 22));
    connect(m_pCloseButton, &UI::PsButton::clicked, this, &QLoaddingDlg::slotCloseButton);

    m_pMessageLabel = new QLabel(this);
    QPalette palette = m_pMessageLabel->palette();
    if (QColor *color = m_pSkin->get_skin_text_color(Skin::TEXT_COLOR_ID(31)))
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(*color));
    m_pMessageLabel->setPalette(palette);
    if (QFont *font = m_pSkin->get_font(Skin::FONT_ID(21)))
        m_pMessageLabel->setFont(*font);
    m_pMessageLabel->setText(m_sMessage);
    m_pMessageLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pMessageLabel->setWordWrap(true);
    if (!m_sMessage.isEmpty()) {
        m_nTextWidth = QFontMetrics(m_pMessageLabel->font()).horizontalAdvance(m_sMessage);
        m_pMessageLabel->setMinimumWidth(m_nTextWidth + 5);
    }
    return true;
}

void QLoaddingDlg::initialize()
{
    if (!m_pSkin) {
        qCWarning(lcWidgets) << "loading dialog without a skin: shown empty";
        return;
    }
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    InitDlgItems();

    auto *outer = new QVBoxLayout(this);
    const int margin = m_borderPen.width();
    outer->setContentsMargins(margin, margin, margin, margin);
    outer->setAlignment(Qt::AlignTop);
    outer->setSpacing(0);
    outer->addSpacing(9);

    auto *closeRow = new QWidget(this);
    closeRow->setContentsMargins(0, 0, 0, 0);
    closeRow->setFixedHeight(22);
    closeRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *closeLayout = new QHBoxLayout(closeRow);
    closeLayout->setContentsMargins(15, 0, 15, 0);
    closeLayout->setSpacing(0);
    closeLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Expanding));
    if (m_pCloseButton)
        closeLayout->addWidget(m_pCloseButton);

    m_pContentWidget = new QWidget(this);
    m_pContentWidget->setContentsMargins(20, 0, 20, 0);
    m_pContentWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pContentWidget->setFixedHeight(30);
    auto *content = new QHBoxLayout(m_pContentWidget);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    if (m_pIconLabel)
        content->addWidget(m_pIconLabel);
    content->addSpacing(10);
    if (m_pMessageLabel)
        content->addWidget(m_pMessageLabel);
    content->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));

    outer->addWidget(closeRow);
    outer->addWidget(m_pContentWidget);
    outer->addSpacing(31);
    setFixedSize(234, 94);
}

void QLoaddingDlg::SetHideCloseBtn(bool hide)
{
    m_bCloseShown = !hide;
    if (m_pCloseButton)
        m_pCloseButton->setVisible(!hide);
}

void QLoaddingDlg::setMessage(QString text)
{
    m_sMessage = std::move(text);
    if (!m_pMessageLabel)
        return;
    m_pMessageLabel->setText(m_sMessage);
    // The owner's loop may keep the GUI thread busy: show the new text now.
    QCoreApplication::processEvents();
    if (m_pMessageLabel && !m_sMessage.isEmpty()) {
        m_nTextWidth = QFontMetrics(m_pMessageLabel->font()).horizontalAdvance(m_sMessage);
        m_pMessageLabel->setMinimumWidth(m_nTextWidth + 5);
    }
}

void QLoaddingDlg::onDrawIcon()
{
    // Called on the worker thread: the step runs on the dialog's thread. A step still queued when
    // the dialog goes is dropped with it.
    QMetaObject::invokeMethod(
        this, [this] { advanceFrame(); }, Qt::QueuedConnection);
}

void QLoaddingDlg::slotWaitTimeout()
{
    advanceFrame();
}

void QLoaddingDlg::advanceFrame()
{
    QMutexLocker locker(&m_mutex);
    m_nFrameIndex = m_nFrameIndex <= 6 ? m_nFrameIndex + 1 : 0;
    if (m_pIconLabel && m_frames[m_nFrameIndex]) {
        m_pIconLabel->setPixmap(*m_frames[m_nFrameIndex]);
        m_pIconLabel->repaint();
    }
}

void QLoaddingDlg::RotateImage()
{
    QMutexLocker locker(&m_mutex);
    if (m_pIconLabel && m_frames[m_nFrameIndex])
        m_pIconLabel->setPixmap(*m_frames[m_nFrameIndex]);
}

int QLoaddingDlg::frameIndex() const
{
    QMutexLocker locker(&m_mutex);
    return m_nFrameIndex;
}

void QLoaddingDlg::slotClickedButton()
{
    QMutexLocker locker(&m_mutex);
    m_bOwnerCloses = true;
    close();
}

void QLoaddingDlg::reject()
{
    if (m_bOwnerCloses) {
        QDialog::reject();
        return;
    }
    // Escape: closed, the dialog would be deleted under the owner's wait that still holds it.
    if (m_bCloseShown)
        slotCloseButton();
}

void QLoaddingDlg::closeEvent(QCloseEvent *event)
{
    if (m_bOwnerCloses) {
        QDialog::closeEvent(event);
        return;
    }
    // The desktop's close (Alt+F4, its title bar), as Escape.
    event->ignore();
    if (m_bCloseShown)
        slotCloseButton();
}

void QLoaddingDlg::slotCloseButton()
{
    // Taken and let go before the signal: an owner that closes the dialog from its receiver takes
    // the same lock in slotClickedButton(), and the lock is not recursive.
    {
        QMutexLocker locker(&m_mutex);
    }
    emit signalExitLoading();
}

void QLoaddingDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), m_bgColor.isValid() ? m_bgColor : QColor(Qt::transparent));
    UI::drawInnerBorder(painter, rect(), m_borderPen.color(), m_borderPen.width());
}

void QLoaddingDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
