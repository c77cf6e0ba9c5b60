/*
 * Builds one window that shows the skinned controls side by side and reports where they ended up
 * on screen. Four helpers each fill a box with one family of controls, and the window's grid
 * places the boxes. Controls that pass through named() get an object name and a marker property,
 * and the report later picks widgets by that marker alone. The current skin is handed to every
 * helper and may be null, in which case colours, sizes and pictures fall back or are left out.
 */
#include "WidgetGallery.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/PxToolBox.h"
#include "Widgets/PxViewHeader.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Set on the controls to be reported and read back in galleryGeometry(), which thereby skips
// captions, boxes and the inner parts of compound widgets.
const char kControlProperty[] = "galleryControl";

using Skin = GUI_SKIN::CSkinEntry;

// The combo boxes keep plain pointers to their entry records; the window owns them.
class RecordKeeper : public QObject
{
public:
    using QObject::QObject;
    // Runs when the window deletes its children, the keeper being one of them, so the records last
    // as long as the window does.
    ~RecordKeeper() override { qDeleteAll(records); }
    // The returned record still belongs to the keeper; deleting it elsewhere would free it twice.
    QOrviaDroplistItemData *make(int style, const QString &text, qint64 key, bool all = false)
    {
        auto *record = new QOrviaDroplistItemData(style);
        record->text = text;
        record->key = key;
        record->all = all;
        records << record;
        return record;
    }
    QList<QOrviaDroplistItemData *> records;
};

// Hands back the same pointer with its own type, so a control can be marked inside the addWidget()
// call. The name becomes the first field of its report line.
template<typename T>
T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    widget->setProperty(kControlProperty, true);
    return widget;
}

// Dark gray stands in both when there is no skin and when the skin has no colour for the id, so
// callers need no null check.
QColor defined(Skin *skin, int id)
{
    QColor *color = skin ? skin->get_define_color(Skin::DEFINE_COLOR_ID(id)) : nullptr;
    return color ? *color : QColor(Qt::darkGray);
}

QOrviaLabel *caption(const QString &text, Skin *skin, QWidget *parent)
{
    auto *label = new QOrviaLabel(text, parent, {});
    label->SetTextColor(defined(skin, 15));
    if (skin)
        label->SetFont(skin->get_font(Skin::FONT_ID(37)));
    return label;
}

// One row per kind: the caption in column 0, the image types in columns 1 to 3. Kinds 1 and 2 get
// a single button with a plain name such as "button1", while kind 3 yields "button3_icon",
// "button3_pixmap" and "button3_image".
QWidget *buttons(Skin *skin, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(6);
    const char *const typeNames[] = {"icon", "pixmap", "image"};
    // Indexed by type together with typeNames, and the same number is cast to eImgType, so the
    // order of both arrays has to follow that enum.
    const unsigned int imageIds[] = {1, 0, 21};
    for (int kind = 0; kind <= 8; ++kind) {
        grid->addWidget(caption(QStringLiteral("button %1").arg(kind), skin, box), kind, 0);
        const bool textOnly = kind == 1 || kind == 2;
        // Not the same set as textOnly: kinds 3 and 4 are wide too, yet still come in all three
        // image types.
        const bool wide = kind >= 1 && kind <= 4;
        const QSize size = wide ? QSize(110, 30) : QSize(48, 36);
        for (int type = 0; type < (textOnly ? 1 : 3); ++type) {
            QOrviaButton *button
                = CreateOrviaButton(kind, size, QStringLiteral("Button"), imageIds[type], eImgType(type), box);
            const QString name = textOnly ? QStringLiteral("button%1").arg(kind)
                                          : QStringLiteral("button%1_%2").arg(kind).arg(typeNames[type]);
            grid->addWidget(named(button, name), kind, type + 1);
        }
    }
    return box;
}

