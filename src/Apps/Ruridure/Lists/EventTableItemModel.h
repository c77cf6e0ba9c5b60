#pragma once

// The live event list's rows: one row of six cells per device event, newest on row 0. Events come
// in on the device event worker's thread and are only queued there; the model's own batching
// thread hands the queue to the GUI thread once a second, which turns a whole batch into one block
// of rows at the top.
//
// Clears are numbered: a batch carries the number current when it left the queue, and the GUI
// thread drops a batch whose number is older than the last clear. A batch already on its way when
// a view empties the list at a log-out therefore never shows the previous user's events.
//
// Rows appear only for devices the logged-in user may use; nobody logged in gets none.
#include "Container/NotifyDeviceEvent.h"
#include "Container/VxContainer.h"
#include "Container/XDIEventType.h"
#include "Device/DeviceInfo.h"
#include "Widgets/PxTableView.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace GUI_SKIN {
class CSkinEntry;
}
class QStandardItem;

namespace UI {

class PxEventTableItemModel : public QPxTableViewItemModel, public IVxContainerModelLink
{
    Q_OBJECT

public:
    enum Column { ColDevice = 0, ColAddress, ColEvent, ColEventOut, ColTarget, ColTime, ColumnCount };
    // On the DEVICE cell: the device's GUID text (the drop readers look the device up by it);
    // on the TIME cell: the event time as a QDateTime.
    static constexpr int RecordRole = Qt::UserRole + 1;
    // On the TIME cell: the right inset the table delegate leaves.
    static constexpr int RightInsetRole = Qt::UserRole + 4;
    // Once the list holds more rows than this, each batch first removes as many of the oldest rows
    // as it brings events.
    static constexpr int kTrimAbove = 499;
    static constexpr int kBatchPeriodMs = 1000;

    // The parent, when it is a widget, is the owner whose screen updates a batch switches off.
    explicit PxEventTableItemModel(QObject *parent);
    ~PxEventTableItemModel() override;

    // The text and skin icon id of an event kind's EVENT cell (icon 0: none).
    static QString EventText(int eventType, const TySpDeviceInfo &device, int number, int *iconId = nullptr);

    // Format of the TIME cells made from now on; rows already made keep their text.
    void SetDateTimeFormat(const QString &format) { m_strDateTimeFormat = format; }
    QString GetDateTimeFormat() const { return m_strDateTimeFormat; }

    // Makes this the shared model of the container; the caller holds the container's write lock.
    // The model takes itself out of the container, under that lock, when it dies.
    void ShareIn(VxContainer *container);
    // The views that show the shared model hold it: the last view to let go deletes it, so a view
    // never loses its rows because the view that made the model went first. GUI thread only.
    // A batch switches off the screen updates of each holding view, as of a widget parent.
    void HoldForView(QWidget *view);
    void ReleaseForView(QWidget *view);

    // Builds one row at the top; false when the event makes no row (no device, a recorder channel
    // without its recorder, a device the logged-in user may not use).
    bool addItem(TySpDeviceInfo device, XDI_EVENT_TYPE type, QDateTime time, QStringList policyKeys, int number);

    // The clearing protocol of a view: SetPause(true), wait for IsPause(), ClearList(),
    // RemoveAllRows(), SetPause(false).
    void SetPause(bool pause);
    bool IsPause() const;
    // Empties the queue and starts a new clear number.
    void ClearList();
    // Removes every row; the header items stay.
    void RemoveAllRows();
    // The number of the last clear.
    quint64 ClearNumber() const { return m_nClearNumber.load(); }

    // Besides the cells, the dragged rows' device GUIDs as they are now: each batch moves the
    // rows' contents down the cells, so a cell read at drop time may show a later event.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

public slots:
    // Called directly on the device event worker's thread while it holds the container's lock:
    // only appends a copy to the queue.
    void slotNewDeviceEvent(_NOTIFY_DEVICE_EVENT event);
    void slotAddItems(const QList<NOTIFY_DEVICE_EVENT> &events, quint64 clearNumber);

signals:
    void signalAddItems(const QList<NOTIFY_DEVICE_EVENT> &events, quint64 clearNumber);

private:
    void containerDestroyed() override;
    // Runs on the batching thread only.
    void batchLoop();
    // What the rows of one batch share: the look-ups of the hub, made once per device and per
    // list of policy keys, and the locale. Lives for one batch, on the GUI thread.
    struct BatchContext
    {
        struct Device
        {
            bool usable = false; // may make rows: the user may use it, a channel's recorder exists
            QString shown; // with the recorder's name for a channel
            QString name;
            QString address;
        };
        QString user;
        QLocale locale;
        QHash<QString, Device> devices; // by GUID
        QHash<QString, QPair<QString, QString>> policies; // EVENTOUT and TARGET by the joined keys
        QHash<int, QVariant> icons; // by icon id
    };
    BatchContext newBatchContext() const;
    // The six cells of one event, or an empty list when it makes no row; GUI thread.
    QList<QStandardItem *> makeRow(BatchContext &context, const TySpDeviceInfo &device, int type, const QDateTime &time,
                                   const QStringList &policyKeys, int number) const;
    // Removes the `trim` oldest rows and puts `rows` (newest first, taken over and deleted) as one
    // block at row 0; GUI thread, under m_modelLock.
    void placeBlock(const QList<QList<QStandardItem *>> &rows, int trim);
    void setOwnerUpdates(bool enabled);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // not owned
    QString m_strDateTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss"); // GUI thread only
    VxContainer *m_pContainer = nullptr; // GUI thread only; cleared when the container dies first

    QList<QWidget *> m_viewsHolding; // GUI thread only; each removes itself before it goes

    QMutex m_queueLock; // guards m_queue and the step of m_nClearNumber
    QList<NOTIFY_DEVICE_EVENT> m_queue; // oldest first
    std::atomic<quint64> m_nClearNumber {0}; // written under m_queueLock, read anywhere

    // The batching thread's sleep: m_wakeLock with m_wake lets a stop or a pause end it early.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::atomic<bool> m_bPauseRequested {false}; // written under m_wakeLock
    std::atomic<bool> m_bPauseAcknowledged {false}; // written under m_wakeLock
    std::atomic<bool> m_bStop {false}; // written under m_wakeLock
    // Set by the batching thread when it posts a batch, cleared by the GUI thread once it has taken
    // it: a window that stops taking batches gets no pile of them, only the capped queue grows.
    std::atomic<bool> m_bBatchPosted {false};
    std::thread m_thread;

    // Serialises row creation, trimming and removal; never held together with m_queueLock.
    QMutex m_modelLock;
};

} // namespace UI
