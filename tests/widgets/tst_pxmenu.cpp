/*
 * Compares the sizes and painted pixels of QPxMenu, QPxContextMenu and QPxStyleProxyMenu with what
 * the loaded skin defines. initTestCase() must run first, since it loads the skin, makes it
 * current and hands it to the container used by the context menu. Most tests then fill a menu, let
 * shoot() pop it up and return its image, and use actionGeometry() to find the pixel to compare.
 * Expected colours, fonts and the arrow are looked up in the skin by id, while sizes and opacities
 * are written out as numbers.
 */
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/PxMenu.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>

namespace {

using Container = TestContainer;

// The result of get_define_color() is dereferenced unchecked, so id must be one the skin has a
// colour for.
QColor defined(GUI_SKIN::CSkinEntry *skin, int id)
{
    return *skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id));
}

// Returns a null image if the menu is not exposed in time, and the caller's pixel comparison then
// fails. The fixed format matters to subMenuArrowFromSkin(), because QImages of different formats
// never compare equal.
QImage shoot(QMenu *menu)
{
    menu->popup(QPoint(50, 50));
    if (!QTest::qWaitForWindowExposed(menu))
        return QImage();
    return menu->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPxMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void itemSizes();
    void unselectedItemShowsMenuBackground();
    void selectedItemFilledWithHighlight();
    void subMenuPaintedAtNinetyPercent();
    void subMenuArrowFromSkin();
    void iconsDoNotShowButWiden();
    void colourSetters();
    void contextMenuDiffers();
    void nonMenuOptionDrawsNothing();

private:
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    Container m_container;
};

void TestPxMenu::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    // A failure here makes QTest skip the remaining tests, so they can use m_skin without checking
    // it.
    QVERIFY2(m_skin, qPrintable(error));
    UI::SetCurrentSkin(m_skin);
    m_container.m_pSkinEntry = m_skin;
}

void TestPxMenu::itemSizes()
{
    QPxMenu menu;
    QAction *first = menu.addAction(QStringLiteral("Live"));
    QAction *separator = menu.addSeparator();
    QAction *second = menu.addAction(QStringLiteral("Playback"));
    menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.actionGeometry(first).height(), 28);
    QCOMPARE(menu.actionGeometry(separator).height(), 8);
    QCOMPARE(menu.actionGeometry(second).height(), 28);
    QCOMPARE(menu.actionGeometry(first).top(), 4); // the vertical margin
    QVERIFY(menu.width() >= 185);
    QCOMPARE(menu.pxStyle()->styleHint(QStyle::SH_Menu_Scrollable), 1);
    // A scroller is as tall as a normal item, 28.
    QCOMPARE(menu.pxStyle()->pixelMetric(QStyle::PM_MenuScrollerHeight), 28);
}

// The base style's panel used to cover the menu's own background: unselected items read white.
void TestPxMenu::unselectedItemShowsMenuBackground()
{
    QPxMenu menu;
    QAction *item = menu.addAction(QStringLiteral("Live"));
    menu.addAction(QStringLiteral("Playback"));
    const QImage shot = shoot(&menu);
    const QRect r = menu.actionGeometry(item);
    // Five pixels in from the right end the short text is long over, so the pixel shows the item's
    // background. The same spot is used in the tests below.
    QCOMPARE(shot.pixelColor(r.right() - 5, r.center().y()), defined(m_skin, 4));
    // The border in the colour of skin line 2.
    QCOMPARE(shot.pixelColor(0, 2).rgb(), m_skin->get_skin_line_info(2)->color.rgb());
}

void TestPxMenu::selectedItemFilledWithHighlight()
{
    QPxMenu menu;
    menu.addAction(QStringLiteral("Live"));
    QAction *item = menu.addAction(QStringLiteral("Playback"));
    // Makes the item current without a mouse or key event. It is then painted as selected in the
    // first shot.
    menu.setActiveAction(item);
    const QImage shot = shoot(&menu);
    const QRect r = menu.actionGeometry(item);
    QCOMPARE(shot.pixelColor(r.right() - 5, r.center().y()), defined(m_skin, 2));
}

void TestPxMenu::subMenuPaintedAtNinetyPercent()
{
    QPxMenu menu;
    QPxMenu *sub = menu.addPxMenu(QStringLiteral("Layout"));
    QAction *item = sub->addAction(QStringLiteral("1x1"));
    sub->addAction(QStringLiteral("2x2"));
    QCOMPARE(sub->opacity(), 0.9);
    QCOMPARE(sub->pxStyle()->opacity(), 0.9);
    QCOMPARE(menu.opacity(), 1.0);
    // A submenu built by the caller starts apart from addPxMenu(text), but must get the same
    // opacity once it is added.
    auto *own = new QPxMenu(QStringLiteral("Own"), &menu);
    menu.addPxMenu(own);
    QCOMPARE(own->opacity(), 0.9);

    const QImage shot = shoot(sub);
    const QRect r = sub->actionGeometry(item);
    const QColor pixel = shot.pixelColor(r.right() - 5, r.center().y());
    // 0.9 * 255 is 229.5, so alpha comes out near 230. The tolerance of 2 here and for the colours
    // below absorbs the rounding of premultiplied pixels.
    QVERIFY2(qAbs(pixel.alpha() - 230) <= 2, qPrintable(QString::number(pixel.alpha())));
    const QColor background = defined(m_skin, 4);
    QVERIFY(qAbs(pixel.red() - background.red()) <= 2 && qAbs(pixel.blue() - background.blue()) <= 2);
}

