/*
 * Builds and paints a frameless about window. The constructor only stores values; the creator may
 * then change the public fields, and initialize() reads them once to build the title bar, the icon
 * row and the licence view. Afterwards the title bar's movePosition signal drives moveWindow(),
 * and paintEvent() fills the background with the colour that initialize() chose.
 */
#include "AboutDlg.h"

#include "TitlebarEx.h"
#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

namespace REZEZIVED2 {

AboutDlg::AboutDlg(QWidget *parent, Qt::WindowFlags f, VxContainer *container, QString sText)
    : QDialog(parent, f)
    , m_sVersion(sText)
    , m_sEulaPath(QCoreApplication::applicationDirPath() + QStringLiteral("/eula.txt"))
    , m_pContainer(container)
{ }

AboutDlg::~AboutDlg()
{
    // The stream reads through the file, so it goes first. Neither has a QObject parent to delete
    // it; both are null if initialize() never ran.
    delete m_pEulaStream;
    delete m_pEulaFile;
}

// Call it once, before the dialog is shown. Without a container it builds nothing, and the text
// accessors then return empty strings.
void AboutDlg::initialize()
{
    if (!m_pContainer)
        return;
    m_pSkin = m_pContainer->GetSkinEntry();
    // Replaces the flags given to the constructor. With no system frame, the window can be dragged
    // only through the title bar made below.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowTitle(tr("About"));

    // Takes a colour from the skin, or the fallback when there is no skin, no such colour or an
    // invalid one, so the dialog also works unskinned.
    auto color = [this](unsigned short id, QColor fallback) {
        QColor *c = m_pSkin ? m_pSkin->get_define_color(id) : nullptr;
        return c && c->isValid() ? *c : fallback;
    };
    QFont *font = m_pSkin ? m_pSkin->get_font(35) : nullptr;

    m_pScrollBar = new QScrollBar(Qt::Vertical, this);
    m_pEulaFile = new QFile(m_sEulaPath);
    // If the file can't be opened the stream stays null and the licence view is left empty.
    if (m_pEulaFile->open(QIODevice::ReadOnly))
        m_pEulaStream = new QTextStream(m_pEulaFile);

    // A member because paintEvent() needs it later; the licence view also uses it as its selection
    // colour.
    m_bgColor = color(9, QColor(40, 40, 40));

    m_pTitleBar = new TitlebarEx(this, m_pContainer, TitlebarEx::TitleText | TitlebarEx::CloseOnly);
    connect(m_pTitleBar, &TitlebarEx::movePosition, this, &AboutDlg::moveWindow);
    m_pTitleBar->setTitle(tr("About"));
    m_pTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *mainLayout = new QVBoxLayout;
    mainLayout->setObjectName(QStringLiteral("About vlayout"));
    mainLayout->setContentsMargins(0, 0, 0, 3);
    mainLayout->setAlignment(Qt::AlignTop);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(m_pTitleBar);

    auto *logoLayout = new QHBoxLayout;
    logoLayout->setObjectName(QStringLiteral("logo hlayout"));
    logoLayout->setContentsMargins(20, 5, 20, 0);
    logoLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *icon = new QLabel(this);
    const QString iconPath
        = m_sIconPath.isEmpty() ? QStringLiteral(":/RezeziveD2/images/zud_icon_256.ico") : m_sIconPath;
    icon->setPixmap(QIcon(iconPath).pixmap(45, 45, QIcon::Normal, QIcon::Off));
    logoLayout->addWidget(icon);
    logoLayout->addSpacing(20);
    const QColor labelColor = color(15, Qt::white);
    auto makeLabel = [&](const QString &text) {
        auto *label = new QLabel(text, this);
        if (font)
            label->setFont(*font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, labelColor);
        label->setPalette(palette);
        return label;
    };
    // Version "5.0" with platform "x64" gives "5.0  x64"; an empty platform adds no trailing
    // spaces.
    m_pVersionLabel = makeLabel(m_sPlatform.isEmpty() ? m_sVersion : m_sVersion + QStringLiteral("  ") + m_sPlatform);
    logoLayout->addWidget(m_pVersionLabel);
    // The expanding spacer takes up the spare width and pushes the date to the right edge.
    logoLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    logoLayout->addWidget(makeLabel(m_sDate));
    mainLayout->addLayout(logoLayout);

    auto *licenceLayout = new QHBoxLayout;
    licenceLayout->setContentsMargins(20, 10, 20, 10);
    m_pText = new QTextBrowser(this);
    m_pText->setVerticalScrollBar(m_pScrollBar);
    // A click on a link must not make the browser load it in place of the licence text.
    m_pText->setOpenLinks(false);
    if (font)
        m_pText->setFont(*font);
    QPalette textPalette = m_pText->palette();
    textPalette.setColor(QPalette::Base, color(10, QColor(25, 25, 25)));
    textPalette.setColor(QPalette::Window, color(10, QColor(25, 25, 25)));
    textPalette.setColor(QPalette::Text, color(8, Qt::lightGray));
    textPalette.setColor(QPalette::Highlight, m_bgColor);
    m_pText->setPalette(textPalette);
    if (m_pEulaStream) {
        // Set before reading, since the text is decoded as it is read.
        m_pEulaStream->setCodec("UTF-8");
        const QString text = m_pEulaStream->readAll();
        // Plain text has to go through setPlainText(): as HTML its line breaks would collapse into
        // spaces.
        if (Qt::mightBeRichText(text))
            m_pText->setHtml(text);
        else
            m_pText->setPlainText(text);
    }
    licenceLayout->addWidget(m_pText);
    mainLayout->addLayout(licenceLayout, 1);

    setLayout(mainLayout);
    // A missing skin or a stored size of 0 falls back to 600 by 350.
    const int w = m_pSkin && m_pSkin->get_coordinate_size(8) ? int(m_pSkin->get_coordinate_size(8)) : 600;
    const int h = m_pSkin && m_pSkin->get_coordinate_size(9) ? int(m_pSkin->get_coordinate_size(9)) : 350;
    setFixedSize(w, h);
}

QString AboutDlg::versionLabelText() const
{
    return m_pVersionLabel ? m_pVersionLabel->text() : QString();
}

QString AboutDlg::licenceText() const
{
    return m_pText ? m_pText->toPlainText() : QString();
}

void AboutDlg::moveWindow(QPoint pt)
{
    // pt is an offset, not a target: a window at (100, 100) moved by (5, -3) ends at (105, 97).
    move(pos() + pt);
}

void AboutDlg::closeWindow()
{
    close();
}

void AboutDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
}

void AboutDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape and press a default button on Return or Enter, so these keys
    // stop here; others go on to it.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace REZEZIVED2
