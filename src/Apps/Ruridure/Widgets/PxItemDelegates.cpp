#include "PxItemDelegates.h"

#include "Widgets/PxTableView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <functional>

namespace UI {

namespace {

enum : int {
    OverlayTextRole = Qt::UserRole + 2,
    OverlayFontRole = Qt::UserRole + 3,
    RightInsetRole = Qt::UserRole + 4,
};

// The painting both delegates share; `antialias` and `iconGapColumn` are where they differ
// (the gap column is -1 when no column gets the 8-pixel gap).
void paintCell(const std::function<void(QStyleOptionViewItem *, const QModelIndex &)> &initOption, QPxTableView *view,
               QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index, bool antialias,
               int iconGapColumn)
{
    const int indent = view ? view->getIndentation() : 0;
    const QVariant insetValue = index.data(RightInsetRole);
    const int inset = insetValue.isValid() ? insetValue.toInt() : 0;

    QStyleOptionViewItem opt(option);
    initOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect r = opt.rect.adjusted(indent, 0, -inset, 0);

    QList<QSize> sizes = opt.icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        sizes.append(opt.decorationSize);

    if (antialias)
        painter->setRenderHint(QPainter::Antialiasing);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    QRect textRect = r;
    if (!opt.icon.isNull()) {
        const QRect iconRect(r.left(), r.top(), sizes.first().width(), qMax(r.height(), sizes.first().height()));
        const int gap = index.column() == iconGapColumn ? 9 : 1;
        textRect = QRect(QPoint(iconRect.right() + gap, r.top()), QPoint(r.right(), r.bottom()));
        QIcon::Mode mode = QIcon::Normal;
        if (!(opt.state & QStyle::State_Enabled))
            mode = QIcon::Disabled;
        else if (opt.state & QStyle::State_Selected)
            mode = QIcon::Selected;
        const QIcon::State state = (opt.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
        opt.icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, mode, state);

        const QVariant overlay = index.data(OverlayTextRole);
        const QVariant overlayFont = index.data(OverlayFontRole);
        if (!overlay.isNull()) {
            painter->save();
            if (!overlayFont.isNull())
                painter->setFont(overlayFont.value<QFont>());
            painter->drawText(QRect(QPoint(iconRect.left() + 12, iconRect.top() + 15),
                                    QPoint(iconRect.right() + 8, iconRect.bottom())),
                              Qt::AlignLeft | Qt::AlignTop, overlay.toString());
            painter->restore();
        }
    }

    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group = QPalette::Active;
        if (!(opt.state & QStyle::State_Enabled))
            group = QPalette::Disabled;
        else if (!(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (opt.state & QStyle::State_Selected)
            painter->setPen(opt.palette.color(group, QPalette::HighlightedText));
        else
            painter->setPen(opt.palette.color(group, QPalette::Text));
        if (opt.state & QStyle::State_Editing) {
            painter->setPen(opt.palette.color(group, QPalette::Text));
            painter->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        const QFontMetrics metrics(view ? view->font() : opt.font);
        const Qt::TextElideMode elide = view ? view->textElideMode() : Qt::ElideRight;
        const QString text = metrics.elidedText(opt.text, elide, textRect.width(), 0);
        style->drawItemText(painter, textRect, int(opt.displayAlignment), opt.palette, true, text, QPalette::NoRole);
    }
}

} // namespace

// ---- general delegate ----

QPxTableViewStyledItemDelegate::QPxTableViewStyledItemDelegate(QObject *parent, int mode)
    : QStyledItemDelegate(parent)
    , m_pView(qobject_cast<QPxTableView *>(parent))
    , m_nMode(mode)
{ }

QPxTableViewStyledItemDelegate::~QPxTableViewStyledItemDelegate() = default;

void QPxTableViewStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    paintCell([this](QStyleOptionViewItem *o, const QModelIndex &i) { initStyleOption(o, i); }, m_pView, painter,
              option, index, true, 1);
}

QSize QPxTableViewStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_nRowHeight);
}

QWidget *QPxTableViewStyledItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        QPalette p = edit->palette();
        p.setBrush(edit->backgroundRole(), QBrush(Qt::darkGray));
        edit->setPalette(p);
    }
    return editor;
}

void QPxTableViewStyledItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    if (!m_pView)
        return;
    auto *proxy = qobject_cast<QPxTableViewItemProxyModel *>(m_pView->model());
    if (!proxy || index.model() != proxy)
        return;
    auto *source = qobject_cast<QPxTableViewItemModel *>(proxy->sourceModel());
    if (!source)
        return;
    if (QStandardItem *item = source->itemFromIndex(proxy->mapToSource(index)))
        item->setEditable(false);
}

// ---- dock delegate ----

QDockEventViewStyledItemDelegate::QDockEventViewStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_pView(qobject_cast<QPxTableView *>(parent))
{ }

QDockEventViewStyledItemDelegate::~QDockEventViewStyledItemDelegate() = default;

void QDockEventViewStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    paintCell([this](QStyleOptionViewItem *o, const QModelIndex &i) { initStyleOption(o, i); }, m_pView, painter,
              option, index, false, -1);
}

QSize QDockEventViewStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_nRowHeight);
}

QWidget *QDockEventViewStyledItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                                        const QModelIndex &) const
{
    return nullptr;
}

void QDockEventViewStyledItemDelegate::setEditorData(QWidget *, const QModelIndex &) const { }

} // namespace UI
