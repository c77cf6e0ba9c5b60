#pragma once

// The skinned push button of the whole program: it paints everything itself from per-state tables
// (normal, pressed, hover, disabled, selected), lays out an image, the text and an animation frame in
// a configurable order, and can act as a toggle. Pixmaps and fonts given by pointer belong to the
// caller (in practice the skin, which keeps them for the life of the program).
#include <QColor>
#include <QFlags>
#include <QList>
#include <QMargins>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QReadWriteLock>
#include <QSharedPointer>

class QMovie;

class QOrviaButton : public QPushButton
{
    Q_OBJECT
public:
    enum eBtnState {
        eBtnState_Normal = 0,
        eBtnState_Pressed = 1,
        eBtnState_Hover = 2,
        eBtnState_Disabled = 3,
        eBtnState_Selected = 4,
    };
    enum eBtnAttribute {
        eBtnAttr_Selectable = 0x0002,
        eBtnAttr_BgColor = 0x0004,
        eBtnAttr_BgImage = 0x0008,
        eBtnAttr_Image = 0x0010,
        eBtnAttr_Text = 0x0020,
        eBtnAttr_Movie = 0x0040,
        eBtnAttr_BorderLeft = 0x0080,
        eBtnAttr_BorderTop = 0x0100,
        eBtnAttr_BorderRight = 0x0200,
        eBtnAttr_BorderBottom = 0x0400,
        eBtnAttr_OverlayImage = 0x0800,
        eBtnAttr_OverlayText = 0x1000,
    };
    Q_DECLARE_FLAGS(eBtnAttributes, eBtnAttribute)
    enum eBtnDrawPriority { eBtnDraw_Image = 1, eBtnDraw_Text = 2, eBtnDraw_Movie = 4 };
    enum eBtnDrawScaleType { eBtnScale_Original = 1, eBtnScale_Stretch = 2 };
    enum eBtnTextWidthType { eBtnTextWidth_Fill = 1, eBtnTextWidth_Fit = 2 };
    enum eBtnMarginType { eBtnMargin_Fixed = 1, eBtnMargin_Weighted = 2 };

    // Type tags of the layout entries: the attribute bit of the part, or a spacer between two parts.
    enum { eLayout_Image = 0x10, eLayout_Text = 0x20, eLayout_Movie = 0x40, eLayout_Spacer = 0x800000 };
    struct LayoutEntry
    {
        int type;
        QRect rect;
    };

    QOrviaButton(QWidget *parent, QFlags<eBtnAttribute> attributes);
    ~QOrviaButton() override;

