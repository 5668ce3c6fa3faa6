#pragma once
// The engine's check of an internal invariant. Unlike assert it stays in every build: a failed
// condition is one error line naming it, with file and line, and the function returns a safe
// value instead of going on into a crash.
//
//   ENGINE_CHECK(callback);                      // in a function returning void
//   ENGINE_CHECK(index < items_.size(), kNone);  // elsewhere: returns kNone
//
// Kept free of the logging library so any header can use it.

namespace Engine {

// Logs "[Check] <condition> failed at <file>:<line>" as an error; the file is named from the
// project's root. Called only by ENGINE_CHECK.
[[gnu::cold]] void ReportFailedCheck(const char* condition, const char* file, int line);

}  // namespace Engine

#define ENGINE_CHECK(condition, ...)                                     \
    do {                                                                 \
        if (!(condition)) [[unlikely]] {                                 \
            ::Engine::ReportFailedCheck(#condition, __FILE__, __LINE__); \
            return __VA_ARGS__;                                          \
        }                                                                \
    } while (false)
