#include "LiveSnapshot.h"

#include "Widgets/SaveFileDialog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcLiveSnapshot, "ruridure.live.snapshot", QtInfoMsg)

namespace REZEZIVED2 {
namespace LiveSnapshot {

namespace {

// One file-name component made from a device's text.
QString safeBase(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.replace(QLatin1String(".."), QLatin1String("__"));
    name.remove(QChar(0));
    return name.trimmed();
}

} // namespace

QString SnapshotFolder(const QString &preference)
{
    if (!preference.isEmpty())
        return preference;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

QString ProposedPath(const QString &folder, const QString &name, const QDateTime &now)
{
    QString base = safeBase(name);
    if (base.isEmpty())
        base = now.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    return folder + QLatin1Char('/') + base + QStringLiteral(".bmp");
}

QString FileFilter()
{
    return QCoreApplication::translate("LiveSnapshot", "%1 Files (*.%2);;%3 Files (*.%4);;All Files (*)")
        .arg(QStringLiteral("BMP"), QStringLiteral("bmp"), QStringLiteral("JPG"), QStringLiteral("jpg"));
}

QByteArray EncodeImage(const QImage &image, const QString &path)
{
    if (path.isEmpty() || image.isNull())
        return QByteArray();
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name is no extension.
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return QByteArray();
    const QByteArray format = path.mid(dot + 1).toLatin1();
    if (format.isEmpty())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData(), -1))
        return QByteArray();
    return bytes;
}

bool SaveImage(const QImage &image, const QString &path)
{
    const QByteArray bytes = EncodeImage(image, path);
    QSaveFile file(path);
    const bool result
        = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    qCDebug(lcLiveSnapshot, "result = %d", int(result));
    return result;
}

QScreen *ScreenOf(QWidget *widget)
{
    if (widget) {
        QWidget *top = widget->window();
        if (QWindow *handle = top ? top->windowHandle() : nullptr) {
            if (QScreen *screen = handle->screen())
                return screen;
        }
        if (QScreen *screen = widget->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

QImage GrabWidgetFromScreen(QWidget *widget, double ratio)
{
    QScreen *screen = widget ? ScreenOf(widget) : nullptr;
    if (!screen)
        return QImage();
    if (ratio <= 0.0)
        ratio = 1.0;
    const QPoint global = widget->mapToGlobal(QPoint(0, 0));
    // Grabbing the whole screen takes coordinates relative to that screen's own corner.
    const QPoint onScreen = global - screen->geometry().topLeft();
    const int width = int(widget->width() / ratio);
    const int height = int(widget->height() / ratio);
    return screen->grabWindow(0, onScreen.x(), onScreen.y(), width, height).toImage();
}

namespace {
SaveNameAsker &asker()
{
    static SaveNameAsker current;
    return current;
}
} // namespace

void SetSaveNameAsker(SaveNameAsker replacement)
{
    asker() = std::move(replacement);
}

QString AskSaveName(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &proposed,
                    const QString &filter)
{
    return UI::AskWrittenPath(parent, skin, caption, proposed, filter, {}, asker());
}

std::optional<bool> AskAndSave(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QImage &image,
                               const QString &preference, const QString &name)
{
    const QString proposed = ProposedPath(SnapshotFolder(preference), name, QDateTime::currentDateTime());
    const QString chosen = AskSaveName(parent, skin, caption, proposed, FileFilter());
    if (chosen.isEmpty())
        return std::nullopt;
    return SaveImage(image, chosen);
}

} // namespace LiveSnapshot
} // namespace REZEZIVED2
