#pragma once

#include "Config/PreferenceData.h"
#include "Widgets/PixmapWidget.h"

class QOrviaButton;
class QOrviaCombobox;
class QOrviaLineEdit;
class QVBoxLayout;
namespace UI {
class QPxLabel;
}

namespace UI {

// The System page: date and time formats with a live preview, the language, and the snapshot and
// video folders. Holds its values; the dialog takes them on OK.
class QPreferenceSystem : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceSystem(QWidget *parent);
    ~QPreferenceSystem() override;

    SYSTEM_DATE_FORMAT dateFormat() const { return m_nDateFormat; }
    SYSTEM_TIME_FORMAT timeFormat() const { return m_nTimeFormat; }
    SYSTEM_CURRENT_LANGUAGE language() const { return m_nLanguage; }
    QString snapshotFolder() const { return m_strSnapshotDir; }
    QString videoFolder() const { return m_strVideoDir; }
    // The preview's format for the page's current formats.
    QString previewFormat() const;
    QString previewText() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slotSelchangeDate();
    void slotSelchangeTime();
    void slotSelchangeLanguage();
    void slotClickedSnapshotDir();
    void slotClickedVideoDir();
    void slotSnapShotDirEditingFinished();
    void slotVideoDirEditingFinished();

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void timeFormatUpdate();
    void createLine();
    void createWidget();
    void createDateTimeWidget();
    void createLanguageWidget();
    void createSnapshotWidget();
    void createVideoWidget();
    QWidget *makeFolderSection(const QString &title, QColor titleColor, int height, int rightMargin, int bottomMargin,
                               QOrviaLineEdit *&field, QOrviaButton *&button, const char *name);

    SYSTEM_DATE_FORMAT m_nDateFormat = DATE_FORMAT_YYYY_MM_DD;
    SYSTEM_TIME_FORMAT m_nTimeFormat = TIME_FORMAT_24H;
    SYSTEM_CURRENT_LANGUAGE m_nLanguage = LANGUAGE_ENGLISH;
    QString m_strSnapshotDir;
    QString m_strVideoDir;
    int m_nTimerId = 0;

    QVBoxLayout *m_pLayout = nullptr;
    QWidget *m_pLines[3] = {};
    QWidget *m_pDateTimeWidget = nullptr;
    QWidget *m_pLanguageWidget = nullptr;
    QWidget *m_pSnapshotWidget = nullptr;
    QWidget *m_pVideoWidget = nullptr;
    QPxLabel *m_pPreview = nullptr;
    QOrviaCombobox *m_pDateList = nullptr;
    QOrviaCombobox *m_pTimeList = nullptr;
    QOrviaCombobox *m_pLanguageList = nullptr;
    QOrviaLineEdit *m_pSnapshotEdit = nullptr;
    QOrviaLineEdit *m_pVideoEdit = nullptr;
    QOrviaButton *m_pSnapshotBtn = nullptr;
    QOrviaButton *m_pVideoBtn = nullptr;
};

} // namespace UI
