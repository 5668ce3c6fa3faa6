#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"

namespace Thornvale::Tools {

// The elements of a source whose key comes up for the first time, in source order, computed as
// they are read: nothing runs before the first read, and each pass starts with no keys seen.
template <std::ranges::input_range Source, typename KeySelector>
class DistinctByView {
    using Element = std::ranges::range_value_t<Source>;
    using Key = std::decay_t<std::invoke_result_t<KeySelector&, const Element&>>;
    using Inner = std::ranges::iterator_t<Source>;
    using InnerEnd = std::ranges::sentinel_t<Source>;

    // The keys seen in one pass: hashed when the key can be, else compared one by one.
    static constexpr bool kHashable = requires(const Key& key) {
        { std::hash<Key>{}(key) } -> std::convertible_to<size_t>;
    };
    class SeenKeys {
    public:
        bool Add(const Key& key) {
            if constexpr (kHashable) {
                return keys_.insert(key).second;
            } else {
                for (const Key& seen : keys_)
                    if (seen == key) return false;
                keys_.push_back(key);
                return true;
            }
        }

    private:
        std::conditional_t<kHashable, std::unordered_set<Key>, std::vector<Key>> keys_;
    };

public:
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Inner at, InnerEnd end, KeySelector* selector)
            : at_(std::move(at)),
              end_(std::move(end)),
              selector_(selector),
              seen_(std::make_shared<SeenKeys>()) {
            SkipSeen();
        }
        decltype(auto) operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            SkipSeen();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.at_ == it.end_; }

    private:
        void SkipSeen() {
            while (at_ != end_ && !seen_->Add(std::invoke(*selector_, *at_))) ++at_;
        }
        Inner at_{};
        InnerEnd end_{};
        KeySelector* selector_ = nullptr;
        std::shared_ptr<SeenKeys> seen_;
    };

    DistinctByView(Source& source, KeySelector selector) : source_(&source), selector_(std::move(selector)) {}
    Iterator begin() {
        return Iterator(std::ranges::begin(*source_), std::ranges::end(*source_), &selector_);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Source* source_;
    KeySelector selector_;
};

// Picks, shuffles, joins, finds the largest and drops repeats in sequences.
struct EnumerableExtensions {
    // An element at an index drawn from the generator over [0, count): the engine's shared
    // generator (World::random()) or one of the caller's own. An empty list is an error line
    // and gives a default element.
    template <typename T>
    static T RandomElement(const std::vector<T>& list, Engine::Random& random) {
        if (list.empty()) {
            Engine::Log::Error("[EnumerableExtensions] The source sequence is empty.");
            return T{};
        }
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }
    // Any other sequence is copied into a list first.
    template <std::ranges::input_range Collection>
    static auto RandomElement(const Collection& collection, Engine::Random& random) {
        using T = std::ranges::range_value_t<Collection>;
        return RandomElement(std::vector<T>(std::ranges::begin(collection), std::ranges::end(collection)),
                             random);
    }

    // A new list of the elements in random order (a forward Fisher-Yates pass over a copy);
    // the source is left as it was.
    template <std::ranges::input_range Collection>
    static auto Shuffle(const Collection& collection, Engine::Random& random) {
        using T = std::ranges::range_value_t<Collection>;
        std::vector<T> shuffled(std::ranges::begin(collection), std::ranges::end(collection));
        const int count = static_cast<int>(shuffled.size());
        for (int i = 0; i < count; ++i) {
            const int j = random.Range(i, count);
            std::swap(shuffled[static_cast<size_t>(i)], shuffled[static_cast<size_t>(j)]);
        }
        return shuffled;
    }

    // The converter's text of every element, joined with ", ".
    template <std::ranges::input_range Collection, typename Converter>
    static std::string AsString(const Collection& list, Converter&& converter) {
        std::string text;
        bool first = true;
        for (const auto& element : list) {
            if (!first) text += ", ";
            first = false;
            text += std::invoke(converter, element);
        }
        return text;
    }

    // The element with the largest projected value, each projected once; the earliest among
    // equals. The first element is the starting candidate, so a list whose every value is the
    // smallest integer still gives one of its own elements. An empty list is an error line and
    // gives a default element.
    template <typename T, typename Projection>
    requires std::convertible_to<std::invoke_result_t<Projection&, const T&>, int32_t>
    static T MaxBy(const std::vector<T>& list, Projection&& projection) {
        if (list.empty()) {
            Engine::Log::Error("[EnumerableExtensions] Empty list");
            return T{};
        }
        size_t best = 0;
        int32_t bestValue = std::invoke(projection, list.front());
        for (size_t i = 1; i < list.size(); ++i) {
            const int32_t value = std::invoke(projection, list[i]);
            if (value > bestValue) {
                bestValue = value;
                best = i;
            }
        }
        return list[best];
    }

    // A lazy sequence of the elements whose key is met for the first time, in source order. The
    // source must outlive the sequence.
    template <std::ranges::input_range Source, typename KeySelector>
    static DistinctByView<Source, std::decay_t<KeySelector>> DistinctBy(Source& source,
                                                                        KeySelector&& keySelector) {
        return DistinctByView<Source, std::decay_t<KeySelector>>(source,
                                                                 std::forward<KeySelector>(keySelector));
    }
};

}  // namespace Thornvale::Tools
