#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// One explicit argument for DiContainer::Instantiate: offered first to the new object's
// requests for its type, and used by the first such request only. One object may be offered
// under several types (its run-time class and a base): ExtraArg::Of<Base, Derived>(object).
class ExtraArg {
public:
    // Offered under its own static type.
    template <typename U>
    ExtraArg(std::shared_ptr<U> object) {  // NOLINT: implicit on purpose, Instantiate<T>(signal)
        Add<U>(object);
    }

    // Offered under each of Types (empty: under U itself).
    template <typename... Types, typename U>
    static ExtraArg Of(std::shared_ptr<U> object) {
        ExtraArg arg;
        if constexpr (sizeof...(Types) == 0) {
            arg.Add<U>(object);
        } else {
            static_assert((std::is_convertible_v<U*, Types*> && ...), "the object must be each of the types");
            (arg.Add<Types>(object), ...);
        }
        return arg;
    }

    // A copy of a value, offered under its type.
    template <typename U>
    static ExtraArg Value(U value) {
        return ExtraArg(std::make_shared<U>(std::move(value)));
    }

    bool used() const { return used_; }

    // The object viewed as `type`, marking the argument used; empty when it does not match or was used.
    std::shared_ptr<void> Take(std::type_index type) {
        if (used_) return {};
        for (auto& [viewType, view] : views_) {
            if (viewType == type) {
                used_ = true;
                return view;
            }
        }
        return {};
    }

private:
    ExtraArg() = default;

    template <typename T, typename U>
    void Add(const std::shared_ptr<U>& object) {
        // The pointer is adjusted to the T part now, so Take hands out a ready T view.
        views_.emplace_back(std::type_index(typeid(T)),
                            std::static_pointer_cast<void>(std::static_pointer_cast<T>(object)));
    }

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> views_;
    bool used_ = false;
};

}  // namespace Engine
