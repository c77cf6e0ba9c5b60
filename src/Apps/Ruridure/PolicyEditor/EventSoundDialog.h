#pragma once

// Chooses the sound an event policy plays: the skin's built-in alarm or a wave file of the
// operator's ("USER MODE", then the folder button), with a preview. The result is the sound path,
// not what the file field shows.
#include "Widgets/BaseDialog.h"

#include <QUrl>

class QMediaPlayer;
class QOrviaLineEdit;

namespace UI {

class QColorComboBox;

class QEventSoundDialog : public QBaseDialog
{
    Q_OBJECT
public:
    explicit QEventSoundDialog(QWidget *parent);

    // Stores the path and shows its file name; the list selection stays.
    void SetSoundFilePath(QString path);
    QString GetSoundFilePath() const { return m_strSoundPath; }

    QColorComboBox *soundList() const { return m_pSoundList; }
    QOrviaLineEdit *fileField() const { return m_pFileField; }
    QMediaPlayer *player() const { return m_pPlayer; }
    QOrviaButton *playButton() const { return m_pPlayButton; }

    // What the preview may open: a "qrc:" resource, or a local file (an absolute path, or any path in
    // user mode).
    // Anything else (a remote URL in a restored database) gives an invalid URL.
    static QUrl PreviewSource(const QString &path, bool userMode);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotComboBoxIndexChanged(int index);
    void slotClickedBtnFolder();
    void slotClickedBtnSound();
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    void initComboData();

    QColorComboBox *m_pSoundList = nullptr;
    QOrviaLineEdit *m_pFileField = nullptr;
    QOrviaButton *m_pFolderButton = nullptr;
    QOrviaButton *m_pPlayButton = nullptr;
    QString m_strSoundPath;
    QMediaPlayer *m_pPlayer = nullptr; // made at the first preview; a child of the dialog
};

} // namespace UI
