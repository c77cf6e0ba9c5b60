#pragma once

#include "Widgets/PixmapWidget.h"

class QOrviaCheckBox;
class QOrviaCombobox;

namespace UI {

// The Display page: the on-screen display over the tiles and its items, the microphone and audio
// buttons, and the event-alert dwell time.
class QPreferenceDisplay : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceDisplay(QWidget *parent);

    bool osdEnable() const { return m_bOSDEnable; }
    bool osdRecordStatus() const { return m_bRecordStatus; }
    bool osdCameraName() const { return m_bCameraName; }
    bool osdDatetime() const { return m_bDatetime; }
    int eventAlert() const { return m_nEventAlert; }
    bool enableMic() const { return m_bMic; }
    bool enableAudio() const { return m_bAudio; }

    // Seconds to the dwell-time index: 10 -> 2, 5 -> 1, else 0.
    static int GetDwellTimeIndex(int seconds);

private slots:
    void slotClickedOSDEnable(bool bState);
    void slotClickedRecordState(bool bState);
    void slotClickedCameraName(bool bState);
    void slotClickedDatetime(bool bState);
    void sltClickedMic(bool bCheck);
    void sltClickedAudio(bool bCheck);
    void slotSelchangeEventAlert();

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void createLine();
    void createWidget();
    void createOSDWidget();
    void createDispBtnWidget();
    void createEventAlertWidget();

    bool m_bOSDEnable = true;
    bool m_bRecordStatus = true;
    bool m_bCameraName = true;
    bool m_bDatetime = true;
    int m_nEventAlert = 3;
    bool m_bMic = true;
    bool m_bAudio = true;

    QWidget *m_pLines[2] = {};
    QWidget *m_pOSDWidget = nullptr;
    QWidget *m_pDispBtnWidget = nullptr;
    QWidget *m_pEventAlertWidget = nullptr;
    QOrviaCheckBox *m_pEnable = nullptr;
    QOrviaCheckBox *m_pRecordStatus = nullptr;
    QOrviaCheckBox *m_pCameraName = nullptr;
    QOrviaCheckBox *m_pDatetime = nullptr;
    QOrviaCheckBox *m_pMic = nullptr;
    QOrviaCheckBox *m_pAudio = nullptr;
    QOrviaCombobox *m_pDwellList = nullptr;
};

} // namespace UI