QWidget *inputs(Skin *skin, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(6);
    for (int kind = 0; kind <= 4; ++kind) {
        QOrviaLineEdit *edit = CreateOrviaLineEdit(kind, QStringLiteral("line edit %1").arg(kind), box);
        // A fixed size keeps the reported geometry independent of the text and the font.
        edit->setFixedSize(180, 30);
        column->addWidget(named(edit, QStringLiteral("lineedit%1").arg(kind)));
    }
    // Created without a parent; addLayout() below makes it part of the column, which then owns it.
    // The check boxes themselves are children of the box.
    auto *toggles = new QHBoxLayout;
    for (int kind = 0; kind <= 2; ++kind) {
        QOrviaCheckBox *check = CreateOrviaCheckBox(kind, QStringLiteral("Check %1").arg(kind), 15, box);
        toggles->addWidget(named(check, QStringLiteral("checkbox%1").arg(kind)));
    }
    column->addLayout(toggles);
    auto *radios = new QHBoxLayout;
    for (int kind = 0; kind <= 1; ++kind) {
        QOrviaRadioBox *radio = CreateOrviaRadioBox(kind, QStringLiteral("Radio %1").arg(kind), box);
        radios->addWidget(named(radio, QStringLiteral("radio%1").arg(kind)));
    }
    column->addLayout(radios);
    // Captions are normally unmarked; this one goes through named() because here the label itself
    // is the control on show.
    column->addWidget(named(caption(QStringLiteral("Skinned label"), skin, box), QStringLiteral("label")));
    // Takes up the spare height, so the controls stay packed at the top.
    column->addStretch(1);
    return box;
}

QWidget *combos(Skin *skin, RecordKeeper *keeper, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Stays null without a skin or without that image, and the records then get a null check
    // image.
    QPixmap *check = nullptr;
    if (GUI_SKIN::ButtonImages *mark = skin ? skin->get_button_image(109) : nullptr)
        check = mark->normal;
    for (int face = 0; face <= 6; ++face) {
        // Seven faces share five lists, so faces 5 and 6 reuse lists 0 and 1 and are named
        // "combo_f5_l0" and "combo_f6_l1".
        const int list = face % 5;
        QOrviaCombobox *combo = CreateOrviaComboBox(face, list, box);
        combo->setSize(200, 30);
        combo->setFixedSize(200, 30);
        int entries = 3;
        if (face == 0)
            entries = 10;
        else if (face == 1)
            entries = 11;
        // Face 2 gets checkable entries: an "All" record with key 100, then cameras with keys 101
        // to 103. The check image is set in a second pass, over the records the combo itself
        // returns.
        if (face == 2) {
            combo->insertitem(keeper->make(DropListItem_CheckText, QStringLiteral("All"), 100, true));
            for (int i = 1; i <= 3; ++i)
                combo->insertitem(keeper->make(DropListItem_CheckText, QStringLiteral("Camera %1").arg(i), 100 + i));
            for (QOrviaDroplistItemData *record : combo->getStyleItemList(DropListItem_CheckText))
                record->checkImage = check;
        } else {
            for (int i = 1; i <= entries; ++i)
                combo->insertitem(keeper->make(DropListItem_Text, QStringLiteral("Entry %1").arg(i), i));
        }
        // The three list-holding boxes stand side by side on top, so their lists open over empty room.
        const int row = face < 3 ? 0 : 1 + (face - 3) / 2;
        // Faces 0 to 2 fill row 0. The rest go in pairs: face 3 lands at row 1, column 0, face 4
        // at row 1, column 1, and face 6 at row 2, column 1.
        const int col = face < 3 ? face : (face - 3) % 2;
        grid->addWidget(named(combo, QStringLiteral("combo_f%1_l%2").arg(face).arg(list)), row, col,
                        Qt::AlignTop | Qt::AlignLeft);
        // The boxes are only 30 high and aligned to the top, so the remainder of these 260 pixels
        // is the empty room for the lists.
        if (face == 2)
            grid->setRowMinimumHeight(0, 260);
    }
    return box;
}

