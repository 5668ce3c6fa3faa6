// Tells whether a component overrides a physics callback by comparing its virtual-table slots with
// those of a component that does not: no registration is asked of the game's behaviours.
#include "engine/physics/detail/contact_listeners.h"

#include <array>
#include <cstring>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine::PhysicsDetail {
namespace {

// Overrides nothing: its table holds the base callbacks.
struct PlainComponent final : Component {};

// Under the Itanium C++ ABI a pointer to a virtual member function names its table slot:
// 1 + the byte offset on most targets, the offset with the flag in the adjustment on ARM.
template <typename Member>
bool SlotOf(Member member, size_t& slot) {
    struct Words {
        uintptr_t ptr;
        ptrdiff_t adj;
    } words;
    static_assert(sizeof(Member) == sizeof(Words));
    std::memcpy(&words, &member, sizeof words);
#if defined(__aarch64__) || defined(__arm__)
    if (!(words.adj & 1)) return false;
    slot = words.ptr / sizeof(void*);
#else
    if (!(words.ptr & 1)) return false;
    slot = (words.ptr - 1) / sizeof(void*);
#endif
    return slot < 1024;
}

const void* const* TableOf(const Component& c) {
    const void* const* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(&c), sizeof table);
    return table;
}

struct CallbackSlots {
    std::array<size_t, 6> slots{};
    const void* const* plain = nullptr;
    bool known = false;  // else every component counts as a listener: slower, never wrong
};

const CallbackSlots& Slots() {
    static const CallbackSlots table = [] {
        CallbackSlots s;
        s.known = SlotOf(&Component::OnCollisionEnter, s.slots[0]) &&
                  SlotOf(&Component::OnCollisionStay, s.slots[1]) &&
                  SlotOf(&Component::OnCollisionExit, s.slots[2]) &&
                  SlotOf(&Component::OnTriggerEnter, s.slots[3]) &&
                  SlotOf(&Component::OnTriggerStay, s.slots[4]) &&
                  SlotOf(&Component::OnTriggerExit, s.slots[5]);
        static const PlainComponent plain;
        s.plain = TableOf(plain);
        return s;
    }();
    return table;
}

}  // namespace

bool HandlesContacts(const Component& component) {
    const CallbackSlots& s = Slots();
    if (!s.known) return true;
    const void* const* table = TableOf(component);
    for (size_t slot : s.slots)
        if (table[slot] != s.plain[slot]) return true;
    return false;
}

bool ContactListenerCache::Listens(const GameObject& object) {
    const auto& components = object.components();
    const int64_t newest = components.empty() ? 0 : components.back()->GetInstanceID();
    if (components.size() == count && newest == lastId) return listens;
    count = components.size();
    lastId = newest;
    listens = false;
    for (const auto& c : components)
        if (c && HandlesContacts(*c)) {
            listens = true;
            break;
        }
    return listens;
}

}  // namespace Engine::PhysicsDetail
