#pragma once

#include <QApplication>
#include <QEvent>
#include <QString>

#include "Container/V9Event.h"

class CSingleInstanceGuard;
class Ruridure;

// Sent by main to the application object at the end: the single-instance guard lets go.
class V9ImmediatelyExit : public V9Event<V9EvImmediatelyExit>
{
public:
    QString m_strReserved;
};

// The application object: holds the single-instance guard and watches every event for the two
// inputs that matter while the program is locked (Escape raises the lock dialog, a right-button
// release asks whether to unlock). It never consumes an event.
class QZovivevoApplication : public QApplication
{
    Q_OBJECT

public:
    // The guard's key, the lock file's name in the user's runtime folder.
    static constexpr const char *kInstanceKey = "ZovivevoApplication";

    QZovivevoApplication(int &argc, char **argv);
    ~QZovivevoApplication() override;

    CSingleInstanceGuard *instanceGuard() const { return m_pGuard; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Ruridure *mainWindow();

    CSingleInstanceGuard *m_pGuard = nullptr;
    Ruridure *m_pMainWindow = nullptr;
};
