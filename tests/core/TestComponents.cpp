/*
 * Holds the journal that the recording components share and registers the components' fields and
 * operations under the names used in JSON.
 */
#include "tests/core/TestComponents.h"

namespace testing_support {

std::vector<std::string>& Journal() {
    // Made at the first call, so it exists whenever a hook writes.
    static std::vector<std::string> j;
    return j;
}

REGISTER_COMPONENT(Recorder, t) {
    t.Field("label", &Recorder::label);
    t.Field("count", &Recorder::count);
    t.Field("speed", &Recorder::speed);
    t.Field("other", &Recorder::other);
    t.Field("peer", &Recorder::peer);
    t.Field("onPoke", &Recorder::onPoke);
    t.Operation("Poke", &Recorder::Poke);
    t.Operation("Add", &Recorder::Add);
    t.Operation("Say", &Recorder::Say);
}

REGISTER_COMPONENT(Counter, t) {}

}  // namespace testing_support
