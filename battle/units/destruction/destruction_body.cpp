/*
 * Takes pieces out of a breakable structure and keeps its graph, object lookup and list of broken
 * pieces in step. Start readies the graph, fills the lookup and launches a settling wait; contacts
 * break nothing until that wait ends. Contacts, explosions and damage find a graph slot, take the
 * piece out through TakeOut or TakeOutHidden, then ask for a delayed regrouping and destroy the
 * structure if its graph is empty. Hidden pieces leave the graph at once but queue for their rigid
 * bodies, a limited number per physics step. Reset stops the routines before it restores the graph
 * and the pieces.
 */
#include "battle/units/destruction/destruction_body.h"

#include <algorithm>
#include <utility>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "battle/units/destruction/destruction_material.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

DestructionBody::DestructionBody() = default;
DestructionBody::~DestructionBody() = default;

// Material and sound are stored by name. When reading, the names are filled in first and the
// assets are then loaded from them; when writing, the material's name is taken from the loaded
// asset.
void DestructionBody::Visit(Engine::FieldVisitor& v) {
    std::string materialName = material_ ? material_->name : std::string();
    v.Field("material", materialName);
    v.Field("breakSFX", breakSfxName_);
    if (v.IsReading()) {
        material_ = DestructionMaterial::Load(world(), materialName);
        breakSFX_ = LoadSettingsSound(world(), breakSfxName_);
    }
    v.Field("graph", graph_);
    v.Field("NeedsSaveState", needsSaveState_);
    v.Field("breakingImpulse", breakingImpulse_);
    v.Field("DebrisParent", debrisParent_);
}

void DestructionBody::Start() {
    if (!material_) {
        Engine::Log::Error("No material assigned for {}", gameObject().name());
        SetEnabled(false);
    }
    graph_.Validate(gameObject().name());
    graph_.Init();
    // RestoreState in Reset goes back to this snapshot, so it is taken after Init and before a
    // piece can be found through the lookup and broken.
    if (needsSaveState_) graph_.SaveState();
    RegisterPieces();
    hasBeenStarted_ = true;
    initRoutine_ = Engine::StartCoroutine(*this, WaitInRealTime(kSettleSeconds));
}

void DestructionBody::OnEnable() {
    // Disabled with hidden pieces waiting: they get their bodies now.
    if (!pendingHidden_.empty()) {
        hiddenThisStep_ = 0;
        ReleaseHidden(true);
    }
    // On the first enable the flag is still false and Start launches the wait itself; a later
    // enable starts a fresh settling wait here.
    if (hasBeenStarted_) initRoutine_ = Engine::StartCoroutine(*this, WaitInRealTime(kSettleSeconds));
}

// Until this has run the lookup is empty, so SlotOf answers -1 and explosions find nothing to
// break. Removed slots get no entry.
void DestructionBody::RegisterPieces() {
    for (int slot = 0; slot < graph_.NodeCount(); ++slot) {
        visited_.push_back(false);
        if (DestructionPiece* piece = graph_.PieceAt(slot))
            if (!graph_.IsRemoved(slot)) piecesByObject_[&piece->gameObject()] = slot;
    }
}

// Both flags go up only after the pieces have an owner and a mass. DestructionOnCollision checks
// them, so the bumps of a structure coming to rest break nothing; explosions and
// RemovePieceOnDamage do not wait for them.
Engine::Routine DestructionBody::WaitInRealTime(float time) {
    co_await Engine::WaitForSeconds{time};
    SetupPieces();
    initialized_ = true;
    canBreak_ = true;
}

// Without a material the density is 0, so the pieces are given a mass of 0.
float DestructionBody::SetupPieces() {
    const float density = material_ ? material_->density : 0.0f;
    float total = 0.0f;
    for (int slot = 0; slot < graph_.NodeCount(); ++slot) {
        DestructionPiece* piece = graph_.PieceAt(slot);
        if (!piece || graph_.IsRemoved(slot)) continue;
        piece->SetBody(this);
        Engine::Vector3 size;
        const Engine::Collider* collider = piece->collider();
        if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(collider))
            size = box->size();  // the box's own size, before the object's scale
        else if (collider)
            size = collider->bounds().size();
        // Mass is volume times density: a box of 2 x 1 x 0.5 at density 100 gets 100. Shapes other
        // than boxes count as the full box of their bounds, so a sphere weighs as much as the cube
        // around it.
        piece->SetMass(size.x * size.y * size.z * density);
        total += piece->mass();
    }
    return total;
}

