#pragma once
// What the Setup window needs of the main panel that opened it, and how the main panel gets a
// window although the window lives above it: the shell installs the factory at start-up.
#include <QString>

class QDialog;
class QGlobalConfig;
class QWidget;
class VxContainer;

namespace REZEZIVED2 {

class ISetupHost
{
public:
    // Applies the copy's marked changes to the live configuration and the database now. False, with
    // the failures in one text, when any write did not succeed.
    virtual bool ApplySetupCopy(QString *pError) = 0;
    // Change bits already applied by a Save while the window stays open; the close logs them (and
    // logs a changed user out) even when the operator then drops the later changes.
    virtual void SetAppliedSetupChanges(unsigned short flags) = 0;

protected:
    ~ISetupHost() = default;
};

// Builds the Setup window over the copy; the window emits signalClose() when it is finished.
using SetupWindowFactory = QDialog *(*)(QWidget *parent, VxContainer *container, QGlobalConfig *copy);

} // namespace REZEZIVED2
