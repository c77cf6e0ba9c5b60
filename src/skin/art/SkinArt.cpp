// The skin's asset tool: draws every picture the manifest lists, the alarm sound, the resource
// collection file that rcc compiles, and a contact sheet of all pictures for review.
//
//   skin_art <manifest> <output folder>
//
// Everything is drawn without antialiasing from integer geometry, so the output is the same bytes
// on every run, and each state's glyph colour appears as exact pixels: a screenshot tells the state.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcArt, "ruridure.skinart")

struct Picture
{
    QString name;
    QSize size;
    QString style;
};

enum State { Normal, Pressed, Over, Disabled, Selected };

// Glyph colours by state, taken from the skin's define colours (theme 0).
QColor stateColour(State state)
{
    switch (state) {
    case Pressed:
        return QColor(10, 133, 235); // define colour 0
    case Over:
        return QColor(250, 250, 250); // define colour 15
    case Disabled:
        return QColor(59, 83, 106); // define colour 4
    case Selected:
        return QColor(16, 168, 42); // define colour 14
    case Normal:
        break;
    }
    return QColor(170, 190, 206); // define colour 8
}

const QColor TileBackground(8, 23, 35); // define colour 10

// Splits "btn_top_exit_nor" into its words and the state its last word names.
State splitName(const QString &name, QStringList *words)
{
    *words = name.split(QRegularExpression(QStringLiteral("[_-]")), Qt::SkipEmptyParts);
    static const QHash<QString, State> suffixes = {
        {QStringLiteral("nor"), Normal},       {QStringLiteral("press"), Pressed},  {QStringLiteral("click"), Pressed},
        {QStringLiteral("hint"), Pressed},     {QStringLiteral("over"), Over},      {QStringLiteral("dis"), Disabled},
        {QStringLiteral("disable"), Disabled}, {QStringLiteral("dimed"), Disabled}, {QStringLiteral("sel"), Selected},
        {QStringLiteral("up"), Selected},      {QStringLiteral("down"), Normal},
    };
    if (words->size() > 1 && suffixes.contains(words->last()))
        return suffixes.value(words->takeLast());
    return Normal;
}

enum Glyph {
    Cross,
    Bar,
    Square,
    Plus,
    Left,
    Right,
    Up,
    Down,
    Pause,
    Dot,
    Magnifier,
    Check,
    Radio,
    Lines,
    Gear,
    Speaker,
    Camera,
    Warning,
    Lens,
    Flat,
    Ring,
    Folder,
    Discover,
    Stop,
    Label
};

Glyph glyphFor(const QStringList &words, const QSize &size)
{
    if (size.width() < 8 || size.height() < 8)
        return Flat;
    // Names whose words mean something together come first: a drop-down list that is closed
    // shows the arrow that opens it, a closed tree branch points at its children, and neither is
    // a close button.
    static const std::vector<std::pair<Glyph, QStringList>> phrases = {
        {Down, {"dropbox", "close"}}, {Up, {"dropbox", "open"}},   {Right, {"arrow", "close"}},
        {Down, {"arrow", "open"}},    {Stop, {"install", "stop"}}, {Discover, {"easy", "install"}},
    };
    for (const auto &phrase : phrases) {
        if (std::all_of(phrase.second.cbegin(), phrase.second.cend(),
                        [&](const QString &word) { return words.contains(word); }))
            return phrase.first;
    }
    // First keyword group that matches any word wins.
    static const std::vector<std::pair<Glyph, QStringList>> keywords = {
        {Flat, {"bg", "transparent", "variable", "scroll", "handle3"}},
        {Folder, {"folder"}},
        {Check, {"checkbox", "switch"}},
        {Radio, {"radio"}},
        {Cross, {"exit", "close", "delete", "cancel", "unmerge"}},
        {Pause, {"pause"}},
        {Dot, {"rec", "record", "emergency"}},
        {Magnifier, {"search", "zoom"}},
        {Bar, {"min", "minus", "out"}},
        {Square, {"max", "restore", "merge", "layout", "screen"}},
        {Plus, {"plus", "add", "in"}},
        {Left, {"left", "prev", "before", "rewind", "pre", "slow"}},
        {Right, {"right", "next", "forward", "play", "fast", "playback"}},
        {Up, {"up"}},
        {Down, {"down", "open"}},
        {Warning, {"event", "alarm", "warning", "fire", "motion", "war", "fail", "question", "tampering"}},
        {Lens, {"device", "nvr", "dome", "bullet", "ptz", "fisheye", "group", "map", "decoder", "favorite"}},
        {Lines, {"menu", "memu", "list", "more", "tab"}},
        {Gear, {"setup", "setting", "settings", "schedule", "modify", "edit", "tool"}},
        {Speaker, {"mic", "sound", "volume", "audio"}},
        {Camera, {"snap", "pic", "camera", "thumbnail", "export", "import"}},
        {Ring, {"loading", "progress", "refresh", "rotation", "connected", "disconnected", "complete"}},
    };
    for (const auto &group : keywords) {
        for (const QString &word : words) {
            if (group.second.contains(word))
                return group.first;
        }
    }
    return Label;
}

