#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace Bowfolk {

class DestructionBody;
class DestructionPiece;

// Authoring step of a breakable structure: finds which of its pieces touch and stores that as
// its neighbour graph. Never run during play.
class DestructionClusterization {
public:
    static constexpr int kProbeTries = 100;
    static constexpr float kTouchDistance = 0.3f;

    // Links every pair of the structure's pieces that overlap or come within 0.3 of each other
    // (first ten neighbours per piece). Run after CreatePieces; draws from the world's random
    // generator, so a fixed seed gives a fixed graph.
    static void BuildGraph(DestructionBody& body);
    static bool FastContains(const std::vector<Engine::Ref<DestructionPiece>>& list,
                             const DestructionPiece* piece);
};

}  // namespace Bowfolk