QWidget *containers(Skin *skin, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setSpacing(12);

    auto *bar = new UI::QPxScrollBar(Qt::Vertical, box);
    auto *barStyle = new UI::QPxScrollBarStyle;
    // QWidget::setStyle() does not take ownership, so the style is parented to the bar and goes
    // away with it.
    barStyle->setParent(bar);
    barStyle->setPM_ScrollBarExtent(skin ? int(skin->get_coordinate_size(30)) : 14);
    bar->setStyle(barStyle);
    // Gives null without a skin, which is why each use tests the result before touching its
    // pictures.
    auto image = [skin](unsigned int id) { return skin ? skin->get_button_image(id) : nullptr; };
    if (GUI_SKIN::ButtonImages *groove = image(35))
        bar->setPixmapBG(groove->normal, groove->normal, groove->normal);
    if (GUI_SKIN::ButtonImages *handle = image(36))
        bar->setPixmapSlider(handle->normal, handle->over, handle->pressed);
    const int k = skin ? int(skin->get_coordinate_size(26)) : 2;
    // The two margins cancel out: with k at 2 they are 2 on the left and -2 on the right, a sum of
    // zero.
    bar->setSliderAdjustMargin(QMargins(k, 0, -k, 0));
    bar->setRange(0, 100);
    bar->setPageStep(20);
    bar->setFixedHeight(180);
    row->addWidget(named(bar, QStringLiteral("scrollbar")));

    row->addWidget(named(CreateVLineFrame(defined(skin, 4), 1), QStringLiteral("vline")));

    auto *toolBox = new UI::QPxToolBox(box);
    toolBox->setFixedSize(200, 200);
    const char *const sections[] = {"Devices", "Groups", "Maps"};
    for (int i = 0; i < 3; ++i) {
        QOrviaButton *header
            = CreateOrviaButton(1, QSize(-1, 26), QString::fromLatin1(sections[i]), 0, eImgType(-1), nullptr);
        auto *contents = new UI::PixmapWidget(nullptr, QString());
        contents->setColors(defined(skin, 11));
        auto *item = new UI::QPxToolBoxItem(header, contents, nullptr);
        // The middle section, "Groups", starts closed and the other two open, so both states are
        // visible. The slot after the loop is called by hand once all three sections are in.
        item->setContentsVisible(i != 1);
        toolBox->addToolBoxItem(named(item, QStringLiteral("toolbox_section%1").arg(i)));
    }
    toolBox->slotItemContentsVisibleChanged();
    row->addWidget(named(toolBox, QStringLiteral("toolbox")));

    auto *right = new QVBoxLayout;
    auto *header = new UI::QPxViewHeader(box);
    header->setHeaderLabelText(QStringLiteral("View header"));
    header->setFixedWidth(240);
    // These two buttons are left unmarked, so the report covers the header as a whole.
    for (const char *name : {"add", "remove"}) {
        auto *button = new UI::PsButton(nullptr, 0, QString::fromLatin1(name));
        if (GUI_SKIN::ButtonImages *search = image(21))
            button->LoadImageEx(search->normal, search->over, search->pressed, search->selected, search->disabled, 5);
        header->addButton(QString::fromLatin1(name), button);
    }
    right->addWidget(named(header, QStringLiteral("viewheader")));
    right->addWidget(named(CreateHLineFrame(defined(skin, 4), 1), QStringLiteral("hline")));
    auto *psButton = new UI::PsButton(box, UI::PsButton::PsStyle_Selectable, QStringLiteral("psbutton"));
    if (GUI_SKIN::ButtonImages *search = image(21))
        psButton->LoadImageEx(search->normal, search->over, search->pressed, search->selected, search->disabled, 5);
    // Only the marker is set here, not a name, so the report line shows whatever object name the
    // button already has.
    psButton->setProperty(kControlProperty, true);
    right->addWidget(psButton);
    right->addStretch(1);
    row->addLayout(right);
    row->addStretch(1);
    return box;
}

} // namespace

// The window comes back hidden and without a parent, so the caller has to show and delete it.
QWidget *buildWidgetGallery()
{
    Skin *skin = UI::CurrentSkin();
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("gallery"));
    window->setWindowTitle(QStringLiteral("Widget gallery"));
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, defined(skin, 9));
    window->setPalette(palette);
    auto *keeper = new RecordKeeper(window);

    auto *grid = new QGridLayout(window);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(16);
    // The buttons span both rows of column 0; the containers lie under the inputs and combos,
    // across columns 1 and 2.
    grid->addWidget(buttons(skin, window), 0, 0, 2, 1);
    grid->addWidget(inputs(skin, window), 0, 1);
    grid->addWidget(combos(skin, keeper, window), 0, 2);
    grid->addWidget(containers(skin, window), 1, 1, 1, 2);
    return window;
}

// Writes one line per marked control: name, global x and y, width, height. A line edit's line ends
// in "180 30". Call it once the window is shown and laid out, as earlier positions are not final.
QString galleryGeometry(const QWidget *gallery)
{
    QString report;
    // The search is recursive, so controls nested inside the helper boxes are found as well.
    for (const QWidget *control : gallery->findChildren<QWidget *>()) {
        if (!control->property(kControlProperty).toBool())
            continue;
        const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
        report += QStringLiteral("%1 %2 %3 %4 %5\n")
                      .arg(control->objectName())
                      .arg(topLeft.x())
                      .arg(topLeft.y())
                      .arg(control->width())
                      .arg(control->height());
    }
    return report;
}
