#pragma once

// What the two plate-recognition tables share: their construction around a common model and
// header, their background, and their handling of moves, wheel turns and Escape.
#include <QStringList>

class QCommonTblListModel;
class QKeyEvent;
class QMouseEvent;
class QTableView;
class QWheelEvent;
class QAbstractItemDelegate;
class QColor;
namespace UI {
class QPxScrollBar;
}

namespace LPRTbl {

// The flat look with the skin's scroll bars (made here), a header of `titles` in `viewMode`, the
// delegate, the row height and a model of `columns` columns as the table's child, which it returns.
QCommonTblListModel *build(QTableView *view, const QStringList &titles, int viewMode, int columns,
                           QAbstractItemDelegate *delegate, int rowHeight, UI::QPxScrollBar *&horizontal,
                           UI::QPxScrollBar *&vertical);
void paintBackground(QTableView *view, const QColor &colour);
// True when the view handled the event itself (and the base must not).
bool swallowsMove(QMouseEvent *event); // only moves with the left button go on
bool swallowsKey(QKeyEvent *event); // Escape is consumed
void afterWheel(QTableView *view);

} // namespace LPRTbl
