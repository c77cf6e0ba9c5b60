#pragma once

// The favourite dialogs: a whole-screen favourite ("All"), a layout favourite ("Live_Layout"), a
// layout sequence ("Live_Layout_Seq") and one step of a sequence. They share one frame (title,
// "Name" row, OK and Cancel), one OK handling and one set of name rules; each fills its own kind
// of record and stores it through the configuration hub. The favourite tree runs them modally
// (create, rename, re-save) or calls processModify()/processDelete() on one it never shows.
//
// OK: an empty or blank name is refused; a name one of the user's favourites already has is
// refused (letter case counts); a store the database refuses is reported and the in-memory record
// gets its former values back. In each of these cases the dialog stays open. Escape and Return do
// nothing; Enter in the name field presses OK. The favourites carry the saver's login ID and no
// password (the "loginPW" attribute enciphers an empty text).
#include "Widgets/BaseDialog.h"

#include "Device/FavoriteStruct.h"
#include "Trees/FavoriteTreeView.h"

#include <functional>

class QIntValidator;
class QOrviaCheckBox;
class QOrviaLabel;
struct _PX_USER_INFO;

namespace REZEZIVED2 {
class DispPanel;
}

namespace UI {

class QPxSidePanel;

// Captures a display panel's current layout and the devices of its tiles (every tile of its
// table, also those past the current layout's views; a tile whose device is gone is left out).
// False, and `layout` untouched, without a panel or display object.
bool CaptureFavoriteLayout(REZEZIVED2::DispPanel *panel, const QString &name, int dwellTime,
                           tagFavoriteStruct::ViewLayout &layout);

class QFavoriteDialogBase : public QBaseDialog
{
    Q_OBJECT
public:
    // What OK's work came to: done (the dialog closes as accepted), refused by a name rule or not
    // stored (the dialog stays open; the operator was told).
    enum class Outcome { Done, Refused, Failed };

    ~QFavoriteDialogBase() override;

    // Switches to modify mode for an existing favourite (rename with `rename`, else re-capture)
    // and puts its name into the name field.
    virtual void setModifyFavorite(TySpFavoriteInfo favorite, bool rename);
    virtual Outcome processCreate() = 0;
    virtual Outcome processModify() = 0;

    // The panel captured; null takes the current display of the side panel's main panel.
    void setCaptureSource(REZEZIVED2::DispPanel *panel) { m_pCaptureSource = panel; }
    REZEZIVED2::DispPanel *captureSource() const;

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }
    QString titleText() const;
    TySpFavoriteInfo modifiedFavorite() const { return m_spFavorite; }

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnClose();
    void slotClickedBtnCancel();
    void slotToggleCheckBtn();

protected:
    QFavoriteDialogBase(QWidget *parent, QPxSidePanel *sidePanel, const QString &title);
    // Builds the frame and connects it; each dialog's constructor calls it once.
    void init();
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;
    // Rows of the content grid from row 2 on.
    virtual void makeExtraRows() { }

    // The logged-in user's record; null (and the operator told) when nobody is logged in.
    QSharedPointer<_PX_USER_INFO> loginUser();
    // False, after telling the operator, when one of the user's favourites has the name.
    bool createNameFree(const QString &name);
    // False, after telling the operator, when a favourite other than `edited` has the name.
    bool modifyNameFree(const QString &name, const TySpFavoriteInfo &edited);
    // Tells the operator that the favourite could not be stored.
    void reportStoreFailure();
    // Clears the startup mark of every other favourite the user may use and stores them; their
    // content stays. False (records as they were) when the database refuses.
    bool clearStartupMarks(const TySpFavoriteInfo &except);

    TySpFavoriteInfo m_spFavorite; // the favourite being modified; null: create mode
    bool m_bRename = false;
    QPxSidePanel *m_pSidePanel = nullptr; // not owned
    REZEZIVED2::DispPanel *m_pCaptureSource = nullptr; // not owned
    QString m_strTitle;
    QOrviaLabel *m_pNameLabel = nullptr;
    QOrviaLineEdit *m_pNameEdit = nullptr;
};

