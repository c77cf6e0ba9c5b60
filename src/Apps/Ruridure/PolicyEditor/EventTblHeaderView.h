#pragma once

// The event-policy table's horizontal header: the setup tables' header (captions, select-all box,
// column menu, hover sort arrow) with its captions translated in its own context. A press only
// works the select-all box: it never reaches the standard header handling, so pressing a section
// neither sorts nor starts a resize.
#include "SetupKit/Views/CmnHeaderView.h"

class QEventTblHeaderView : public QCmnHeaderView
{
    Q_OBJECT
public:
    QEventTblHeaderView(QAbstractItemView *parent, VxContainer *container);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
