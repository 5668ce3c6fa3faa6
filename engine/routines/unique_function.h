/*
 * Wraps any callable with a matching signature behind one heap-allocated object, so closures that
 * can only be moved can still be stored and passed on. The wrapper owns a Base pointer, and the
 * templated Impl behind it keeps the concrete callable and forwards the call to it.
 */
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// A move-only callable, for closures that own a coroutine frame or a completion source
// (std::function must be copyable; std::move_only_function is C++23).
template <typename Signature>
class MoveOnlyFunction;

template <typename R, typename... Args>
class MoveOnlyFunction<R(Args...)> {
public:
    MoveOnlyFunction() = default;
    // Without this condition a non-const MoveOnlyFunction lvalue would match here and be wrapped
    // inside another one, instead of failing to copy.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, MoveOnlyFunction>>>
    MoveOnlyFunction(F&& f) : impl_(std::make_unique<Impl<std::decay_t<F>>>(std::forward<F>(f))) {}
    MoveOnlyFunction(MoveOnlyFunction&&) noexcept = default;
    MoveOnlyFunction& operator=(MoveOnlyFunction&&) noexcept = default;

    // The wrapper must hold a callable: an empty, reset or moved-from one has no impl_ to call, so
    // test it with operator bool first.
    R operator()(Args... args) { return impl_->Call(std::forward<Args>(args)...); }
    explicit operator bool() const { return impl_ != nullptr; }
    // Destroys the closure and everything it captured now, not when the wrapper goes.
    void Reset() { impl_.reset(); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual R Call(Args... args) = 0;
    };
    template <typename F>
    struct Impl final : Base {
        template <typename G>
        explicit Impl(G&& g) : f(std::forward<G>(g)) {}
        R Call(Args... args) override { return f(std::forward<Args>(args)...); }
        F f;
    };
    std::unique_ptr<Base> impl_;
};

using UniqueFunction = MoveOnlyFunction<void()>;

}  // namespace Engine
