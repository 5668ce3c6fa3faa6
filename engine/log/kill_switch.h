#pragma once
#include <cstdint>

namespace Engine::KillSwitch {

// Development builds only: the kill tests stop the game as a phone's system does, by SIGKILL, at
// a moment they choose through the environment: BOWFOLK_KILL_AT_FRAME=n just before the n-th frame
// (counted from 1), BOWFOLK_KILL_AT_FILE_OPERATION=n just before the n-th change the game makes to
// a file (each step of a write, a rename, a removal, counted from 1 over the whole run, on any
// thread). BOWFOLK_COUNT_FILE_OPERATIONS=1 makes a run that ends normally print how many file
// operations it made. In other builds, and without the variables, these do nothing.
void BeforeFrame(std::int64_t frame);
void BeforeFileOperation();

}  // namespace Engine::KillSwitch