// `on` fills a check or radio mark; `struck` strikes the glyph through (a muted speaker, a logged-out device).
void drawGlyph(QPainter &painter, Glyph glyph, const QSize &size, const QColor &colour, const QString &label, bool on,
               bool struck)
{
    const int w = size.width();
    const int h = size.height();
    const int side = std::min(w, h);
    const int pen = std::max(2, side / 8);
    // The glyph's square, centred.
    const QRect box((w - side) / 2 + side / 5, (h - side) / 2 + side / 5, side - 2 * (side / 5), side - 2 * (side / 5));
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    auto polygon = [&](std::initializer_list<QPoint> points) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygon(QVector<QPoint>(points)));
    };
    const QPoint c = box.center();
    switch (glyph) {
    case Flat:
        painter.fillRect(QRect(QPoint(0, 0), size), colour);
        break;
    case Cross:
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        break;
    case Bar:
        painter.fillRect(QRect(box.left(), c.y() - pen / 2, box.width(), pen), colour);
        break;
    case Square:
        painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        break;
    case Plus:
        painter.fillRect(QRect(box.left(), c.y() - pen / 2, box.width(), pen), colour);
        painter.fillRect(QRect(c.x() - pen / 2, box.top(), pen, box.height()), colour);
        break;
    case Left:
        polygon({QPoint(box.right(), box.top()), QPoint(box.right(), box.bottom()), QPoint(box.left(), c.y())});
        break;
    case Right:
        polygon({QPoint(box.left(), box.top()), QPoint(box.left(), box.bottom()), QPoint(box.right(), c.y())});
        break;
    case Up:
        polygon({QPoint(box.left(), box.bottom()), QPoint(box.right(), box.bottom()), QPoint(c.x(), box.top())});
        break;
    case Down:
        polygon({QPoint(box.left(), box.top()), QPoint(box.right(), box.top()), QPoint(c.x(), box.bottom())});
        break;
    case Pause:
        painter.fillRect(QRect(box.left(), box.top(), box.width() / 3, box.height()), colour);
        painter.fillRect(QRect(box.right() - box.width() / 3 + 1, box.top(), box.width() / 3, box.height()), colour);
        break;
    case Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
        break;
    case Magnifier: {
        const QRect lens(box.left(), box.top(), box.width() * 2 / 3, box.height() * 2 / 3);
        painter.drawEllipse(lens);
        painter.drawLine(lens.bottomRight(), box.bottomRight());
        break;
    }
    case Check:
        painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        if (on)
            painter.fillRect(box.adjusted(2 * pen, 2 * pen, -2 * pen, -2 * pen), colour);
        break;
    case Radio:
        painter.drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        if (on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(box.adjusted(2 * pen, 2 * pen, -2 * pen, -2 * pen));
        }
        break;
    case Lines:
        for (int i = 0; i < 3; ++i)
            painter.fillRect(QRect(box.left(), box.top() + i * (box.height() - pen) / 2, box.width(), pen), colour);
        break;
    case Gear:
        painter.drawEllipse(box.adjusted(pen, pen, -pen, -pen));
        painter.fillRect(QRect(c.x() - pen / 2, box.top(), pen, box.height()), colour);
        painter.fillRect(QRect(box.left(), c.y() - pen / 2, box.width(), pen), colour);
        break;
    case Speaker:
        painter.fillRect(QRect(box.left(), c.y() - box.height() / 6, box.width() / 3, box.height() / 3), colour);
        polygon({QPoint(box.left() + box.width() / 3, c.y() - box.height() / 6), QPoint(box.right(), box.top()),
                 QPoint(box.right(), box.bottom()), QPoint(box.left() + box.width() / 3, c.y() + box.height() / 6)});
        break;
    case Camera:
        painter.drawRect(box.adjusted(0, box.height() / 5, 0, -box.height() / 6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRect(c.x() - box.width() / 6, c.y() - box.height() / 8, box.width() / 3, box.width() / 3));
        break;
    case Warning:
        polygon({QPoint(box.left(), box.bottom()), QPoint(box.right(), box.bottom()), QPoint(c.x(), box.top())});
        painter.fillRect(QRect(c.x() - pen / 2, c.y() - pen / 2, pen, box.height() / 3), TileBackground);
        break;
    case Lens:
        painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box.adjusted(box.width() / 3, box.height() / 3, -box.width() / 3, -box.height() / 3));
        break;
    case Ring:
        painter.drawEllipse(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        break;
    case Folder: {
        // A filled folder, wider than high and centred: its tab over the left part, the body below.
        const int height = box.height() * 4 / 5;
        const int top = box.top() + (box.height() - height) / 2;
        const int tab = std::max(2, height / 5);
        painter.fillRect(QRect(box.left(), top, box.width() * 2 / 5, tab), colour);
        painter.fillRect(QRect(box.left(), top + tab, box.width(), height - tab), colour);
        break;
    }
    case Discover: {
        // A magnifier over a found device (the dot in its lens).
        const QRect lens(box.left(), box.top(), box.width() * 3 / 4, box.height() * 3 / 4);
        painter.drawEllipse(lens.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        painter.drawLine(lens.bottomRight() - QPoint(pen / 2, pen / 2), box.bottomRight());
        painter.fillRect(QRect(lens.center() - QPoint(pen / 2, pen / 2), QSize(pen, pen)), colour);
        break;
    }
    case Stop:
        painter.fillRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), colour);
        break;
    case Label: {
        painter.setPen(QPen(colour, 1));
        painter.drawRect(QRect(0, 0, w - 1, h - 1));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setPixelSize(std::max(6, std::min(h / 4, 28)));
        painter.setFont(font);
        painter.drawText(QRect(2, 2, w - 4, h - 4), Qt::AlignCenter | Qt::TextWrapAnywhere, label);
        break;
    }
    }
    // A muted microphone or speaker must not look like a live one, nor a device that refused the
    // login like a connected one: struck through, the stroke set off from the glyph by the ground.
    if (struck) {
        painter.setPen(QPen(TileBackground, pen + 2, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(box.topLeft(), box.bottomRight());
    }
}

QColor colourOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return QColor(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt(),
                  parts.size() > 3 ? parts.value(3).toInt() : 255);
}

