#pragma once

#include "Database/VortaStruct.h"
#include "PlaybackView/PlaybackPanel.h"

#include <QDateTime>

class LPRSidePanel;

namespace REZEZIVED2 {

// The plate-recognition tab: the playback panel with the plate search at the right of the video.
// A double-click on a passage plays the recording of the recorder linked to its gate at the
// passage time: the running playback jumps there, or the recorder is connected with the time
// pending. Only a device the logged-in user may use is played. The control bar row has no top
// margin, the function bar no event-search button, and the side panel keeps its 268 px.
class LPRPanel : public PlaybackPanel
{
    Q_OBJECT

public:
    LPRPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
             int tabIndex);
    ~LPRPanel() override;

    void AdjustItemLayout() override;
    LPRSidePanel *GetLPRSidePanel() const { return m_pLPRSidePanel; }
    QSplitter *GetLPRSplitter() const { return m_pLPRSplitter; }
    QDateTime LastPlateTime() const { return m_LastPlateTime; }

public slots:
    void slotLPRPlayStart(VortaExEnInfo vortaData);
    void slotExpiredPlayTime(QDateTime dt);

private slots:
    void slotLPRSplitterMoved(int pos, int index);

protected:
    int controlBarTopMargin() const override { return 0; }
    bool CreateSidePanes() override { return CreateLPRSidePanel(); }
    void shapeControlBarRows(QHBoxLayout *left, QHBoxLayout *right, QHBoxLayout *centre) override;
    QWidget *videoPane() override;
    void connectPanelSignals() override;
    void restoreSplit() override;
    void sendFisheyeControl() override;
    bool keepsSecondUserLoginInManager() const override { return false; }
    void showEvent(QShowEvent *event) override;

private:
    bool CreateLPRSidePanel();
    void showMessage(const QString &text);
    // Where the tab, the side panel and its controls stand on the screen, as debug lines.
    void logPlaces();

    QSplitter *m_pLPRSplitter = nullptr; // the video and the side panel, side by side
    LPRSidePanel *m_pLPRSidePanel = nullptr;
    QWidget *m_pLPRArea = nullptr; // upper pane of the vertical splitter; holds m_pLPRSplitter
    QDateTime m_LastPlateTime;
};

} // namespace REZEZIVED2
