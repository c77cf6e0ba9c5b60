#pragma once

#include "Widgets/PixmapWidget.h"

class QOrviaCombobox;

namespace UI {

// The Log page: how many months the activity log keeps, and how many rows one log search shows.
class QPreferenceLog : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceLog(QWidget *parent);

    int storagePeriod() const { return m_nStoragePeriod; }
    int outputCount() const { return m_nOutputCount; }

    // 4, 5, 6 months to indexes 1 to 3, anything else to 0.
    static int GetStoragePeriodIndex(int months);
    // 200, 300, 400, 500, 1000 rows to indexes 1 to 5, anything else to 0.
    static int GetOutputCountIndex(int rows);

private slots:
    void slotSelchangeStoragePeriod();
    void slotSelchangeOutputCount();

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void createWidget();
    void createLogWidget();

    int m_nStoragePeriod = 3;
    int m_nOutputCount = 100;
    QWidget *m_pLogWidget = nullptr;
    QOrviaCombobox *m_pPeriodList = nullptr;
    QOrviaCombobox *m_pCountList = nullptr;
};

} // namespace UI
