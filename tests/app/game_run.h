#pragma once
// Runs a shell command (the built game, from the source tree) and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace AppTestSupport {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr together

    bool Has(const std::string& fragment) const { return output.find(fragment) != std::string::npos; }
    // A whole line of the output.
    bool HasLine(const std::string& line) const { return output.find(line + "\n") != std::string::npos; }
};

inline GameRun Run(const std::string& command) {
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace AppTestSupport