    // Five-value setters take normal, hover, pressed, selected, disabled.
    void SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetTextColor(const QColor &color);
    void SetBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetBorderColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetOverlayTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    void SetImage(QSharedPointer<QPixmap> normal, QSharedPointer<QPixmap> hover, QSharedPointer<QPixmap> pressed,
                  QSharedPointer<QPixmap> selected, QSharedPointer<QPixmap> disabled);
    void SetOverlayImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    void SetBackgroundImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    void SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled);
    void SetFont(QFont *font);
    void SetOverlayFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled);
    void SetOverlayFont(QFont *font);

    QColor GetDrawBGColor(eBtnState state);
    QPixmap *GetDrawBGPixmap(eBtnState state);
    QPixmap *GetDrawPixmap(eBtnState state);
    QFont *GetDrawFont(eBtnState state);
    QColor GetDrawTextColor(eBtnState state);
    QPixmap *GetDrawOverlayPixmap(eBtnState state);
    QFont *GetDrawOverlayFont(eBtnState state);
    QColor GetDrawOverlayTextColor(eBtnState state);
    QColor GetDrawBorderColor(eBtnState state);

    void SetOverlayText(const QString &text);
    void SetOverlayTextRect(const QRect &rect, Qt::Alignment alignment);
    void SetOverlayImageRect(const QRect &rect, Qt::Alignment alignment);
    void SetBorderWidth(int width);
    void SetSpacing(int spacing);
    void SetDrawPriority(QList<eBtnDrawPriority> priority);
    void SetTextAlign(Qt::Alignment alignment);
    void SetImageAlign(Qt::Alignment alignment);
    void SetMovieAlign(Qt::Alignment alignment);
    void SetDrawImageScale(eBtnDrawScaleType type);
    void SetTextWidthType(eBtnTextWidthType type);
    void SetMarginType(eBtnMarginType type);
    void SetMarginWeight(double left, double right);
    void SetAttribute(QFlags<eBtnAttribute> attributes);
    void SetNewMouseEvent(bool on);

    QFlags<eBtnAttribute> GetAttribute();
    int GetSpacing();
    QPair<double, double> GetMarginWeight();
    void SetContentsMargins(QMargins margins);
    QMargins GetContentsMargins();
    void SetPaletteColor(QPalette::ColorRole role, const QColor &color);
    void SetPaletteBrush(QPalette::ColorRole role, const QBrush &brush);
    void SetTooltip(QString text, int msec);
    void SetOpacity(double opacity);

    eBtnState GetCurState();
    void SetSelect(bool on);
    void DeSelect();
    bool IsSelected();

    void SetMovie(const QString &path);
    void DeleteMovie();

    QList<LayoutEntry> GetPriorityDrawRect(eBtnState state);

    // Widens a button of fixed width until its text has room beside its picture and margins (a
    // width taken from the text alone cut translated captions); never narrows it.
    void WidenToText();

signals:
    void signalMouseOver(bool bOver);
    void signalSelectChange(bool bSelect);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slotMoiveFrameChanged(int nIndex);

private:
    template<typename T>
    void storeFive(T (&table)[5], T normal, T hover, T pressed, T selected, T disabled);
    template<typename T>
    T readState(const T (&table)[5], eBtnState state);
    bool hasAttribute(eBtnAttribute attribute);
    // Hands a copy of the event to the push button's handling and leaves the received one ignored,
    // so that the parent sees it too; without the flag the received event goes on as it is.
    void passMouseEvent(QMouseEvent *event);

    QReadWriteLock m_lock; // guards every member below except m_hover
    QFlags<eBtnAttribute> m_attributes;
    QList<eBtnDrawPriority> m_drawPriority;
    eBtnDrawScaleType m_scaleType = eBtnScale_Original;
    eBtnTextWidthType m_textWidthType = eBtnTextWidth_Fill;
    eBtnMarginType m_marginType = eBtnMargin_Fixed;
    double m_leftWeight = 1.0;
    double m_rightWeight = 1.0;
    QList<QSharedPointer<QPixmap>> m_sharedImages;
    QPixmap *m_images[5] = {};
    QPixmap *m_overlayImages[5] = {};
    QPixmap *m_bgImages[5] = {};
    QColor m_bgColors[5];
    QColor m_textColors[5];
    QColor m_borderColors[5];
    QFont *m_fonts[5] = {};
    QFont *m_overlayFonts[5] = {};
    QColor m_overlayTextColors[5];
    QMovie *m_movie = nullptr;
    QPixmap m_movieFrame;
    bool m_hover = false; // GUI thread only
    bool m_selected = false;
    bool m_newMouseEvent = false;
    QString m_tooltip;
    QString m_overlayText;
    Qt::Alignment m_textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment m_imageAlign = Qt::AlignCenter;
    Qt::Alignment m_movieAlign = Qt::AlignCenter;
    QRect m_overlayTextRect;
    Qt::Alignment m_overlayTextAlign = Qt::AlignLeft | Qt::AlignTop;
    QRect m_overlayImageRect;
    Qt::Alignment m_overlayImageAlign = Qt::AlignLeft | Qt::AlignTop;
    double m_opacity = 1.0;
    int m_borderWidth = 1;
    int m_spacing = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QOrviaButton::eBtnAttributes)
