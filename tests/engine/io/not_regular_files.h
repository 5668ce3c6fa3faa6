#pragma once
// Things that can stand where a reader expects a regular file: readers of the game's own files
// refuse each with one line instead of blocking on a pipe or reading a device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <utility>

namespace Engine::Testing {

struct NotRegularFile {
    const char* kind;
    std::function<void(const std::filesystem::path&)> make;
};

inline const NotRegularFile kNotRegularFiles[] = {
    {"a named pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/null", at); }},
    {"a directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
};

}  // namespace Engine::Testing
