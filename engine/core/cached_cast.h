#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

// dynamic_cast<T*>(from) with the answer remembered per dynamic type. Component lookups cast
// every component of an object until one fits, and a failed dynamic_cast walks the whole class
// tree comparing type names as strings. For one most-derived type the place of a base inside the
// object is fixed, so the first cast of each dynamic type finds the offset (or that there is
// none) and later casts add it. A small direct-mapped memo per target type, per thread: a slot
// taken by another type only costs a real cast.
template <typename T, typename From>
T* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return from;
    } else {
        if (!from) return nullptr;
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool fits = false;
        };
        static constexpr size_t kSlots = 32;
        static thread_local std::array<Slot, kSlots> memo{};
        const std::type_info* type = &typeid(*from);
        Slot& slot = memo[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        if (slot.type != type) {
            T* cast = dynamic_cast<T*>(from);
            slot.type = type;
            slot.fits = cast != nullptr;
            slot.offset = cast ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(cast) -
                                                             reinterpret_cast<std::uintptr_t>(from))
                               : 0;
            return cast;
        }
        if (!slot.fits) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(from) + slot.offset);
    }
}

}  // namespace Engine
