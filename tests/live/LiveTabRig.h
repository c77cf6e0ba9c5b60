#pragma once

// The rig of the tests of a tile's wait for a key frame: one camera streamed from a single mount
// of the real RTSP server (high and low stream), and a live panel that is the first of two tabs,
// shown, so that the test can take its panel off screen and back.
#include "LivePanel.h"

#include "LiveCameraRig.h"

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

    void stop()
    {
        tabs.reset();
        rig.stop();
    }
};
