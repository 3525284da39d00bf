/*
 * Turns timeline JSON into tracks of clips and markers. Load reads the text, parses it and hands
 * it to FromJson, which drops the entries it can't use and describes each in a list of problems;
 * Load then logs that list. A loader registered at program start makes
 * Resources::Load<TimelineAsset> end up in Load.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

namespace {
// Writes `out` only on success, so on failure the caller's default stays in place. Negative
// numbers pass. The finite check matters after the conversion to float: 1e39 is a valid JSON
// number but becomes infinite as a float.
bool Seconds(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const float v = it->get<float>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}
}  // namespace

// Null comes back only when the document is not an object. Otherwise bad tracks, clips and markers
// are left out one by one and the rest is kept, so a usable timeline can arrive together with a
// filled `problems`.
std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& doc, const std::string& name,
                                                       std::vector<std::string>& problems) {
    if (!doc.is_object()) {
        problems.push_back("the timeline is not a JSON object");
        return nullptr;
    }
    auto tl = std::make_shared<TimelineAsset>();
    tl->name = name;
    float end = 0;
    const auto tracks = doc.value("tracks", nlohmann::json::array());
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& t = tracks[i];
        const std::string where = "track " + std::to_string(i);
        if (!t.is_object()) {
            problems.push_back(where + " is not an object");
            continue;
        }
        TimelineTrack track;
        const std::string type = t.value("type", std::string());
        if (type == "activation") track.type = TimelineTrackType::Activation;
        else if (type == "animation") track.type = TimelineTrackType::Animation;
        else if (type == "signal") track.type = TimelineTrackType::Signal;
        else {
            problems.push_back(where + " has an unknown type '" + type + "' (activation, animation or signal)");
            continue;
        }
        track.target = t.value("target", std::string());
        for (const auto& c : t.value("clips", nlohmann::json::array())) {
            TimelineClip clip;
            // The object test comes first because Seconds looks up a key. A clip whose end equals
            // its start is accepted.
            if (!c.is_object() || !Seconds(c, "start", clip.start) || !Seconds(c, "end", clip.end) || clip.end < clip.start) {
                problems.push_back(where + " has a clip without a \"start\" and a later \"end\"");
                continue;
            }
            // The result is ignored because speed is optional: without a usable number the clip
            // keeps its default of 1.
            Seconds(c, "speed", clip.speed);
            if (track.type == TimelineTrackType::Animation) {
                const std::string clipName = c.value("clip", std::string());
                clip.clip = clipName.empty() ? nullptr : Resources::Load<AnimationClip>(clipName);
                // The clip is dropped before `end` is raised, so an animation that failed to load
                // does not lengthen the timeline.
                if (!clip.clip) {
                    problems.push_back(where + " plays a clip that could not be loaded ('" + clipName + "')");
                    continue;
                }
            }
            end = std::max(end, clip.end);
            track.clips.push_back(std::move(clip));
        }
        for (const auto& m : t.value("markers", nlohmann::json::array())) {
            TimelineMarker marker;
            if (!m.is_object() || !Seconds(m, "time", marker.time) || !m.contains("operation") || !m["operation"].is_string()) {
                problems.push_back(where + " has a marker without a \"time\" and an \"operation\"");
                continue;
            }
            marker.operation = m["operation"].get<std::string>();
            if (m.contains("arg")) marker.arg = m["arg"];
            end = std::max(end, marker.time);
            track.markers.push_back(std::move(marker));
        }
        // Puts the markers in time order, so that FireMarkers, which walks them as stored, sends
        // them in that order within a track. Being stable, the sort keeps markers with equal times
        // in file order.
        std::stable_sort(track.markers.begin(), track.markers.end(),
                         [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
        tl->tracks.push_back(std::move(track));
    }
    // `end` is the latest clip end or marker time over the tracks: clips ending at 12 and 30 and a
    // marker at 31 give 31. A valid "duration" replaces it even when shorter, so 20 would win
    // here; an invalid one is reported and the computed value stays.
    tl->duration = end;
    float duration = 0;
    if (doc.contains("duration")) {
        if (Seconds(doc, "duration", duration) && duration >= 0) tl->duration = duration;
        else problems.push_back("\"duration\" is not a number of seconds");
    }
    return tl;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Load(const std::string& name) {
    const std::string file = "timelines/" + name + ".json";
    // The name becomes part of a file path, so it is checked before anything is read. A refused
    // name is reported the same way as a file that isn't there.
    auto text = IsSafeRelativePath(name) ? Resources::ReadFile(file) : std::nullopt;
    if (!text) {
        Log::Error("Timeline '" + name + "' not found (" + file + ")");
        return nullptr;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead,
    // tested below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Timeline '" + name + "' is not valid JSON (" + file + ")");
        return nullptr;
    }
    std::vector<std::string> problems;
    auto tl = FromJson(doc, name, problems);
    for (const auto& p : problems) Log::Error(file + ": " + p);
    return tl;
}

namespace {
// The value is never read. Initialising it runs the lambda, and that registers the loader.
[[maybe_unused]] const bool kTimelineLoader = [] {
    Resources::RegisterLoader<TimelineAsset>([](const std::string& n) { return TimelineAsset::Load(n); });
    return true;
}();
}  // namespace

}  // namespace eng
