/*
 * Finds saveables in an area document that have no id or repeat an earlier one, and on request
 * gives them new ids in that same document. Collect gathers pointers to their fields in hierarchy
 * order, and Check walks that list, so the first holder of a shared id keeps it. The changes stay
 * in memory until the caller writes the document.
 */
#include "tools/prepare_ragdoll/level_id_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

namespace Bowfolk {

namespace {

// An empty string is blank too, since all_of is true for no elements. The parameter is unsigned
// because isspace is undefined for negative values.
bool Blank(const std::string& id) {
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

struct Holder {
    std::string path;
    // Points into the area document, which must outlive the holder and keep its component arrays
    // unchanged.
    Engine::Json* fields;
};

// Every level saveable of the tree in hierarchy order (depth first, self first), with its path.
void Collect(Engine::Json& node, const std::string& path, std::vector<Holder>& out) {
    if (!node.is_object()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array())
        for (Engine::Json& component : *components) {
            if (!component.is_object() || !LevelIdCheck::IsLevelSaveable(component.value("type", ""))) continue;
            // Done without a fix as well, so that a holder always has an object to point at.
            if (!component.contains("fields") || !component["fields"].is_object())
                component["fields"] = Engine::Json::object();
            out.push_back({path.empty() ? "." : path, &component["fields"]});
        }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (Engine::Json& child : *children) {
            const std::string name = child.is_object() ? child.value("name", "") : "";
            Collect(child, path.empty() ? name : path + "/" + name, out);
        }
}

}  // namespace

std::vector<std::string> LevelIdCheck::AreaTemplates(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "Settings/SlingshotLevelAreaCollection.json");
    // A file that cannot be opened parses to a discarded value, and the list stays empty.
    const Engine::Json collection = Engine::Json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (collection.is_object() && collection.contains("Levels") && collection["Levels"].is_array())
        for (const Engine::Json& name : collection["Levels"])
            if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

std::vector<LevelIdCheck::Problem> LevelIdCheck::Check(Engine::Json& area, bool fix,
                                                       const std::function<std::string()>& newId) {
    std::vector<Holder> holders;
    Collect(area, "", holders);
    std::map<std::string, int> uses;
    std::vector<Problem> problems;
    for (const Holder& holder : holders) {
        Engine::Json& fields = *holder.fields;
        // An id that is not a string is treated as missing.
        const std::string id = fields.contains("id") && fields["id"].is_string() ? fields["id"].get<std::string>() : "";
        const bool blank = Blank(id);
        // For the ids a, b, a only the third is a duplicate. Blank ids are never counted, so
        // several of them are each reported as missing.
        const bool duplicate = !blank && uses[id]++ > 0;
        if (!blank && !duplicate) continue;
        // The old id is recorded before the fix overwrites it.
        problems.push_back({holder.path, id, duplicate});
        if (fix) fields["id"] = newId();
    }
    return problems;
}

std::string LevelIdCheck::NewId() {
    std::random_device device;
    // Drawn as int because the standard does not allow character types for this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(device));
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    std::string text;
    char digits[3];
    for (unsigned char b : bytes) {
        // Padding to two digits keeps leading zeros (10 gives "0a"), so 16 bytes always make 32
        // digits; the third char holds the terminator.
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

}  // namespace Bowfolk
