#include "CheckCombo.h"

#include "Widgets/OrviaCombobox.h"
#include "skin/SkinEntry.h"

namespace CheckCombo {

namespace {

// Every item gets a key of its own: a look-up by key finds the first item holding it.
qint64 NextKey(QOrviaCombobox *combo)
{
    return qint64(combo->dropList()->rows().size()) + 1;
}

} // namespace

void AddCheckItem(QOrviaCombobox *combo, GUI_SKIN::CSkinEntry *skin, const QString &text, const QVariant &data,
                  bool all)
{
    const qint64 key = NextKey(combo);
    combo->insertitem(DropListItem_CheckText, text, data, key);
    QOrviaDroplistItemData *record = combo->itemData(quint64(key));
    if (!record)
        return;
    GUI_SKIN::ButtonImages *mark = skin ? skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(109)) : nullptr;
    record->checkImage = mark ? mark->normal : nullptr;
    record->all = all;
}

void AddSeparator(QOrviaCombobox *combo)
{
    combo->insertitem(DropListItem_Separator, QString(), QVariant(), NextKey(combo));
}

QList<QVariant> CheckedData(const QOrviaCombobox *combo, bool withAll)
{
    QList<QVariant> data;
    for (QOrviaDroplistItemData *record : combo->getCheckedData()) {
        if (withAll || !record->all)
            data << record->data;
    }
    return data;
}

} // namespace CheckCombo
