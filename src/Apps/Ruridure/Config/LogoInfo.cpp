#include "Config/LogoInfo.h"
#include "Config/ConfigLog.h"

#include "Basis/Common/XML.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLogo, "ruridure.config.logo", QtInfoMsg)

namespace {

QString LogoPath(const QString &appDir, const QString &name)
{
    return QStringLiteral("%1/logo/%2").arg(appDir, name);
}

// A signed decimal 32-bit number whose bits are alpha, red, green and blue; anything else is 0.
QRgb SignedRgba(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? static_cast<QRgb>(value) : 0u;
}

QRgb UnsignedRgba(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? static_cast<QRgb>(value) : 0u;
}

int DecimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

LogoLoadResult ReadLogoInfo(const QString &appDir, _LOGO_INFO &info)
{
    const QString path = LogoPath(appDir, QStringLiteral("info.xml"));
    info.app_name = QStringLiteral("Zovivevo2");
    info.product_name = QStringLiteral("Zovivevo2");
    if (!QFileInfo::exists(path)) {
        qCInfo(lcLogo).noquote() << "no branding file at" << path << "- using the defaults";
        return LogoLoadResult::Missing;
    }
    CXML xml;
    if (!xml.LoadXML(path)) {
        qCWarning(lcLogo).noquote() << "branding file" << path << "refused:" << xml.GetLastError()
                                    << "- using the defaults";
        return LogoLoadResult::Unreadable;
    }

    QDomNode client = xml.FindNode(QStringLiteral("ClientInfo"));
    if (client.isNull()) {
        qCWarning(lcLogo).noquote() << "branding file" << path << "has no ClientInfo section - using the defaults";
        return LogoLoadResult::NoClientInfo;
    }
    info.app_name = CXML::GetChildNodeText(&client, QStringLiteral("AppName"));
    info.company = CXML::GetChildNodeText(&client, QStringLiteral("Company"));
    info.product_name = CXML::GetChildNodeText(&client, QStringLiteral("ProductName"));
    const quint32 major
        = static_cast<quint32>(DecimalOrZero(CXML::GetChildNodeText(&client, QStringLiteral("MajorCode"))));
    const quint32 minor
        = static_cast<quint32>(DecimalOrZero(CXML::GetChildNodeText(&client, QStringLiteral("MinorCode"))));
    info.model_code = (major << 24) | (minor & 0xFFu);
    if (info.app_name.isEmpty())
        info.app_name = QStringLiteral("Zovivevo2");
    QDomNode update = CXML::GetChildNode(&client, QStringLiteral("Update"));
    if (!update.isNull())
        info.update_url = CXML::GetChildNodeText(&update, QStringLiteral("URL"));

    QDomNode display = xml.FindNode(QStringLiteral("Display"));
    if (!display.isNull()) {
        QString text = CXML::GetChildNodeText(&display, QStringLiteral("BackgroundImage"));
        if (!text.isEmpty())
            info.background_image = LogoPath(appDir, text);
        text = CXML::GetChildNodeText(&display, QStringLiteral("LineColor"));
        if (!text.isEmpty())
            info.line_color.setRgba(SignedRgba(text));
        text = CXML::GetChildNodeText(&display, QStringLiteral("SelectedLineColor"));
        if (!text.isEmpty())
            info.selected_line_color.setRgba(SignedRgba(text));
        text = CXML::GetChildNodeText(&display, QStringLiteral("DisconnectImage"));
        if (!text.isEmpty())
            info.disconnect_image = LogoPath(appDir, text);
        text = CXML::GetChildNodeText(&display, QStringLiteral("LockImage"));
        if (!text.isEmpty())
            info.lock_image = LogoPath(appDir, text);
    }

    QDomNode icons = xml.FindNode(QStringLiteral("Icons"));
    if (!icons.isNull()) {
        QDomNode menu = CXML::GetChildNode(&icons, QStringLiteral("MenuButton"));
        if (!menu.isNull()) {
            info.menu_button_normal = LogoPath(appDir, CXML::GetChildNodeText(&menu, QStringLiteral("Normal")));
            info.menu_button_hover = LogoPath(appDir, CXML::GetChildNodeText(&menu, QStringLiteral("Hover")));
            info.menu_button_down = LogoPath(appDir, CXML::GetChildNodeText(&menu, QStringLiteral("Down")));
            info.menu_button_disable = LogoPath(appDir, CXML::GetChildNodeText(&menu, QStringLiteral("Disable")));
        }
        info.login_image = LogoPath(appDir, CXML::GetChildNodeText(&icons, QStringLiteral("Login")));
        info.tab_background_image = LogoPath(appDir, CXML::GetChildNodeText(&icons, QStringLiteral("TabBackground")));
        info.exec_icon = LogoPath(appDir, CXML::GetChildNodeText(&icons, QStringLiteral("ExecIcon")));
    }

    QDomNode splash = xml.FindNode(QStringLiteral("Splash"));
    if (!splash.isNull()) {
        const QString color = CXML::GetChildNodeText(&splash, QStringLiteral("TextColor"));
        if (!color.isEmpty())
            info.splash_text_color.setRgba(UnsignedRgba(color));
        info.splash_notice = CXML::GetChildNodeText(&splash, QStringLiteral("CopyRight"));
        const QDir folder(LogoPath(appDir, CXML::GetChildNodeText(&splash, QStringLiteral("Folder"))));
        if (folder.exists()) {
            const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &file : files)
                info.splash_images << file.absoluteFilePath();
        }
    }
    return LogoLoadResult::Loaded;
}

int SkinThemeForModelCode(quint32 modelCode)
{
    return (modelCode & kModelMajorMask) == kModelMajorThemeOne ? 1 : 0;
}

bool IsFuncSupportLPR(unsigned int modelCode)
{
    return (modelCode & kModelMajorMask) == kModelMajorLpr;
}
