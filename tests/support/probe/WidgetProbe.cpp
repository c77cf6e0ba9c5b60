// A probe that program tests load into the real program as Qt's generic plug-in "widgetprobe"
// (QT_PLUGIN_PATH naming this folder's build output, QT_QPA_GENERIC_PLUGINS=widgetprobe): the
// program is not changed for it. It watches the folder RURIDURE_WIDGET_PROBE; when a test writes a
// file "request" there holding a name, the probe writes "<name>.json": every shown window with its
// widgets, their places, texts and the room each has for its text, as the widget and its style
// measure it (WidgetLayout.h in tests/support reads it). It also counts the mouse releases the
// program has handled in "handled-<pid>", so that a test's next step after a click waits for the
// program to have acted on it (ProgramDriver::click) rather than for a fixed time, and the drag
// moves its widgets have been given in "dragged-<pid>", so that a test releases a drag only once the
// program's drag has begun (ProgramDriver::dragAndDrop).
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

namespace {

QJsonArray rectArray(const QRect &r)
{
    return QJsonArray {r.x(), r.y(), r.width(), r.height()};
}

// The widest line of `text` in `metrics`.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The first of Qt's own widget classes in the widget's ancestry: how its text is laid out when the
// program's class does not paint it otherwise.
QString qtBase(const QMetaObject *meta)
{
    static const QList<QByteArray> qtClasses {
        "QLabel",     "QPushButton",   "QToolButton",     "QCheckBox",    "QRadioButton",   "QLineEdit",
        "QComboBox",  "QGroupBox",     "QMenu",           "QTabBar",      "QHeaderView",    "QDialog",
        "QSpinBox",   "QDateTimeEdit", "QSlider",         "QProgressBar", "QTreeView",      "QTableView",
        "QListView",  "QTextEdit",     "QPlainTextEdit",  "QTabWidget",   "QStackedWidget", "QScrollArea",
        "QScrollBar", "QSplitter",     "QAbstractButton", "QFrame"};
    for (; meta; meta = meta->superClass()) {
        if (qtClasses.contains(QByteArray(meta->className())))
            return QString::fromLatin1(meta->className());
    }
    return QStringLiteral("QWidget");
}

// The text a widget shows and the room it has for it (in its own coordinates), 0 when it shows none.
struct Text
{
    QString text;
    int width = 0;
    int height = 0;
    QRect room;
};

Text measuredText(QWidget *widget)
{
    Text t;
    const QFontMetrics metrics = widget->fontMetrics();
    QStyle *style = widget->style();
    const auto set = [&](const QString &text, const QRect &room) {
        t.text = text;
        t.width = textWidth(metrics, text);
        t.height = metrics.ascent() + metrics.descent();
        t.room = room;
    };
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty() || label->pixmap(Qt::ReturnByValue).width() > 0)
            return t;
        QString text = label->text();
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        const int inset = label->margin() + qMax(0, label->indent());
        QRect room = label->contentsRect().adjusted(inset, label->margin(), -inset, -label->margin());
        if (label->wordWrap()) {
            // A wrapped text needs the height of its lines at the label's width.
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                      int(label->alignment()) | Qt::TextWordWrap, text);
            set(text, room);
            t.width = qMin(needed.width(), room.width());
            t.height = needed.height();
            return t;
        }
        set(text, room);
        t.height = metrics.height() * (text.count(QLatin1Char('\n')) + 1) - metrics.leading();
        return t;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->contentsRect();
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        room = room.marginsRemoved(edit->textMargins());
        // QLineEdit keeps 2 pixels on either side of its text.
        room.adjust(2, 0, -2, 0);
        set(edit->displayText(), room);
        return t;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->isEditable())
            return t; // its line edit is measured
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        QRect room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            room.adjust(combo->iconSize().width() + 4, 0, 0, 0);
        set(combo->currentText(), room);
        return t;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return t;
        QString text = button->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const QRect room = style->subElementRect(qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                                                       : QStyle::SE_RadioButtonContents,
                                                     &option, button);
            set(text, room.adjusted(icon, 0, 0, 0));
            return t;
        }
        // A push or tool button: the frame's margin on either side, then the icon.
        const int margin = qobject_cast<QPushButton *>(button)
            ? style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2
                + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)
            : 0;
        set(text, button->rect().adjusted(margin + icon, 0, -margin, 0));
        return t;
    }
    if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        if (!box->title().isEmpty())
            set(box->title(), box->rect().adjusted(6, 0, -6, 0));
        return t;
    }
    return t;
}

