/*
 * Builds buttons, line edits, check and radio boxes, combo boxes and separator lines, and dresses
 * them in the current skin's values. The factories that take a kind return null for one outside
 * their range, before anything is created. The others steps run the same way: a SkinReader is made
 * for the call, the kind selects attribute bits and skin ids, and the values go into the new
 * widget's setters. What the skin lacks arrives there as an invalid colour or a null pointer, so
 * the control is still built. Only the set of warnings already given outlives a call.
 */
#include "WidgetFactory.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/PxScrollBar.h"
#include "WidgetsLog.h"
#include "skin/SkinEntry.h"

#include <QIcon>
#include <QMutex>
#include <QSet>

namespace {

using Skin = GUI_SKIN::CSkinEntry;
using Btn = QOrviaButton;

// Reads the skin for one factory call. Every missing record is reported once per process, so a
// skin without some id does not flood the log from every screen that builds that control.
class SkinReader
{
public:
    // The skin is looked up for each reader, so a skin stored later is used from the next factory
    // call on.
    SkinReader()
        : m_skin(UI::CurrentSkin())
    {
        if (!m_skin)
            warnOnce(QStringLiteral("skin"), 0);
    }

    // Without a skin only that is reported, not every id it lacks.
    QColor color(int id)
    {
        if (!m_skin)
            return QColor();
        QColor *value = m_skin ? m_skin->get_define_color(Skin::DEFINE_COLOR_ID(id)) : nullptr;
        if (!value) {
            warnOnce(QStringLiteral("defined colour"), id);
            return QColor();
        }
        return *value;
    }

    QFont *font(int id)
    {
        if (!m_skin)
            return nullptr;
        QFont *value = m_skin ? m_skin->get_font(Skin::FONT_ID(id)) : nullptr;
        if (!value)
            warnOnce(QStringLiteral("font"), id);
        return value;
    }

    // Checks only that the record exists; its pictures for single states are passed on as they
    // are.
    GUI_SKIN::ButtonImages *buttonImage(unsigned int id)
    {
        if (!m_skin)
            return nullptr;
        GUI_SKIN::ButtonImages *value = m_skin ? m_skin->get_button_image(id) : nullptr;
        if (!value)
            warnOnce(QStringLiteral("button image"), int(id));
        return value;
    }

    // A record without an icon counts as missing, so a caller that gets a record may use its icon
    // without a test.
    GUI_SKIN::IconImages *iconImage(unsigned int id)
    {
        if (!m_skin)
            return nullptr;
        GUI_SKIN::IconImages *value = m_skin ? m_skin->get_icon_image(Skin::ICON_IMAGE_ID(id)) : nullptr;
        if (!value || !value->icon)
            warnOnce(QStringLiteral("icon"), int(id));
        return value && value->icon ? value : nullptr;
    }

    // Returns the picture itself, or null when either the record or its picture is missing.
    QPixmap *pixmapImage(unsigned int id)
    {
        if (!m_skin)
            return nullptr;
        GUI_SKIN::PixmapImages *value = m_skin ? m_skin->get_pixmap_image(id) : nullptr;
        if (!value || !value->image)
            warnOnce(QStringLiteral("pixmap"), int(id));
        return value ? value->image : nullptr;
    }

    // Gives 0 without a skin. Unlike the other readers it reports nothing about the id.
    int coordinate(unsigned short id) { return m_skin ? int(m_skin->get_coordinate_size(id)) : 0; }

private:
    static void warnOnce(const QString &what, int id)
    {
        static QMutex mutex;
        static QSet<QString> warned; // guarded by mutex
        // The kind of record is part of the key, so "font 37" and "button image 37" are each
        // reported once.
        const QString key = what + QLatin1Char(' ') + QString::number(id);
        {
            // The lock covers only the lookup and the insert. It is released before logging, so a
            // message handler never runs while the mutex is held.
            QMutexLocker locker(&mutex);
            if (warned.contains(key))
                return;
            warned.insert(key);
        }
        if (what == QLatin1String("skin"))
            qCWarning(lcWidgets) << "no skin is stored: controls are built without skin values";
        else
            qCWarning(lcWidgets) << "the skin has no" << what << id << "; the control leaves it unset";
    }

