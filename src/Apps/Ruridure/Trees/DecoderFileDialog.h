#pragma once

// The modal "Load File" dialog: the operator picks a file on a decoder's SD card or USB storage.
// A column on the left picks the medium; each medium's page lists its folders through the
// decoder's device session ("ls\t/mmc/", "ls\t/usb/" and a folder's names below), one folder per
// double click. OK returns the chosen file's full path on the device. Entry names come from the
// device and go back to it in commands and in the path, so a name that could change a command or
// a path ("." and "..", "/", control characters, quotes, shell metacharacters) is left out.
#include "DecoderFileTreeView.h"

#include "Widgets/BaseDialog.h"
#include "Widgets/PixmapWidget.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>

class DEVICE_INFO;
class QStackedWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace UI {

class QPxLabel;

// One medium's page: its file tree and the listing commands below its root folder.
class QDECLoadPage : public PixmapWidget
{
    Q_OBJECT

public:
    QDECLoadPage(const QSharedPointer<DEVICE_INFO> &decoder, const QString &rootCommand, QWidget *parent);

    void init();
    // Lists the root folder again: what was opened before is gone.
    void init_path();
    QList<_XDI_PATH> getCurrentPathItem() const;
    void createWidget();
    PxDECFileTreeView *fileTree() const { return m_pTree; }
    // Whether a device-sent entry name may become part of a command or a path.
    static bool isSafeEntryName(const QString &name);

public slots:
    void sltSubSearch(QList<QStandardItem *> lstParent);

private:
    // The entries the decoder lists for `command`; the unsafe ones are left out.
    QList<_XDI_PATH> list(const QString &command) const;

    QSharedPointer<DEVICE_INFO> m_decoder;
    QString m_rootCommand;
    QVBoxLayout *m_pLayout = nullptr;
    PxDECFileTreeView *m_pTree = nullptr;
};

class QDECLoadMMC : public QDECLoadPage
{
    Q_OBJECT
public:
    QDECLoadMMC(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent);
};

class QDECLoadUSB : public QDECLoadPage
{
    Q_OBJECT
public:
    QDECLoadUSB(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent);
};

class QDECLoadFileDialog : public QBaseDialog
{
    Q_OBJECT

public:
    QDECLoadFileDialog(const QSharedPointer<DEVICE_INFO> &decoder, QWidget *parent);

    // The path accepted with OK; empty before.
    QString getSelectPath() const { return m_sSelectPath; }
    QDECLoadPage *page(int index) const;
    QPxLabel *mediumLabel(int index) const { return m_labels.value(index); }
    int currentPage() const;

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();
    void slotMapper(int nIndex);

protected:
    void init();
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeContentLeftWidget();
    void makeStackedWidget();
    void makeBottomWidget() override;

private:
    QSharedPointer<DEVICE_INFO> m_decoder;
    QStackedWidget *m_pStack = nullptr;
    PixmapWidget *m_pMediumColumn = nullptr;
    QHBoxLayout *m_pRowLayout = nullptr;
    QMap<int, QPxLabel *> m_labels; // 0 the SD card, 1 USB
    QString m_sSelectPath;
};

} // namespace UI
