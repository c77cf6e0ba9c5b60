#pragma once

// The rig of the tests of a tile's wait for a key frame: one camera streamed from a single mount
// of the real RTSP server (high and low stream), and a live panel that is the first of two tabs,
// shown, so that the test can take its panel, or a tile of it, off screen and back.
#include "LivePanel.h"

#include "LiveCameraRig.h"

#include "Widgets/PageNavi.h"

#include <QMetaType>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

struct LiveTabRig
{
    LiveCameraRig rig;
    std::unique_ptr<QTabWidget> tabs;
    REZEZIVED2::LivePanel *panel = nullptr; // the first page, owned by tabs
    TySpDeviceInfo camera;
    CXDIManage *session = nullptr;

    // Starts the peers and the camera's session; a peer that could not start is in
    // rig.peerError(), for the test to require. `streamPort`, when given, puts a proxy in front of
    // the RTSP server (LiveCameraRig::Options).
    bool startCamera(const QString &mount, QString *error, std::function<quint16(quint16)> streamPort = {})
    {
        LiveCameraRig::Options options;
        options.highMount = mount;
        options.lowMount = mount;
        options.statusRecord = true;
        options.streamPort = std::move(streamPort);
        return rig.start(options, error);
    }

    // Shows the panel on its tab, judged on `clock` when one is given (else on the real clock).
    bool showPanel(REZEZIVED2::IPanelClock *clock)
    {
        camera = rig.hub()->GetDevice(rig.key());
        if (!camera)
            return false;
        session = rig.session();
        tabs.reset(new QTabWidget);
        panel = new REZEZIVED2::LivePanel(rig.hub(), nullptr, &rig.container, &rig.callback, 0);
        if (clock)
            panel->SetClock(clock);
        tabs->addTab(panel, QStringLiteral("live"));
        tabs->addTab(new QWidget, QStringLiteral("other"));
        tabs->resize(800, 600);
        tabs->show();
        return QTest::qWaitForWindowExposed(tabs.get());
    }

    // How a shown tile goes off screen and comes back, as an operator takes it: the panel's tab
    // left and picked again, a layout of 4 put on the panel's 16 tiles and 16 again, a page of 4
    // turned away and back.
    enum class Away { Tab, Layout, Page };
    // A tile of the first page of 16 and of the second of 4, so that each way takes it off screen.
    static constexpr int kAwayTile = 5;
    static constexpr int kLayout4 = 10001;
    static constexpr int kLayout16 = 10003;

    // Lays the panel out for `away`: 16 tiles, or 4 with their second page shown for a page turn.
    void layOut(Away away)
    {
        panel->ChangeLayout(away == Away::Page ? kLayout4 : kLayout16);
        turnTo(away == Away::Page ? 1 : 0);
    }

    void leave(Away away)
    {
        if (away == Away::Tab)
            tabs->setCurrentIndex(1);
        else if (away == Away::Layout)
            panel->ChangeLayout(kLayout4);
        else
            turnTo(0);
    }

    void comeBack(Away away)
    {
        if (away == Away::Tab)
            tabs->setCurrentIndex(0);
        else if (away == Away::Layout)
            panel->ChangeLayout(kLayout16);
        else
            turnTo(1);
    }

    // The page counted from 0, as the navigator's buttons turn it.
    void turnTo(int page)
    {
        if (QOrviaPageNavi *navigator = panel->GetPageNavi()) {
            navigator->SetCurrentPage(page);
            panel->slotClickedNextBtn();
        }
    }

    void stop()
    {
        tabs.reset();
        rig.stop();
    }
};

Q_DECLARE_METATYPE(LiveTabRig::Away)
