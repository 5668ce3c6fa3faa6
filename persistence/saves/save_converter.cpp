/*
 * Runs a loaded save document through converters that rewrite it in place, choosing them by the
 * version in the document's header. ConvertToLatest asks each converter through CanConvert and
 * calls Convert only on a yes. Each one sees the document as the previous one left it, so a raised
 * version or a removed header decides which later steps still apply.
 */
#include "persistence/saves/save_converter.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "engine/text/number_parse.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves::Converter {
namespace {

constexpr std::string_view kHeader = "header";
constexpr std::string_view kVersion = "serializationVersion";

int32_t VersionOf(const SaveValue& version) {
    if (version.kind() == SaveValue::Kind::Int32 || version.kind() == SaveValue::Kind::Int64) {
        const int64_t v = version.AsInt64();
        // A number outside int32 falls through to the throw instead of being narrowed: 4294967297
        // could otherwise pass as version 1.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    } else if (version.kind() == SaveValue::Kind::String) {
        if (auto parsed = Engine::TryParseInt(version.AsString())) return *parsed;
    }
    throw SaveError(
        fmt::format("The save header's {} is no version number but {}", kVersion, version.Describe()));
}

}  // namespace

bool IncrementalSaveConverter::CanConvert(const SaveValue& json) const {
    const SaveValue* header = json.Find(kHeader);
    if (!header) return false;
    if (!header->IsObject()) throw SaveError("The save header is no object but " + header->Describe());
    const SaveValue* version = header->Find(kVersion);
    if (!version) throw SaveError(fmt::format("The save header has no {}", kVersion));
    return CanConvertFromVersion(VersionOf(*version));
}

void IncrementalSaveConverter::Convert(SaveValue& json) const {
    // The version is stamped before ConvertInternal because SaveFromNewVersionConverter carries
    // the header over and must carry the new version with it. The text form reads back through the
    // String branch of VersionOf.
    if (SaveValue* header = json.Find(kHeader); header && header->IsObject())
        header->Set(std::string(kVersion), SaveValue::String(std::to_string(GoalVersion())));
    ConvertInternal(json);
}

void DropOlderSavesConverter::ConvertInternal(SaveValue& json) const {
    // The header goes too, so CanConvert answers false for the converters later in the chain.
    json.Clear();
}

void SaveFromNewVersionConverter::ConvertInternal(SaveValue& json) const {
    // Copied out first, since Clear takes the original header with it.
    SaveValue header = json.Find(kHeader) ? *json.Find(kHeader) : SaveValue::Null();
    const bool hadHeader = json.Find(kHeader) != nullptr;
    json.Clear();
    if (hadHeader) json.Set(std::string(kHeader), std::move(header));
}

}  // namespace Thornvale::Saves::Converter

namespace Thornvale::Saves {

void SaveConverter::AddConverter(std::shared_ptr<Converter::IncrementalSaveConverter> converter) {
    // Null is dropped here, so the sort and the loop in ConvertToLatest can dereference every
    // entry.
    if (converter) converters_.push_back(std::move(converter));
}

SaveValue* SaveConverter::ConvertToLatest(SaveValue* json) const {
    if (!json) return nullptr;
    // Sorting a copy leaves converters_ in the order added, which the stable sort keeps for equal
    // goals.
    auto ordered = converters_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
    for (const auto& converter : ordered) {
        if (!converter->CanConvert(*json)) continue;
        Engine::Log::Info(
            "Using <color=yellow>{}</color> to convert save into <color=green>{}</color> "
            "version",
            Engine::TypeName(typeid(*converter)), converter->GoalVersion());
        converter->Convert(*json);
    }
    return json;
}

}  // namespace Thornvale::Saves
