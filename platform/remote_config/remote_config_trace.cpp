#include "platform/remote_config/remote_config_trace.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

RemoteConfigTrace::RemoteConfigTrace(std::filesystem::path dataDirectory) {
    if (!dataDirectory.empty()) file_ = dataDirectory / "trace" / "remote_config.jsonl";
}

void RemoteConfigTrace::Write(const Engine::Json& line) {
    if (file_.empty() || failed_) return;
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!out) {
        failed_ = true;  // said once; the game goes on without a trace
        Engine::Log::Warning("[RemoteConfig] The trace file {} can not be written", file_.string());
        return;
    }
    out << Engine::DumpJson(line, -1) << '\n';
}

}  // namespace Platform