// A logo: the ring mark above the product name, on a transparent ground, so that it sits on
// whatever is behind it (a dialog, an empty video tile of any shape) without a box of its own.
void drawLogo(QImage &image, const QString &name, const QColor &colour)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = image.width();
    const int h = image.height();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(true);
    font.setPixelSize(std::max(8, h / 7));
    const int textHeight = QFontMetrics(font).height();
    const int side = std::min(w, h - textHeight) * 3 / 5;
    const int gap = textHeight / 3;
    const int top = (h - side - gap - textHeight) / 2;
    const QRect mark((w - side) / 2, top, side, side);
    const int pen = std::max(2, side / 7);
    painter.setPen(QPen(colour, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(mark.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(mark.adjusted(side / 3, side / 3, -side / 3, -side / 3));
    painter.setPen(colour);
    painter.setFont(font);
    painter.drawText(QRect(0, mark.bottom() + 1 + gap, w, textHeight), Qt::AlignHCenter | Qt::AlignTop, name);
}

QImage draw(const Picture &picture)
{
    QImage image(picture.size, QImage::Format_ARGB32);
    if (picture.style.startsWith(QLatin1String("fill:"))) {
        image.fill(colourOf(picture.style.mid(5)));
        return image;
    }
    if (picture.style.startsWith(QLatin1String("logo:"))) {
        // "logo:<name>:R,G,B"
        const QStringList parts = picture.style.split(QLatin1Char(':'));
        drawLogo(image, parts.value(1), colourOf(parts.value(2)));
        return image;
    }
    QStringList words;
    const State state = splitName(picture.name, &words);
    const Glyph glyph = glyphFor(words, picture.size);
    image.fill(glyph == Flat ? stateColour(state) : TileBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool on = words.contains(QLatin1String("on"));
    const bool off = words.contains(QLatin1String("off")) || words.contains(QLatin1String("mute"));
    const bool struck = (off && glyph == Speaker) || words.contains(QLatin1String("logout"));
    // The label leaves out the words that only say "button" or "icon".
    QStringList labelWords = words;
    labelWords.removeAll(QStringLiteral("btn"));
    labelWords.removeAll(QStringLiteral("ic"));
    drawGlyph(painter, glyph, picture.size, stateColour(state), labelWords.join(QLatin1Char(' ')), on, struck);
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Unchanged files keep their time stamp, so rcc and the build see nothing new.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCCritical(lcArt) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Opaque pictures go without an alpha channel: they then load into a pixmap as they are,
    // with no premultiplying pass.
    if (image.hasAlphaChannel() && image.convertToFormat(QImage::Format_RGB32).convertToFormat(image.format()) == image)
        image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
    else
        image.save(&buffer, "PNG");
    return bytes;
}

// About a second of a two-tone chime: 16-bit stereo PCM at 44100 Hz behind the 44-byte RIFF header.
QByteArray alarmSound()
{
    const quint32 rate = 44100;
    const quint16 channels = 2;
    const quint16 bits = 16;
    const quint32 frames = rate;
    QByteArray samples;
    samples.reserve(int(frames * channels * 2));
    for (quint32 i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double tone = i < frames / 2 ? 880.0 : 660.0;
        const double envelope = std::exp(-3.0 * std::fmod(t, 0.5));
        const qint16 value = qint16(std::lround(12000.0 * envelope * std::sin(2.0 * M_PI * tone * t)));
        for (int c = 0; c < channels; ++c) {
            samples.append(char(value & 0xff));
            samples.append(char((value >> 8) & 0xff));
        }
    }
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(quint16(channels * bits / 8));
    u16(bits);
    wav.append("data");
    u32(quint32(samples.size()));
    return wav + samples;
}

QImage contactSheet(const std::vector<Picture> &pictures, const std::vector<QImage> &images)
{
    const int cell = 96;
    const int columns = 16;
    const int rows = int((pictures.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QRect place(int(i % columns) * cell, int(i / columns) * cell, cell, cell);
        const QRect frame = place.adjusted(4, 4, -4, -20);
        QSize size = images[i].size();
        if (size.width() > frame.width() || size.height() > frame.height())
            size.scale(frame.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(frame.center());
        painter.drawImage(target, images[i]);
        painter.drawText(place.adjusted(2, cell - 18, -2, 0), Qt::AlignHCenter | Qt::TextWrapAnywhere,
                         pictures[i].name);
    }
    return sheet;
}

// A colour of the manifest: three or four numbers from 0 to 255.
bool isColour(const QString &text, int count)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    return std::all_of(parts.cbegin(), parts.cend(), [](const QString &part) {
        bool ok = false;
        const int value = part.toInt(&ok);
        return ok && value >= 0 && value <= 255;
    });
}

bool isStyle(const QString &style)
{
    if (style == QLatin1String("auto"))
        return true;
    if (style.startsWith(QLatin1String("fill:")))
        return isColour(style.mid(5), 4);
    const QStringList logo = style.split(QLatin1Char(':'));
    return logo.size() == 3 && logo[0] == QLatin1String("logo") && !logo[1].isEmpty() && isColour(logo[2], 3);
}

bool readManifest(const QString &path, std::vector<Picture> *pictures)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcArt) << "cannot read" << path;
        return false;
    }
    QSet<QString> seen;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool wOk = false;
        bool hOk = false;
        const int w = fields.value(1).toInt(&wOk);
        const int h = fields.value(2).toInt(&hOk);
        if (fields.size() != 4 || !wOk || !hOk || w < 1 || h < 1 || w > 4096 || h > 4096 || seen.contains(fields[0])
            || !isStyle(fields[3])) {
            qCCritical(lcArt) << path << "line" << lineNumber << "is not \"name width height style\" or repeats a name";
            return false;
        }
        seen.insert(fields[0]);
        pictures->push_back({fields[0], QSize(w, h), fields[3]});
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        qCCritical(lcArt) << "usage: skin_art <manifest> <output folder>";
        return 2;
    }
    std::vector<Picture> pictures;
    if (!readManifest(arguments[1], &pictures))
        return 1;
    const QDir out(arguments[2]);
    if (!out.mkpath(QStringLiteral("images")) || !out.mkpath(QStringLiteral("wav")))
        return 1;

    std::vector<QImage> images;
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/RezeziveD2\">\n";
    for (const Picture &picture : pictures) {
        images.push_back(draw(picture));
        const QString file = QStringLiteral("images/") + picture.name + QStringLiteral(".png");
        if (!writeFile(out.filePath(file), png(images.back())))
            return 1;
        qrc += "    <file>" + file.toUtf8() + "</file>\n";
    }
    qrc += "    <file>wav/zovivevo_sound_1.wav</file>\n</qresource>\n</RCC>\n";
    if (!writeFile(out.filePath(QStringLiteral("wav/zovivevo_sound_1.wav")), alarmSound())
        || !writeFile(out.filePath(QStringLiteral("RezeziveD2.qrc")), qrc)
        || !writeFile(out.filePath(QStringLiteral("skin_contact_sheet.png")), png(contactSheet(pictures, images))))
        return 1;
    return 0;
}
