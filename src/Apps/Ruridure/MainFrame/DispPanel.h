#pragma once

#include <QString>
#include <QWidget>

class CVistaro;
class MainFrame_callback;
class QGlobalConfig;
class VxContainer;

namespace REZEZIVED2 {

class MainPanel;

// The base of every display panel, the page of a main window's tab that shows video tiles.
// It owns the panel's display object, whose surface covers the panel, and carries the panel
// kind the tab widget gives it. The session layer's streams draw into `m_pDisplay` from their
// decoding threads and read isVisible() of the panel; everything else runs on the GUI thread.
class DispPanel : public QWidget
{
    Q_OBJECT

public:
    DispPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
              int tabIndex);
    ~DispPanel() override;

    // The panel kind (an EPrimaryClassification value): 0 to 3 live panels, 16 and 17 decoder
    // panels; 0 until the tab widget's factory sets it.
    virtual int GetPrimaryClassification();
    void SetPrimaryClassification(int kind);

    virtual QString GetDisplayName();
    virtual void SetDisplayName(QString name);
    // Stores the panel's layout id; the panel's kind shows it on the display object.
    void SetViewLayout(int id);
    MainFrame_callback *GetCallback() { return m_pCallback; }
    int GetTileCount() const { return m_nTileCount; }

    CVistaro *GetVistaro() const { return m_pDisplay; }

    // The main panel whose tab widget holds the panel; set by that tab widget.
    void SetMainPanel(MainPanel *panel) { m_pMainPanel = panel; }
    MainPanel *GetMainPanel() const { return m_pMainPanel; }
    // The main window's broadcasts; the kinds that have these buttons or actions override them.
    virtual void EnableLayoutBtn(bool) { }
    virtual void EnableMicBtn(bool) { }
    virtual void EnableAudioBtn(bool) { }
    virtual void ExecuteHideAction() { }
    virtual void ExecuteShowAction() { }
    // Locks or unlocks the display surface while the program is locked.
    void SetLock(bool locked);
    bool IsLocked() const { return m_bLocked; }

    // Created by the constructor, owned by the panel, never null while the panel lives.
    CVistaro *m_pDisplay = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

    MainFrame_callback *m_pCallback = nullptr;
    MainPanel *m_pMainPanel = nullptr;
    VxContainer *m_pContainer = nullptr;
    QGlobalConfig *m_pConfig = nullptr;
    int m_nTileCount = 64;
    int m_nTabIndex = 0;
    int m_nViewLayout = 10003; // "VIEW 4X4"
    QString m_strDisplayName;
    int m_nPrimaryClassification = 0;
    bool m_bLocked = false;
};

} // namespace REZEZIVED2