    Skin *m_skin;
};

struct Five
{
    QColor n, h, p, s, d;
};

// Chooses which parts a button of this kind has. The bits have to agree with what
// CreateOrviaButton() sets afterwards: kinds 1 and 2 have text and no image, and it skips the
// pictures for them; kinds 2 and 4 have borders, and it gives them border colours. Kind 8 falls to
// the default and has an image alone.
QFlags<Btn::eBtnAttribute> buttonBits(int kind)
{
    using B = Btn;
    const QFlags<B::eBtnAttribute> borders
        = B::eBtnAttr_BorderLeft | B::eBtnAttr_BorderTop | B::eBtnAttr_BorderRight | B::eBtnAttr_BorderBottom;
    switch (kind) {
    case 0:
        return B::eBtnAttr_BgColor | B::eBtnAttr_BgImage | B::eBtnAttr_Image;
    case 1:
        return B::eBtnAttr_BgColor | B::eBtnAttr_Text;
    case 2:
        return B::eBtnAttr_BgColor | B::eBtnAttr_Text | borders;
    case 3:
        return B::eBtnAttr_BgColor | B::eBtnAttr_Image | B::eBtnAttr_Text;
    case 4:
        return B::eBtnAttr_BgColor | B::eBtnAttr_Image | B::eBtnAttr_Text | borders;
    case 5:
        return B::eBtnAttr_Selectable | B::eBtnAttr_BgColor | B::eBtnAttr_Image;
    case 6:
    case 7:
        return B::eBtnAttr_BgColor | B::eBtnAttr_Image;
    default:
        return B::eBtnAttr_Image;
    }
}

// Sets the pictures in the order normal, over, pressed, selected, disabled. A missing icon or
// button image record leaves the button without pictures, and kinds 3 and 4 get none for the
// selected state.
void setButtonImages(Btn *button, SkinReader &skin, int kind, unsigned int imageId, eImgType imageType)
{
    const bool withSelected = kind != 3 && kind != 4;
    switch (imageType) {
    case eImgType_Icon: {
        GUI_SKIN::IconImages *record = skin.iconImage(imageId);
        if (!record)
            return;
        const QSize size = record->size;
        // Each call renders a new pixmap that nothing else owns, hence the shared pointers; the
        // other two cases hand over the skin's own pixmaps.
        auto cut = [&](QIcon::Mode mode) {
            return QSharedPointer<QPixmap>::create(record->icon->pixmap(size, mode, QIcon::Off));
        };
        // QIcon has no pressed mode, so the active picture serves for both over and pressed.
        button->SetImage(cut(QIcon::Normal), cut(QIcon::Active), cut(QIcon::Active),
                         withSelected ? cut(QIcon::Selected) : QSharedPointer<QPixmap>(), cut(QIcon::Disabled));
        break;
    }
    case eImgType_Pixmap: {
        QPixmap *pixmap = skin.pixmapImage(imageId);
        // One picture serves the states alike; when it is missing, null goes to each of them.
        button->SetImage(pixmap, pixmap, pixmap, withSelected ? pixmap : nullptr, pixmap);
        break;
    }
    case eImgType_ButtonImage: {
        GUI_SKIN::ButtonImages *record = skin.buttonImage(imageId);
        if (!record)
            return;
        button->SetImage(record->normal, record->over, record->pressed, withSelected ? record->selected : nullptr,
                         record->disabled);
        break;
    }
    default:
        break;
    }
}

} // namespace

