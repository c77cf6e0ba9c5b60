// The skin's asset tool: draws every picture the manifest lists, the alarm sound, the resource
// collection file that rcc compiles, and a contact sheet of all pictures for review.
//
//   skin_art <manifest> <output folder>
//
// Glyphs come from the Material Design icon font (Debian's fonts-material-design-icons-iconfont),
// read straight from its file as outlines, so no system font can stand in for a missing glyph. The
// output is the same bytes on every run, and each state's glyph colour appears as exact pixels
// inside the glyph: a screenshot tells the state.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcArt, "ruridure.skinart", QtWarningMsg)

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
State stateOf(const QString &name)
{
    const QStringList words = name.split(QRegularExpression(QStringLiteral("[_-]")), Qt::SkipEmptyParts);
    static const QHash<QString, State> suffixes = {
        {QStringLiteral("nor"), Normal},       {QStringLiteral("press"), Pressed},  {QStringLiteral("click"), Pressed},
        {QStringLiteral("hint"), Pressed},     {QStringLiteral("over"), Over},      {QStringLiteral("dis"), Disabled},
        {QStringLiteral("disable"), Disabled}, {QStringLiteral("dimed"), Disabled}, {QStringLiteral("sel"), Selected},
        {QStringLiteral("up"), Selected},      {QStringLiteral("down"), Normal},
    };
    if (words.size() > 1 && suffixes.contains(words.last()))
        return suffixes.value(words.last());
    return Normal;
}

// The marks a tree picture carries beside its glyph, in the timeline's colours.
const QColor RecordMark(214, 48, 49);
const QColor EventMark(232, 126, 4);
const QColor WarningMark(241, 196, 15);
const QColor RegisteredMark(10, 133, 235);

// The icon font and the names of its glyphs ("play_arrow": e037, as the package's style sheet
// lists them).
class IconFont
{
public:
    bool load(const QString &fontPath, const QString &codepointsPath)
    {
        m_path = fontPath;
        if (!QRawFont(fontPath, 24).isValid()) {
            qCCritical(lcArt) << "cannot load the icon font" << fontPath;
            return false;
        }
        QFile file(codepointsPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCCritical(lcArt) << "cannot read the icon names" << codepointsPath;
            return false;
        }
        static const QRegularExpression entry(QStringLiteral("^\\s*\"([a-z0-9_]+)\":\\s*([0-9a-f]{4,5}),?\\s*$"));
        while (!file.atEnd()) {
            const QRegularExpressionMatch match = entry.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch())
                m_codes.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
        }
        if (m_codes.size() < 100) {
            qCCritical(lcArt) << codepointsPath << "names too few glyphs";
            return false;
        }
        return true;
    }

    bool has(const QString &name) const { return m_codes.contains(name); }

    // The glyph's outline at `pixels`, in its em square from (0, 0) to (pixels, pixels).
    QPainterPath path(const QString &name, int pixels) const
    {
        const QRawFont font(m_path, pixels, QFont::PreferNoHinting);
        const uint code = m_codes.value(name);
        const QString text = code > 0xffff ? QString::fromUcs4(&code, 1) : QString(QChar(ushort(code)));
        const QVector<quint32> glyphs = font.glyphIndexesForString(text);
        if (glyphs.size() != 1 || glyphs[0] == 0)
            return {};
        // The font's em square lies above the base line (its ascent is the em, its descent 0).
        return font.pathForGlyph(glyphs[0]).translated(0, font.ascent());
    }

private:
    QString m_path;
    QHash<QString, uint> m_codes;
};

const IconFont *iconFont = nullptr;

