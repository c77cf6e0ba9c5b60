#pragma once

#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <functional>

class QWidget;

// The pop-up from which the operator picks a layout for a display panel. The layout dialogs
// provide it through a factory; the panel connects by signature text to the pop-up's signals
// signalChangeLayout(CLayoutItem*), signalKeyPressEsc(), signalAddLayout(),
// signalModifyLayout(CLayoutItem*) and signalDeleteLayout(CLayoutItem*), those it has.
class ILayoutPicker
{
public:
    // `standalone`: the panel lays out no tiles of its own (every live panel).
    using Factory = std::function<ILayoutPicker *(bool standalone)>;

    virtual ~ILayoutPicker() = default;
    // The pop-up widget; it dies with the picker.
    virtual QWidget *widget() = 0;
    virtual void SetCustomLayout(CCustomLayout &layouts, bool refresh) = 0;
    virtual void SetCurLayoutItem(CLayoutItem &item) = 0;

    // Without a factory no picker opens.
    static void SetFactory(Factory factory) { factoryRef() = std::move(factory); }
    static ILayoutPicker *Create(bool standalone) { return factoryRef() ? factoryRef()(standalone) : nullptr; }

private:
    static Factory &factoryRef()
    {
        static Factory factory;
        return factory;
    }
};
