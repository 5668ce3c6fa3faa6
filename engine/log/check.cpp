#include "engine/log/check.h"

#include <string_view>

#include "engine/log/log.h"

namespace Engine {

namespace {

// This file's own place tells where the project's root is, so a check names its file as the
// source tree does ("engine/io/file_system.cpp") wherever the build put the sources.
std::string_view ProjectRelative(std::string_view file) {
    constexpr std::string_view kSelf = "engine/log/check.cpp";
    const std::string_view self = __FILE__;
    if (self.size() < kSelf.size() || self.substr(self.size() - kSelf.size()) != kSelf) return file;
    const std::string_view root = self.substr(0, self.size() - kSelf.size());
    if (!root.empty() && file.substr(0, root.size()) == root) file.remove_prefix(root.size());
    return file;
}

}  // namespace

void ReportFailedCheck(const char* condition, const char* file, int line) {
    Log::Error("[Check] {} failed at {}:{}", condition, ProjectRelative(file), line);
}

}  // namespace Engine
