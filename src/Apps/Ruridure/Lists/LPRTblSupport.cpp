/*
 * Builds and serves two tables that differ in columns and delegate but share look and input rules.
 * Build runs once from a view's constructor; the other functions are called from its event
 * handlers and keep no state.
 */
#include "LPRTblSupport.h"

#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/CommonTblLook.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/WidgetSkin.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace LPRTbl {

QCommonTblListModel *build(QTableView *view, const QStringList &titles, int viewMode, int columns,
                           QAbstractItemDelegate *delegate, int rowHeight, UI::QPxScrollBar *&horizontal,
                           UI::QPxScrollBar *&vertical)
{
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->setAttribute(Qt::WA_NoSystemBackground);
    // Fills in both scroll bar references, which the connections below need.
    CommonTbl::setUpFlatTable(view, skin, horizontal, vertical);
    view->verticalHeader()->hide();
    auto *header = new QCommonTblHeaderView(view, skin, false, viewMode);
    header->SetHeaderStringList(titles);
    view->setHorizontalHeader(header);
    view->setItemDelegate(delegate);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setMinimumSize(0, 0);
    // setModel does not take ownership; the view owns the model as its parent.
    auto *model = new QCommonTblListModel(view, columns, viewMode, skin);
    view->setModel(model);
    CommonTbl::setFlatStyle(view, skin, false);
    for (UI::QPxScrollBar *bar : {horizontal, vertical}) {
        // Each slider step asks for a repaint of the whole viewport, background included.
        QObject::connect(bar, &QAbstractSlider::sliderPressed, view->viewport(), QOverload<>::of(&QWidget::update));
        QObject::connect(bar, &QAbstractSlider::sliderMoved, view->viewport(), QOverload<>::of(&QWidget::update));
        QObject::connect(bar, &QAbstractSlider::sliderReleased, view->viewport(), QOverload<>::of(&QWidget::update));
    }
    QObject::connect(horizontal, &QAbstractSlider::sliderMoved, header->viewport(), QOverload<>::of(&QWidget::update));
    return model;
}

void paintBackground(QTableView *view, const QColor &colour)
{
    // This painter must be gone before the base paintEvent opens its own on the same viewport, so
    // callers paint the background first.
    QPainter painter(view->viewport());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(view->width() - 1, view->height() - 1)), colour);
}

bool swallowsMove(QMouseEvent *event)
{
    return !(event->buttons() & Qt::LeftButton);
}

// A swallowed Escape stays accepted and does not travel on to a parent, where a QDialog would
// close on it.
bool swallowsKey(QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape;
}

void afterWheel(QTableView *view)
{
    view->viewport()->update();
}

} // namespace LPRTbl
