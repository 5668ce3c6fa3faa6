#pragma once
// A small breakable wall for the destruction tests: a headless world on the battle's 0.033 s
// physics step, a stone-like material asset, and a structure of 1 × 0.5 × 1 box pieces laid out
// in columns along x and rows along y, whose graph the preparation step builds.
#include <cmath>
#include <string>
#include <vector>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_body_kinematic.h"
#include "battle/units/destruction/destruction_clusterization.h"
#include "battle/units/destruction/destruction_material.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/battle/level/level_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace DestructionTestSupport {

constexpr int kWallLayer = 8;
constexpr int kDebrisLayer = 12;
constexpr int kStoneBreakLayers = 4929;  // layers 0, 6, 8, 9 and 12

// A world with the battle's types, a fixed step of 0.033 s and the test material asset.
class Workshop {
public:
    Workshop() {
        BattleTestSupport::RegisterTypes(world);
        world.time().SetFixedDeltaTime(0.033f);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        dir.Write("Destruction/TestStone.json",
                  R"({"breakLayers": 4929, "brokenPiecesLayer": 12, "fadeOutTime": 3})");
        world.GetOrCreateSystem<Engine::PhysicsWorld>();
    }

    // A structure named `name` at `origin` with columns × rows pieces; the bottom row anchors
    // when `anchored`. The graph is prepared (pieces, then neighbours) and the structure has not
    // started yet: the next frame starts it.
    Bowfolk::DestructionBody* Wall(int columns, int rows, bool anchored = true, Engine::Vector3 origin = {},
                                   const char* name = "Wall") {
        Engine::GameObject* root = world.CreateGameObject(name);
        root->SetLayer(kWallLayer);
        root->transform().SetPosition(origin);
        root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto* body = root->AddComponent<Bowfolk::DestructionBody>();
        body->SetMaterial(Bowfolk::DestructionMaterial::Load(world, "Destruction/TestStone"));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const std::string pieceName = "Piece" + std::to_string(column) + "_" + std::to_string(row);
                Engine::GameObject* piece = world.CreateGameObject(pieceName, &root->transform());
                piece->SetLayer(kWallLayer);
                piece->transform().SetLocalPosition({static_cast<float>(column), 0.25f + 0.5f * row, 0.0f});
                piece->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.5f, 1.0f});
                if (anchored && row == 0) piece->AddComponent<Bowfolk::DestructionBodyKinematic>();
            }
        body->CreatePieces();
        Bowfolk::DestructionClusterization::BuildGraph(*body);
        return body;
    }

    // Runs frames until `seconds` of game time have passed.
    void Run(float seconds) { world.Step(static_cast<int>(std::ceil(seconds * 60.0f)) + 1); }

    // Starts the structure and lets it settle, so contacts break it.
    void Settle() { Run(Bowfolk::DestructionBody::kSettleSeconds + 0.05f); }

    TestSupport::TempAssetDir dir;
    Engine::World world;
};

// The piece in `column`, `row` of a wall `columns` wide.
inline Bowfolk::DestructionPiece* PieceAt(Bowfolk::DestructionBody& body, int columns, int column, int row) {
    return body.Graph().PieceAt(row * columns + column);
}

// A contact on the structure from `other` at `point` with a total impulse of `impulse`.
inline Engine::Collision Contact(Engine::Collider& other, const Engine::Vector3& point, float impulse) {
    Engine::Collision collision;
    collision.collider = &other;
    Engine::ContactPoint contact;
    contact.point = point;
    contact.otherCollider = &other;
    collision.contacts.push_back(contact);
    collision.impulse = {0.0f, impulse, 0.0f};
    return collision;
}

// A hit of `damage` and nothing else.
inline Bowfolk::DamageInfo Hit(float damage) {
    Bowfolk::DamageInfo hit;
    hit.damage = damage;
    return hit;
}

// How many of the structure's pieces have broken.
inline int BrokenCount(const Bowfolk::DestructionBody& body) {
    int broken = 0;
    for (const Engine::Ref<Bowfolk::DestructionPiece>& piece : body.Graph().Pieces())
        if (piece.Get() && piece.Get()->broken()) ++broken;
    return broken;
}

}  // namespace DestructionTestSupport