// Returns a button owned by `parent`, or null for a kind outside 0 to 8. The bits in `extra` are
// added to those of the kind and cannot take any away. The picture arguments are ignored for kinds
// 1 and 2, and the text for kinds other than 1 to 4.
QOrviaButton *CreateOrviaButton(eOrviaType kind, QSize size, QString text, unsigned int imageId, eImgType imageType,
                                QWidget *parent, QOrviaButton::eBtnAttribute extra)
{
    if (kind < 0 || kind > 8)
        return nullptr;
    SkinReader skin;
    auto *button = new Btn(parent, buttonBits(kind) | extra);
    // An invalid colour, passed for the states that are to have none. The colour setters take the
    // states in the same order as the pictures, so the fourth value belongs to the selected state.
    const QColor none;
    switch (kind) {
    case 0: {
        button->SetBackgroundColors(skin.color(9), skin.color(10), skin.color(2), none, skin.color(9));
        // Kind 0 marks the selected state with a background picture instead of a colour, so only
        // the fourth picture is given.
        GUI_SKIN::ButtonImages *selected = skin.buttonImage(108);
        button->SetBackgroundImage(nullptr, nullptr, nullptr, selected ? selected->selected : nullptr, nullptr);
        break;
    }
    case 1:
    case 2:
    case 3:
        // Kinds 1, 2 and 3 share their colours. Kind 3 differs in its font, 37 instead of 33, and
        // kind 2 adds a one-pixel border in a single colour for the five states.
        button->SetBackgroundColors(skin.color(11), skin.color(10), skin.color(2), none, skin.color(11));
        button->SetTextColor(skin.color(15), skin.color(8), skin.color(15), none, skin.color(16));
        button->SetFont(skin.font(kind == 3 ? 37 : 33));
        if (kind == 2) {
            const QColor border = skin.color(9);
            button->SetBorderColors(border, border, border, border, border);
            button->SetBorderWidth(1);
        }
        break;
    case 4: {
        button->SetBackgroundColors(skin.color(10), skin.color(9), skin.color(2), none, skin.color(10));
        button->SetTextColor(skin.color(7), skin.color(8), skin.color(15), none, skin.color(7));
        button->SetFont(skin.font(35));
        const QColor border = skin.color(17);
        button->SetBorderColors(border, border, border, border, border);
        button->SetBorderWidth(1);
        break;
    }
    case 5:
        // The only kind created selectable, and the only one given a background colour for the
        // selected state.
        button->SetBackgroundColors(skin.color(10), skin.color(9), skin.color(2), skin.color(10), skin.color(10));
        break;
    case 6:
        button->SetBackgroundColors(skin.color(11), skin.color(10), skin.color(2), none, skin.color(11));
        break;
    case 7:
        // No background in the normal, selected and disabled states, so what lies behind the
        // button stays visible until it is hovered or pressed.
        button->SetBackgroundColors(none, skin.color(9), skin.color(2), none, none);
        break;
    default:
        break;
    }
    // The second pass sets the arrangement. Kinds 3 and 4 both have text and a picture: 3 puts the
    // text first, left-aligned and filling the width, with 12 pixels at each side and 8 between; 4
    // puts the picture first, fits the text, and weights both side margins equally.
    switch (kind) {
    case 1:
    case 2:
        button->SetTextAlign(Qt::AlignCenter);
        button->SetContentsMargins(QMargins(12, 0, 12, 0));
        break;
    case 3:
        button->SetDrawPriority({Btn::eBtnDraw_Text, Btn::eBtnDraw_Image, Btn::eBtnDraw_Movie});
        button->SetTextWidthType(Btn::eBtnTextWidth_Fill);
        button->SetDrawImageScale(Btn::eBtnScale_Original);
        button->SetImageAlign(Qt::AlignCenter);
        button->SetTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
        button->SetContentsMargins(QMargins(12, 0, 12, 0));
        button->SetSpacing(8);
        break;
    case 4:
        button->SetDrawPriority({Btn::eBtnDraw_Image, Btn::eBtnDraw_Text, Btn::eBtnDraw_Movie});
        button->SetTextWidthType(Btn::eBtnTextWidth_Fit);
        button->SetDrawImageScale(Btn::eBtnScale_Original);
        button->SetImageAlign(Qt::AlignCenter);
        button->SetTextAlign(Qt::AlignCenter);
        button->SetContentsMargins(QMargins(0, 0, 0, 0));
        button->SetSpacing(0);
        button->SetMarginType(Btn::eBtnMargin_Weighted);
        button->SetMarginWeight(1.0, 1.0);
        break;
    default:
        button->SetDrawImageScale(Btn::eBtnScale_Original);
        button->SetImageAlign(Qt::AlignCenter);
        button->SetContentsMargins(QMargins(0, 0, 0, 0));
        break;
    }
    // Kinds 1 and 2 have no image bit, so the skin is not asked for a picture and no missing id is
    // reported for them.
    if (kind == 0 || kind >= 3)
        setButtonImages(button, skin, kind, imageId, imageType);
    // A default QSize() is -1 by -1 and leaves the size to the layout; a zero side still counts as
    // a size and is fixed.
    if (size.width() >= 0 && size.height() >= 0)
        button->setFixedSize(size);
    if (kind >= 1 && kind <= 4)
        button->setText(text);
    return button;
}

