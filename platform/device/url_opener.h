#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/trace_file.h"
#include "platform/device/i_url_opener.h"

namespace Platform {

// Stands in for the phone's "open this address" on this machine. Only https addresses are
// accepted (anything else could run a local file or a script). With a display an accepted
// address goes to the desktop's opener (`xdg-open`, as one argument, never through a shell);
// without one it is only recorded. Every request is kept in memory and, with a trace file,
// appended to it as one JSON line ({"call":"OpenURL","url":"https://...","result":"opened"}).
class UrlOpener final : public IUrlOpener {
public:
    // Starts a program with its argument vector (argv[0] is the program); the process id, or -1.
    using Spawn = std::function<pid_t(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";

    // `hasDisplay`: whether a desktop exists to open the address on (see DisplayAvailable).
    explicit UrlOpener(bool hasDisplay, Spawn spawn = {});
    ~UrlOpener() override;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    bool OpenURL(const std::string& url) override;

    // Whether `url` may be opened: an "https:" address with a host, without blanks or control
    // characters.
    static bool IsAcceptedAddress(const std::string& url);
    // A desktop to open addresses on: not a headless run, and DISPLAY or WAYLAND_DISPLAY set.
    static bool DisplayAvailable(bool headless);
    // Starts the program with posix_spawnp and the caller's environment.
    static pid_t SpawnProcess(const std::vector<std::string>& argv);

    // Every address asked for, refused ones included, oldest first.
    const std::vector<std::string>& requests() const { return requests_; }

    // Usually <data dir>/trace/url_opener.jsonl; its folder is made when missing.
    void SetTraceFile(std::filesystem::path file);

private:
    void Trace(const std::string& url, const char* result);
    // Collects openers that have finished, so none lingers as a zombie.
    void ReapChildren();

    bool hasDisplay_;
    Spawn spawn_;
    std::vector<std::string> requests_;
    std::vector<pid_t> children_;
    std::unique_ptr<Engine::TraceFile> trace_;
};

}  // namespace Platform
