#pragma once

// The wait dialog of long operations: a message, an eight-frame rotating icon stepped by a worker
// thread, and an optional close button by which the user asks the owner to abandon the work. It
// deletes itself when closed; owners close it (slotClickedButton). Only its owner closes it: the
// owner's work runs below it and goes on with it, so Escape and the desktop's close do what its
// close button does, where it shows one, and nothing where it does not.
#include <QColor>
#include <QDialog>
#include <QMutex>
#include <QPen>
#include <QThread>

#include <atomic>

class QLabel;
namespace UI {
class PsButton;
}
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

class QLoaderCallback
{
public:
    virtual void onDrawIcon() = 0;
};

// Only ticks: it touches no widget, it calls the callback, which hands the step to the GUI thread.
class QLoadingWorker : public QThread
{
    Q_OBJECT
public:
    QLoadingWorker(QObject *parent, QLoaderCallback *callback);
    void SetStop(bool stop) { m_bStop.store(stop); }
    // The pause between ticks, 150 ms unless changed.
    void SetTickInterval(int msec) { m_nTickMsec.store(msec); }

protected:
    void run() override;

private:
    std::atomic<bool> m_bStop {false};
    std::atomic<int> m_nTickMsec {150};
    QLoaderCallback *m_pCallback; // not owned
};

class QLoaddingDlg : public QDialog, public QLoaderCallback
{
    Q_OBJECT
public:
    QLoaddingDlg(const QString &message, QWidget *parent, VxContainer *container);
    QLoaddingDlg(const QString &message, QWidget *parent, GUI_SKIN::CSkinEntry *skin);
    ~QLoaddingDlg() override;

    void SetHideCloseBtn(bool hide);
    void setMessage(QString text);
    void onDrawIcon() override;
    void RotateImage();

    int frameIndex() const;
    QLabel *messageLabel() const { return m_pMessageLabel; }
    QLabel *iconLabel() const { return m_pIconLabel; }
    UI::PsButton *closeButton() const { return m_pCloseButton; }
    QLoadingWorker *worker() const { return m_pWorker; }

public slots:
    void slotWaitTimeout();
    void slotClickedButton();
    void slotCloseButton();

signals:
    void signalExitLoading();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initialize();
    bool InitDlgItems();
    void startWorker();
    void advanceFrame(); // GUI thread

    UI::PsButton *m_pCloseButton = nullptr;
    VxContainer *m_pContainer = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QColor m_bgColor;
    QPen m_borderPen;
    QLabel *m_pMessageLabel = nullptr;
    QLabel *m_pIconLabel = nullptr;
    QString m_sMessage;
    int m_nTextWidth = 0;
    mutable QMutex m_mutex; // guards m_nFrameIndex, the icon label's update and closing
    int m_nFrameIndex = 0;
    QPixmap *m_frames[8] = {}; // the skin's
    QWidget *m_pContentWidget = nullptr;
    QLoadingWorker *m_pWorker = nullptr;
    bool m_bCloseShown = true; // whether the close button is offered
    bool m_bOwnerCloses = false; // set by slotClickedButton, the one close of the dialog
};
