#pragma once

// Asks for the name under which an edited tile layout is saved and checks it against the stored
// layouts: an empty name, or the name of another stored layout (compared case-sensitively), is
// refused with a warning and the dialog stays open. It saves nothing itself; the display panel
// runs it with exec() and, when it was accepted, reads GetName() and stores the layout.
#include "Widgets/BaseDialog.h"

class CLayoutItem;

namespace UI {

class QSaveLayoutDialog : public QBaseDialog
{
    Q_OBJECT
public:
    // `item`: the stored layout being changed (it may keep its own name), null for a new one; not
    // owned.
    QSaveLayoutDialog(QWidget *parent, QString name, CLayoutItem *item);
    ~QSaveLayoutDialog() override;

    // The name given at construction; after OK the accepted name.
    QString GetName() const { return m_strName; }

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:

    QOrviaLabel *m_pNameLabel = nullptr;
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QString m_strName;
    CLayoutItem *m_pLayoutItem = nullptr;
};

} // namespace UI
