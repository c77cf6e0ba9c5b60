#pragma once

// Multi-select combo boxes of the log panel and the search pages: check items that carry the
// skin's small check mark, one of them standing for all.
#include <QList>
#include <QString>
#include <QVariant>

class QOrviaCombobox;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace CheckCombo {

// Appends a check item, unticked; `all` makes it the item that ticks or clears every other.
void AddCheckItem(QOrviaCombobox *combo, GUI_SKIN::CSkinEntry *skin, const QString &text, const QVariant &data,
                  bool all = false);
void AddSeparator(QOrviaCombobox *combo);
// The data of the ticked items in item order; the select-all item's only with `withAll`.
QList<QVariant> CheckedData(const QOrviaCombobox *combo, bool withAll);

} // namespace CheckCombo
