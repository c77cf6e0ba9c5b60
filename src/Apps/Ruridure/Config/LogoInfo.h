#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The branding record: the names, images, colours and product-family code under which the program
// is delivered, read once from "logo/info.xml" beside the program. Image fields hold full paths.
struct _LOGO_INFO
{
    QString company;
    QString app_name = QStringLiteral("Zovivevo2");
    QString update_url;
    QString product_name = QStringLiteral("Zovivevo2");
    QString background_image;
    QString disconnect_image;
    QString lock_image;
    QString menu_button_normal;
    QString menu_button_hover;
    QString menu_button_down;
    QString menu_button_disable;
    QString login_image;
    QString tab_background_image;
    QString exec_icon;
    QStringList splash_images;
    QColor splash_text_color = QColor(255, 255, 255, 0);
    QString splash_notice;
    QColor line_color = QColor(255, 125, 125, 125);
    QColor selected_line_color = QColor(255, 0, 255, 0);
    quint32 model_code = 0; // major code in bits 24..31, minor code in bits 0..7
};

// How reading the branding file ended. Every outcome leaves a usable record: what was not read
// keeps its default.
enum class LogoLoadResult {
    Loaded, // the file was read
    Missing, // no file: the defaults
    Unreadable, // the file could not be opened or is not well-formed XML: the defaults
    NoClientInfo, // well-formed, but without the "ClientInfo" section: the defaults
};

// Reads "<appDir>/logo/info.xml" into `info`, which should hold the defaults; image names are
// made full paths under "<appDir>/logo/".
LogoLoadResult ReadLogoInfo(const QString &appDir, _LOGO_INFO &info);

// The product family: the top byte of the model code.
constexpr quint32 kModelMajorMask = 0xFF000000u;
constexpr quint32 kModelMajorThemeOne = 0x09000000u; // the skin's theme 1
constexpr quint32 kModelMajorLpr = 0x11000000u; // plate-recognition functions

// The skin theme for the family: 1 for major code 0x09, 0 otherwise.
int SkinThemeForModelCode(quint32 modelCode);
bool IsFuncSupportLPR(unsigned int modelCode);
