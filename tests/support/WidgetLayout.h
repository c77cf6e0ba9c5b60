#pragma once

// What the widget probe (tests/support/probe) reports of the real program's windows, and the
// checks a newcomer's eye makes on each: no widget outside its parent, no two controls over each
// other, every text in the room it is given, nothing over a header's caption, and text that reads on
// its ground (a contrast ratio of 4.5:1, measured in a screenshot).
//
//     WidgetProbe probe(driver);               // before the program starts
//     const QJsonObject setup = probe.window("^Setup$");
//     QStringList faults = layoutFaults(setup) + contrastFaults(setup, driver.shot("setup"));
//     const QRect add = probe.globalRect(setup, probe.widget(setup, "Add Device"));
#include "ProgramDriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QThread>

#include <cmath>
#include <functional>

inline QRect jsonRect(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    return a.size() == 4 ? QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt()) : QRect();
}

class WidgetProbe
{
public:
    // Loads the probe into every program `driver` starts from now on.
    explicit WidgetProbe(ProgramDriver &driver)
        : m_folder(driver.homePath(QStringLiteral("probe")))
    {
        QDir().mkpath(m_folder);
        driver.setEnvironment(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TEST_BIN_DIR "/probe"));
        driver.setEnvironment(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("widgetprobe"));
        driver.setEnvironment(QStringLiteral("RURIDURE_WIDGET_PROBE"), m_folder);
    }

    // The program's shown windows now; empty when the probe did not answer in time.
    QJsonArray windows(int timeoutMs = 20000)
    {
        const QString name = QStringLiteral("look%1").arg(++m_count);
        const QString answer = m_folder + QLatin1Char('/') + name + QStringLiteral(".json");
        QSaveFile request(m_folder + QStringLiteral("/request"));
        if (!request.open(QIODevice::WriteOnly))
            return {};
        request.write(name.toUtf8());
        request.commit();
        QDeadlineTimer deadline(timeoutMs);
        while (!QFile::exists(answer) && !deadline.hasExpired())
            QThread::msleep(100);
        QFile file(answer);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("windows")).toArray();
    }

    // The shown window whose title matches `title` (the widest of several), waited for; empty
    // when none came.
    QJsonObject window(const QString &title, int timeoutMs = 20000)
    {
        return waitFor(
            [&](const QJsonObject &w) {
                return QRegularExpression(title).match(w.value(QStringLiteral("title")).toString()).hasMatch();
            },
            timeoutMs);
    }

    // The first shown window of the class `className` (a menu, a pop-up), waited for.
    QJsonObject windowOfClass(const QString &className, int timeoutMs = 20000)
    {
        return waitFor([&](const QJsonObject &w) { return w.value(QStringLiteral("class")).toString() == className; },
                       timeoutMs);
    }

    QJsonObject waitFor(const std::function<bool(const QJsonObject &)> &wanted, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            QJsonObject found;
            for (const QJsonValue &value : windows()) {
                const QJsonObject w = value.toObject();
                if (wanted(w)
                    && jsonRect(w.value(QStringLiteral("rect"))).width()
                        > jsonRect(found.value(QStringLiteral("rect"))).width())
                    found = w;
            }
            if (!found.isEmpty())
                return found;
            QThread::msleep(300);
        } while (!deadline.hasExpired());
        return {};
    }

    // The first shown widget of `window` whose text is `text` (and whose Qt class is `qtClass`
    // when given); empty when there is none.
    static QJsonObject widget(const QJsonObject &window, const QString &text, const QString &qtClass = QString())
    {
        for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
            const QJsonObject w = value.toObject();
            if (w.value(QStringLiteral("text")).toString() == text
                && (qtClass.isEmpty() || w.value(QStringLiteral("qt")).toString() == qtClass))
                return w;
        }
        return {};
    }

    // The shown widgets of `window` of the program's class `className`.
    static QList<QJsonObject> widgetsOfClass(const QJsonObject &window, const QString &className)
    {
        QList<QJsonObject> found;
        for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
            if (value.toObject().value(QStringLiteral("class")).toString() == className)
                found << value.toObject();
        }
        return found;
    }

    // Where a widget of `window` is on the screen.
    static QRect globalRect(const QJsonObject &window, const QJsonObject &widget)
    {
        return jsonRect(widget.value(QStringLiteral("rect")))
            .translated(jsonRect(window.value(QStringLiteral("rect"))).topLeft());
    }

