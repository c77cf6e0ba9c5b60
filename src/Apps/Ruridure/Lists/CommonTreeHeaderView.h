#pragma once

// The header of the device status list: the common tables' header (titles it paints itself, the
// sort arrow over the hovered, last sorted middle section, 44 px high) with clickable sections, the
// arrow 9 px after the title, no select-all box drawn (its flag, images and signal stay) and no
// context menu, neither its own nor the list's.
#include "Lists/CommonTblHeaderView.h"

class VxContainer;

class QCommonTreeHeaderView : public QCommonTblHeaderView
{
    Q_OBJECT

public:
    QCommonTreeHeaderView(QAbstractItemView *parent, VxContainer *container, bool checkBox);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
