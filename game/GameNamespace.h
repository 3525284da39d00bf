#pragma once
// The game's classes live in `game` (the configuration classes in their own
// Kestrune namespaces) and see the engine's types without qualification.
namespace eng {}
namespace game {
using namespace eng;
}
namespace Kestrune::Configuration {
using namespace eng;
}
namespace Kestrune::Parser {
using namespace eng;
}
