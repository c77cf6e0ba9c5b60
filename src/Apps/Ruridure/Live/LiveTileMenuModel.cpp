#include "LiveTileMenuModel.h"
#include "Policy/Authority.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace REZEZIVED2 {

bool LiveUserGrants(const TySpUserInfo &user, quint64 right)
{
    if (!user)
        return false;
    return HasAuthority(user->authority, right);
}

QVector<LiveTileMenuItem> LiveTileMenuItems(const LiveTileMenuState &state)
{
    QVector<LiveTileMenuItem> items;
    if (!state.loggedIn || state.programLocked)
        return items;
    const auto fullScreenTail = [&] {
        if (state.fullScreen) {
            items << LiveTileMenuItem {LiveTileEntry::Separator} << LiveTileMenuItem {LiveTileEntry::CloseFullscreen};
        }
    };
    if (!state.tileHasDevice) {
        if (state.fullScreen)
            items << LiveTileMenuItem {LiveTileEntry::CloseFullscreen};
        return items;
    }
    if (!state.deviceConfigured)
        return items;
    if (!state.videoOn) {
        items << LiveTileMenuItem {LiveTileEntry::Disconnect};
        fullScreenTail();
        return items;
    }
    const bool hasUser = !state.user.isNull();
    if (state.micFunc && hasUser)
        items << LiveTileMenuItem {LiveTileEntry::Microphone, state.micOn};
    if (state.audioFunc && hasUser)
        items << LiveTileMenuItem {LiveTileEntry::Audio, state.audioOn};
    if (LiveUserGrants(state.user, kRightSnapshot))
        items << LiveTileMenuItem {LiveTileEntry::Snapshot};
    if (LiveUserGrants(state.user, kRightPlayback))
        items << LiveTileMenuItem {LiveTileEntry::InstantPlayback};
    if (state.fisheyeMode == -1) {
        if (LiveUserGrants(state.user, kRightPtz) && state.supportsPtz)
            items << LiveTileMenuItem {LiveTileEntry::PtzControl};
        items << LiveTileMenuItem {LiveTileEntry::ImageRotation} << LiveTileMenuItem {LiveTileEntry::DigitalZoom};
    }
    if (LiveUserGrants(state.user, kRightBackup))
        items << LiveTileMenuItem {LiveTileEntry::EmergencyRecord, state.recording};
    if (state.fisheyeLens)
        items << LiveTileMenuItem {LiveTileEntry::FisheyeFilter};
    if (state.analytics)
        items << LiveTileMenuItem {LiveTileEntry::VcaOverlay};
    items << LiveTileMenuItem {LiveTileEntry::Separator}
          << LiveTileMenuItem {LiveTileEntry::AspectRatio, state.aspectRatio, state.rotation == 0.0f}
          << LiveTileMenuItem {LiveTileEntry::OpenWebPage} << LiveTileMenuItem {LiveTileEntry::Separator}
          << LiveTileMenuItem {LiveTileEntry::Disconnect};
    fullScreenTail();
    return items;
}

namespace {

bool isHostName(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    QString name = text;
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QStringList labels = name.split(QLatin1Char('.'));
    for (const QString &part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    // A name whose last label is all digits would be read as a (malformed) address.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !digits.match(labels.last()).hasMatch();
}

} // namespace

QUrl LiveDeviceWebPage(const QString &address, int port)
{
    if (port <= 0 || port > 65535)
        return QUrl();
    const QString host = address.trimmed();
    QHostAddress numeric;
    QString hostText;
    if (numeric.setAddress(host)
        && (numeric.protocol() == QAbstractSocket::IPv4Protocol
            || numeric.protocol() == QAbstractSocket::IPv6Protocol)) {
        // A scope id ("%eth0") has no place in a URL's host.
        numeric.setScopeId(QString());
        hostText = numeric.toString();
    } else if (isHostName(host)) {
        hostText = host;
    } else {
        return QUrl();
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(hostText, QUrl::StrictMode);
    url.setPort(port);
    return url.isValid() ? url : QUrl();
}

} // namespace REZEZIVED2
