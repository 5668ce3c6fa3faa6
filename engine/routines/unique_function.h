#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// A move-only void() callable, for closures that own a coroutine frame or a completion
// source (std::function must be copyable; std::move_only_function is C++23).
class UniqueFunction {
public:
    UniqueFunction() = default;
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, UniqueFunction>>>
    UniqueFunction(F&& f) : impl_(std::make_unique<Impl<std::decay_t<F>>>(std::forward<F>(f))) {}
    UniqueFunction(UniqueFunction&&) noexcept = default;
    UniqueFunction& operator=(UniqueFunction&&) noexcept = default;

    void operator()() { impl_->Call(); }
    explicit operator bool() const { return impl_ != nullptr; }
    void Reset() { impl_.reset(); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void Call() = 0;
    };
    template <typename F>
    struct Impl final : Base {
        template <typename G>
        explicit Impl(G&& g) : f(std::forward<G>(g)) {}
        void Call() override { f(); }
        F f;
    };
    std::unique_ptr<Base> impl_;
};

}  // namespace Engine
