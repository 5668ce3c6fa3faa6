/*
 * Lookups take one of two paths by object size: a small object is searched directly, a larger one
 * through a hash table built on the first lookup and reused afterwards. The case-insensitive
 * lookup tries the exact one first, so an exact match wins even over an earlier member that
 * differs only in case. Const lookups may therefore write to the index.
 */
#include "engine/serialization/json_object_index.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Engine {

namespace {

std::string Folded(std::string_view name) {
    std::string out(name);
    // The cast matters because tolower is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

JsonObjectIndex::JsonObjectIndex(const Json& object) : object_(&object) {}
JsonObjectIndex::~JsonObjectIndex() = default;
JsonObjectIndex::JsonObjectIndex(JsonObjectIndex&&) noexcept = default;
JsonObjectIndex& JsonObjectIndex::operator=(JsonObjectIndex&&) noexcept = default;

const Json* JsonObjectIndex::Find(std::string_view name) const {
    if (!object_->is_object()) return nullptr;
    // An object of 16 members is still scanned here; one of 17 gets the table.
    if (object_->size() <= kIndexedMembers) {
        const auto it = object_->find(name);
        return it == object_->end() ? nullptr : &*it;
    }
    if (!exact_) {
        exact_ = std::make_unique<std::unordered_map<std::string_view, const Json*>>();
        exact_->reserve(object_->size());
        // The views point at the document's own key strings, so changing the object would leave
        // them dangling.
        for (auto it = object_->begin(); it != object_->end(); ++it) exact_->emplace(it.key(), &it.value());
    }
    const auto found = exact_->find(name);
    return found == exact_->end() ? nullptr : found->second;
}

const Json* JsonObjectIndex::FindIgnoringCase(std::string_view name) const {
    if (const Json* exact = Find(name)) return exact;
    if (!object_->is_object()) return nullptr;
    const std::string folded = Folded(name);
    if (object_->size() <= kIndexedMembers) {
        // Folding keeps the length, so the cheap size test skips needless copies.
        for (auto it = object_->begin(); it != object_->end(); ++it)
            if (it.key().size() == name.size() && Folded(it.key()) == folded) return &it.value();
        return nullptr;
    }
    if (!folded_) {
        // Folded names exist nowhere in the document, so this table owns its keys.
        folded_ = std::make_unique<std::unordered_map<std::string, const Json*>>();
        folded_->reserve(object_->size());
        // emplace keeps the first of names that fold alike: document order decides.
        for (auto it = object_->begin(); it != object_->end(); ++it)
            folded_->emplace(Folded(it.key()), &it.value());
    }
    const auto found = folded_->find(folded);
    return found == folded_->end() ? nullptr : found->second;
}

}  // namespace Engine
