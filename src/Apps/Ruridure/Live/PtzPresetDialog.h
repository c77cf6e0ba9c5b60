#pragma once

// The small modal dialogs through which the operator picks a PTZ preset number to store or to go
// to, or a tour number to run, for the camera of the selected live tile. The caller creates one,
// runs exec() and, when it was accepted, reads GetResult() and converts it to a number.
#include "Widgets/BaseDialog.h"

#include <memory>
#include <vector>

class QOrviaCombobox;
struct QOrviaDroplistItemData;

namespace UI {

class QSavePresetDialog : public QBaseDialog
{
    Q_OBJECT
public:
    explicit QSavePresetDialog(QWidget *parent);
    ~QSavePresetDialog() override;

    // The chosen number as decimal text ("1" to "256"); empty unless the dialog was accepted.
    QString GetResult() const { return m_strResult; }

    QOrviaCombobox *numberBox() const { return m_pNumberBox; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }
    QOrviaLabel *titleLabel() const { return m_pTitleLabel; }

    // How many numbers every one of these dialogs offers.
    static constexpr int kNumbers = 256;

public slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;
    // The go dialogs name their caption and first button after the base was built.
    void setTexts(const QString &caption, const QString &okText);

private:

    QOrviaLabel *m_pNumberLabel = nullptr;
    QOrviaCombobox *m_pNumberBox = nullptr;
    // The combo box's entries point at these records; they live as long as the dialog.
    std::vector<std::unique_ptr<QOrviaDroplistItemData>> m_numbers;
    QString m_strResult;
};

class QGoPresetDialog : public QSavePresetDialog
{
    Q_OBJECT
public:
    explicit QGoPresetDialog(QWidget *parent);
};

class QGoTourDialog : public QSavePresetDialog
{
    Q_OBJECT
public:
    explicit QGoTourDialog(QWidget *parent);
};

} // namespace UI