// ClusterFor subscribes the clusters' contacts to the same handler, so loose groups break by the
// same rules as the structure itself.
void DestructionBody::OnCollisionEnter(const Engine::Collision& collision) {
    DestructionOnCollision(collision);
}

void DestructionBody::DestructionOnCollision(const Engine::Collision& collision) {
    if (!initialized_ || !canBreak_ || !material_ || collision.contacts.empty()) return;
    const Engine::ContactPoint& contact = collision.contacts.front();
    // The first contact alone decides the place of the break; the collision's own collider stands
    // in when that contact names none.
    const Engine::Collider* other = contact.otherCollider ? contact.otherCollider : collision.collider;
    if (!other) return;
    const int layer = other->gameObject().layer();
    // The range check comes before the shift, because shifting an int by a negative count or by 32
    // or more is undefined.
    if (layer < 0 || layer > 31 || (material_->breakLayers & (1 << layer)) == 0) return;
    const float impulse = collision.impulse.magnitude();
    if (!(impulse > material_->breakThreshold)) return;
    // The radius grows with the impulse up to the cap. With breakRadiusImpulse at 10, an impulse
    // of 25 reaches 2.5 units, while 60 would give 6 and is held to 4.
    const float radius = std::clamp(impulse / material_->breakRadiusImpulse, 0.0f, kMaxBreakRadius);
    const std::vector<Engine::Collider*> found =
        world().GetOrCreateSystem<Engine::PhysicsWorld>().OverlapSphere(contact.point, radius);
    for (Engine::Collider* collider : found) {
        if (!collider) continue;
        // The sphere query has no layer mask, so it also returns colliders of other objects.
        // SlotOf gives -1 for those, and for pieces already broken, since their entries are
        // erased.
        const int slot = SlotOf(&collider->gameObject());
        if (slot < 0 || !BreakPiece(slot)) continue;
        // Five breaks pass silently and the sixth plays the sound and restarts the count. The
        // count carries over between contacts, so small hits add up; explosions do not touch it.
        if (++countPieces_ > kPiecesPerSound) {
            PlayBreakSound();
            countPieces_ = 0;
        }
    }
    // A regrouping already waiting absorbs this request, so a burst of contacts ends in one pass.
    TryClusterization();
    ValidateBody();
}

void DestructionBody::ApplyExplosion(const Engine::Vector3& position, float radius, float force, float damage,
                                     const ExplosionBricksSettings* bricksSettings) {
    if (!(radius > 0.0f)) return;
    const std::vector<Engine::Collider*> found =
        world().GetOrCreateSystem<Engine::PhysicsWorld>().OverlapSphere(position, radius,
                                                                        1 << gameObject().layer());
    ApplyExplosion(position, radius, force, damage, bricksSettings, found);
}

