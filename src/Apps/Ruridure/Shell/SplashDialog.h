#pragma once

#include "Widgets/SkinDialog.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QAnimateImage;

// The start-up window: a frameless 630 x 414 picture whose background is an endless frame
// animation, with the version, the current start-up step and a copyright line on it. It cannot
// be closed (Escape, Return and Enter are swallowed) but can be dragged from any point.
class QSplashDialog : public QSkinDialog
{
    Q_OBJECT

public:
    explicit QSplashDialog(QWidget *parent);
    ~QSplashDialog() override;

    void init();
    void SetVersionText(const QString &text);
    void SetProgressText(const QString &text);
    void SetCopyRightText(const QString &text);
    void SetLabelTextColor(QColor color);
    QString progressText() const;
    QString copyRightText() const;
    QColor labelTextColor() const;
    // How many frames the animation steps through.
    int frameCount() const { return m_frames.size(); }
    QPixmap currentFrame() const { return m_currentFrame; }

signals:
    void signalKeyPressEsc();
    void signalChangeProgressText(QString sText);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void slotAnimatePixmapChanged(QPixmap pixmap);
    void slotChangeProgressText(QString sText);

private:
    QLabel *makeLine(const QString &text);

    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pVersionLayout = nullptr;
    QHBoxLayout *m_pProgressLayout = nullptr;
    QHBoxLayout *m_pCopyRightLayout = nullptr;
    QLabel *m_pVersionLabel = nullptr;
    QLabel *m_pProgressLabel = nullptr;
    QLabel *m_pCopyRightLabel = nullptr;
    bool m_bMoving = false;
    QPoint m_ptPress;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QAnimateImage *m_pAnimation = nullptr;
    QPixmap m_currentFrame;
    QList<QPixmap> m_brandingFrames; // owned when the branding gives its own images
    QList<QPixmap *> m_frames;
};

} // namespace UI
