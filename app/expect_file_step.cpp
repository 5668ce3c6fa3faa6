/*
 * Builds a script step that searches a file for texts, in two stages. The outer lambda checks the
 * step's JSON and either sets an error and returns nullopt or returns a step; the inner one,
 * stored as the step's run, reads the file when called and returns an empty string for success or
 * the reason for failure.
 */
#include "app/expect_file_step.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Bowfolk {
namespace {

// A member that is a text or a list of texts; false when it is neither.
bool Texts(const nlohmann::json& step, const char* key, std::vector<std::string>& out) {
    // An absent member is fine and leaves the list empty. The test must come first, since
    // operator[] on a const object needs an existing key.
    if (!step.contains(key)) return true;
    const nlohmann::json& v = step[key];
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
        return true;
    }
    if (!v.is_array()) return false;
    for (const nlohmann::json& item : v) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

std::string Quoted(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
    return out;
}

}  // namespace

Engine::CustomStepReader ExpectFileStep(std::function<std::filesystem::path(std::string_view)> pathOf) {
    return [pathOf = std::move(pathOf)](const nlohmann::json& step,
                                        std::string& error) -> std::optional<Engine::CustomScriptStep> {
        // An unknown name is an error, so a misspelt "contain" cannot silently drop a check.
        // "note" is accepted but not used here.
        for (const auto& [key, value] : step.items())
            if (key != "step" && key != "note" && key != "file" && key != "contains" && key != "lacks") {
                error = fmt::format("unknown member \"{}\"", key);
                return std::nullopt;
            }
        if (!step.contains("file") || !step["file"].is_string() || step["file"].get<std::string>().empty()) {
            error = "needs a \"file\": a path inside the data directory";
            return std::nullopt;
        }
        std::vector<std::string> contains, lacks;
        if (!Texts(step, "contains", contains) || !Texts(step, "lacks", lacks)) {
            error = "\"contains\" and \"lacks\" are a text or a list of texts";
            return std::nullopt;
        }
        // Empty lists count as absent: "contains": [] alone would check nothing.
        if (contains.empty() && lacks.empty()) {
            error = "needs \"contains\" or \"lacks\"";
            return std::nullopt;
        }
        const std::string file = step["file"].get<std::string>();
        Engine::CustomScriptStep custom;
        custom.description = "expect file " + file;
        if (!contains.empty()) custom.description += " containing " + Quoted(contains);
        if (!lacks.empty())
            custom.description += (contains.empty() ? " without " : " and without ") + Quoted(lacks);
        // Captures copies, because the JSON and the local lists may be gone when the step runs.
        // pathOf is called only then, as the path can depend on the running game.
        custom.run = [pathOf, file, contains, lacks]() -> std::string {
            std::ifstream in(pathOf(file));
            std::stringstream text;
            // Copying through the buffer leaves the state of in as opening set it, so the loop
            // below can tell a missing file from a missing text.
            if (in) text << in.rdbuf();
            const std::string content = text.str();
            // Searches the whole content, case-sensitively, and reports the first text not found.
            for (const std::string& want : contains)
                if (content.find(want) == std::string::npos)
                    return in ? fmt::format("the file has no \"{}\"", want) : "there is no such file";
            // A missing file has empty content, so a step with only non-empty "lacks" texts passes
            // on it.
            for (const std::string& unwanted : lacks)
                if (content.find(unwanted) != std::string::npos)
                    return fmt::format("the file holds \"{}\"", unwanted);
            return {};
        };
        return custom;
    };
}

}  // namespace Bowfolk
