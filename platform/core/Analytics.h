#pragma once
// Usage analytics: named events with a few values, appended as JSON lines to
// analytics.jsonl in the data folder. Nothing is sent anywhere and nothing
// waits for an answer.
#include <map>
#include <string>

namespace eng {

class Analytics {
public:
    static void Event(const std::string& name, const std::map<std::string, std::string>& values = {});
    static std::string FilePath();
};

}  // namespace eng