void DestructionBody::ApplyExplosion(const Engine::Vector3& position, float radius, float force, float damage,
                                     const ExplosionBricksSettings* bricksSettings,
                                     std::span<Engine::Collider* const> reached) {
    if (!(radius > 0.0f)) return;
    const int layer = gameObject().layer();
    struct Candidate {
        int slot;
        float falloff;
    };
    // Candidates are gathered in full before the first break, because breaking moves a piece to
    // another layer and the ranking needs the whole set.
    std::vector<Candidate> candidates;
    for (Engine::Collider* collider : reached) {
        if (!collider) {
            Engine::Log::Error("Collider is null while Apply Explosion on {}", gameObject().name());
            continue;
        }
        // Colliders of other layers the caller's wider query reached are not this structure's.
        if (collider->gameObject().layer() != layer) continue;
        if (!material_) {
            Engine::Log::Error("Material is null while Apply Explosion on {}", gameObject().name());
            continue;
        }
        // Distance is measured to the collider's origin, not its surface. With radius 4 and
        // distance 1 the falloff is 0.75, so damage 40 counts as 30 and must exceed
        // damageResistance; an equal value does not break the piece. An origin outside the sphere
        // gives a falloff of 0.
        const float d = Engine::Vector3::Distance(position, collider->transform().position()) / radius;
        const float falloff = 1.0f - std::min(d, 1.0f);
        if (!(falloff * damage > material_->damageResistance)) continue;
        const int slot = SlotOf(&collider->gameObject());
        if (slot >= 0) candidates.push_back({slot, falloff});
    }
    const int n = static_cast<int>(candidates.size());
    int physical = n;
    int fake = n;
    if (bricksSettings) {
        // Strongest first; equal shares keep the query's order, so a replay breaks the same way.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.falloff > b.falloff; });
        // Negative counts are read as 0. `fake` is an end index, not a count: with 10 candidates,
        // 3 physics and 4 fake bricks, indices 0 to 2 fly as bodies, 3 to 6 are faked and 7 to 9
        // are hidden.
        physical = std::min(n, std::max(0, bricksSettings->PhysicsBricksCount));
        fake = std::min(n, std::max(0, bricksSettings->FakeBricksCount) + physical);
    }
    for (int k = 0; k < n; ++k) {
        const int slot = candidates[static_cast<size_t>(k)].slot;
        if (k < physical) {
            PlayBreakSound();
            BreakPiece(slot);
            // This push comes on top of the random impulse BreakPiece has already added. A force
            // of 500 with a fixed step of 0.02 s becomes an impulse of 10.
            DestructionPiece* piece = graph_.PieceAt(slot);
            // The push of one fixed step of the force, given as an impulse: the new body is built
            // anew at the next step (its layer changed), which would drop a pending force.
            if (Engine::Rigidbody* rb = piece ? piece->rigidBody() : nullptr)
                rb->AddExplosionForce(force * world().time().fixedDeltaTime(), position, radius, 0.0f,
                                      Engine::ForceMode::Impulse);
        } else if (k < fake) {
            // Reached only with settings: without them `physical` equals n, every candidate takes
            // the first branch and the pointer is not dereferenced.
            BreakPieceFake(slot, position, force, *bricksSettings);
        } else {
            TakeOutHidden(slot, bricksSettings ? bricksSettings->HideScaleDuration : 0.0f);
        }
    }
    TryClusterization();
    ValidateBody();
}

void DestructionBody::RemovePieceOnDamage(int p) {
    // Damage can arrive after an earlier break has already led ValidateBody to destroy this
    // object.
    if (!world().IsAlive(&gameObject())) return;
    BreakPiece(p);
    TryClusterization();
    ValidateBody();
}

// Shared path of BreakPiece and BreakPieceFake. `breakFn` does the actual break and may refuse, in
// which case the piece stays in the graph and the lookup. `impulse` adds the random push, so faked
// pieces take no numbers from the random generator.
template <typename BreakFn>
bool DestructionBody::TakeOut(int i, BreakFn&& breakFn, bool impulse) {
    onBreakPiece_.Invoke();
    DestructionPiece* piece = graph_.PieceAt(i);
    if (!piece || !material_) return false;
    piece->SetMass(piece->mass() * material_->pieceDensity);
    if (!breakFn(*piece)) return false;
    piece->gameObject().SetLayer(material_->brokenPiecesLayer);
    if (impulse)
        if (Engine::Rigidbody* rb = piece->rigidBody())
            rb->AddForce(DrawBreakingImpulse(), Engine::ForceMode::Impulse);
    // These three lines belong together: the list lets Reset find the piece again, the erase stops
    // later queries from reaching it, and the graph removal counts towards the empty graph
    // ValidateBody looks for.
    brokenPieces_.emplace_back(piece);
    piecesByObject_.erase(&piece->gameObject());
    graph_.RemoveElement(i);
    return true;
}

