#pragma once
#include <cstdint>
#include <span>

#include "engine/datetime/time_zone.h"
#include "engine/io/file_system.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// The save file's plaintext: one BSON document (bsonspec.org) written straight from a SaveValue,
// so every int64 stays an int64 element whatever its value and dates are UTC datetime elements.
class BsonCodec {
public:
    // Nesting deeper than this is refused on both sides: no save comes near it, and a crafted
    // file must not exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // The document's bytes. Dates are made UTC first (local and unmarked ones are read as local
    // time of `zone`) and cut to the millisecond. Throws SaveError for a root that is not an
    // object, a name holding a NUL character or nesting beyond kMaxDepth.
    static Engine::Bytes Write(const SaveValue& document, const Engine::TimeZone& zone);

    // Reads exactly one document filling all of `bytes`; dates come back marked UTC. Every
    // length is checked against the bytes that are really there, so a damaged length never
    // allocates. A name a document holds twice (a component, a member) keeps its first copy, with
    // a warning naming it. Throws SaveError naming the first problem.
    static SaveValue Read(std::span<const uint8_t> bytes);
};

}  // namespace Thornvale::Saves