private:
    QString m_folder;
    int m_count = 0;
};

// How a widget of a probe's window is named in a fault: its class, and its text or object name.
inline QString describeWidget(const QJsonObject &w)
{
    QString text = w.value(QStringLiteral("text")).toString();
    if (text.isEmpty())
        text = w.value(QStringLiteral("name")).toString();
    const QRect r = jsonRect(w.value(QStringLiteral("rect")));
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(w.value(QStringLiteral("class")).toString(), text.left(40))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Whether the widget is one a user reads or works: a text, a button, a field, a list.
inline bool isControl(const QJsonObject &w)
{
    static const QStringList controls {
        QStringLiteral("QLabel"),        QStringLiteral("QPushButton"),  QStringLiteral("QToolButton"),
        QStringLiteral("QCheckBox"),     QStringLiteral("QRadioButton"), QStringLiteral("QAbstractButton"),
        QStringLiteral("QLineEdit"),     QStringLiteral("QComboBox"),    QStringLiteral("QSpinBox"),
        QStringLiteral("QDateTimeEdit"), QStringLiteral("QSlider")};
    return controls.contains(w.value(QStringLiteral("qt")).toString()) || w.contains(QStringLiteral("text"));
}

// The layout faults of a window the probe described: a widget reaching outside its parent, two
// controls over each other, a text larger than its room, a header's caption under a widget.
inline QStringList layoutFaults(const QJsonObject &window)
{
    const QString title = window.value(QStringLiteral("title")).toString();
    const QJsonArray widgets = window.value(QStringLiteral("widgets")).toArray();
    QStringList faults;
    const auto fault = [&](const QString &text) { faults << title + QStringLiteral(": ") + text; };
    QHash<int, QList<int>> children;
    for (int i = 0; i < widgets.size(); ++i) {
        const QJsonObject w = widgets.at(i).toObject();
        const int parent = w.value(QStringLiteral("parent")).toInt();
        children[parent] << i;
        // The contents of a scrolled area are larger than their view by design; a pixel under a
        // parent's edge is its frame's, drawn over anyway.
        if (!w.value(QStringLiteral("viewport")).toBool()) {
            const QJsonArray size = w.value(QStringLiteral("parentSize")).toArray();
            const QRect parentRect = QRect(0, 0, size.at(0).toInt(), size.at(1).toInt()).adjusted(-1, -1, 1, 1);
            if (!parentRect.contains(jsonRect(w.value(QStringLiteral("local")))))
                fault(QStringLiteral("%1 at %2,%3 reaches outside its parent (%4x%5)")
                          .arg(describeWidget(w))
                          .arg(jsonRect(w.value(QStringLiteral("local"))).x())
                          .arg(jsonRect(w.value(QStringLiteral("local"))).y())
                          .arg(parentRect.width())
                          .arg(parentRect.height()));
        }
        // A field longer than its room that shows its whole value in its tool tip is read there.
        const bool tipped = w.value(QStringLiteral("qt")).toString() == QLatin1String("QLineEdit")
            && w.value(QStringLiteral("toolTip")).toString() == w.value(QStringLiteral("text")).toString();
        if (w.contains(QStringLiteral("text")) && !tipped) {
            const QRect room = jsonRect(w.value(QStringLiteral("room")));
            const int width = w.value(QStringLiteral("textWidth")).toInt();
            const int height = w.value(QStringLiteral("textHeight")).toInt();
            if (width > room.width() || height > room.height() + 1)
                fault(QStringLiteral("%1 cuts its text: %2x%3 in %4x%5")
                          .arg(describeWidget(w))
                          .arg(width)
                          .arg(height)
                          .arg(room.width())
                          .arg(room.height()));
        }
        const QJsonArray sections = w.value(QStringLiteral("sections")).toArray();
        for (const QJsonValue &value : sections) {
            const QJsonObject s = value.toObject();
            if (s.value(QStringLiteral("textWidth")).toInt() > jsonRect(s.value(QStringLiteral("room"))).width())
                fault(QStringLiteral("header caption \"%1\" is cut").arg(s.value(QStringLiteral("text")).toString()));
        }
        for (const QJsonValue &value : w.value(QStringLiteral("tabs")).toArray()) {
            const QJsonObject t = value.toObject();
            if (t.value(QStringLiteral("textWidth")).toInt() > jsonRect(t.value(QStringLiteral("room"))).width())
                fault(QStringLiteral("tab \"%1\" is cut").arg(t.value(QStringLiteral("text")).toString()));
        }
    }
    // Controls side by side in one parent never overlap (by more than a shared edge); nor does a
    // widget in a header (or in its view) cover a caption.
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        const QList<int> &kids = it.value();
        QJsonObject parent = it.key() >= 0 ? widgets.at(it.key()).toObject() : QJsonObject();
        if (parent.value(QStringLiteral("name")).toString() == QLatin1String("qt_scrollarea_viewport"))
            parent = widgets.at(parent.value(QStringLiteral("parent")).toInt()).toObject();
        for (int a = 0; a < kids.size(); ++a) {
            const QJsonObject first = widgets.at(kids[a]).toObject();
            const QRect firstRect = jsonRect(first.value(QStringLiteral("local")));
            const bool view = first.value(QStringLiteral("name")).toString() == QLatin1String("qt_scrollarea_viewport");
            for (const QJsonValue &value : parent.value(QStringLiteral("sections")).toArray()) {
                if (view)
                    break;
                const QJsonObject s = value.toObject();
                if (!s.value(QStringLiteral("text")).toString().isEmpty()
                    && firstRect.intersects(jsonRect(s.value(QStringLiteral("textRect")))))
                    fault(QStringLiteral("%1 covers the header caption \"%2\"")
                              .arg(describeWidget(first), s.value(QStringLiteral("text")).toString()));
            }
            if (!isControl(first))
                continue;
            for (int b = a + 1; b < kids.size(); ++b) {
                const QJsonObject second = widgets.at(kids[b]).toObject();
                const QRect both = firstRect.intersected(jsonRect(second.value(QStringLiteral("local"))));
                if (isControl(second) && both.width() >= 2 && both.height() >= 2)
                    fault(QStringLiteral("%1 overlaps %2").arg(describeWidget(first), describeWidget(second)));
            }
        }
    }
    for (const QJsonValue &value : window.value(QStringLiteral("actions")).toArray()) {
        const QJsonObject a = value.toObject();
        if (a.value(QStringLiteral("textWidth")).toInt() > jsonRect(a.value(QStringLiteral("rect"))).width())
            fault(QStringLiteral("menu entry \"%1\" is cut").arg(a.value(QStringLiteral("text")).toString()));
    }
    return faults;
}

