#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class Object;

// Identifies one live object; a stale handle (its slot reused or freed) resolves to nothing.
struct ObjectHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

// The generational slot table behind Ref<T>: destroyed objects read as empty.
class ObjectTable {
public:
    ObjectHandle Register(Object* object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        slots_[index].object = object;
        return {index, slots_[index].generation};
    }

    void Unregister(ObjectHandle handle) {
        if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) return;
        slots_[handle.index].object = nullptr;
        ++slots_[handle.index].generation;
        free_.push_back(handle.index);
    }

    Object* Resolve(ObjectHandle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }

    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace Engine
