#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"

namespace Bowfolk {

// In-place list helpers: a shuffle and removals that do not keep the order.
struct ListUtils {
    // Shuffles in place (a backward Fisher-Yates pass). The generator is the caller's own, made
    // once and seeded from a varying source, so shuffles do not follow the engine's shared one.
    template <typename List>
    static void Shuffle(List& list, Engine::Random& rng) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rng.Range(0, n);
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
            --n;
        }
    }

    // Removes the element at `index` by moving the last one into its place. An index outside
    // the list is an error line and changes nothing; returns whether an element went.
    template <typename T>
    static bool RemoveBySwap(std::vector<T>& list, int index) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            Engine::Log::Error("[ListUtils] Index {} is out of range for a list of {}", index, list.size());
            return false;
        }
        const size_t at = static_cast<size_t>(index);
        if (at != list.size() - 1) list[at] = std::move(list.back());
        list.pop_back();
        return true;
    }
    // The first element equal to `item` (a list of ints takes the index form above: an int
    // argument is always an index).
    template <typename T>
    requires(!std::is_same_v<T, int>) static bool RemoveBySwap(std::vector<T>& list,
                                                               const std::type_identity_t<T>& item) {
        return RemoveBySwap(list, IndexOf(list, [&](const T& element) { return element == item; }));
    }
    // The first element that satisfies the predicate.
    template <typename T, typename Predicate>
    requires std::predicate<const Predicate&, const T&>
    static bool RemoveBySwap(std::vector<T>& list, Predicate predicate) {
        return RemoveBySwap(list, IndexOf(list, predicate));
    }

private:
    template <typename T, typename Predicate>
    static int IndexOf(const std::vector<T>& list, const Predicate& predicate) {
        for (size_t i = 0; i < list.size(); ++i)
            if (std::invoke(predicate, list[i])) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace Bowfolk
