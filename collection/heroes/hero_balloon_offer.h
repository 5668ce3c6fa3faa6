#pragma once
#include <cstdint>
#include <limits>
#include <span>

namespace Bowfolk {

// The rules of when a hero's balloon comes, over the hero's option levels (level numbers counted
// from 1, increasing) and the current level number.
namespace HeroBalloonOffer {

inline constexpr int kNoOption = std::numeric_limits<int>::max();

// Whether `level` is one of the option levels.
bool FindOptionLevel(int level, std::span<const int32_t> options);
// How far `level` is past the nearest option level at or below it; kNoOption when none is.
int GetOptionLevelDiff(int level, std::span<const int32_t> options);
// Whether the offer on `level` costs nothing: a one-level hero once its level is reached, or a
// hero with more levels before its second one.
bool IsFree(int level, std::span<const int32_t> options);
// Whether every option level is above the one before it.
bool IsIncreasing(std::span<const int32_t> options);

}  // namespace HeroBalloonOffer

}  // namespace Bowfolk