// The glyph's square inside a picture: centred, with a margin that keeps it off the edges.
QRect glyphSquare(const QSize &size, int percent)
{
    const int side = std::max(1, std::min(size.width(), size.height()) * percent / 100);
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

// The square an icon is drawn in. The icons are designed on a grid of 24 with a margin of 2
// built in: a multiple of 12 (or else of 6) pixels keeps that grid on whole or half pixels. A
// small glyph takes about two thirds of the picture.
QRect iconSquare(const QSize &size, bool small)
{
    const int room = std::min(size.width(), size.height());
    // Up to 20 pixels the font's own margin is margin enough.
    if (room <= 20 && !small)
        return QRect((size.width() - room) / 2, (size.height() - room) / 2, room, room);
    const int most = room * (small ? 66 : 90) / 100;
    int side = most - most % 12;
    if (side < room * (small ? 50 : 70) / 100)
        side = most - most % 6;
    if (side < room / 2)
        side = most;
    side = std::max(1, side);
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

void drawIcon(QPainter &painter, const QString &glyphs, const QSize &size, const QColor &colour)
{
    QStringList parts = glyphs.split(QLatin1Char('+'));
    const QString name = parts.takeFirst();
    const QRect square = iconSquare(size, parts.contains(QLatin1String("small")));
    const QPainterPath path = iconFont->path(name, square.width());
    // Drawn aliased: every pixel of the glyph has the state's exact colour, and at the sizes
    // iconSquare picks the icons' grid falls on whole or half pixels, so their edges stay clean.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path.translated(square.topLeft()));

    // Marks sit in the corners of the picture, each ringed by the ground so that it stands off
    // the glyph.
    const QRect box = glyphSquare(size, 92);
    const int mark = std::max(4, box.width() / 3);
    auto ringed = [&](const QRect &at, const QColor &fill, bool round) {
        painter.setPen(QPen(TileBackground, std::max(1, mark / 5)));
        painter.setBrush(fill);
        if (round)
            painter.drawEllipse(at);
        else
            painter.drawRect(at);
    };
    for (const QString &part : qAsConst(parts)) {
        if (part == QLatin1String("rec"))
            ringed(QRect(box.right() - mark + 1, box.bottom() - mark + 1, mark, mark), RecordMark, true);
        else if (part == QLatin1String("event"))
            ringed(QRect(box.right() - mark + 1, box.top(), mark, mark), EventMark, true);
        else if (part == QLatin1String("reg"))
            ringed(QRect(box.left(), box.bottom() - mark + 1, mark, mark), RegisteredMark, false);
        else if (part == QLatin1String("war")) {
            painter.setPen(QPen(TileBackground, std::max(1, mark / 5)));
            painter.setBrush(WarningMark);
            painter.drawPolygon(
                QPolygonF({QPointF(box.left(), box.top() + mark), QPointF(box.left() + mark, box.top() + mark),
                           QPointF(box.left() + mark / 2.0, box.top())}));
        } else if (part == QLatin1String("struck")) {
            // A device that refused the login must not look like a connected one.
            const int pen = std::max(2, box.width() / 8);
            painter.setPen(QPen(TileBackground, pen + 2, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(box.topLeft(), box.bottomRight());
        }
    }
}

// "L,T,R,B;L,T,R,B..." on an N x N grid: one rectangle per tile, inside the grid.
QVector<QRect> tilesOf(const QString &text, int cells = 64)
{
    QVector<QRect> tiles;
    for (const QString &tile : text.split(QLatin1Char(';'))) {
        const QStringList edges = tile.split(QLatin1Char(','));
        bool ok = edges.size() == 4;
        int v[4] = {0, 0, 0, 0};
        for (int i = 0; ok && i < 4; ++i)
            v[i] = edges[i].toInt(&ok);
        if (!ok || v[0] < 0 || v[1] < 0 || v[2] <= v[0] || v[3] <= v[1] || v[2] > cells || v[3] > cells)
            return {};
        tiles.append(QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]));
    }
    return tiles;
}

// A layout's tiles, each a filled rectangle of whole grid cells with a line of ground between.
void drawTiles(QPainter &painter, int cells, const QVector<QRect> &tiles, const QSize &size, const QColor &colour)
{
    const QRect square = glyphSquare(size, 80);
    const int cell = std::max(2, (square.width() + 1) / cells);
    const int side = cell * cells - 1;
    const QPoint origin((size.width() - side) / 2, (size.height() - side) / 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &tile : tiles) {
        painter.fillRect(QRect(origin.x() + tile.left() * cell, origin.y() + tile.top() * cell, tile.width() * cell - 1,
                               tile.height() * cell - 1),
                         colour);
    }
}

// Frame `frame` of a ring of `count` dots: the lit dot goes round one step a frame.
void drawSpinner(QPainter &painter, int frame, int count, const QSize &size, const QColor &lit)
{
    const QRect square = glyphSquare(size, size.width() > 100 ? 40 : 100);
    const double radius = square.width() / 2.0;
    const double dot = std::max(1.5, radius * 2 * M_PI / count / 3.2);
    const QPointF centre = QRectF(square).center();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count - M_PI / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius - dot);
        painter.setBrush(i == (frame - 1) % count ? lit : stateColour(Disabled));
        painter.drawEllipse(at, dot, dot);
    }
}

