// The gallery program: shows every skinned control of the widget set with the real skin.
//   widget_gallery [--geometry]
// --geometry prints each control's name and global rectangle once the window is on screen, then
// exits. The drop lists are placed with move(), which only an X server honours, so the program
// asks for the xcb platform unless told otherwise.
#include "Widgets/WidgetSkin.h"
#include "SkinLoader.h"
#include "WidgetGallery.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTest>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcGallery, "ruridure.gallery")

int main(int argc, char **argv)
{
    // Read before Qt sees the arguments: on xcb Qt takes "-geometry" (and so "--geometry") as its own.
    bool printGeometry = false;
    for (int i = 1; i < argc; ++i)
        printGeometry = printGeometry || qstrcmp(argv[i], "--geometry") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    if (!skin) {
        qCCritical(lcGallery) << "the skin did not load:" << error;
        return 1;
    }
    UI::SetCurrentSkin(skin);
    QScopedPointer<QWidget> gallery(buildWidgetGallery());
    gallery->show();
    if (!printGeometry)
        return app.exec();
    if (!QTest::qWaitForWindowExposed(gallery.data(), 10000)) {
        qCCritical(lcGallery) << "the gallery window was not shown";
        return 1;
    }
    QTextStream(stdout) << galleryGeometry(gallery.data());
    return 0;
}
