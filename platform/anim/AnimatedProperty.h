#pragma once
// How a clip sets properties that belong to other subsystems (a light's
// intensity, a material's emission colour) without this library knowing
// their classes. The owner of a property registers a setter under its name;
// clips name it in a curve's "property". A property nobody registered is
// sent as an operation of that name with the first number as argument, so a
// component can take it as a plain operation ("SetIntensity").
#include <functional>
#include <string>

namespace eng {

class SceneObject;

class AnimatedProperty {
public:
    // values: the curve's numbers at this moment (1 for a number, 3 or 4 for a colour).
    using Setter = std::function<void(SceneObject& target, const float* values, int count)>;
    static void Register(const std::string& property, Setter setter);
    static bool IsRegistered(const std::string& property);
    static void Apply(SceneObject& target, const std::string& property, const float* values, int count);
};

}  // namespace eng