// A header's sections: their texts and places, the room each leaves its text.
QJsonArray headerSections(QHeaderView *header)
{
    QJsonArray sections;
    QAbstractItemModel *model = header->model();
    if (!model)
        return sections;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics = header->fontMetrics();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
        const int position = header->sectionViewportPosition(logical);
        const QRect place = header->orientation() == Qt::Horizontal
            ? QRect(position, 0, header->sectionSize(logical), header->height())
            : QRect(0, position, header->width(), header->sectionSize(logical));
        const Qt::Alignment align
            = Qt::Alignment(model->headerData(logical, header->orientation(), Qt::TextAlignmentRole).toInt());
        const int width = textWidth(metrics, text);
        const QRect room = place.adjusted(margin, 0, -margin, 0);
        // Where the text is drawn: at the room's left unless aligned otherwise.
        int left = room.left();
        if (align & Qt::AlignHCenter)
            left = room.left() + (room.width() - width) / 2;
        else if (align & Qt::AlignRight)
            left = room.right() - width + 1;
        sections.append(
            QJsonObject {{QStringLiteral("text"), text},
                         {QStringLiteral("rect"), rectArray(place)},
                         {QStringLiteral("room"), rectArray(room)},
                         {QStringLiteral("textRect"), rectArray(QRect(left, room.top(), width, room.height()))},
                         {QStringLiteral("textWidth"), width}});
    }
    return sections;
}

QJsonArray tabs(QTabBar *bar)
{
    QJsonArray tabs;
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect place = bar->tabRect(i);
        tabs.append(QJsonObject {{QStringLiteral("text"), bar->tabText(i)},
                                 {QStringLiteral("rect"), rectArray(place)},
                                 {QStringLiteral("current"), bar->currentIndex() == i},
                                 {QStringLiteral("room"), rectArray(place.adjusted(space / 2, 0, -space / 2, 0))},
                                 {QStringLiteral("textWidth"), textWidth(bar->fontMetrics(), bar->tabText(i))}});
    }
    return tabs;
}

QJsonArray menuActions(QMenu *menu)
{
    QJsonArray actions;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QString text = action->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        actions.append(QJsonObject {{QStringLiteral("text"), text},
                                    {QStringLiteral("rect"), rectArray(menu->actionGeometry(action))},
                                    {QStringLiteral("textWidth"), textWidth(menu->fontMetrics(), text)},
                                    {QStringLiteral("enabled"), action->isEnabled()},
                                    {QStringLiteral("submenu"), action->menu() != nullptr}});
    }
    return actions;
}

QJsonObject describe(QWidget *window)
{
    QJsonArray widgets;
    QHash<QWidget *, int> index;
    index.insert(window, -1);
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *widget : all) {
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        index.insert(widget, widgets.size());
        QJsonObject entry {
            {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
            {QStringLiteral("qt"), qtBase(widget->metaObject())},
            {QStringLiteral("name"), widget->objectName()},
            {QStringLiteral("rect"), rectArray(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()))},
            {QStringLiteral("local"), rectArray(widget->geometry())},
            {QStringLiteral("parentSize"),
             QJsonArray {widget->parentWidget()->width(), widget->parentWidget()->height()}},
            {QStringLiteral("enabled"), widget->isEnabled()},
            {QStringLiteral("toolTip"), widget->toolTip()},
            {QStringLiteral("viewport"),
             widget->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport")}};
        const Text text = measuredText(widget);
        if (!text.text.isEmpty()) {
            entry.insert(QStringLiteral("text"), text.text);
            entry.insert(QStringLiteral("textWidth"), text.width);
            entry.insert(QStringLiteral("textHeight"), text.height);
            entry.insert(QStringLiteral("room"), rectArray(text.room));
        }
        if (auto *header = qobject_cast<QHeaderView *>(widget))
            entry.insert(QStringLiteral("sections"), headerSections(header));
        if (auto *bar = qobject_cast<QTabBar *>(widget))
            entry.insert(QStringLiteral("tabs"), tabs(bar));
        widgets.append(entry);
    }
    // Parents by index, now that every shown widget has one (-1: the window).
    for (int i = 0; i < widgets.size(); ++i) {
        QJsonObject entry = widgets.at(i).toObject();
        entry.insert(QStringLiteral("parent"), -2);
        widgets.replace(i, entry);
    }
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        if (it.value() < 0)
            continue;
        QJsonObject entry = widgets.at(it.value()).toObject();
        entry.insert(QStringLiteral("parent"), index.value(it.key()->parentWidget(), -2));
        widgets.replace(it.value(), entry);
    }
    QJsonObject description {{QStringLiteral("title"), window->windowTitle()},
                             {QStringLiteral("class"), QString::fromLatin1(window->metaObject()->className())},
                             {QStringLiteral("name"), window->objectName()},
                             {QStringLiteral("winId"), QString::number(window->winId())},
                             {QStringLiteral("rect"), rectArray(window->geometry())},
                             {QStringLiteral("active"), window->isActiveWindow()},
                             {QStringLiteral("modal"), window->isModal()},
                             {QStringLiteral("widgets"), widgets}};
    if (auto *menu = qobject_cast<QMenu *>(window))
        description.insert(QStringLiteral("actions"), menuActions(menu));
    return description;
}

