#pragma once

// The two small rows of the playback control area: the recording bars' root row (device name and
// the button that shows the per-channel bars) and the time line's zoom control.
#include "ColorWidget.h"

#include "Device/DeviceInfo.h"

class QLabel;
class ZUDPlayBackCtrlManager;
class ZUDTimelineRnageSlider;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
}

class ZUDPlayBackDeviceRootInfoWidget : public ColorWidget
{
    Q_OBJECT

public:
    ZUDPlayBackDeviceRootInfoWidget(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    UI::PsButton *infoButton() const { return m_pButton; }
    QLabel *label() const { return m_pLabel; }

signals:
    void camInfoVisbale(bool visible);

private slots:
    void infoBtnStateChange();
    void deviceChange();

private:
    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    UI::PsButton *m_pButton = nullptr;
    QLabel *m_pLabel = nullptr;
};

class ZUDPlayBackTimeRangeCtrl : public ColorWidget
{
    Q_OBJECT

public:
    ZUDPlayBackTimeRangeCtrl(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    ZUDTimelineRnageSlider *slider() const { return m_pSlider; }
    UI::PsButton *zoomInButton() const { return m_pZoomIn; }
    UI::PsButton *zoomOutButton() const { return m_pZoomOut; }
    QString rangeText() const;

signals:
    void changeSliderValue(int value);

public slots:
    void setRangeText(int index);

private:
    ZUDPlayBackCtrlManager *m_pManager;
    UI::PsButton *m_pZoomIn = nullptr;
    UI::PsButton *m_pZoomOut = nullptr;
    ZUDTimelineRnageSlider *m_pSlider = nullptr;
    QLabel *m_pLabel = nullptr;
};