void TestPxMenu::subMenuArrowFromSkin()
{
    GUI_SKIN::ButtonImages *arrows = m_skin->get_button_image(78);
    QVERIFY(arrows && arrows->normal && arrows->over);
    QPxMenu menu;
    QPxMenu *sub = menu.addPxMenu(QStringLiteral("Layout"));
    sub->addAction(QStringLiteral("1x1"));
    QAction *subAction = menu.actions().first();
    const QImage idle = shoot(&menu);
    const QRect r = menu.actionGeometry(subAction);
    // QRect::right() is left + width - 1. For an item 200 wide and an arrow 10 wide the box starts
    // at 199 - 11 - 10 = 178.
    const QRect box(r.right() - r.left() - 11 - arrows->normal->width(), r.top(), arrows->normal->width(), r.height());
    // The box is as wide as the arrow, so the centring only moves it vertically.
    const QRect at = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, arrows->normal->size(), box);
    QImage expected(arrows->normal->size(), QImage::Format_ARGB32);
    // The arrow is painted over the menu's background colour, so its translucent pixels blend as
    // they do in the menu.
    expected.fill(defined(m_skin, 4));
    {
        // The inner scope ends the painter before the image is compared.
        QPainter p(&expected);
        p.drawPixmap(0, 0, *arrows->normal);
    }
    QCOMPARE(idle.copy(at), expected);
}

void TestPxMenu::iconsDoNotShowButWiden()
{
    QPxStyleProxyMenu style;
    QStyleOptionMenuItem option;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("Live");
    // For contents of 100 x 20 the plain item is 100 - 6 + 12 + 25 = 131 wide, and 28 high
    // whatever height is passed in. An icon makes it 137.
    const QSize plain = style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 20), nullptr);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    option.icon = QIcon(pixmap);
    const QSize withIcon = style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 20), nullptr);
    QCOMPARE(withIcon.width() - plain.width(), 6);
    QCOMPARE(plain, QSize(100 - 6 + 12 + 25, 28));
    // An icon size of 0 leaves the icon no room to be drawn, although its presence widens the
    // item.
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 0);
    option.icon = QIcon();
    // The submenu type adds 12 more: 100 - 6 + 12 + 12 + 25 = 143.
    option.menuItemType = QStyleOptionMenuItem::SubMenu;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 20), nullptr).width(),
             100 - 6 + 12 + 12 + 25);
    // In a menu item's text the part after the tab is the shortcut. Having one adds 20: 100 - 6 +
    // 20 + 12 + 25 = 151.
    option.text = QStringLiteral("Copy\tCtrl+C");
    option.menuItemType = QStyleOptionMenuItem::Normal;
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize(100, 20), nullptr).width(),
             100 - 6 + 20 + 12 + 25);
}

void TestPxMenu::colourSetters()
{
    QPxMenu menu;
    const QColor before = menu.palette().color(QPalette::WindowText);
    menu.setTextColor(QColor());
    QCOMPARE(menu.palette().color(QPalette::WindowText), before);
    menu.setTextColor(Qt::red);
    QCOMPARE(menu.palette().color(QPalette::ButtonText), QColor(Qt::red));
    // An invalid colour means something else here than for the text: it is not ignored but turns
    // the background off, so the pixel near the bottom edge has alpha 0.
    menu.setBackGroundColor(QColor());
    menu.addAction(QStringLiteral("Live"));
    const QImage shot = shoot(&menu);
    QCOMPARE(shot.pixelColor(menu.width() / 2, menu.height() - 2).alpha(), 0);
}

void TestPxMenu::contextMenuDiffers()
{
    QPxContextMenu menu(nullptr, &m_container);
    QAction *item = menu.addAction(QStringLiteral("Delete"));
    QPxContextMenu *sub = menu.addPxMenu(QStringLiteral("More"));
    QCOMPARE(sub->opacity(), 0.9);
    // Only size and family are compared, so other font attributes may differ from the skin's font
    // 10.
    QCOMPARE(menu.font().pixelSize(), m_skin->get_font(10)->pixelSize());
    QCOMPARE(menu.font().family(), m_skin->get_font(10)->family());
    // The context menu leaves scrolling to the application's style, where QPxMenu forces the hint
    // to 1.
    QVERIFY(menu.pxStyle()->styleHint(QStyle::SH_Menu_Scrollable)
            == QApplication::style()->styleHint(QStyle::SH_Menu_Scrollable));
    const QImage shot = shoot(&menu);
    // Column 0 is where a QPxMenu shows its border line; here it has the plain background colour.
    QCOMPARE(shot.pixelColor(0, menu.actionGeometry(item).center().y()), defined(m_skin, 4)); // no border
    QVERIFY(menu.width() >= 185);
}

void TestPxMenu::nonMenuOptionDrawsNothing()
{
    QPxStyleProxyMenu style;
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    // A button option is no QStyleOptionMenuItem, so the style must leave the blue image untouched
    // instead of handing the button on to a base style.
    QStyleOptionButton button;
    button.rect = image.rect();
    style.drawControl(QStyle::CE_PushButton, &button, &painter);
    painter.end();
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
}

QTEST_MAIN(TestPxMenu)
#include "tst_pxmenu.moc"
