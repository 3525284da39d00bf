/*
 * Describes how one controls-list row is loaded from level data: the action and its button are
 * plain fields, while the default key has its own reader because it may be a name or a number.
 */
#include "game/config/InputItem.h"

namespace game {

void InputItem::Describe(RecordBuilder<InputItem>& b) {
    b.Field("Input", &InputItem::Input);
    b.Field("InputButton", &InputItem::InputButton);
    b.entries.push_back({"DefaultKey",
                         [](InputItem& item, const Json& j, LoadContext& ctx) {
                             if (j.is_string()) {
                                 if (ParseKeyCode(j.get<std::string>(), item.DefaultKey)) return true;
                                 return ctx.Fail("\"" + j.get<std::string>() + "\" is not a key code name");
                             }
                             if (j.is_number_integer()) {
                                 if (KeyCodeFromNumber(j.get<long long>(), item.DefaultKey)) return true;
                                 return ctx.Fail("no key code numbered " + std::to_string(j.get<long long>()));
                             }
                             // Any other JSON type, such as null or 3.5, fails with the found type
                             // in the message instead of quietly leaving the key at None.
                             return ctx.Fail(std::string("expected a key code name, found ") + JsonTypeName(j));
                         },
                         [](InputItem&, const RemapTable&) {}});
}

}  // namespace game
