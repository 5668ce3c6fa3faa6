#include "persistence/configs/config_data_factory.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/json_text.h"

namespace Thornvale::Configs::Cache {

namespace {

// A remote value is quoted in messages only as far as it helps to recognise it.
constexpr size_t kQuotedValue = 200;

std::string Quoted(const std::string& text) {
    if (text.size() <= kQuotedValue) return text;
    return text.substr(0, kQuotedValue - 3) + "...";
}

// Steps over JSON text one character at a time, knowing whether it is inside a string literal
// and how many objects and arrays are open, so markers are told from text that merely holds them.
class JsonScan {
public:
    explicit JsonScan(std::string_view text, size_t from = 0) : text_(text), at_(from) {}

    bool done() const { return at_ >= text_.size(); }
    size_t at() const { return at_; }
    char current() const { return text_[at_]; }
    bool inString() const { return inString_; }
    int depth() const { return depth_; }

    void Next() {
        const char c = text_[at_];
        if (inString_) {
            if (c == '\\')
                ++at_;
            else if (c == '"')
                inString_ = false;
        } else if (c == '"') {
            inString_ = true;
        } else if (c == '{' || c == '[') {
            ++depth_;
        } else if ((c == '}' || c == ']') && depth_ > 0) {
            --depth_;
        }
        ++at_;
    }

private:
    std::string_view text_;
    size_t at_;
    bool inString_ = false;
    int depth_ = 0;
};

// Where the marker starts after the config's own value: outside every string and container, bare
// (`}_meta:{`) or quoted (`} "_meta": {`). A config that merely mentions the word is not split.
size_t FindMetaMarker(const std::string& raw) {
    const std::string_view marker = ConfigDataFactory::MetaProperty;
    for (JsonScan scan(raw); !scan.done(); scan.Next()) {
        if (scan.inString() || scan.depth() != 0) continue;
        const size_t at = scan.at();
        if (raw.compare(at, marker.size(), marker) == 0) return at;
        if (raw[at] == '"' && raw.compare(at + 1, marker.size(), marker) == 0 &&
            at + 1 + marker.size() < raw.size() && raw[at + 1 + marker.size()] == '"')
            return at + 1;
    }
    return std::string::npos;
}

}  // namespace

ConfigData ConfigDataFactory::Create(const std::string& raw) const {
    const size_t index = FindMetaMarker(raw);
    if (index == std::string::npos) return ConfigData(raw, ConfigMeta());
    return SplitConfigAndMeta(raw, index);
}

ConfigData ConfigDataFactory::SplitConfigAndMeta(const std::string& config, size_t index) const {
    size_t start = index;
    size_t end = index;
    bool opened = false;
    bool closed = false;
    // The meta object is the first one after the marker (and its closing quote, if quoted), up to
    // its matching brace.
    size_t after = index + MetaProperty.size();
    if (index > 0 && config[index - 1] == '"' && after < config.size() && config[after] == '"') ++after;
    for (JsonScan scan(config, after); !scan.done(); scan.Next()) {
        if (scan.inString()) continue;
        if (!opened && scan.current() == '{') {
            opened = true;
            start = scan.at();
        } else if (opened && scan.current() == '}' && scan.depth() == 1) {
            end = scan.at();
            closed = true;
            break;
        }
    }
    if (!closed || end == start) throw ConfigMetaError("Could not extract meta. \n" + Quoted(config));

    const ConfigMeta meta = DeserializeMeta(config.substr(start, end - start + 1));
    std::string result = config;
    result.erase(start, end - start + 1);
    size_t length = MetaProperty.size();
    if (index + length < result.size() && result[index + length] == ':') ++length;
    result.erase(index, length);
    return ConfigData(std::move(result), meta);
}

ConfigMeta ConfigDataFactory::DeserializeMeta(const std::string& metaString) const {
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(metaString, document, error) || !document.is_object())
        throw ConfigMetaError("Could not read meta: " + (error.empty() ? Quoted(metaString) : error));
    // Nothing in the meta object can change its type: every entry lives for ever.
    return ConfigMeta();
}

}  // namespace Thornvale::Configs::Cache