// Draws x, y and z in that order from the world's generator. Changing the order or number of draws
// shifts each later result taken from it.
Engine::Vector3 DestructionBody::DrawBreakingImpulse() {
    Engine::Random& random = world().random();
    const BreakingImpulse& range = breakingImpulse_;
    const float x = random.Range(range.beginRange.x, range.endRange.x);
    const float y = random.Range(range.beginRange.y, range.endRange.y);
    const float z = random.Range(range.beginRange.z, range.endRange.z);
    return {x, y, z};
}

bool DestructionBody::TakeOutHidden(int i, float hideDuration) {
    // BreakPiece's steps, in its order and with its draws, the body's part held back.
    onBreakPiece_.Invoke();
    DestructionPiece* piece = graph_.PieceAt(i);
    if (!piece || !material_) return false;
    piece->SetMass(piece->mass() * material_->pieceDensity);
    if (!piece->Claim()) return false;
    piece->gameObject().SetLayer(material_->brokenPiecesLayer);
    // The impulse is drawn now and stored, so the random sequence does not depend on the step in
    // which the body is built.
    pendingHidden_.push_back({Engine::Ref<DestructionPiece>(piece), DrawBreakingImpulse(), hideDuration});
    brokenPieces_.emplace_back(piece);
    piecesByObject_.erase(&piece->gameObject());
    graph_.RemoveElement(i);
    ReleaseHidden(false);
    return true;
}

// With a share of 8 and 20 pieces hidden in one blast, 8 get bodies at once, 8 after the next
// physics step and 4 after the one following. With `all` set the share is ignored, though the
// pieces are still counted.
void DestructionBody::ReleaseHidden(bool all) {
    while (!pendingHidden_.empty() && (all || hiddenThisStep_ < hiddenBodiesPerStep_)) {
        // Copied, because pop_front destroys the queue's entry.
        const PendingHidden next = pendingHidden_.front();
        pendingHidden_.pop_front();
        ++hiddenThisStep_;
        DestructionPiece* piece = next.piece.Get();
        // A piece that has died or no longer awaits a body is dropped; it has still used up one
        // place of this step's share.
        if (!piece || !piece->awaitingBody()) continue;
        // The body has to come first: the impulse below needs the piece's rigid body.
        piece->BecomeDebris(material_ ? material_->fadeOutTime : 0.0f);
        if (Engine::Rigidbody* rb = piece->rigidBody())
            rb->AddForce(next.impulse, Engine::ForceMode::Impulse);
        piece->HideQuick(next.hideDuration);
        piece->ApplyHeldPushes();
    }
    // The share starts again after each physics step while pieces wait or were let go this step.
    if (hiddenThisStep_ > 0 && !hiddenRoutine_.IsRunning() && gameObject().activeInHierarchy())
        hiddenRoutine_ = Engine::StartCoroutine(*this, HiddenBodiesRoutine());
}

// Runs until a step releases nothing. That last idle round matters: it leaves the counter at 0, so
// the next blast starts with a full share.
Engine::Routine DestructionBody::HiddenBodiesRoutine() {
    do {
        co_await Engine::WaitForFixedUpdate{};
        hiddenThisStep_ = 0;
        ReleaseHidden(false);
    } while (hiddenThisStep_ > 0);
    // An empty handle lets ReleaseHidden start a new routine for the next blast.
    hiddenRoutine_ = {};
}

bool DestructionBody::BreakPiece(int i) {
    const float fadeOut = material_ ? material_->fadeOutTime : 0.0f;
    return TakeOut(
        i, [fadeOut](DestructionPiece& piece) { return piece.Break(fadeOut); }, true);
}

bool DestructionBody::BreakPieceFake(int i, const Engine::Vector3& explosionPos, float force,
                                     const ExplosionBricksSettings& bricksSettings) {
    // Fetched once, before TakeOut raises the break event, and handed to the piece with the
    // explosion's position and force, which drive its motion in place of a random impulse.
    Engine::Transform* parent = DebrisParent();
    return TakeOut(
        i,
        [&](DestructionPiece& piece) { return piece.BreakFake(parent, explosionPos, force, bricksSettings); },
        false);
}

