/*
 * Finds texts that have less room on screen than they need and logs them. An event filter on the
 * application notices widgets being shown and, after a delay, walks their window once;
 * ClippedTexts hands each visible widget to the check for its kind. Each check compares a needed
 * size with the available one and adds a line to a shared list when the need is greater. The
 * filter remembers the lines already logged and the windows waiting for their walk.
 */
#include "TextFitWatcher.h"

#include "OrviaButton.h"
#include "OrviaCombobox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>

// Debug output of this category is off by default, and the watcher is installed only when a
// logging rule turns it on.
Q_LOGGING_CATEGORY(lcTextFit, "ruridure.widgets.textfit", QtWarningMsg)

namespace {

// Layouts settle after the show: the walk waits for them.
constexpr int kSettleMs = 300;

// The widest line of `text` in `metrics`.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    // Text without a line break is a single piece, and empty text gives 0.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The text a button shows: an "&" marks the accelerator and takes no room.
QString shownText(const QString &text)
{
    // A doubled "&" stands for a real one, so it is parked as a private-use character while the
    // single ones are removed: "Save && &Exit" becomes "Save & Exit". Removing first would lose
    // both.
    QString shown = text;
    shown.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(0xE000), QLatin1Char('&'));
    return shown;
}

// The finished line is also the key by which eventFilter logs a finding once, so the same text
// with other sizes counts as a new finding.
QString describe(const QWidget *widget, const QString &text, int needs, int has)
{
    const QWidget *window = widget->window();
    return QStringLiteral("clipped %1 \"%2\" in \"%3\": \"%4\" needs %5 px, has %6")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
             window ? window->windowTitle() : QString(), text)
        .arg(needs)
        .arg(has);
}

// The room a label gives its text, or -1 when it wraps or shows no plain text.
void checkLabel(const QLabel *label, QStringList &out)
{
    const QString text = label->text();
    // Markup would be measured with its tags, so anything that looks like rich text is passed
    // over, even in a label set to plain text.
    if (text.isEmpty() || Qt::mightBeRichText(text) || label->textFormat() == Qt::RichText)
        return;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    // A wrapping label adapts to its width, so here the height decides. The wording changes with
    // it, as in "needs 40 px high, has 32".
    if (label->wordWrap()) {
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height())
            out << describe(label, text, needs, label->height()).replace(QLatin1String(" px"), QLatin1String(" px high"));
        return;
    }
    // QLabel's default indent is negative and counts as none here. A frameless label 100 wide with
    // margin 4 and indent 6 has 100 - 8 - 6 = 86 for its text.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int needs = widestLine(metrics, text);
    const int has = room.width() - indent;
    if (needs > has)
        out << describe(label, text, needs, has);
}

void checkButton(const QAbstractButton *button, QStringList &out)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(button->font());
    const int needs = widestLine(metrics, text);
    // Stays -1 when no room could be determined, and then nothing is reported.
    int has = -1;
    if (auto *orvia = qobject_cast<const QOrviaButton *>(button)) {
        // The button's accessors are not const; it is only read here.
        auto *mutableButton = const_cast<QOrviaButton *>(orvia);
        if (!mutableButton->GetAttribute().testFlag(QOrviaButton::eBtnAttr_Text))
            return;
        // A text laid out past the button's edge (beside a picture) is cut there.
        for (const QOrviaButton::LayoutEntry &entry : mutableButton->GetPriorityDrawRect(mutableButton->GetCurState())) {
            // An entry 60 wide starting at 50 in a button 100 wide has only 50 to show. With
            // several text entries the last one counts.
            if (entry.type == QOrviaButton::eLayout_Text)
                has = qMin(entry.rect.width(), button->width() - qMax(0, entry.rect.left()));
        }
    } else if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        // The style knows how much its indicator takes, so it is asked for the rectangle left to
        // the contents.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<const QCheckBox *>(button) != nullptr;
        has = button->style()
                  ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button)
                  .width();
    } else {
        has = button->contentsRect().width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    }
    if (has >= 0 && needs > has)
        out << describe(button, text, needs, has);
}

// Every entry of a skinned combo box, shown or not: each may come to stand on its face, which
// elides what has no room.
void checkCombo(QOrviaCombobox *box, QStringList &out)
{
    QOrviaDropdown *face = box->face();
    QFont *skinFont = face->font();
    // The face has a font() of its own that returns a pointer and hides QWidget's, hence the
    // qualified call when that pointer is null.
    const QFontMetrics metrics(skinFont ? *skinFont : face->QWidget::font());
    const int room = face->usableTextWidth();
    for (QOrviaDroplistItem *row : box->dropList()->rows()) {
        const QOrviaDroplistItemData *record = row->record();
        if (!record || record->text.isEmpty())
            continue;
        // What stands beside the text is taken off the room: with 120 of room and a spacing of 4,
        // a colour entry keeps 104, and one with an icon 16 wide keeps 100. Text and check-text
        // entries have it all; other styles are skipped.
        int has = room;
        if (record->style == DropListItem_Color)
            has -= 12 + face->spacing();
        else if (record->style == DropListItem_Icon)
            has -= record->icon.width() + face->spacing();
        else if (record->style != DropListItem_Text && record->style != DropListItem_CheckText)
            continue;
        const int needs = metrics.horizontalAdvance(record->text);
        if (needs > has)
            out << describe(box, record->text, needs, has)
                       .replace(QLatin1String("clipped "), QLatin1String("clipped entry of "));
    }
}

