/*
 * Checks an address, records it and hands it to the desktop's opener as a separate process.
 * OpenURL is the path through the code: it collects finished openers, stores the request, then
 * refuses, only records or starts the program, and traces which of these happened. The process ids
 * it keeps serve only to collect the children later.
 */
#include "platform/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.h"

extern char** environ;

namespace Platform {

namespace {

constexpr std::string_view kScheme = "https://";

// A variable that is set but empty counts as missing.
bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

UrlOpener::UrlOpener(bool hasDisplay, Spawn spawn)
    : hasDisplay_(hasDisplay), spawn_(spawn ? std::move(spawn) : Spawn(&UrlOpener::SpawnProcess)) {}

// Collects only openers that have already ended; one still running is neither waited for nor
// stopped.
UrlOpener::~UrlOpener() {
    ReapChildren();
}

bool UrlOpener::IsAcceptedAddress(const std::string& url) {
    // At least one character must follow the 8 of the scheme, which also keeps the index of the
    // host check below inside the text.
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    // A host must follow the scheme.
    if (url[kScheme.size()] == '/') return false;
    // Bytes above 0x7f pass, so a host or path in UTF-8 is accepted.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool UrlOpener::DisplayAvailable(bool headless) {
    return !headless && (HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY"));
}

pid_t UrlOpener::SpawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer. The other pointers borrow
    // the strings of argv, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value, not errno, so that is what the message is made from.
    const int failed = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (failed != 0) {
        Engine::Log::Error("[UrlOpener] Could not start {}: {}", argv[0], std::strerror(failed));
        return -1;
    }
    return pid;
}

bool UrlOpener::OpenURL(const std::string& url) {
    ReapChildren();
    requests_.push_back(url);
    if (!IsAcceptedAddress(url)) {
        Engine::Log::Warning("[UrlOpener] Refused to open \"{}\": only https addresses are opened", url);
        Trace(url, "refused");
        return false;
    }
    if (!hasDisplay_) {
        Trace(url, "no display");
        return true;
    }
    const pid_t pid = spawn_({kOpenerProgram, url});
    if (pid < 0) {
        Trace(url, "failed");
        return false;
    }
    // A spawn function may return 0 for a start without a child to collect. It must not be kept:
    // waitpid(0) would wait for any child of the process group.
    if (pid > 0) children_.push_back(pid);
    Trace(url, "opened");
    return true;
}

void UrlOpener::ReapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Gone (or not ours any more): nothing left to wait for.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void UrlOpener::SetTraceFile(std::filesystem::path file) {
    trace_ = std::make_unique<Engine::TraceFile>(std::move(file));
}

void UrlOpener::Trace(const std::string& url, const char* result) {
    if (!trace_) return;
    nlohmann::ordered_json line;
    line["call"] = "OpenURL";
    line["url"] = url;
    line["result"] = result;
    // Refused addresses are traced too and may hold invalid UTF-8; those bytes are replaced, where
    // the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (Engine::IoResult written = trace_->AppendLine(text); !written) {
        // Said once; the opener goes on without a trace.
        Engine::Log::Error("[UrlOpener] {}", written.error());
        trace_.reset();
    }
}

}  // namespace Platform