// Makes a separator without a parent, so it belongs to the caller until a layout or widget takes
// it. Both palette roles get the same colour, which makes the frame one flat colour.
static QFrame *createLineFrame(QColor color, int lineWidth, QFrame::Shape shape)
{
    auto *frame = new QFrame;
    QPalette palette = frame->palette();
    palette.setBrush(QPalette::All, frame->foregroundRole(), QBrush(color));
    palette.setBrush(QPalette::All, frame->backgroundRole(), QBrush(color));
    frame->setPalette(palette);
    frame->setWindowFlags(frame->windowFlags() | Qt::FramelessWindowHint);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(lineWidth);
    // The frame is held at 1 pixel across the line and stays free to stretch along it.
    if (shape == QFrame::HLine)
        frame->setFixedHeight(1);
    else
        frame->setFixedWidth(1);
    return frame;
}

QFrame *CreateHLineFrame(QColor color, int lineWidth)
{
    return createLineFrame(color, lineWidth, QFrame::HLine);
}

QFrame *CreateVLineFrame(QColor color, int lineWidth)
{
    return createLineFrame(color, lineWidth, QFrame::VLine);
}

// Kinds 0, 1 and 4 have a background, a border and 12-pixel side margins; kinds 2 and 3 are bare
// text without margins. A kind outside 0 to 4 gives null.
QOrviaLineEdit *CreateOrviaLineEdit(eOrviaType kind, QString placeholder, QWidget *parent,
                                    QFlags<QOrviaLineEdit::eLineEditAttribute> attributes)
{
    if (kind < 0 || kind > 4)
        return nullptr;
    SkinReader skin;
    const bool framed = kind == 0 || kind == 1 || kind == 4;
    const int bits = framed ? 0x7b : 0x01;
    // The kind's bits are combined with the caller's, so a caller can add attributes but not
    // remove those of the kind.
    auto *edit = new QOrviaLineEdit(parent, attributes | QFlags<QOrviaLineEdit::eLineEditAttribute>(bits));
    const int margin = framed ? 12 : 0;
    edit->SetTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setTextMargins(margin, 0, margin, 0);
    edit->SetTextCursorWidth(1);
    edit->setPlaceholderText(placeholder);
    edit->SetFont(skin.font(kind == 2 ? 31 : 37));
    edit->SetTextColor(skin.color(15), skin.color(8), skin.color(7), skin.color(15), skin.color(16));
    edit->SetHilightColor(skin.color(1));
    edit->SetHilightTextColor(skin.color(15));
    if (framed) {
        // Base and hover colours by kind: 0 takes ids 11 and 9, 1 takes 9 and 10, and 4 takes 11
        // and 10.
        const QColor base = skin.color(kind == 1 ? 9 : 11);
        const QColor hover = skin.color(kind == 0 ? 9 : 10);
        edit->SetBackgroundColors(base, hover, base, base, base);
        // Only the fourth state has a border colour; the invalid colours leave the other four
        // without one.
        edit->SetBorderColors(QColor(), QColor(), QColor(), skin.color(0), QColor());
        edit->SetBorderWidth(1);
    }
    return edit;
}

