/*
 * Builds a state machine of parameters, states and transitions from JSON, and looks states and
 * parameters up by name. Load reads and parses the file, FromJson fills the object and gathers
 * problems as text, and Load then logs them. Parameters and states are read before transitions,
 * because each transition is checked against both lists. A static initialiser at the end ties Load
 * to Resources, so the asset can be asked for by type and name.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

namespace {

// The match is exact and case-sensitive; on an unknown word `out` keeps its old value and the
// caller must drop the entry.
bool ParseParameterType(const std::string& s, AnimatorParameterType& out) {
    if (s == "Float") out = AnimatorParameterType::Float;
    else if (s == "Int") out = AnimatorParameterType::Int;
    else if (s == "Bool") out = AnimatorParameterType::Bool;
    else if (s == "Trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "If") out = AnimatorConditionMode::If;
    else if (s == "IfNot") out = AnimatorConditionMode::IfNot;
    else if (s == "Greater") out = AnimatorConditionMode::Greater;
    else if (s == "Less") out = AnimatorConditionMode::Less;
    else if (s == "Equals") out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// Reads an optional number. A missing key, a value of another type or one that is not finite as a
// float gives the fallback. Booleans count as 1 and 0, so a Bool parameter may write "default":
// true.
float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
    if (!it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

// With duplicate names the first entry wins. The pointer leads into `states`, so it goes stale
// once that vector grows or the controller is destroyed.
const AnimatorStateData* AnimatorController::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

// Null comes back only when the root is not an object. Damaged entries merely add to `problems`,
// so a non-null result may still lack some of what the file listed.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, const std::string& name,
                                                                 std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back("the state machine is not a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (const auto& p : doc.value("parameters", nlohmann::json::array())) {
        AnimatorParameter param;
        // The order of these tests matters: operator[] on a const JSON object must not be given a
        // key that is absent. A parameter without a "type" counts as Bool.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
            !ParseParameterType(p.value("type", std::string("Bool")), param.type)) {
            problems.push_back("a parameter needs a \"name\" and a \"type\" of Float, Int, Bool or Trigger");
            continue;
        }
        param.name = p["name"].get<std::string>();
        param.defaultValue = Number(p, "default", 0);
        c->parameters.push_back(param);
    }
    for (const auto& s : doc.value("states", nlohmann::json::array())) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            problems.push_back("a state needs a \"name\"");
            continue;
        }
        AnimatorStateData st;
        st.name = s["name"].get<std::string>();
        st.speed = Number(s, "speed", 1);
        st.loop = s.value("loop", false);
        // A missing or empty "clip" is no problem and leaves the pointer null. A clip that fails
        // to load is reported, but its state stays, so transitions that name it still resolve.
        if (s.contains("clip") && s["clip"].is_string() && !s["clip"].get<std::string>().empty()) {
            st.clip = Resources::Load<AnimationClip>(s["clip"].get<std::string>());
            if (!st.clip) problems.push_back("state '" + st.name + "': its clip could not be loaded");
        }
        c->states.push_back(std::move(st));
    }
    for (const auto& t : doc.value("transitions", nlohmann::json::array())) {
        if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string()) {
            problems.push_back("a transition needs \"from\" and \"to\"");
            continue;
        }
        AnimatorTransition tr;
        tr.from = t["from"].get<std::string>();
        tr.to = t["to"].get<std::string>();
        // Negative durations become 0: -1 gives 0, while a missing key gives 0.25.
        tr.duration = std::max(0.0f, Number(t, "duration", 0.25f));
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = Number(t, "exitTime", 1.0f);
        // "Any" is accepted as a source without a lookup, but not as a target unless a state has
        // that name. A failure only clears `ok`, so the conditions below are still checked and
        // more problems show up in one load.
        bool ok = c->FindState(tr.to) && (tr.from == "Any" || c->FindState(tr.from));
        if (!ok) problems.push_back("transition " + tr.from + " -> " + tr.to + " names an unknown state");
        for (const auto& k : t.value("conditions", nlohmann::json::array())) {
            AnimatorCondition cond;
            if (!k.is_object() || !k.contains("parameter") || !k["parameter"].is_string() ||
                !ParseMode(k.value("mode", std::string("If")), cond.mode)) {
                problems.push_back("transition " + tr.from + " -> " + tr.to + " has a damaged condition");
                // One bad condition discards the whole transition. Keeping it with that test left
                // out would let it pass more easily than the data asks.
                ok = false;
                break;
            }
            cond.parameter = k["parameter"].get<std::string>();
            cond.threshold = Number(k, "threshold", 0);
            if (!c->FindParameter(cond.parameter)) {
                problems.push_back("transition " + tr.from + " -> " + tr.to + " tests the unknown parameter '" +
                                   cond.parameter + "'");
                ok = false;
                break;
            }
            tr.conditions.push_back(cond);
        }
        // With neither a test nor an exit time, nothing would hold the transition back, so it is
        // refused.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            problems.push_back("transition " + tr.from + " -> " + tr.to + " has neither conditions nor an exit time");
            ok = false;
        }
        if (ok) c->transitions.push_back(std::move(tr));
    }
    c->defaultState = doc.value("defaultState", std::string());
    // No default given means the first state. With states Idle and Walk, a "defaultState" of Run
    // is reported and replaced by Idle; with no states at all the name ends up empty.
    if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front().name;
    if (!c->defaultState.empty() && !c->FindState(c->defaultState)) {
        problems.push_back("the default state '" + c->defaultState + "' does not exist");
        c->defaultState = c->states.empty() ? "" : c->states.front().name;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
    const std::string file = "animators/" + name + ".json";
    // The name is checked before it reaches the file system. A refused name and an unreadable file
    // both end in the same "not found" error.
    auto text = IsSafeRelativePath(name) ? Resources::ReadFile(file) : std::nullopt;
    if (!text) {
        Log::Error("State machine '" + name + "' not found (" + file + ")");
        return nullptr;
    }
    // The last argument turns exceptions off, so bad syntax yields a discarded value, tested next,
    // instead of a throw.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("State machine '" + name + "' is not valid JSON (" + file + ")");
        return nullptr;
    }
    std::vector<std::string> problems;
    auto c = FromJson(doc, name, problems);
    // Logged even when `c` is null, since the reason for that is in this list too.
    for (const auto& p : problems) Log::Error(file + ": " + p);
    return c;
}

namespace {
// The lambda runs during static initialisation, for its side effect alone; nothing reads the
// constant, hence maybe_unused.
[[maybe_unused]] const bool kControllerLoader = [] {
    Resources::RegisterLoader<AnimatorController>([](const std::string& n) { return AnimatorController::Load(n); });
    return true;
}();
}  // namespace

}  // namespace eng
