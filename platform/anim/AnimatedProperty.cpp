/*
 * Routes an animated value by property name: a registered setter receives the whole number array,
 * while the fallback message carries only the first number. The setter table is built on first
 * use, so registration also works during static initialisation.
 */
#include "platform/anim/AnimatedProperty.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace eng {

namespace {
std::map<std::string, AnimatedProperty::Setter>& Setters() {
    static std::map<std::string, AnimatedProperty::Setter> setters;
    return setters;
}
}  // namespace

// Registering a name again replaces its earlier setter.
void AnimatedProperty::Register(const std::string& property, Setter setter) { Setters()[property] = std::move(setter); }

bool AnimatedProperty::IsRegistered(const std::string& property) { return Setters().count(property) > 0; }

void AnimatedProperty::Apply(SceneObject& target, const std::string& property, const float* values, int count) {
    auto it = Setters().find(property);
    if (it != Setters().end()) {
        it->second(target, values, count);
        return;
    }
    // With no numbers there is nothing to send, which counts as no receiver and leads to the
    // warning.
    const int receivers = count > 0 ? target.SendMessage(property, Arg(values[0])) : 0;
    if (receivers == 0) {
        // Said once per property and object name, not every frame.
        static std::set<std::string> told;
        if (told.insert(property + "@" + target.name).second)
            Log::Warning("Animated property '" + property + "' has no setter and '" + target.name +
                         "' has no operation of that name");
    }
}

}  // namespace eng
