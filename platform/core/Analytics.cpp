#include "platform/core/Analytics.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace eng {

std::string Analytics::FilePath() { return (Application::DataPath() / "analytics.jsonl").string(); }

void Analytics::Event(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::json line;
    line["event"] = name;
    line["time"] = static_cast<long long>(std::time(nullptr));
    for (auto& [k, v] : values) line["values"][k] = v;
    std::ofstream out(FilePath(), std::ios::app);
    if (!out) {
        Log::Warning("Analytics: could not write " + FilePath());
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace eng