// A tab narrower than its text and margins want is elided or cut.
void checkTabs(const QTabBar *bar, QStringList &out)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i).isEmpty() || !bar->isTabVisible(i))
            continue;
        // What QTabBar asks for a tab of this text: the style's room around its width.
        QStyleOptionTab option;
        option.initFrom(bar);
        option.shape = bar->shape();
        option.text = bar->tabText(i);
        const QFontMetrics metrics(bar->font());
        const int hframe = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
        const int vframe = bar->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar);
        // The width is taken without accelerator marks, while the option keeps the raw text. The
        // style then adds its own needs in sizeFromContents, so the result compares directly with
        // the tab's rectangle. A tab's icon is not counted.
        const QSize contents(metrics.horizontalAdvance(shownText(option.text)) + hframe, metrics.height() + vframe);
        const int needs = bar->style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar).width();
        const int has = bar->tabRect(i).width();
        if (needs > has)
            out << describe(bar, bar->tabText(i), needs, has);
    }
}

void checkGroupBox(const QGroupBox *box, QStringList &out)
{
    const QString title = shownText(box->title());
    if (title.isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needs = QFontMetrics(box->font()).horizontalAdvance(title);
    // The label's rectangle may reach past the box, so it is cut to the box first. QRect's right
    // edge is inclusive, hence the + 1: a label from 8 to 107 in a box 90 wide has 89 - 8 + 1 =
    // 82.
    const int has = qMin(label.right(), box->width() - 1) - qMax(label.left(), 0) + 1;
    if (needs > has)
        out << describe(box, title, needs, has);
}

// The sections of a header against their captions and the style's margins on both sides.
void checkHeader(const QHeaderView *header, QStringList &out)
{
    const QAbstractItemModel *model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const QFontMetrics metrics(header->font());
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The index is the logical one in every call here, so sections the user has moved still meet
    // their own captions.
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int needs = widestLine(metrics, text) + margins;
        const int has = header->sectionSize(section);
        if (needs > has)
            out << describe(header, text, needs, has);
    }
}

} // namespace

QTextFitWatcher::QTextFitWatcher(QObject *parent)
    : QObject(parent)
{ }

// Needs the application object, and reads the logging setting only at this moment: turning the
// category on later installs nothing. Each call adds another watcher with its own memory of
// findings, so one call is enough. The application owns the watcher.
void QTextFitWatcher::InstallIfEnabled()
{
    if (!lcTextFit().isDebugEnabled() || !qApp)
        return;
    qApp->installEventFilter(new QTextFitWatcher(qApp));
}

// A hidden root gives an empty list. The search is recursive and includes visible child dialogs,
// so their texts appear in the parent window's walk as well. The first matching class decides
// which check a widget gets.
QStringList QTextFitWatcher::ClippedTexts(QWidget *root)
{
    QStringList out;
    if (!root || !root->isVisible())
        return out;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            checkLabel(label, out);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            checkButton(button, out);
        else if (auto *combo = qobject_cast<QOrviaCombobox *>(widget))
            checkCombo(combo, out);
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            checkTabs(tabs, out);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            checkGroupBox(group, out);
        else if (auto *header = qobject_cast<QHeaderView *>(widget))
            checkHeader(header, out);
    }
    return out;
}

bool QTextFitWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // A window's widgets are shown one by one: one walk over the window per burst of shows, each
    // finding logged once.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        QWidget *window = static_cast<QWidget *>(watched)->window();
        // The timer runs from the first show and is not restarted: shows in the next 300 ms join
        // the same walk, and a later one starts a new walk.
        if (!m_pending.contains(window)) {
            m_pending.insert(window);
            QPointer<QWidget> guarded = window;
            // The watcher is the timer's context, so the call is dropped if the watcher is gone by
            // then.
            QTimer::singleShot(kSettleMs, this, [this, guarded, window] {
                // Removed before the check for a deleted window: a leftover address could later
                // belong to a new window, which would then never be walked. The raw pointer serves
                // only as a key; the window is reached through the guarded one.
                m_pending.remove(window);
                if (!guarded)
                    return;
                for (const QString &line : ClippedTexts(guarded)) {
                    if (!m_reported.contains(line)) {
                        m_reported.insert(line);
                        qCDebug(lcTextFit).noquote() << line;
                    }
                }
                // A walk's end, so a reader knows what it saw has been measured.
                qCDebug(lcTextFit).noquote() << "checked" << guarded->windowTitle();
            });
        }
    }
    // The base returns false, so the events watched here still reach their widgets.
    return QObject::eventFilter(watched, event);
}