void drawShape(QPainter &painter, const QString &kind, const QSize &size, const QColor &colour)
{
    const int w = size.width();
    const int h = size.height();
    const QRect box = glyphSquare(size, 64);
    const int pen = std::max(2, box.width() / 8);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (kind == QLatin1String("flat")) {
        painter.fillRect(QRect(0, 0, w, h), colour);
    } else if (kind == QLatin1String("box")) {
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(0, 0, w - 1, h - 1));
    } else if (kind == QLatin1String("hline")) {
        painter.fillRect(QRect(box.left(), h / 2 - 1, box.width(), 2), colour);
    } else if (kind == QLatin1String("thumb")) {
        painter.fillRect(QRect(w / 2 - pen, box.top(), 2 * pen, box.height()), colour);
    } else if (kind == QLatin1String("folder")) {
        // A filled folder, wider than high and centred: its tab over the left part, the body below.
        const int height = box.height() * 4 / 5;
        const int top = box.top() + (box.height() - height) / 2;
        const int tab = std::max(2, height / 5);
        painter.fillRect(QRect(box.left(), top, box.width() * 2 / 5, tab), colour);
        painter.fillRect(QRect(box.left(), top + tab, box.width(), height - tab), colour);
    } else if (kind == QLatin1String("mark")) {
        // The logo's ring around a dot, as the login dialog shows it.
        const QRect ring = glyphSquare(size, 76);
        const int stroke = std::max(2, ring.width() / 7);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, stroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(ring).adjusted(stroke / 2.0, stroke / 2.0, -stroke / 2.0, -stroke / 2.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(
            QRectF(ring).adjusted(ring.width() / 3.0, ring.width() / 3.0, -ring.width() / 3.0, -ring.width() / 3.0));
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

QImage draw(const Picture &picture, const QHash<QString, QImage> &drawn)
{
    QImage image(picture.size, QImage::Format_ARGB32);
    const QString &style = picture.style;
    if (style.startsWith(QLatin1String("same:")))
        return drawn.value(style.mid(5));
    if (style.startsWith(QLatin1String("fill:"))) {
        image.fill(colourOf(style.mid(5)));
        return image;
    }
    if (style.startsWith(QLatin1String("logo:"))) {
        // "logo:<name>:R,G,B"
        const QStringList parts = style.split(QLatin1Char(':'));
        drawLogo(image, parts.value(1), colourOf(parts.value(2)));
        return image;
    }
    const QColor colour = stateColour(stateOf(picture.name));
    image.fill(TileBackground);
    QPainter painter(&image);
    const QString kind = style.section(QLatin1Char(':'), 0, 0);
    const QString rest = style.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("icon")) {
        drawIcon(painter, rest, picture.size, colour);
    } else if (kind == QLatin1String("grid")) {
        const int n = rest.toInt();
        QVector<QRect> tiles;
        for (int k = 0; k < n * n; ++k)
            tiles.append(QRect(k % n, k / n, 1, 1));
        drawTiles(painter, n, tiles, picture.size, colour);
    } else if (kind == QLatin1String("tiles")) {
        drawTiles(painter, rest.section(QLatin1Char(':'), 0, 0).toInt(), tilesOf(rest.section(QLatin1Char(':'), 1)),
                  picture.size, colour);
    } else if (kind == QLatin1String("spin")) {
        drawSpinner(painter, rest.section(QLatin1Char('/'), 0, 0).toInt(), rest.section(QLatin1Char('/'), 1).toInt(),
                    picture.size, colour == stateColour(Normal) ? stateColour(Over) : colour);
    } else {
        drawShape(painter, rest, picture.size, colour);
    }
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
        // Small pictures twice their size, so that a look tells their glyphs apart.
        QSize size = images[i].size();
        if (size.width() * 2 <= frame.width() && size.height() * 2 <= frame.height())
            size *= 2;
        else if (size.width() > frame.width() || size.height() > frame.height())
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

bool isStyle(const QString &style, const QSize &size, const QHash<QString, QSize> &earlier)
{
    const QString kind = style.section(QLatin1Char(':'), 0, 0);
    const QString rest = style.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("icon")) {
        const QStringList parts = rest.split(QLatin1Char('+'));
        static const QStringList marks = {QStringLiteral("rec"), QStringLiteral("event"),  QStringLiteral("war"),
                                          QStringLiteral("reg"), QStringLiteral("struck"), QStringLiteral("small")};
        return iconFont->has(parts.first())
            && std::all_of(parts.cbegin() + 1, parts.cend(), [](const QString &mark) { return marks.contains(mark); });
    }
    if (kind == QLatin1String("grid"))
        return rest.toInt() >= 1 && rest.toInt() <= 8;
    if (kind == QLatin1String("tiles")) {
        const int cells = rest.section(QLatin1Char(':'), 0, 0).toInt();
        return cells >= 1 && cells <= 8 && !tilesOf(rest.section(QLatin1Char(':'), 1), cells).isEmpty();
    }
    if (kind == QLatin1String("spin")) {
        const int frame = rest.section(QLatin1Char('/'), 0, 0).toInt();
        const int count = rest.section(QLatin1Char('/'), 1).toInt();
        return count >= 2 && count <= 32 && frame >= 1 && frame <= count;
    }
    if (kind == QLatin1String("shape")) {
        static const QStringList shapes = {QStringLiteral("flat"),  QStringLiteral("box"),   QStringLiteral("folder"),
                                           QStringLiteral("hline"), QStringLiteral("thumb"), QStringLiteral("mark")};
        return shapes.contains(rest);
    }
    // The very picture of another action, which must come first and be of the same size.
    if (kind == QLatin1String("same"))
        return earlier.value(rest) == size;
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
    QHash<QString, QSize> seen;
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
            || !isStyle(fields[3], QSize(w, h), seen)) {
            qCCritical(lcArt) << path << "line" << lineNumber
                              << "is not \"name width height style\", repeats a name or names an unknown glyph";
            return false;
        }
        seen.insert(fields[0], QSize(w, h));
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
    IconFont font;
    if (!font.load(QStringLiteral(SKIN_ICON_FONT), QStringLiteral(SKIN_ICON_NAMES)))
        return 1;
    iconFont = &font;
    std::vector<Picture> pictures;
    if (!readManifest(arguments[1], &pictures))
        return 1;
    const QDir out(arguments[2]);
    if (!out.mkpath(QStringLiteral("images")) || !out.mkpath(QStringLiteral("wav")))
        return 1;

    std::vector<QImage> images;
    QHash<QString, QImage> drawn;
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/RezeziveD2\">\n";
    for (const Picture &picture : pictures) {
        images.push_back(draw(picture, drawn));
        drawn.insert(picture.name, images.back());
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
