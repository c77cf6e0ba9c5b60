#pragma once
// What the Setup window needs of the main panel that opened it, and how the main panel gets a
// window although the window lives above it: the shell installs the factory at start-up.
#include "Policy/UserInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QGlobalConfig;
class QWidget;
class VxContainer;

namespace REZEZIVED2 {

// The users whose change the last refused apply could not store, for the window to take back: each
// stored user as he stands stored, naming the copy's groups, devices and favourites (a user the
// window removed among them), and the GUIDs of the copy's new users whose row was refused.
struct SetupRefusedUsers
{
    QList<TySpUserInfo> stored;
    QStringList created;
    bool isEmpty() const { return stored.isEmpty() && created.isEmpty(); }
};

class ISetupHost
{
public:
    // Applies the copy's marked changes to the live configuration and the database now. False, with
    // the failures in one text, when any write did not succeed.
    virtual bool ApplySetupCopy(QString *pError) = 0;
    // Change bits already applied by a Save while the window stays open; the close logs them (and
    // logs a changed user out) even when the operator then drops the later changes.
    virtual void SetAppliedSetupChanges(unsigned short flags) = 0;
    // After ApplySetupCopy answered false: the user changes it refused (none when the refusal was no
    // user's, or the database as a whole refused).
    virtual SetupRefusedUsers RefusedSetupUsers() { return {}; }

protected:
    ~ISetupHost() = default;
};

// Builds the Setup window over the copy; the window emits signalClose() when it is finished.
using SetupWindowFactory = QDialog *(*)(QWidget *parent, VxContainer *container, QGlobalConfig *copy);

} // namespace REZEZIVED2
