#pragma once

#include <QDialog>
#include <QPoint>

class FrameLessTitle;
class QOrviaButton;
class QOrviaLineEdit;
namespace GUI_SKIN {
class CSkinEntry;
}

// The "Add Bookmark" pop-up: the owner proposes a name, runs it modally and reads the name after
// an accepted run. Save accepts whatever was typed, an empty text too; Cancel and the close button
// leave an empty name and reject. Escape, Return and Enter close nothing.
class BookMarkRegisterWidget : public QDialog
{
    Q_OBJECT

public:
    BookMarkRegisterWidget(GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    void setDefaultName(QString name);
    QString name() const { return m_strName; }

    FrameLessTitle *title() const { return m_pTitle; }
    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaButton *saveButton() const { return m_pSave; }
    QOrviaButton *cancelButton() const { return m_pCancel; }

public slots:
    void moveWindow(QPoint pt);
    void save();
    void closeWidget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_strName;
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QOrviaButton *m_pSave = nullptr;
    QOrviaButton *m_pCancel = nullptr;
    FrameLessTitle *m_pTitle = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin;
};

// Escape, Return and Enter neither accept nor reject the frameless playback dialogs.
bool IsDialogClosingKey(int key);
