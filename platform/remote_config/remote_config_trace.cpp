#include "platform/remote_config/remote_config_trace.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

RemoteConfigTrace::RemoteConfigTrace(std::filesystem::path dataDirectory) {
    if (dataDirectory.empty()) return;
    file_ = dataDirectory / "trace" / "remote_config.jsonl";
    out_ = std::make_unique<Engine::TraceFile>(file_);
}

void RemoteConfigTrace::Write(const Engine::Json& line) {
    if (!out_) return;
    if (Engine::IoResult written = out_->AppendLine(Engine::DumpJson(line, -1)); !written) {
        // Said once; the game goes on without a trace.
        Engine::Log::Warning("[RemoteConfig] The trace is off: {}", written.error());
        out_.reset();
    }
}

std::string RemoteConfigTrace::Shortened(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

void RemoteConfigTrace::WriteValue(std::string_view key, std::string_view value) {
    if (!out_) return;
    Write({{"call", "GetValue"},
           {"key", Shortened(key, kKeyBytes)},
           {"size", value.size()},
           {"prefix", Shortened(value, kPrefixBytes)}});
}

void RemoteConfigTrace::WriteKeys(std::string_view prefix, const std::vector<std::string>& keys) {
    if (!out_) return;
    Engine::Json line = {
        {"call", "GetKeysByPrefix"}, {"prefix", Shortened(prefix, kKeyBytes)}, {"count", keys.size()}};
    if (keys.size() <= kMaxListedKeys) {
        Engine::Json listed = Engine::Json::array();
        for (const std::string& key : keys) listed.push_back(Shortened(key, kKeyBytes));
        line["keys"] = std::move(listed);
    }
    Write(line);
}

}  // namespace Platform