namespace {

// An `offId` of 0 means there is no off picture: it is not looked up, so no warning is logged for
// it. A missing record leaves that side as the box was created.
void setToggleImages(QOrviaToggleBox *box, SkinReader &skin, unsigned int onId, unsigned int offId)
{
    if (GUI_SKIN::ButtonImages *on = skin.buttonImage(onId))
        box->SetOnImage(on->normal, on->over, on->pressed, on->selected, on->disabled);
    if (offId == 0)
        return;
    if (GUI_SKIN::ButtonImages *off = skin.buttonImage(offId))
        box->SetOffImage(off->normal, off->over, off->pressed, off->selected, off->disabled);
}

// Shared by both CreateOrviaCheckBox() overloads, which have already checked the kind. Kind 2 has
// an on picture only; kinds 0 and 1 share a pair, and kind 1 adds the text, for which alone
// `color` is used.
QOrviaCheckBox *createCheckBox(eOrviaType kind, const QString &text, QColor color, SkinReader &skin, QWidget *parent)
{
    auto *box = new QOrviaCheckBox(
        parent, kind == 1 ? QOrviaCheckBox::eCheckAttr_Text : QFlags<QOrviaCheckBox::eCheckAttribute>());
    if (kind == 2) {
        setToggleImages(box, skin, 109, 0);
        return box;
    }
    setToggleImages(box, skin, 80, 79);
    if (kind == 1) {
        QFont *font = skin.font(37);
        box->SetFont(font, font, font, font, font);
        // One colour for the five states, so the text of a disabled box looks the same as that of
        // an enabled one.
        box->SetTextColor(color, color, color, color, color);
        box->SetText(text);
        box->SetTextMargin(QMargins(8, 0, 0, 0));
    }
    return box;
}

} // namespace

// Takes the text colour as a skin id. The id is read for kind 1 only, so a box without text does
// not report a missing colour. A Qt::GlobalColor argument also lands here, since an enum converts
// to int before it converts to QColor; wrap it in QColor to reach the other overload.
QOrviaCheckBox *CreateOrviaCheckBox(eOrviaType kind, QString text, int colorId, QWidget *parent)
{
    if (kind < 0 || kind > 2)
        return nullptr;
    SkinReader skin;
    return createCheckBox(kind, text, kind == 1 ? skin.color(colorId) : QColor(), skin, parent);
}

QOrviaCheckBox *CreateOrviaCheckBox(eOrviaType kind, QString text, QColor color, QWidget *parent)
{
    if (kind < 0 || kind > 2)
        return nullptr;
    SkinReader skin;
    return createCheckBox(kind, text, color, skin, parent);
}

// Kind 0 is the picture alone and kind 1 adds text. Unlike in a check box, the text has its own
// colour, id 16, when disabled.
QOrviaRadioBox *CreateOrviaRadioBox(eOrviaType kind, QString text, QWidget *parent)
{
    if (kind < 0 || kind > 1)
        return nullptr;
    SkinReader skin;
    auto *box = new QOrviaRadioBox(
        parent, kind == 1 ? QOrviaRadioBox::eRadioAttr_Text : QFlags<QOrviaRadioBox::eRadioAttribute>());
    setToggleImages(box, skin, 111, 110);
    if (kind == 1) {
        QFont *font = skin.font(37);
        box->SetFont(font, font, font, font, font);
        const QColor c = skin.color(15);
        box->SetTextColor(c, c, c, c, skin.color(16));
        box->SetText(text);
        box->SetTextMargin(QMargins(8, 0, 0, 0));
    }
    return box;
}

