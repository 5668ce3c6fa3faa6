#pragma once
#include <memory>
#include <queue>

#include "engine/core/ref.h"

namespace Utils {

// Cleaning queues of engine objects held through Ref<T>: a destroyed object reads as empty
// even though the queue still holds its handle.
struct QueueExtensions {
    // True as soon as an element is empty or destroyed, scanning from the front.
    template <typename T>
    static bool ContainsDestroyed(const std::queue<Engine::Ref<T>>& queue) {
        std::queue<Engine::Ref<T>> scan = queue;
        for (; !scan.empty(); scan.pop())
            if (!scan.front()) return true;
        return false;
    }

    // Removes every empty or destroyed element; the others keep their order.
    template <typename T>
    static void RemoveDestroyed(std::queue<Engine::Ref<T>>& queue) {
        Keep(queue, [](const Engine::Ref<T>& element) { return static_cast<bool>(element); });
    }

    // Removes only the elements that never named anything (null); handles of destroyed
    // objects stay. Works on queues of handles and of plain or shared pointers.
    template <typename T>
    static void RemoveNulls(std::queue<T>& queue) {
        Keep(queue, [](const T& element) { return !IsNull(element); });
    }

private:
    template <typename T>
    static bool IsNull(const Engine::Ref<T>& element) {
        return !element.WasSet();
    }
    template <typename T>
    static bool IsNull(T* element) {
        return element == nullptr;
    }
    template <typename T>
    static bool IsNull(const std::shared_ptr<T>& element) {
        return element == nullptr;
    }

    // Dequeues everything and enqueues back what passes, in the same order.
    template <typename T, typename Predicate>
    static void Keep(std::queue<T>& queue, Predicate keep) {
        std::queue<T> kept;
        for (; !queue.empty(); queue.pop())
            if (keep(queue.front())) kept.push(std::move(queue.front()));
        for (; !kept.empty(); kept.pop()) queue.push(std::move(kept.front()));
    }
};

}  // namespace Utils
