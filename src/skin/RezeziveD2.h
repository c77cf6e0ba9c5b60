#pragma once

#include "skin/SkinEntry.h"

#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

#include <string>

class QCursor;
class QFont;

namespace GUI_SKIN {

// The skin object behind CSkinEntry. Its tables are filled once by loadGui from constants and the
// plug-in's own resources; lookups after that are one map search each and change nothing.
//
// No lock: the program makes, loads, reads and unloads the skin from one thread at a time.
class RezeziveD2 final : public CSkinEntry
{
public:
    RezeziveD2();
    // Only unloadGui destroys a loaded skin; records are freed there, not here.
    ~RezeziveD2();

    RezeziveD2(const RezeziveD2 &) = delete;
    RezeziveD2 &operator=(const RezeziveD2 &) = delete;

    void set_default_entry();

    // --- CSkinEntry ----------------------------------------------------------------------------
    bool loadGui(THEME_COLOR colorTheme, THEME_FONT fontTheme) override;
    bool is_loaded() override;
    void unloadGui() override;
    float get_scale_factor() override;
    long long get_entry_number() override;
    int get_entry_kind() override;
    unsigned int get_coordinate_size(COORDINATE_ID id) override;
    QFont *get_font(FONT_ID id) override;
    QColor *get_skin_color(SKIN_COLOR_ID id) override;
    QColor *get_skin_text_color(TEXT_COLOR_ID id) override;
    QColor *get_define_color(DEFINE_COLOR_ID id) override;
    StaticImages *get_static_image(STATIC_IMAGE_ID id) override;
    ButtonImages *get_button_image(BUTTON_IMAGE_ID id) override;
    TextButtonInfos *get_text_button_info(TEXT_BUTTON_ID id) override;
    LineInfos *get_skin_line_info(LINE_ID id) override;
    IconImages *get_icon_image(ICON_IMAGE_ID id) override;
    PixmapImages *get_pixmap_image(PIXMAP_IMAGE_ID id) override;
    GifImage *get_gif_image(GIF_IMAGE_ID id) override;
    QString get_wav_path(WAV_ID id) override;
    bool load_display_lib_images(CVistaro *display) override;

    // Not on the interface: the cursor table stays empty.
    QCursor *get_skin_cursor(unsigned short id);

    // --- Loaders, in loadGui's order ---------------------------------------------------------
    // Each stores into its table without emptying it first and then checks the ids it fills.
    bool load_define_color(THEME_COLOR theme);
    bool load_skin_font(THEME_FONT theme);
    bool load_skin_text_color(THEME_COLOR theme);
    bool load_skin_line_info();
    bool load_static_images();
    bool load_button_images();
    bool load_icon_images();
    bool load_text_buttons();
    bool load_pixmap_images();
    bool load_gif_images();
    bool initWavSound();
    // Fills nothing; loadGui does not call it.
    bool load_skin_color(THEME_COLOR theme);

    // --- Builders: each returns a new object owned by the caller --------------------------------
    QFont *createFontByPixcelSize(const QString &family, int pixelSize, int weight, bool italic);
    // Null for an empty name; else a new pixmap of ":/RezeziveD2/images/<name>.png", null (isNull)
    // when the resources lack it. The language takes no part in the path.
    QPixmap *getPixmap(const QString &name, unsigned int language);
    QPixmap *getPixmapToRc(const QString &path);
    // The resource paths of every picture the loaders read, in the order and number they read
    // them (a file named by two states is read twice); for measuring the load against decoding.
    static QStringList picturePaths();
    StaticImages *getStaticImages(QString first, QString second, QString third, QString group, QString label,
                                  unsigned int kind, unsigned int language);
    ButtonImages *getButtonImages(QString base, QString group, QString label, unsigned int colorSet, unsigned int flags,
                                  unsigned int language, QString selectedSuffix, QString disabledSuffix,
                                  QString overSuffix, QString pressedSuffix, QString normalSuffix);
    IconImages *getIconImages(QString base, QString group, QString label, unsigned int kind, QString selectedSuffix,
                              QString disabledSuffix, QString activeSuffix, QString normalSuffix);
    PixmapImages *getPixmapImages(QString name, QString label, QString group, unsigned int kind, unsigned int language);
    LineInfos *getLineInfos(unsigned int id);
    TextButtonInfos *getTextButtonInfos(unsigned int id, QString label, QString group, unsigned int flags);
    QSize getColorButtonSize(unsigned int id);
    ButtonColors *getTextButtonColors(unsigned int id);
    ButtonColors *getTextColors(unsigned int id);
    ButtonColors *getLineButtonColors(unsigned int id);
    ButtonColors *getButtonColors(unsigned int colorSet);

private:
    // A define colour copied at load time; invalid when the table lacks the id (unknown theme).
    QColor defineColor(unsigned short id);

    // Entry information (no operation returns the first two).
    qint64 m_headerNumber = 1;
    quint32 m_headerFlags = 0x400008;

    // The tables own what their values point to (see SkinEntry.h for what outlives unloadGui).
    QMap<quint32, QFont *> m_fonts;
    QMap<quint32, QColor *> m_skinColors;
    QMap<quint32, QColor *> m_textColors;
    QMap<quint32, QColor *> m_defineColors;
    QMap<quint32, QCursor *> m_cursors;
    QMap<quint32, StaticImages *> m_staticImages;
    QMap<quint32, ButtonImages *> m_buttonImages;
    QMap<quint32, TextButtonInfos *> m_textButtons;
    QMap<quint32, IconImages *> m_iconImages;
    QMap<quint32, PixmapImages *> m_pixmapImages;
    QMap<quint32, LineInfos *> m_lines;
    QMap<quint32, GifImage *> m_gifImages;
    QMap<quint32, QString> m_wavPaths;

    int m_entryKind = -1;
    std::string m_entryName;
    qint64 m_entryNumber = 0;
    QString m_resourceRoot;
    QDir m_imageFolder;
    float m_scaleFactor = 1.0f;
    bool m_loaded = false;
};

} // namespace GUI_SKIN