// `face` styles the closed box and `list` the drop-down, each on its own. The range check also
// keeps `face` inside the seven rows of faceColours.
QOrviaCombobox *CreateOrviaComboBox(eOrviaType face, eOrviaType list, QWidget *parent)
{
    if (face < 0 || face > 6 || list < 0 || list > 4)
        return nullptr;
    SkinReader skin;
    // Background and border colour ids for each face. Face 1 has background 10 with border 17,
    // while faces 0, 2, 4 and 5 use one id for both, so their border does not stand out.
    static const int faceColours[7][2] = {{11, 11}, {10, 17}, {11, 11}, {9, 17}, {11, 11}, {9, 9}, {9, 17}};
    PaletteData facePalette, listPalette;
    facePalette.font = listPalette.font = skin.font(37);
    facePalette.alignment = listPalette.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor text = skin.color(15), textDisabled = skin.color(16), pressed = skin.color(2);
    const QColor faceBg = skin.color(faceColours[face][0]), faceBorder = skin.color(faceColours[face][1]);
    const QColor listBg = skin.color(4), selected = skin.color(0);
    // With lists 1 and 4 the selected entry keeps the plain list background.
    const bool selectedShows = list == 0 || list == 2 || list == 3;
    // Fills both palettes state by state; text differs only when disabled. In the list, pressed is
    // tested first, then selected: for list 0 the selected background is colour 0, for list 1 it
    // is colour 4 like the rest. The hovered entry is outlined in colour 0, and in the other
    // states the border has the list's background colour.
    for (int s = 0; s < 5; ++s) {
        facePalette.textColors[s] = listPalette.textColors[s] = s == eComboState_Disabled ? textDisabled : text;
        facePalette.bgColors[s] = s == eComboState_Pressed ? pressed : faceBg;
        facePalette.borderColors[s] = faceBorder;
        listPalette.bgColors[s] = s == eComboState_Pressed ? pressed
            : s == eComboState_Selected && selectedShows   ? selected
                                                           : listBg;
        listPalette.borderColors[s] = s == eComboState_Hover ? selected : listBg;
    }
    auto *box = new QOrviaCombobox(facePalette, listPalette, parent);
    auto *bar = new UI::QPxScrollBar(Qt::Vertical, box);
    // A widget does not own the style set on it; the bar does, so the style goes with the list.
    auto *barStyle = new UI::QPxScrollBarStyle;
    barStyle->setParent(bar);
    barStyle->setPM_ScrollBarExtent(skin.coordinate(30));
    bar->setStyle(barStyle);
    // The groove looks the same in its three states, so the normal picture is given three times.
    if (GUI_SKIN::ButtonImages *groove = skin.buttonImage(35))
        bar->setPixmapBG(groove->normal, groove->normal, groove->normal);
    // In Qt's terms "add line" is the arrow that raises the value, which in a vertical bar scrolls
    // down; "sub line" is the one that scrolls up.
    if (GUI_SKIN::ButtonImages *down = skin.buttonImage(31))
        bar->setPixmapAddLine(down->normal, down->over, down->pressed);
    if (GUI_SKIN::ButtonImages *up = skin.buttonImage(32))
        bar->setPixmapSubLine(up->normal, up->over, up->pressed);
    if (GUI_SKIN::ButtonImages *handle = skin.buttonImage(36))
        bar->setPixmapSlider(handle->normal, handle->over, handle->pressed);
    const int k = skin.coordinate(26);
    // The two margins cancel out, such as 2 and -2 for k = 2, so the handle is shifted sideways
    // and keeps its width.
    bar->setSliderAdjustMargin(QMargins(k, 0, -k, 0));
    box->setVerticalScrollBar(bar);
    GUI_SKIN::ButtonImages *closed = skin.buttonImage(43);
    GUI_SKIN::ButtonImages *open = skin.buttonImage(44);
    // Either arrow may be null when the skin lacks its record; the combo box is returned all the
    // same.
    box->setDropdownPm(closed ? closed->normal : nullptr, open ? open->normal : nullptr);
    return box;
}
