#pragma once
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Settings {

// The part of a hero's description that records and lookups need: its stored save name.
struct HeroArchetype {
    // As written in the asset; it builds the hero's old per-hero keys.
    std::string saveName;

    const std::string& StoredSaveName() const { return saveName; }
    // The hero's save key: the stored save name lower-cased.
    std::string SaveName() const {
        std::string key = saveName;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return key;
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("saveName", saveName); }
};

}  // namespace Bowfolk::Settings
