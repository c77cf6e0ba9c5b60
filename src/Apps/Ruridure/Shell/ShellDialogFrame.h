#pragma once

#include <QDialog>
#include <QPoint>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
}

// The frame of the shell's login-type dialogs: frameless, a title strip that drags the window, a
// content grid, a one-pixel line and a bottom strip for the buttons, painted in skin colours.
// It stands in for the widget set's base dialog until the shell moves onto it, with the same
// member names and behaviour the dialogs rely on: Return and Enter are swallowed, Escape only
// emits signalKeyPressEsc().
class CShellDialogFrame : public QDialog
{
    Q_OBJECT

public:
    explicit CShellDialogFrame(QWidget *parent);
    ~CShellDialogFrame() override;

    void setErrorMessage(const QString &text);
    QString errorMessage() const;
    void setTitleText(const QString &text);
    virtual void setAllBtnEnable(bool enable);

    UI::PixmapWidget *titleWidget() const { return m_pTitleWidget; }

signals:
    void signalTryLogin(QString sId, QString sPW);
    void signalKeyPressEsc();

protected:
    virtual void makeTitleWidget() { }
    virtual void makeContentWidget() { }
    virtual void makeBottomWidget() { }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QLineEdit *m_pIdEdit = nullptr;
    QLineEdit *m_pPasswordEdit = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QPushButton *m_pBtnOk = nullptr;
    QPushButton *m_pBtnCancel = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pErrorLabel = nullptr;
    UI::PixmapWidget *m_pTitleWidget = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QWidget *m_pBottomWidget = nullptr;
    QWidget *m_pLine = nullptr;
    QHBoxLayout *m_pTitleLayout = nullptr;
    QGridLayout *m_pContentLayout = nullptr;
    QHBoxLayout *m_pBottomLayout = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QColor m_background;

private:
    bool m_bMoving = false;
    QPoint m_ptPress;
};
