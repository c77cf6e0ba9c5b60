#pragma once

#include "Device/DeviceInfo.h"
#include "Widgets/PixmapWidget.h"

class LPRTblView;
class NvDateTimePickWidget;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCombobox;
class QOrviaLabel;
class QOrviaLineEdit;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}

// The side panel's header bar: the title "Search", a refresh button (hidden) and the setup button.
class LPRSidePanelHDR : public UI::PixmapWidget
{
    Q_OBJECT

public:
    explicit LPRSidePanelHDR(QWidget *parent);
    ~LPRSidePanelHDR() override;

    QOrviaButton *setupButton() const { return m_pSetupButton; }

signals:
    void sigLPRSetup();
    void sigLPRRefresh();

private:
    void Initialize();

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QOrviaButton *m_pSetupButton = nullptr;
    QOrviaButton *m_pRefreshButton = nullptr;
    QOrviaLabel *m_pTitleLabel = nullptr;
    QHBoxLayout *m_pHeaderLayout = nullptr;
};

// The plate-recognition search beside the video: passages of the parking-gate database by time
// range, passage kind, gate and car number, listed in the result table, whose double-click the
// plate-recognition panel answers. It reads the settings file into the reader and its choices
// when built, after the setup dialog and on refresh; its controls work only while the link is
// used. A database connection is open only during a search, on a pool thread of its own.
class LPRSidePanel : public UI::PixmapWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 268;

    explicit LPRSidePanel(QWidget *parent);
    ~LPRSidePanel() override;

    LPRTblView *GetTable() const { return m_pResultTable; }
    void InitVortaDatabase();
    void LoadDBInfo();
    // The devices the logged-in user may use, without cameras and recorder channels.
    QList<TySpDeviceInfo> GetLPRDeviceList() const;

    // For the tests, which drive the panel as the operator does.
    LPRSidePanelHDR *header() const { return m_pHeader; }
    QOrviaCombobox *typeCombo() const { return m_pTypeCombo; }
    QOrviaCombobox *gateCombo() const { return m_pGateCombo; }
    QOrviaLineEdit *carNoEdit() const { return m_pCarNoEdit; }
    QOrviaButton *searchButton() const { return m_pSearchButton; }
    NvDateTimePickWidget *startPicker() const { return m_pStartTimePicker; }
    NvDateTimePickWidget *endPicker() const { return m_pEndTimePicker; }
    // True from a search's start until its outcome is shown.
    bool isSearching() const { return m_bSearching; }

public slots:
    void slotSearchStart();
    void slotLPRSetup();
    void slotLPRRefresh();

private:
    void Initialize();
    void CreateLabels();
    void CreateEdits();
    void CreateButtons();
    void CreateCombos();
    void CreateDateTimePicker();
    void CreateTable();
    void CreateFilterWidgets();
    void SetLayout();
    void SetLayoutFilter1();
    void SetLayoutFilter2();
    void SetLayoutFilter3();
    void showMessage(const QString &text);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    LPRSidePanelHDR *m_pHeader = nullptr;
    QVBoxLayout *m_pSideLayout = nullptr;
    QOrviaLabel *m_pFilterLabels[5] = {};
    QOrviaCombobox *m_pTypeCombo = nullptr;
    QOrviaCombobox *m_pGateCombo = nullptr;
    QOrviaLineEdit *m_pCarNoEdit = nullptr;
    QOrviaButton *m_pSearchButton = nullptr;
    QWidget *m_pTimeFilter = nullptr;
    QWidget *m_pConditionFilter = nullptr;
    QWidget *m_pSearchFilter = nullptr;
    NvDateTimePickWidget *m_pStartTimePicker = nullptr;
    NvDateTimePickWidget *m_pEndTimePicker = nullptr;
    LPRTblView *m_pResultTable = nullptr;
    bool m_bSearching = false;
};
