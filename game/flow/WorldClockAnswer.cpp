/*
 * Turns a time service's JSON text into a moment, in three steps that each leave a reason in
 * `error` on failure.
 */
#include "game/flow/WorldClockAnswer.h"

#include "platform/net/Json.h"

namespace game {

std::optional<DateTime> ReadWorldClockAnswer(std::string_view answer, std::string_view format, std::string& error) {
    nlohmann::json doc;
    if (!eng::JsonText::TryParse(answer, doc, error)) {
        error = "the answer is not JSON (" + error + ")";
        return std::nullopt;
    }
    // An array or a number has no keys to look up, so end() stands in and the test below rejects
    // it.
    auto field = doc.is_object() ? doc.find("currentDateTime") : doc.end();
    if (!doc.is_object() || field == doc.end() || !field->is_string()) {
        error = "the answer has no \"currentDateTime\"";
        return std::nullopt;
    }
    auto parsed = DateTimeText::Parse(field->get<std::string>(), format);
    if (!parsed) error = "\"currentDateTime\" is not a time in the form " + std::string(format);
    return parsed;
}

}  // namespace game
