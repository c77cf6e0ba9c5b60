#pragma once

#include "vistaro/VistaroExport.h"

#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QString>

#include <memory>

// The display object of one display panel: it draws the panel's tiles by a layout of the panel's
// layout set and lets the operator edit a layout of his own (merge cells, then save it under a
// name). Layouts cross this interface as the program's own CLayoutItem and CCustomLayout, which
// the library compiles from the same definitions.
//
// Used from the GUI thread only.
class VISTARO_EXPORT CVistaro
{
public:
    CVistaro();
    virtual ~CVistaro();

    CVistaro(const CVistaro &) = delete;
    CVistaro &operator=(const CVistaro &) = delete;

    // --- Layouts -------------------------------------------------------------------------------
    // A new display holds the built-in layouts and shows "VIEW 8X8".

    // The display's set becomes a copy of `layouts`; the layout on screen keeps its id.
    void SetCustomLayout(CCustomLayout &layouts);
    void GetCustomLayout(CCustomLayout &layouts);
    bool GetLayout(int id, CLayoutItem &item);
    // Files a copy of the item under `id` in the display's set (a panel's own layout may use -1).
    void UpdateLayout(int id, CLayoutItem &item);
    bool GetLayoutXml(int id, QString &xml);
    void DeleteLayout(int id);

    // The layout on screen: the one being edited while editing is on, else the set's layout of
    // the current id; a default layout of that id when the set has none.
    CLayoutItem GetCurrentLayoutItem();

    // Editing works on a copy of the layout on screen. Switching it off drops the copy.
    bool IsEnableCustomLayout();
    void SetEnableCustomLayout(bool enable);

    // Ends an edit. With `save` false the edit is discarded (id and name are not used). With
    // `save` true the edited layout takes the name and is filed under `id` when that is one of the
    // operator's layouts already in the set, else under a new id (the set's AddLayout); it then
    // becomes the layout on screen. False when nothing was stored: not editing, not saving, or
    // the set has no free id left.
    bool SaveLayout(int id, QString name, bool save);

    struct Private;

private:
    std::unique_ptr<Private> d;
};
