/*
 * Looks up the flashlight and the candle on its own object and passes the request for values, or
 * the saved list, to whichever is there.
 */
#include "game/inventory/SaveHelper.h"

#include "game/inventory/CandleItem.h"
#include "game/inventory/FlashlightScript.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void SaveHelper::CallScriptGetValues() {
    if (auto* light = GetComponent<FlashlightScript>()) light->SendValues();
    if (auto* candle = GetComponent<CandleItem>()) candle->SendValues();
}

void SaveHelper::LoadSavedValues(const std::vector<std::string>& values) {
    // Kept here as well, so HandlerGetValues and ValuesCount reflect the loaded list even when
    // neither item is on the object.
    Values = values;
    if (auto* light = GetComponent<FlashlightScript>()) light->SetSavedValues(values);
    if (auto* candle = GetComponent<CandleItem>()) candle->SetSavedValues(values);
}

REGISTER_COMPONENT(SaveHelper, t) {
    t.Field("Values", &SaveHelper::Values);
    t.Operation("CallScriptGetValues", &SaveHelper::CallScriptGetValues);
    t.Operation("ValuesCount", &SaveHelper::ValuesCount);
}

}  // namespace game
