#pragma once

// The skinned modal message box (icon, word-wrapped message, one or two buttons) and its
// event-notice variant with the "Do not pop up for 10 minutes" check box. Callers create the box
// with new, run exec() (1 for OK or Yes, 0 otherwise), read the answer and delete the box. The
// message is shown as plain text: it carries device names and other outside text.
#include <QColor>
#include <QDialog>
#include <QPen>
#include <QVariant>

class QLabel;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCheckBox;
class QSignalMapper;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QTextColorButton;
}

class QColorMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    enum ButtonRole { OkCancel = 0, YesNo = 1, DoneOnly = 2 };
    enum { NoButtonCode = -1 };

    QColorMessageBox(Icon icon, const QString &caption, const QString &text, ButtonRole role, QWidget *parent,
                     GUI_SKIN::CSkinEntry *skin, bool build = true);
    ~QColorMessageBox() override;

    virtual void initialize();
    virtual bool InitDlgItems();

    // Runs `box`, made with new, and deletes it: the button's code (clickedCode()), or
    // NoButtonCode when it closed without one or went with its owner while it ran. A box built
    // on the caller's stack would be freed twice when its owner is deleted under its loop.
    static int Ask(QColorMessageBox *box);

    int clickedCode() const { return m_nClickedCode; }
    QOrviaButton *firstButton() const { return m_pBtnFirst; }
    QOrviaButton *secondButton() const { return m_pBtnSecond; }
    QLabel *messageLabel() const { return m_pMessageLabel; }
    UI::QTextColorButton *iconButton() const { return m_pIconButton; }

public slots:
    int exec() override;
    virtual void slotClickedMenuButton(int id);

signals:
    void clicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Centred over its owner's window once its layout gave it its size (Qt centres the size it had
    // before); a place set before the show, or Qt's for a box without an owner, stands.
    void showEvent(QShowEvent *event) override;
    // The frame, the message row holding `messageRow` (or the plain row) and the button row.
    void buildLayout(QLayout *messageRowLayout);
    QHBoxLayout *makeMessageRow();

    QSignalMapper *m_pSignalMapper = nullptr;
    QOrviaButton *m_pBtnFirst = nullptr;
    QOrviaButton *m_pBtnSecond = nullptr;
    UI::QTextColorButton *m_pIconButton = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin;
    ButtonRole m_eRole;
    QColor m_bgColor;
    QPen m_borderPen;
    QPen m_separatorPen;
    QLabel *m_pMessageLabel = nullptr;
    QString m_sMessage;
    int m_nTextWidth = 0;
    int m_nClickedCode = NoButtonCode;
    Icon m_eIcon;
};

class QColorEventNotiMessageBox : public QColorMessageBox
{
    Q_OBJECT
public:
    enum CustomType {
        NotiNone = 0,
        NotiNetworkLoss = 1,
        NotiVideoLoss = 2,
        NotiHddError = 3,
        NotiTampering = 4,
        NotiFlameDetect = 5,
    };

    QColorEventNotiMessageBox(Icon icon, const QString &caption, const QString &text, CustomType type,
                              ButtonRole role, QWidget *parent, GUI_SKIN::CSkinEntry *skin);

    void initialize() override;
    bool InitDlgItems() override;
    CustomType customType() const { return m_eCustomType; }
    QOrviaCheckBox *checkBox() const { return m_pCheckBox; }

    // The answer stored by a button: for the event kinds 1 to 5 whether the box was checked, else
    // an integer 0; invalid when the box closed without a button.
    QVariant result;

public slots:
    void slotClickedMenuButton(int id) override;

private:
    bool hasCheckBox() const { return m_eCustomType >= NotiNetworkLoss && m_eCustomType <= NotiFlameDetect; }

    CustomType m_eCustomType;
    QOrviaCheckBox *m_pCheckBox = nullptr;
};
