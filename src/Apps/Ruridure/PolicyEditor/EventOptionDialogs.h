#pragma once

// The dialogs that choose the one option an event-in kind carries: a row of radio boxes, at most
// one selected (pressing the selected one clears it). The value is the option's position, -1 for
// none; the caller presets it, runs the dialog and reads it after OK.
#include "Widgets/BaseDialog.h"

#include <QList>
#include <QStringList>

class QOrviaRadioBox;

namespace UI {

class QEventRadioDialog : public QBaseDialog
{
    Q_OBJECT
public:
    QList<QOrviaRadioBox *> radioBoxes() const { return m_boxes; }

protected:
    // `options` are the labels in display order, translated in the subclass's context.
    QEventRadioDialog(const QString &title, const QStringList &options, QWidget *parent);

    // Selects the option at `value`; any other value leaves every option clear.
    void select(int value);
    int selected() const; // the first selected position, or -1

    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotRadioButtonSelected(bool bSelected);
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    QString m_title;
    QStringList m_options;
    QList<QOrviaRadioBox *> m_boxes;
};

class QEventTriggerDialog : public QEventRadioDialog
{
    Q_OBJECT
public:
    enum eTriggerNumber { TRIGGER_1 = 0, TRIGGER_2 = 1, TRIGGER_3 = 2, TRIGGER_4 = 3 };
    explicit QEventTriggerDialog(QWidget *parent);
    void SetSelectButton(eTriggerNumber number) { select(number); }
    int GetSelectButton() const { return selected(); }
};

class QEventVALineDialog : public QEventRadioDialog
{
    Q_OBJECT
public:
    enum eVaLineType { VA_LINE_ANY = 0, VA_LINE_CLOCKWISE = 1, VA_LINE_COUNTERCLOCKWISE = 2 };
    explicit QEventVALineDialog(QWidget *parent);
    void SetSelectType(eVaLineType type) { select(type); }
    int GetSelectType() const { return selected(); }
};

class QEventVAFieldDialog : public QEventRadioDialog
{
    Q_OBJECT
public:
    enum eVaModeType {
        VA_MODE_ANY = 0,
        VA_MODE_ENTER = 1,
        VA_MODE_EXIT = 2,
        VA_MODE_APPEAR = 3,
        VA_MODE_DISAPPEAR = 4
    };
    explicit QEventVAFieldDialog(QWidget *parent);
    void SetSelectType(eVaModeType type) { select(type); }
    int GetSelectType() const { return selected(); }
};

class QEventVAIntrusionDialog : public QEventRadioDialog
{
    Q_OBJECT
public:
    enum eVaModeType { VA_MODE_ANY = 0, VA_MODE_ENTER = 1, VA_MODE_EXIT = 2, VA_MODE_APPEAR = 3 };
    explicit QEventVAIntrusionDialog(QWidget *parent);
    void SetSelectType(eVaModeType type) { select(type); }
    int GetSelectType() const { return selected(); }
};

} // namespace UI
