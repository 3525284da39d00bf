#include "platform/core/Analytics.h"

#include <atomic>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
// A data folder that cannot be written stays so for the whole run: say it
// once, not at every event, and again only after appends worked in between.
std::atomic<bool> warned{false};
}  // namespace

std::string Analytics::FilePath() { return (Application::DataPath() / "analytics.jsonl").string(); }

void Analytics::Event(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::json line;
    line["event"] = name;
    line["time"] = static_cast<long long>(std::time(nullptr));
    for (auto& [k, v] : values) line["values"][k] = v;
    const std::string path = FilePath();
    std::ofstream out(path, std::ios::app);
    if (out) {
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
    if (out) {
        warned = false;
        return;
    }
    if (!warned.exchange(true))
        Log::Warning("Analytics: could not append to " + path + "; usage events of this run are not kept");
}

}  // namespace eng
