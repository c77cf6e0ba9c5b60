#pragma once

#include <QSharedPointer>
#include <QString>

// One row of tbl_layouts as the program holds it. layout_key is the configuration hub's identity
// of the layout in memory and is never stored; layout_index stays 0 until the row is inserted.
struct tagLayoutStruct
{
    QString unique_key;
    QString layout_key;
    qint64 layout_index = 0;
    qint32 view_layout = 0;
    QString layout_name;
    QString layout_xml;
};

using TySpLayoutStruct = QSharedPointer<tagLayoutStruct>;
