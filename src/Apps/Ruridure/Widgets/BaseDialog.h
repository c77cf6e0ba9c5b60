#pragma once

// The frame of almost every small modal dialog: frameless, painted in skin colours with a one-pixel
// border, a title strip that is also the handle for moving the window, a content area, a separator
// line and a bottom strip for the buttons. The frame creates no title, buttons or fields; each
// subclass fills the members in makeTitleWidget(), makeContentWidget() and makeBottomWidget(),
// called from its own init() (the frame cannot call them: the subclass is not built yet).
// Return never confirms and Escape never rejects: subclasses route both themselves.
#include "Widgets/SkinDialog.h"

#include <QPoint>

class QGridLayout;
class QHBoxLayout;
class QOrviaButton;
class QOrviaLabel;
class QOrviaLineEdit;
class QSpacerItem;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class PixmapWidget;

class QBaseDialog : public QSkinDialog
{
    Q_OBJECT
public:
    explicit QBaseDialog(QWidget *parent);
    ~QBaseDialog() override;

    void setId(const QString &id);
    void setPassword(const QString &password);
    void setTitleText(const QString &text);
    void setErrorMessage(const QString &message);
    virtual void setAllBtnEnable(bool bEnable);

signals:
    void signalTryLogin(QString sId, QString sPW);
    void signalKeyPressEsc();

protected:
    virtual void makeTitleWidget() {}
    virtual void makeContentWidget() {}
    virtual void makeBottomWidget() {}
    void createLayout();
    // A label in defined colour `colorId` and font `fontId` of the skin.
    QOrviaLabel *makeLabel(const QString &text, int colorId, int fontId, QWidget *parent);
    // The title strip's caption and close button; kept when they exist, so a rebuild only lays them out.
    void makeTitleStrip(const QString &title);
    // The OK and Cancel buttons of the bottom strip, 34 px high, 8 px apart; kept when they exist.
    // `expanding` lets them share the strip's width.
    void makeOkCancelButtons(const QString &okText, const QString &cancelText, bool expanding);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QOrviaLineEdit *m_pIdEdit = nullptr;
    QOrviaLineEdit *m_pPasswordEdit = nullptr;
    QOrviaButton *m_pBtnClose = nullptr;
    QOrviaButton *m_pBtnOk = nullptr;
    QOrviaButton *m_pBtnCancel = nullptr;
    QOrviaLabel *m_pTitleLabel = nullptr;
    QOrviaLabel *m_pErrorLabel = nullptr;
    PixmapWidget *m_pTitleWidget = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QWidget *m_pBottomWidget = nullptr;
    QWidget *m_pLine = nullptr;
    QSpacerItem *m_pBottomSpacer = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pTitleLayout = nullptr;
    QGridLayout *m_pContentLayout = nullptr;
    QHBoxLayout *m_pBottomLayout = nullptr;
    bool m_bMoving = false;
    QPoint m_ptPress;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;

private:
    void init();
    QColor definedColor(int id) const;
};

} // namespace UI
