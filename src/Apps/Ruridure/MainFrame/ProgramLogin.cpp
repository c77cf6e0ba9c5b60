/*
 * Builds two credential dialogs, one for logging in or out and one for the program lock, from a
 * shared set of widget helpers. Both create the title, form and bottom row before connecting
 * signals, since the connections need the finished buttons and fields. Return in either field
 * clicks the OK button, whose slot checks that both fields are filled and emits signalTryLogin;
 * the slot neither verifies the password nor closes the dialog. Closing differs: the lock dialog
 * just closes, while the login dialog, outside logout mode, first asks through the main window
 * link whether to leave the program.
 */
#include "ProgramLogin.h"

#include "MainWindowLink.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Hands the colour back by value, so callers hold no pointer into the skin. The fallback covers
// three cases: no skin, an id without a colour, and a colour that is invalid.
QColor defineColor(GUI_SKIN::CSkinEntry *skin, unsigned short id, QColor fallback)
{
    QColor *color = skin ? skin->get_define_color(id) : nullptr;
    return color && color->isValid() ? *color : fallback;
}

QOrviaLabel *makeLabel(QWidget *parent, const QString &text, QColor color, QFont *font)
{
    auto *label = new QOrviaLabel(text, parent, QOrviaLabel::eLabelAttr_None);
    label->SetTextColor(color);
    if (font)
        label->SetFont(font);
    return label;
}

QOrviaLineEdit *makeField(QWidget *parent, int minimumWidth, bool password)
{
    QOrviaLineEdit *field = CreateOrviaLineEdit(4, QString(), parent);
    field->setFixedHeight(28);
    field->setMinimumWidth(minimumWidth);
    if (password)
        field->setEchoMode(QLineEdit::Password);
    return field;
}

