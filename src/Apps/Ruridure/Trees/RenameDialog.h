#pragma once

// The small modal dialog in which the operator types a new device or channel name. It refuses an
// empty name and hands the typed text back unchanged; the tree stores it.
#include "Widgets/BaseDialog.h"

namespace UI {

class QRenameDialog : public QBaseDialog
{
    Q_OBJECT

public:
    QRenameDialog(QWidget *parent, const QString &name);
    ~QRenameDialog() override;

    void SetDefaultEditText(const QString &text);
    QString name() const { return m_sName; }
    QOrviaLineEdit *lineEdit() const { return m_pIdEdit; }

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();

signals:
    void signalEmptyName();

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    QString m_sName;
};

} // namespace UI