// The relative luminance of a colour (WCAG 2).
inline double relativeLuminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The contrast of a text in `area` of a screenshot: between its ground (the commonest colour) and
// its strokes, the pixels that stand out most from the ground (the second most, so that one stray
// pixel does not count; anti-aliased edges are mixtures of the two, so small text measures a little
// low).
inline double textContrast(const QImage &shot, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    }
    if (counts.isEmpty())
        return 0;
    QRgb ground = counts.cbegin().key();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    double best = 1, second = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(ground, it.key());
        if (ratio > best) {
            second = it.value() > 1 ? ratio : best;
            best = ratio;
        } else if (ratio > second) {
            second = ratio;
        }
    }
    return second;
}

// The texts of a window that do not read on their ground in `shot` (a screenshot of the whole
// screen with the window on top): enabled widgets' texts under 4.5:1.
inline QStringList contrastFaults(const QJsonObject &window, const QImage &shot)
{
    QStringList faults;
    const QPoint origin = jsonRect(window.value(QStringLiteral("rect"))).topLeft();
    for (const QJsonValue &value : window.value(QStringLiteral("widgets")).toArray()) {
        const QJsonObject w = value.toObject();
        if (!w.value(QStringLiteral("enabled")).toBool()
            || w.value(QStringLiteral("text")).toString().trimmed().isEmpty())
            continue;
        // A label's or a field's whole face is its text and ground (some draw their text past the
        // room their style gives it); a button's or a box's room leaves out its picture.
        const QRect widget = jsonRect(w.value(QStringLiteral("rect")));
        const QString qt = w.value(QStringLiteral("qt")).toString();
        const QRect room = qt == QLatin1String("QLabel") || qt == QLatin1String("QLineEdit")
            ? widget
            : jsonRect(w.value(QStringLiteral("room"))).translated(widget.topLeft()).intersected(widget);
        const double ratio = textContrast(shot, room.translated(origin));
        if (ratio < 4.5)
            faults << QStringLiteral("%1: %2 reads at %3:1")
                          .arg(window.value(QStringLiteral("title")).toString(), describeWidget(w))
                          .arg(ratio, 0, 'f', 1);
    }
    return faults;
}
