/*
 * Routes PTZ and trigger records to the On... handlers and hands each outcome back twice, as the
 * return value and in the record's result field. Batches go through DoPTZAction one record at a
 * time, while SetPTZAction accepts presets only. A kind that is not served, or a record too short
 * for its kind, yields 0.
 */
#include "Framework/XDIBase.h"

int CXDILiveCamera::DoPTZAction(_XDIPTZBASE *action)
{
    if (!action)
        return 0;
    int result = 0;
    // The record's own size is checked before it is read as its kind: the program builds these
    // records, and a short one must not be read past its end.
    switch (action->actionType) {
    // sizeof is cast to a signed type so that a negative m_size counts as too short; compared as
    // unsigned it would become a huge value and pass.
    case XDI_PTZ_ACTION_PANTILT:
        if (action->m_size >= static_cast<int32_t>(sizeof(_XDIPTZPANTILT)))
            result = OnPTZPanTilt(static_cast<_XDIPTZPANTILT *>(action));
        break;
    case XDI_PTZ_ACTION_PRESET:
        if (action->m_size >= static_cast<int32_t>(sizeof(_XDIPTZPRESET)))
            result = OnPTZPreset(static_cast<_XDIPTZPRESET *>(action));
        break;
    case XDI_PTZ_ACTION_TOUR:
        if (action->m_size >= static_cast<int32_t>(sizeof(_XDIPTZTOUR)))
            result = OnPTZTour(static_cast<_XDIPTZTOUR *>(action));
        break;
    case XDI_PTZ_ACTION_AUX:
        if (action->m_size >= static_cast<int32_t>(sizeof(_XDIPTZAUX)))
            result = OnPTZAux(static_cast<_XDIPTZAUX *>(action));
        break;
    default:
        break;
    }
    // Written even when no handler ran, so a value left from an earlier use of the record becomes
    // 0.
    action->result = result;
    return result;
}

void CXDILiveCamera::DoPTZActions(_XDIPTZACTIONS *actions)
{
    if (!actions || !actions->actions)
        return;
    // DoPTZAction skips a null entry, and a count of 0 or less runs nothing.
    for (int32_t i = 0; i < actions->count; ++i)
        DoPTZAction(actions->actions[i]);
}

int CXDILiveCamera::SetPTZAction(_XDIPTZBASE *action)
{
    if (!action)
        return 0;
    int result = 0;
    if (action->actionType == XDI_PTZ_ACTION_PRESET && action->m_size >= static_cast<int32_t>(sizeof(_XDIPTZPRESET)))
        result = OnPTZPresetSet(static_cast<_XDIPTZPRESET *>(action));
    action->result = result;
    return result;
}

int CXDILiveCamera::DoManualTrigger(_XDITRIGGERBASE *trigger)
{
    if (!trigger)
        return 0;
    const int result = OnManualTrigger(trigger);
    trigger->result = result;
    return result;
}