void DestructionBody::PlayBreakSound() {
    if (!breakSFX_) return;
    if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world()))
        sounds->PlaySound(breakSFX_, transform().position());
}

void DestructionBody::ValidateBody() {
    if (graph_.Count() != 0 || !world().IsAlive(&gameObject())) return;
    // Its debris outlives it: the pieces still under it leave now.
    ReleaseHidden(true);
    Engine::Destroy(&gameObject());
}

int DestructionBody::SlotOf(const Engine::GameObject* go) const {
    const auto it = piecesByObject_.find(go);
    if (it == piecesByObject_.end()) return -1;
    // A slot names the object it was registered for only while that piece lives.
    const DestructionPiece* piece = graph_.PieceAt(it->second);
    return piece && &piece->gameObject() == go ? it->second : -1;
}

// Null for objects that are not pieces of this structure and for pieces already taken out.
DestructionPiece* DestructionBody::GetPiece(const Engine::GameObject* go) const {
    const int slot = SlotOf(go);
    return slot < 0 ? nullptr : graph_.PieceAt(slot);
}

// Does not regroup or check for an empty graph; a caller that wants the structure gone calls
// ValidateBody afterwards.
void DestructionBody::BreakBody() {
    for (int slot = graph_.NodeCount() - 1; slot >= 0; --slot)
        if (graph_.PieceAt(slot)) BreakPiece(slot);
}

// Copies from this structure into `other`. Only the material goes across, and both then share the
// same asset.
void DestructionBody::CopyParameters(DestructionBody& other) const {
    other.SetMaterial(material_);
}

void DestructionBody::Reset() {
    if (!hasBeenStarted_) return;
    // The routines stop before the graph is touched, so no regrouping or body release can run on a
    // half-restored structure.
    Engine::StopCoroutine(initRoutine_);
    initRoutine_ = {};
    Engine::StopCoroutine(clusterizationRoutine_);
    clusterizationRoutine_ = {};
    // Pieces still waiting for their bodies are put back with the rest.
    Engine::StopCoroutine(hiddenRoutine_);
    hiddenRoutine_ = {};
    pendingHidden_.clear();
    hiddenThisStep_ = 0;
    // Cleared before the rebuild below, which enters each piece the restored graph yields,
    // including those broken earlier.
    piecesByObject_.clear();
    visited_.clear();
    graph_.RestoreState();
    for (int slot = 0; slot < graph_.NodeCount(); ++slot) {
        DestructionPiece* piece = graph_.PieceAt(slot);
        if (piece) {
            piece->ResetPiece();
            piecesByObject_[&piece->gameObject()] = slot;
        }
        visited_.push_back(false);
    }
    for (const Engine::Ref<DestructionPiece>& broken : brokenPieces_)
        if (DestructionPiece* piece = broken.Get()) piece->ResetPiece();
    brokenPieces_.clear();
    // Connections go before the clusters they listen to. Clusterize made live pieces children of
    // the cluster objects, so those are destroyed only after the pieces have been reset.
    clusterConnections_.clear();
    for (const Engine::Ref<DestructionCluster>& cluster : clusters_)
        if (DestructionCluster* c = cluster.Get()) Engine::Destroy(&c->gameObject());
    clusters_.clear();
    // Contacts break nothing again until WaitInRealTime has run once more; this method does not
    // start it, OnEnable does.
    initialized_ = false;
    canBreak_ = false;
    countPieces_ = 0;
}

// Does nothing outside development builds. The key skips the usual delay and regroups within the
// same frame.
void DestructionBody::Update() {
#if BOWFOLK_DEVELOPMENT
    // Development hook: regroup at once to look at the clusters.
    if (const auto* input = world().TryGetSystem<Engine::Input>())
        if (input->GetKeyDown(Engine::KeyCode::Space)) Clusterize();
#endif
}

}  // namespace Bowfolk
