#pragma once

#include "Device/DeviceInfo.h"
#include "Lists/ExportTblView.h"

#include <QDateTime>
#include <QDialog>
#include <QPoint>

class FrameLessTitle;
class QLabel;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaLineEdit;
class QOrviaRadioBox;
class QPXTDateTimePickWidget;
class ZUDPlayBackCtrlManager;
template<typename T>
class QFutureWatcher;
namespace GUI_SKIN {
class CSkinEntry;
}

// The "Backup Export" dialog: range (with a DST tick at each end), stream, channels, file name
// and folder of one clip export from the playback session, with the device's size estimate.
// The function bar fills it with initState at each opening and reads it after "Export". Times are
// the playback scale's seconds. Every export is a video-file export: "Viewer" stays disabled.
class ClipExportSetupDlg : public QDialog
{
    Q_OBJECT

public:
    ClipExportSetupDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    void initState(QSharedPointer<DEVICE_INFO> device, quint64 recStart, quint64 recEnd, quint64 exportStart,
                   quint64 exportEnd, quint64 dstStart, quint64 dstEnd);
    QExportTblView::ChannelSet getCheckDevice() const;
    bool isUseStartDst() const;
    bool isUseEndDst() const;

    quint64 exportStart() const { return m_ullExportStart; }
    quint64 exportEnd() const { return m_ullExportEnd; }
    quint64 sizeEstimate() const { return m_ullSize; }
    // Whether a change waits to be asked until the running ask returns.
    bool estimateQueued() const { return m_bAskAgain; }
    bool isMainStream() const { return m_bMainStream; }
    int formatState() const { return m_nFormat; }
    QString fileName() const;
    QString folder() const { return m_strFolder; }
    QString sizeText() const;
    QSharedPointer<DEVICE_INFO> device() const { return m_device; }

    QPXTDateTimePickWidget *startPicker() const { return m_pStart; }
    QOrviaCheckBox *hashCheck() const { return m_pHash; }
    QPXTDateTimePickWidget *endPicker() const { return m_pEnd; }
    QExportTblView *deviceTable() const { return m_pTable; }
    QOrviaLineEdit *fileNameEdit() const { return m_pFileName; }
    QOrviaButton *exportButton() const { return m_pExport; }
    QOrviaButton *cancelButton() const { return m_pCancel; }
    QOrviaButton *refreshButton() const { return m_pRefresh; }
    FrameLessTitle *title() const { return m_pTitle; }

    // The folder exports go to: the preference's when it exists, else the desktop when it exists,
    // else the movies folder, made when missing.
    static QString DefaultFolder(const QString &preferred);
    // A typed file name made fit for a file: without its ".exe" or ".mp4", the characters file
    // systems refuse, and surrounding blanks.
    static QString CleanTypedName(const QString &name);

public slots:
    void moveWindow(QPoint pt);
    void changeStartDateTime(QDateTime dt);
    void changeEndDateTime(QDateTime dt);
    void changeExportRange(qulonglong start, qulonglong end);
    void clipExportCheck(bool checked);
    void movieExportCheck(bool checked);
    void passwordUseCheck(bool checked);
    void showExistingDirectory();
    void refreshFileSize();
    void slotExportSize(quintptr session, qulonglong bytes);
    void slotMainStreamCheck(bool checked);
    void slotSecondStreamCheck(bool checked);
    void slotFileNameChangeed();
    void slotWatermarkCheckChange(bool checked);
    void slotExportStart();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The automatic path from the device name and start time, unless the operator named the file.
    void updateFilePath();
    void setSizeLabel(const QString &amount);
    // Asks for a new estimate once the operator's changes pause (a recorder's box ticks every
    // row; each ask logs in at a recorder): the shown size belongs to the channels, span and
    // stream it was asked for.
    void estimateAfterChange();
    // The running ask has returned: the newest state is asked for when it changed meanwhile.
    void askFinished();
    QLabel *makeLabel(const QString &text, QSize size, Qt::Alignment alignment);

    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QSharedPointer<DEVICE_INFO> m_device;
    quint64 m_ullRecStart = 0;
    quint64 m_ullRecEnd = 0;
    quint64 m_ullDstStart = 0;
    quint64 m_ullDstEnd = 0;
    quint64 m_ullExportStart = 0;
    quint64 m_ullExportEnd = 0;
    quint64 m_ullSize = 0;
    bool m_bMainStream = true;
    int m_nFormat = 1;
    QString m_strFolder;
    QString m_strBaseName;
    bool m_bOperatorNamed = false;
    QString m_strLastPath;
    bool m_bHash = false;

    FrameLessTitle *m_pTitle = nullptr;
    QPXTDateTimePickWidget *m_pStart = nullptr;
    QPXTDateTimePickWidget *m_pEnd = nullptr;
    QOrviaRadioBox *m_pMainStream = nullptr;
    QOrviaRadioBox *m_pSecondStream = nullptr;
    QLabel *m_pSizeLabel = nullptr;
    QOrviaButton *m_pRefresh = nullptr;
    QTimer *m_pEstimateTimer = nullptr;
    // The session is asked off the GUI thread (a recorder's estimate takes a login and three
    // requests of up to 3 s each), one ask at a time. Every change makes a new estimate number;
    // an answer counts only while the running ask was made for the newest one. 0: none runs.
    quint64 m_nEstimate = 0;
    quint64 m_nAskedEstimate = 0;
    bool m_bAskAgain = false;
    QFutureWatcher<void> *m_pAsk = nullptr;
    QExportTblView *m_pTable = nullptr;
    QOrviaRadioBox *m_pViewer = nullptr;
    QOrviaRadioBox *m_pVideoFile = nullptr;
    QOrviaCheckBox *m_pHash = nullptr;
    QOrviaCheckBox *m_pPasswordUse = nullptr;
    QOrviaLineEdit *m_pPassword = nullptr;
    QOrviaLineEdit *m_pFileName = nullptr;
    QOrviaButton *m_pFolder = nullptr;
    QOrviaButton *m_pExport = nullptr;
    QOrviaButton *m_pCancel = nullptr;
};