class QAddFavoriteDialog : public QFavoriteDialogBase
{
    Q_OBJECT
public:
    // The panel records of every main panel of the program, in main-panel order. The shell installs
    // it (the capture of the windows is above this layer); without one a favourite keeps no panel.
    using ScreenCapture = std::function<QList<tagFavoritePanel>()>;
    static void SetScreenCapture(ScreenCapture capture);

    QAddFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel);

    void setModifyFavorite(TySpFavoriteInfo favorite, bool rename) override;
    Outcome processCreate() override;
    Outcome processModify() override;
    QOrviaCheckBox *startupCheck() const { return m_pStartupCheck; }

signals:
    void signalCreateFavorite(const QString &sGuid);

protected:
    void makeExtraRows() override;

private:
    QOrviaCheckBox *m_pStartupCheck = nullptr;
};

class QAddLayoutFavoriteDialog : public QFavoriteDialogBase
{
    Q_OBJECT
public:
    QAddLayoutFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel);

    Outcome processCreate() override;
    Outcome processModify() override;

signals:
    void signalCreateFavorite(const QString &sGuid);
};

class QAddLayoutSequenceFavoriteDialog : public QFavoriteDialogBase
{
    Q_OBJECT
public:
    QAddLayoutSequenceFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel);

    Outcome processCreate() override;
    // Only a rename: a sequence is never captured again.
    Outcome processModify() override;

signals:
    void signalCreateFavorite(const QString &sGuid);
};

class QAddLayoutSequenceChildeFavoriteDialog : public QFavoriteDialogBase
{
    Q_OBJECT
public:
    // `sequence`: the sequence the step belongs to; owned by the configuration hub.
    QAddLayoutSequenceChildeFavoriteDialog(QWidget *parent, QPxSidePanel *sidePanel, tagFavoriteStruct *sequence);

    void setModifyFavorite(TySpFavoriteInfo step, bool rename) override;
    Outcome processCreate() override;
    Outcome processModify() override;
    // Removes the step set by setModifyFavorite; the later steps move down by one.
    Outcome processDelete();
    QOrviaLineEdit *dwellEdit() const { return m_pDwellEdit; }

signals:
    void signalCreateFavorite(const QString &sGuid, int index);

protected:
    void makeExtraRows() override;

private:
    // The dwell field's whole number; 5 for 0, empty or unreadable.
    int dwellTime() const;
    // Writes the sequence text from its steps and stores it; on refusal the sequence and
    // `changedStep` get `before` and `stepBefore` back.
    Outcome storeSequence(const tagFavoriteStruct &before, const QMap<qint32, tagFavoriteStruct> &stepsBefore);

    tagFavoriteStruct *m_pSequence = nullptr; // not owned
    QOrviaLineEdit *m_pDwellEdit = nullptr;
    QIntValidator *m_pDwellValidator = nullptr;
};

// How the favourite tree runs the dialogs: each modally, with no parent, above other windows;
// "Save" of a whole-screen or layout favourite and "Delete" of a step on a dialog never shown.
class CFavoriteDialogEditor : public IFavoriteEditor
{
public:
    QString addFavorite(AddKind kind, QWidget *sidePanel) override;
    int addSequenceStep(const TySpFavoriteInfo &sequence, QWidget *sidePanel) override;
    bool renameFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence,
                        QWidget *sidePanel) override;
    bool saveFavorite(const TySpFavoriteInfo &favorite, const TySpFavoriteInfo &sequence, QWidget *sidePanel) override;
    bool deleteStep(const TySpFavoriteInfo &step, const TySpFavoriteInfo &sequence, QWidget *sidePanel) override;
    bool hasLivePanel(QWidget *sidePanel) override;
};

} // namespace UI