class WidgetProbe : public QObject
{
public:
    explicit WidgetProbe(const QString &folder)
        : m_folder(folder)
        , m_handledFile(m_folder.filePath(QStringLiteral("handled-%1").arg(QCoreApplication::applicationPid())))
        , m_draggedFile(m_folder.filePath(QStringLiteral("dragged-%1").arg(QCoreApplication::applicationPid())))
    {
        connect(&m_timer, &QTimer::timeout, this, &WidgetProbe::look);
        m_timer.start(100);
        QCoreApplication::instance()->installEventFilter(this);
        writeHandled(); // none yet: the driver then knows that a probe counts
        writeCount(m_draggedFile, m_dragged);
    }

protected:
    // A release reaches the program's window once (then its widget), and is counted once handled.
    // The event posted here, before the release is delivered, is taken once its handling has
    // returned (or from within the dialog that the handling runs); its zero timer then fires after
    // what the handling queued (queued slots, posted events) and after the zero timers it started.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType())
            QCoreApplication::postEvent(this, new QEvent(kReleaseHandled));
        if (event->type() == QEvent::DragMove && watched->isWidgetType())
            writeCount(m_draggedFile, ++m_dragged);
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != kReleaseHandled)
            return QObject::event(event);
        QTimer::singleShot(0, this, [this] {
            ++m_handled;
            writeHandled();
        });
        return true;
    }

private:
    void writeHandled() { writeCount(m_handledFile, m_handled); }

    static void writeCount(const QString &file, int count) { replaceFile(file, QByteArray::number(count)); }

    // Whole or not at all for the test that reads it, by a rename over the old file; never synced
    // to disk (QSaveFile's commit is): this runs on the program's GUI thread, on every handled
    // release and every drag move, and on a machine busy writing a build one fsync stalled it for
    // seconds. The temporary file's leading dot keeps it out of the driver's name patterns.
    static void replaceFile(const QString &file, const QByteArray &bytes)
    {
        const QFileInfo info(file);
        const QString temporary = info.dir().filePath(QLatin1Char('.') + info.fileName());
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        const bool written = out.write(bytes) == bytes.size();
        out.close();
        if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()) != 0)
            QFile::remove(temporary);
    }

    static constexpr QEvent::Type kReleaseHandled = QEvent::Type(QEvent::User + 0x5e1);

    void look()
    {
        QFile request(m_folder.filePath(QStringLiteral("request")));
        if (!request.exists() || !request.open(QIODevice::ReadOnly))
            return;
        const QString name = QString::fromUtf8(request.readAll()).trimmed();
        request.close();
        request.remove();
        QJsonArray windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                windows.append(describe(window));
        }
        replaceFile(m_folder.filePath(name + QStringLiteral(".json")),
                    QJsonDocument(QJsonObject {{QStringLiteral("windows"), windows}}).toJson());
    }

    QDir m_folder;
    QString m_handledFile;
    int m_handled = 0;
    QString m_draggedFile;
    int m_dragged = 0;
    QTimer m_timer;
};

} // namespace

class WidgetProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "widgetprobe.json")
public:
    QObject *create(const QString &key, const QString &) override
    {
        const QString folder = qEnvironmentVariable("RURIDURE_WIDGET_PROBE");
        if (key.compare(QLatin1String("widgetprobe"), Qt::CaseInsensitive) != 0 || folder.isEmpty())
            return nullptr;
        return new WidgetProbe(folder);
    }
};

#include "WidgetProbe.moc"
