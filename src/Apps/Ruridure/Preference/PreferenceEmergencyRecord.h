#pragma once

#include "Widgets/PixmapWidget.h"

class QOrviaButton;
class QOrviaCombobox;
class QOrviaLineEdit;

namespace UI {

// The Emergency Record page: the folder recordings go to, the stream they record and how long one
// recording runs.
class QPreferenceEmergencyRecord : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceEmergencyRecord(QWidget *parent);

    QString recordFolder() const { return m_strRecordPath; }
    int recordStream() const { return m_nRecordStream; }
    int recordPeriod() const { return m_nRecordPeriod; }

    // 1 to index 0, anything else to 1.
    static int GetRecordStreamIndex(int stream) { return stream == 1 ? 0 : 1; }
    // 3, 5, 10 minutes to indexes 1 to 3, anything else to 0.
    static int GetRecordPeriodIndex(int minutes);

private slots:
    void slotClickedRecordPathDir();
    void slotSelchangeStream();
    void slotSelchangeRecordPeriod();

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void createLine();
    void createWidget();
    void createRecordPathWidget();
    void createStreamWidget();
    void createRecordPeriodWidget();
    QWidget *makeSection(int height, const QString &title);

    QString m_strRecordPath;
    int m_nRecordStream = 2;
    int m_nRecordPeriod = 5;

    QWidget *m_pLines[2] = {};
    QWidget *m_pPathWidget = nullptr;
    QWidget *m_pStreamWidget = nullptr;
    QWidget *m_pPeriodWidget = nullptr;
    QOrviaLineEdit *m_pPathEdit = nullptr;
    QOrviaButton *m_pPathBtn = nullptr;
    QOrviaCombobox *m_pStreamList = nullptr;
    QOrviaCombobox *m_pPeriodList = nullptr;
};

} // namespace UI
