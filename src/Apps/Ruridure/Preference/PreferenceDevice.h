/*
 * Declares the page that keeps the three device choices in plain members, so that the dialog can
 * read them at OK without touching the lists.
 */
#pragma once

#include "Config/PreferenceData.h"
#include "Widgets/PixmapWidget.h"

class QOrviaCombobox;

namespace UI {

// The Device page: how often device status is checked, which stream live video uses, and whether
// live video is buffered.
class QPreferenceDevice : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceDevice(QWidget *parent);

    // These return the current edits, not the stored record: a change reaches the record only when
    // the dialog collects and stores it.
    int statusCheck() const { return m_nStatusCheck; }
    DEVICE_LIVE_STREAM liveStream() const { return m_nLiveStream; }
    bool liveBuffering() const { return m_bLiveBuffering; }

    // Seconds to the status-check index: 20 -> 1, 30 -> 2, 60 -> 3, 120 -> 4, 300 -> 5, else 0.
    static int GetStatusCheckTimeIndex(int seconds);

private slots:
    void slotSelchangeStatusCheck();
    void slotSelchangeLiveStream();
    void slotSelchangeLiveBuffering();

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void createLine();
    void createWidget();
    void createStatusWidget();
    void createMultiStreamWidget();
    void createLiveBufferingWidget();
    void createUSBKeyboardWidget();
    QWidget *makeSection(const QString &title);

    // An unknown stored period and an out-of-range list position also end up at 10, so the three
    // have to agree.
    int m_nStatusCheck = 10;
    DEVICE_LIVE_STREAM m_nLiveStream = LIVE_STREAM_AUTO;
    bool m_bLiveBuffering = false;

    // Children of the page or of its sections, so Qt deletes them with it; null until init() has
    // run.
    QWidget *m_pLines[2] = {};
    QWidget *m_pStatusWidget = nullptr;
    QWidget *m_pStreamWidget = nullptr;
    QWidget *m_pBufferingWidget = nullptr;
    QWidget *m_pEmptyWidget = nullptr;
    QOrviaCombobox *m_pStatusList = nullptr;
    QOrviaCombobox *m_pStreamList = nullptr;
    QOrviaCombobox *m_pBufferingList = nullptr;
};

} // namespace UI
