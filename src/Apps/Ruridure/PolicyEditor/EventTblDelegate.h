#pragma once

// Paints the event table's cells by their kind (text, check box, combo box, add-more button),
// makes the event-in and event-out combo boxes of a row when it is first painted, and turns presses
// on check boxes and add-more buttons into a check change or an add-more request.
#include "SetupKit/Views/CmnSetupItemDelegates.h"

class QEventTblView;
class QPixmap;
namespace GUI_SKIN {
struct TextButtonInfos;
}

class QEventTblDelegate : public QCmnSetupTableStyledItemDelegate
{
    Q_OBJECT
public:
    QEventTblDelegate(QEventTblView *view, VxContainer *container);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where a text cell's add-more image sits; empty without the image.
    QRect addMoreRect(const QRect &cell) const;

private:
    void makeComboBox(const QModelIndex &index) const; // for a combo cell without its box yet
    QRect checkBoxRect(const QStyleOptionViewItem &option) const;

    QEventTblView *m_pTable;
    GUI_SKIN::TextButtonInfos *m_pComboStyle = nullptr;
    QPixmap *m_pAddMoreImage = nullptr;
};