// Shared by both dialogs: the form rows, the check before handing the values on. The labels come
// translated by each dialog's own tr(): a context passed in at run time is one lupdate cannot see,
// and the labels stayed English.
void fillForm(QGridLayout *layout, QWidget *parent, GUI_SKIN::CSkinEntry *skin, int fieldWidth, QOrviaLineEdit *&id,
              QOrviaLineEdit *&password, QOrviaLabel *&error, const QString &idText, const QString &passwordText)
{
    // id, password and error are outputs, overwritten with new widgets: a second call on the same
    // layout would put a second form over the first.
    QFont *labelFont = skin ? skin->get_font(37) : nullptr;
    const QColor labelColor = defineColor(skin, 8, Qt::lightGray);
    QOrviaLabel *idLabel = makeLabel(parent, idText, labelColor, labelFont);
    QOrviaLabel *pwLabel = makeLabel(parent, passwordText, labelColor, labelFont);
    for (QOrviaLabel *label : {idLabel, pwLabel}) {
        label->setFixedHeight(28);
        label->setMinimumWidth(68);
    }
    id = makeField(parent, fieldWidth, false);
    password = makeField(parent, fieldWidth, true);
    error = makeLabel(parent, QString(), defineColor(skin, 13, QColor(230, 80, 80)), labelFont);
    error->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    error->setFixedHeight(22);
    error->setMinimumWidth(fieldWidth);

    // Rows 0, 2 and 4 hold the ID, the password and the error; rows 1 and 3 are fixed gaps of 6
    // and 4 pixels. setNotice() relies on the error being in row 4.
    layout->addWidget(idLabel, 0, 0);
    layout->addWidget(id, 0, 1);
    layout->addItem(new QSpacerItem(1, 6, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
    layout->addWidget(pwLabel, 2, 0);
    layout->addWidget(password, 2, 1);
    layout->addItem(new QSpacerItem(1, 4, QSizePolicy::Fixed, QSizePolicy::Fixed), 3, 0);
    layout->addWidget(error, 4, 1);
}

QOrviaLabel *makeTitle(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &text)
{
    QOrviaLabel *title = makeLabel(parent, text, defineColor(skin, 15, Qt::white), skin ? skin->get_font(35) : nullptr);
    title->setContentsMargins(15, 0, 0, 0);
    title->setMinimumWidth(255);
    return title;
}

QOrviaButton *makeCloseButton(QWidget *parent)
{
    QOrviaButton *button = CreateOrviaButton(8, QSize(42, 42), QString(), 2, eImgType_ButtonImage, parent);
    // The button carries no text, so the object name is what tells it apart in a findChild() or a
    // style sheet.
    button->setObjectName(QStringLiteral("close"));
    return button;
}

QOrviaButton *makeBottomButton(QWidget *parent, const QString &text, QSize size, unsigned int image, const char *name)
{
    QOrviaButton *button = CreateOrviaButton(1, size, text, image, eImgType_ButtonImage, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

namespace UI {

QProgramLogin::QProgramLogin(QWidget *parent)
    : QBaseDialog(parent)
{
    setWindowTitle(tr("Login"));
    init();
    // Comes after init(), so that the size is worked out from the finished contents.
    adjustSize();
}

void QProgramLogin::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    // click() does nothing on a disabled button, so Return obeys the button's enabled state as
    // well.
    connect(m_pIdEdit, &QLineEdit::returnPressed, m_pBtnOk, &QPushButton::click);
    connect(m_pPasswordEdit, &QLineEdit::returnPressed, m_pBtnOk, &QPushButton::click);
    connect(m_pBtnClose, &QPushButton::clicked, this, &QProgramLogin::slotClickedBtnClose);
    connect(m_pBtnOk, &QPushButton::clicked, this, &QProgramLogin::slotClickedBtnOk);
}

void QProgramLogin::makeTitleWidget()
{
    m_pTitleLabel = makeTitle(m_pTitleWidget, m_pSkin, QString());
    m_pBtnClose = makeCloseButton(m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel, 1);
    m_pTitleLayout->addWidget(m_pBtnClose);
    m_pTitleWidget->setColors(Qt::transparent);
}

void QProgramLogin::makeContentWidget()
{
    m_pLogoWidget = new PixmapWidget(this, QString());
    m_pLogoWidget->setContentsMargins(0, 0, 0, 0);
    if (m_pSkin) {
        if (GUI_SKIN::PixmapImages *logo = m_pSkin->get_pixmap_image(19))
            m_pLogoWidget->setPixmap(logo->image, 0);
    }
    // Fixed with or without a skin logo, so the form below starts at the same height either way.
    m_pLogoWidget->setFixedHeight(140);
    m_pContentLayout->setContentsMargins(20, 0, 20, 16);

    m_pFormWidget = new QWidget(this);
    m_pFormLayout = new QGridLayout(m_pFormWidget);
    m_pFormLayout->setContentsMargins(0, 42, 0, 0);
    m_pFormLayout->setSpacing(5);
    fillForm(m_pFormLayout, m_pFormWidget, m_pSkin, 198, m_pIdEdit, m_pPasswordEdit, m_pErrorLabel, tr("Login ID"),
             tr("Password"));
    m_pContentLayout->addWidget(m_pLogoWidget, 0, 0);
    m_pContentLayout->addWidget(m_pFormWidget, 1, 0);
}

void QProgramLogin::makeBottomWidget()
{
    m_pBtnOk = makeBottomButton(m_pBottomWidget, tr("LOG IN"), QSize(276, 34), 67, "ok");
    m_pBottomLayout->addWidget(m_pBtnOk);
}

// Changes more than the button text: the flag also lets closeEvent() and slotClickedBtnClose()
// close the dialog without the exit question.
void QProgramLogin::setLogoutMode(bool bLogout)
{
    m_bLogoutMode = bLogout;
    m_pBtnOk->setText(bLogout ? tr("LOG OUT") : tr("LOG IN"));
}

void QProgramLogin::setPreInputID(const QString &id)
{
    m_pIdEdit->setText(id);
}

// Shows a text that may be wider than the input fields, and widens the dialog for it.
void QProgramLogin::setNotice(const QString &text)
{
    setErrorMessage(text);
    if (!m_pErrorLabel || !m_pFormLayout)
        return;
    // Adding the label again moves it from column 1 to a cell spanning both columns, so the text
    // can also use the space under the field names.
    m_pFormLayout->addWidget(m_pErrorLabel, 4, 0, 1, 2);
    // The label takes the skin's font only when it paints: measured in that font.
    QFont *skinFont = m_pSkin ? m_pSkin->get_font(37) : nullptr;
    const QFontMetrics metrics(skinFont ? *skinFont : m_pErrorLabel->font());
    // The width only grows. From a minimum of 198, a text 300 pixels wide gives 308, while one of
    // 100 needs 108 and leaves 198.
    m_pErrorLabel->setMinimumWidth(qMax(m_pErrorLabel->minimumWidth(), metrics.horizontalAdvance(text) + 8));
    adjustSize();
}

void QProgramLogin::setEnableID(bool enable)
{
    m_pIdEdit->setEnabled(enable);
}

void QProgramLogin::showEvent(QShowEvent *event)
{
    // Qt shows the children before the parent gets this event, so isVisible() is already true for
    // a field that was not hidden. A disabled ID field cannot take focus, so setEnableID(false)
    // before showing puts the cursor in the password field.
    if (m_pIdEdit && m_pIdEdit->isVisible() && m_pIdEdit->isEnabled())
        m_pIdEdit->setFocus(Qt::OtherFocusReason);
    else if (m_pPasswordEdit)
        m_pPasswordEdit->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void QProgramLogin::closeEvent(QCloseEvent *event)
{
    // A spontaneous event comes from the window system, such as Alt+F4. The close() calls in this
    // class send a non-spontaneous one, which passes straight through, so a confirmed exit is not
    // asked about again.
    if (m_bLogoutMode || !event->spontaneous()) {
        QBaseDialog::closeEvent(event);
        return;
    }
    event->ignore();
    // Asked once the window system's event is done with, as a click on the close button is.
    QMetaObject::invokeMethod(this, &QProgramLogin::slotClickedBtnClose, Qt::QueuedConnection);
}

void QProgramLogin::slotClickedBtnClose()
{
    if (m_bLogoutMode) {
        close();
        return;
    }
    // While the question is open, a nested event loop can deliver another close request; the flag
    // drops it, so a second question is not stacked on the first.
    if (m_bAskingToExit)
        return;
    // Nobody is logged in: closing this dialog means leaving the program.
    m_bAskingToExit = true;
    REZEZIVED2::IMainWindowLink *window = REZEZIVED2::IMainWindowLink::Get();
    // Without an installed main window nothing is asked, leave stays false and the dialog remains
    // open. This also guarantees that window is not null in the branch below.
    const bool leave = window && window->AskToExit();
    m_bAskingToExit = false;
    if (leave) {
        window->RequestClose();
        close();
    }
}

void QProgramLogin::slotClickedBtnOk()
{
    const QString id = m_pIdEdit->text();
    const QString password = m_pPasswordEdit->text();
    // Text is not trimmed, so a single space counts as filled in.
    if (id.isEmpty() || password.isEmpty()) {
        setErrorMessage(tr("Please Insert your ID or Password"));
        return;
    }
    // Cleared before the signal: a directly connected receiver may set its own message during the
    // emit, and clearing afterwards would wipe it.
    setErrorMessage(QString());
    emit signalTryLogin(id, password);
}

void QProgramLogin::slotClickedBtnCancel()
{
    close();
}

QProgramLockLogin::QProgramLockLogin(QWidget *parent)
    : QBaseDialog(parent)
{
    setWindowTitle(tr("Program Lock"));
    init();
}

void QProgramLockLogin::init()
{
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pIdEdit, &QLineEdit::returnPressed, m_pBtnOk, &QPushButton::click);
    connect(m_pPasswordEdit, &QLineEdit::returnPressed, m_pBtnOk, &QPushButton::click);
    connect(m_pBtnClose, &QPushButton::clicked, this, &QProgramLockLogin::slotClickedBtnClose);
    connect(m_pBtnOk, &QPushButton::clicked, this, &QProgramLockLogin::slotClickedBtnOk);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QProgramLockLogin::slotClickedBtnCancel);
}

void QProgramLockLogin::makeTitleWidget()
{
    m_pTitleLabel = makeTitle(m_pTitleWidget, m_pSkin, tr("Program Lock"));
    m_pBtnClose = makeCloseButton(m_pTitleWidget);
    m_pTitleLayout->addWidget(m_pTitleLabel, 1);
    m_pTitleLayout->addWidget(m_pBtnClose);
}

void QProgramLockLogin::makeContentWidget()
{
    // The form goes straight into the content layout, with no logo or form widget between, and its
    // fields are at least 208 pixels wide instead of 198.
    fillForm(m_pContentLayout, m_pContentWidget, m_pSkin, 208, m_pIdEdit, m_pPasswordEdit, m_pErrorLabel,
             tr("Login ID"), tr("Password"));
}

void QProgramLockLogin::makeBottomWidget()
{
    m_pBtnOk = makeBottomButton(m_pBottomWidget, tr("OK"), QSize(100, 34), 68, "ok");
    m_pBtnCancel = makeBottomButton(m_pBottomWidget, tr("Cancel"), QSize(100, 34), 68, "cancel");
    m_pBottomLayout->addWidget(m_pBtnOk);
    m_pBottomLayout->addWidget(m_pBtnCancel);
}

void QProgramLockLogin::setTitleText(const QString &text)
{
    QBaseDialog::setTitleText(text);
    // Keeps the window title equal to the title text, replacing the one set in the constructor.
    setWindowTitle(text);
}

void QProgramLockLogin::setPreInputID(const QString &id)
{
    m_pIdEdit->setText(id);
}

void QProgramLockLogin::setEnableID(bool enable)
{
    m_pIdEdit->setEnabled(enable);
}

void QProgramLockLogin::showEvent(QShowEvent *event)
{
    // Same choice as in the login dialog: with the ID field disabled, typing starts in the
    // password field.
    if (m_pIdEdit && m_pIdEdit->isVisible() && m_pIdEdit->isEnabled())
        m_pIdEdit->setFocus(Qt::OtherFocusReason);
    else if (m_pPasswordEdit)
        m_pPasswordEdit->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void QProgramLockLogin::slotClickedBtnClose()
{
    // Ends this dialog alone; the main window is not involved and no exit question is asked.
    close();
}

void QProgramLockLogin::slotClickedBtnOk()
{
    const QString id = m_pIdEdit->text();
    const QString password = m_pPasswordEdit->text();
    if (id.isEmpty() || password.isEmpty()) {
        setErrorMessage(tr("Please Insert your ID or Password"));
        return;
    }
    // Removes the message of an earlier attempt before the receiver can report on this one.
    setErrorMessage(QString());
    emit signalTryLogin(id, password);
}

void QProgramLockLogin::slotClickedBtnCancel()
{
    close();
}

} // namespace UI
