#pragma once

// Asks for the date and time an instant playback in a tile jumps to. The live panel runs it
// modally with the tile's time-bar time and, after "Apply", reads GetDateTime(). Cancel and the
// close button leave the time as given; Escape and Return do nothing by themselves.
#include "Widgets/BaseDialog.h"

#include <QDateTime>

class QPXTDateTimePickWidget;

namespace UI {

class QTimeJumpDialog : public QBaseDialog
{
    Q_OBJECT
public:
    QTimeJumpDialog(QWidget *parent, QDateTime time);
    ~QTimeJumpDialog() override;

    // The time given at construction; after "Apply" the chosen one.
    QDateTime GetDateTime() const { return m_dateTime; }

    QPXTDateTimePickWidget *picker() const { return m_pPicker; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }
    QString titleText() const;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotChangeDateTime(QDateTime time);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    void Initialize();

    QOrviaLabel *m_pFieldLabel = nullptr;
    QPXTDateTimePickWidget *m_pPicker = nullptr;
    QDateTime m_dateTime;
};

} // namespace UI
