#pragma once

// The older image push button: draws one of five state images (or an animation frame) stretched
// over itself, optionally a state background colour, an overlay image in a corner and a text. Its
// images are given as pixmaps (not owned) or loaded from files (owned). GUI thread only.
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

class QMovie;

namespace UI {

class PsButton : public QPushButton
{
    Q_OBJECT
public:
    enum PsStyle : quint16 {
        PsStyle_Selectable = 0x01,
        PsStyle_Overlay = 0x02,
        PsStyle_Background = 0x04,
        PsStyle_TextRect = 0x08,
        PsStyle_NoNormalBackground = 0x10,
    };
    enum _OverlayAlign { OverlayTopLeft = 0, OverlayBottomLeft = 1, OverlayTopRight = 2, OverlayBottomRight = 3 };

    PsButton(QWidget *parent, unsigned int style, QString name);
    ~PsButton() override;

    // Cuts the file into `count` (3 to 6) frames side by side: normal, pressed, hover, disabled,
    // selected. Owned.
    bool LoadImageEx(QString path, int count);
    // Five-value forms take normal, hover, pressed, selected, disabled.
    bool LoadImageEx(QString normal, QString hover, QString pressed, QString selected, QString disabled, int count);
    bool LoadImageEx(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled,
                     int count);
    bool ReplacePixmap(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    bool LoadOverlayImageEx(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                            QPixmap *disabled, int count);

    void SetTextColor(const QColor &color);
    virtual void SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setPaletteColor(QPalette::ColorRole role, const QColor &color);
    void SetOverlayAlign(_OverlayAlign align);
    void setOverlayTextRect(const QRect &rect, Qt::Alignment alignment);
    void SetMouseEventNewSend(bool on);
    void SetOpacity(double opacity);
    void setDrawOpacity(double opacity);
    QSize GetSize() const;
    void SetSize(QSize size);
    void ActiveTooltip(QString text, int msec);
    void InActiveTooltip();
    void DeSelect();
    void DrawItemToPalette();
    void setAnimateMovie(const QString &path);
    void deleteMovieAndAnimatePixmap();
    QColor GetCurrentTextColor() const;

    // 0 normal, 1 pressed, 2 hover, 3 disabled, 4 selected.
    int currentStateIndex() const;
    QPixmap *image(int state) const;
    QPixmap *overlayImage(int state) const;
    QRect overlayRect() const { return m_overlayRect; }
    unsigned int styleBits() const { return m_style; }
    bool isSelected() const { return m_selected; }

signals:
    void signalMouseOver(bool bOver);
    void signalSelectChange(bool bSelect);

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void slotAnimatePixmapChanged(const QPixmap &frame);
    void slotMoiveFrameChanged(int nIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void DrawBackground(QPainter *painter);
    void DrawItem(QPainter *painter);
    void DrawOverlayItem(QPainter *painter);

private:
    // The state rule with the disabled state falling back to the other rules when its entry is unset.
    int drawIndex(QPixmap *const (&table)[5]) const;
    void releaseOwnedImages();
    bool storeChecked(QPixmap *(&table)[5], QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                      QPixmap *disabled);
    void placeAt(QSize size);
    // Hands a copy of the event, on whole pixels, to the push button and leaves the received one
    // ignored when asked to; otherwise passes the event itself.
    template<typename Handler>
    void pass(QMouseEvent *event, Handler handler);

    QString m_name;
    QPixmap *m_images[5] = {};
    QPixmap *m_overlays[5] = {};
    QColor m_bgColors[5];
    QColor m_textColors[5];
    QBrush m_brush;
    QRect m_overlayRect;
    QPalette m_palette;
    QRect m_textRect;
    int m_textAlign = 0;
    QPixmap m_frame;
    QMovie *m_movie = nullptr;
    quint16 m_style;
    bool m_owned = false;
    bool m_overlayLoaded = false;
    double m_opacity = 1.0;
    QRect m_bgRect;
    QString m_text;
    QString m_tooltip;
    int m_x = 0, m_y = 0;
    _OverlayAlign m_overlayAlign = OverlayBottomRight;
    int m_width = 0, m_height = 0;
    int m_overlayWidth = 0, m_overlayHeight = 0;
    bool m_hover = false;
    bool m_selected = false;
    bool m_newMouseEvent = false;
};

} // namespace UI
