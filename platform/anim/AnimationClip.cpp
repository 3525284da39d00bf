/*
 * Turns clip JSON into an AnimationClip, with one AnimationCurve for each number of a property.
 * Load checks the name, reads and parses the file, then hands the document to FromJson, which
 * reads curves through ReadCurve and gathers problems as text for Load to log. A clip can
 * therefore come back with some curves or events left out. The length is worked out last because
 * it depends on the entries that were kept.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

namespace {

ClipChannel ChannelOf(const std::string& property) {
    if (property == "position") return ClipChannel::Position;
    if (property == "rotation") return ClipChannel::Rotation;
    if (property == "scale") return ClipChannel::Scale;
    if (property == "active") return ClipChannel::Active;
    return ClipChannel::Other;
}

// Accepts a boolean, a number or an array of one to four numbers, all finite. After a failure
// `out` may hold the numbers read so far, so callers use it only on success.
bool ReadNumbers(const nlohmann::json& v, std::vector<float>& out) {
    out.clear();
    if (v.is_boolean()) {
        out.push_back(v.get<bool>() ? 1.0f : 0.0f);
        return true;
    }
    if (v.is_number()) {
        out.push_back(v.get<float>());
        return std::isfinite(out.back());
    }
    if (!v.is_array() || v.empty() || v.size() > 4) return false;
    for (const auto& x : v) {
        if (!x.is_number()) return false;
        out.push_back(x.get<float>());
        if (!std::isfinite(out.back())) return false;
    }
    return true;
}

// Fills `out` step by step and returns false with the reason in `why`; the caller then discards
// the partly filled curve. The comma form assigns the reason first and yields false.
bool ReadCurve(const nlohmann::json& c, ClipCurve& out, std::string& why) {
    if (!c.is_object()) return why = "is not an object", false;
    out.path = c.value("path", std::string());
    if (!c.contains("property") || !c["property"].is_string()) return why = "has no property name", false;
    out.property = c["property"].get<std::string>();
    out.channel = ChannelOf(out.property);
    CurveInterpolation mode = out.channel == ClipChannel::Active ? CurveInterpolation::Step : CurveInterpolation::Linear;
    const std::string interp = c.value("interpolation", std::string());
    if (interp == "smooth") mode = CurveInterpolation::Smooth;
    else if (interp == "step") mode = CurveInterpolation::Step;
    else if (interp == "linear" || interp.empty()) {
    } else return why = "has an unknown interpolation '" + interp + "'", false;
    // Set again after parsing, so an "active" curve steps even if the file asks for "smooth": an
    // on/off state has nothing in between.
    if (out.channel == ClipChannel::Active) mode = CurveInterpolation::Step;

    const auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array() || keys->empty()) return why = "has no keys", false;
    // The first key fixes the width, and keys are then split by component: [0, 90, 0] adds 0 to
    // the x curve, 90 to y and 0 to z, all at the same time.
    size_t width = 0;
    std::vector<std::vector<Keyframe>> perComponent;
    bool tangentsGiven = false;
    for (const auto& k : *keys) {
        if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v"))
            return why = "has a key without \"t\" and \"v\"", false;
        std::vector<float> values, in, outT;
        if (!ReadNumbers(k["v"], values)) return why = "has a key whose value is not 1 to 4 numbers", false;
        if (width == 0) {
            width = values.size();
            perComponent.resize(width);
        }
        if (values.size() != width) return why = "mixes keys of different sizes", false;
        // A tangent list that is unreadable or of the wrong width is treated as absent, without a
        // problem being reported.
        const bool hasIn = k.contains("in") && ReadNumbers(k["in"], in) && in.size() == width;
        const bool hasOut = k.contains("out") && ReadNumbers(k["out"], outT) && outT.size() == width;
        // One usable tangent anywhere turns off automatic tangents for the whole curve; keys
        // without their own then stay flat at 0.
        tangentsGiven = tangentsGiven || hasIn || hasOut;
        const float t = k["t"].get<float>();
        if (!std::isfinite(t)) return why = "has a key at a time that is not a number", false;
        for (size_t i = 0; i < width; ++i)
            perComponent[i].push_back({t, values[i], hasIn ? in[i] : 0.0f, hasOut ? outT[i] : 0.0f});
    }
    // Zero means any width from 1 to 4 is accepted, since only the property's setter knows what it
    // needs.
    const size_t expected = (out.channel == ClipChannel::Position || out.channel == ClipChannel::Rotation ||
                             out.channel == ClipChannel::Scale) ? 3 : (out.channel == ClipChannel::Active ? 1 : 0);
    if (expected != 0 && width != expected)
        return why = "needs " + std::to_string(expected) + " number(s) per key for '" + out.property + "'", false;
    for (auto& keysOf : perComponent) {
        AnimationCurve curve(std::move(keysOf), mode);
        if (mode == CurveInterpolation::Smooth && !tangentsGiven) curve.AutoTangents();
        out.components.push_back(std::move(curve));
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, const std::string& name,
                                                       std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back("the clip is not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (doc.contains("wrapMode")) {
        const auto& w = doc["wrapMode"];
        // A whole number is turned into text so that one parser handles both spellings. An unknown
        // mode is reported but does not reject the clip.
        const std::string text = w.is_string() ? w.get<std::string>() : (w.is_number_integer() ? std::to_string(w.get<int>()) : "");
        if (!ParseWrapMode(text, clip->wrapMode)) problems.push_back("unknown wrapMode '" + w.dump() + "'");
    }
    if (const auto curves = doc.find("curves"); curves != doc.end()) {
        if (!curves->is_array()) problems.push_back("\"curves\" is not a list");
        else {
            for (size_t i = 0; i < curves->size(); ++i) {
                ClipCurve c;
                std::string why;
                // Problems use the position in the document, which can differ from the index in
                // clip->curves once an earlier entry was skipped.
                if (ReadCurve((*curves)[i], c, why)) clip->curves.push_back(std::move(c));
                else problems.push_back("curve " + std::to_string(i) + " " + why);
            }
        }
    }
    if (const auto events = doc.find("events"); events != doc.end()) {
        if (!events->is_array()) problems.push_back("\"events\" is not a list");
        else {
            for (size_t i = 0; i < events->size(); ++i) {
                const auto& e = (*events)[i];
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                    !e["function"].is_string() || !std::isfinite(e["time"].get<float>())) {
                    problems.push_back("event " + std::to_string(i) + " needs a \"time\" and a \"function\"");
                    continue;
                }
                ClipEvent ev;
                // A negative time is moved to the start of the clip.
                ev.time = std::max(0.0f, e["time"].get<float>());
                ev.function = e["function"].get<std::string>();
                if (e.contains("arg")) ev.arg = e["arg"];
                clip->events.push_back(std::move(ev));
            }
        }
    }
    // Without a usable "length", the clip ends at its last key or event: curves ending at 0.5 and
    // 1.0 with an event at 1.2 give 1.2.
    float end = 0;
    for (const ClipCurve& c : clip->curves)
        for (const AnimationCurve& k : c.components) end = std::max(end, k.endTime());
    for (const ClipEvent& e : clip->events) end = std::max(end, e.time);
    clip->length = end;
    // A given length wins even when it is shorter than the last key; an invalid one is reported
    // and the derived length stays.
    if (doc.contains("length")) {
        const auto& l = doc["length"];
        if (l.is_number() && std::isfinite(l.get<float>()) && l.get<float>() >= 0) clip->length = l.get<float>();
        else problems.push_back("\"length\" is not a number of seconds");
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name) {
    const std::string file = "animations/" + name + ".json";
    // Checked before the read, because the name becomes part of the file path.
    if (!IsSafeRelativePath(name)) {
        Log::Error("Animation clip name '" + name + "' is not a plain path under the assets folder");
        return nullptr;
    }
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("Animation clip '" + name + "' not found (" + file + ")");
        return nullptr;
    }
    // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Animation clip '" + name + "' is not valid JSON (" + file + ")");
        return nullptr;
    }
    std::vector<std::string> problems;
    auto clip = FromJson(doc, name, problems);
    // Runs before the null result is returned, so a rejected document still has its reason logged.
    for (const std::string& p : problems) Log::Error(file + ": " + p);
    return clip;
}

Arg ClipEventArg(const nlohmann::json& arg) {
    if (arg.is_boolean()) return Arg(arg.get<bool>());
    // Tested before is_number, which is also true for integers: 3 arrives as an int and 3.0 as a
    // float. Null, lists and objects end as an empty argument.
    if (arg.is_number_integer()) return Arg(arg.get<int>());
    if (arg.is_number()) return Arg(arg.get<float>());
    if (arg.is_string()) return Arg(arg.get<std::string>());
    return Arg();
}

namespace {
// The constant exists so that its initialiser runs at start-up and registers the loader.
[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader<AnimationClip>([](const std::string& name) { return AnimationClip::Load(name); });
    return true;
}();
}  // namespace

// Keeps the order of `events`, so an index into this list also names the event.
std::vector<float> AnimationClip::EventTimes() const {
    std::vector<float> times;
    times.reserve(events.size());
    for (const ClipEvent& e : events) times.push_back(e.time);
    return times;
}

}  // namespace eng
