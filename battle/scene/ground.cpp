/*
 * Lays a strip of ground pieces from a theme's flat, up and down templates, then stands content
 * such as a castle on a suitable piece. FindSegment measures each template once through
 * ProbeSegment, and BuildGround uses those boxes to move a cursor from left to right while
 * SpawnSegment places pieces and records them in segments_. PlaceContent reads that list, so it
 * must run after BuildGround, and its neighbour test relies on the list being in laying order.
 * Both draw from generators seeded by the caller, so the same seed and inputs repeat the same
 * choices.
 */
#include "battle/scene/ground.h"

#include <fmt/format.h>

#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// BuildGround appends to segments_ and does not call this, so a rebuild needs it first; otherwise
// a second strip starts again at the same offset. Pieces already gone are skipped.
void Ground::ClearSegments() {
    for (const Engine::Ref<GroundSegment>& segment : segments_)
        if (GroundSegment* piece = segment.Get()) Engine::Destroy(&piece->gameObject());
    segments_.clear();
}

void Ground::BuildGround(int maxHeight, int seed, const Theme* theme, float castleStartX, float castleEndX) {
    if (!theme) {
        Engine::Log::Error("[Ground] No theme to build the ground from; the battlefield stays bare");
        return;
    }
    const Theme::GroundSegmentsSetting& setting = theme->groundSegmentsSetting();
    horizontalSegment_ = setting.horizontalSegment;
    upSegment_ = setting.upSegment;
    downSegment_ = setting.downSegment;
    // All three are checked before anything is laid: a strip cut short would strand a castle.
    const SegmentTemplate* flat = FindSegment(horizontalSegment_, "flat", *theme);
    // Each lookup runs only if the one before succeeded, so a bad theme logs one error, and a
    // non-null `down` means that the three are present. The earlier pointers are held while later
    // lookups may add to probed_, so that container must keep its elements in place.
    const SegmentTemplate* up = flat ? FindSegment(upSegment_, "up", *theme) : nullptr;
    const SegmentTemplate* down = up ? FindSegment(downSegment_, "down", *theme) : nullptr;
    if (!down) return;

    Engine::Random random(seed);
    if (segmentsCount_ < 1) return;

    const Engine::Vector3 c = flat->bounds.center();
    const Engine::Vector3 e = flat->bounds.extents();
    Engine::Vector3 cursor = offset_;
    int height = 0;
    bool castleStretchReserved = false;
    int skip = 0;
    // A pass lays one flat piece and at most one step after it, so segmentsCount_ counts the flat
    // pieces and the strip can hold more.
    for (int i = 0; i < segmentsCount_; ++i) {
        cursor = SpawnSegment(*flat, cursor, 0);
        if (skip >= 1) {
            --skip;
            continue;
        }
        // The span the next flat piece would cover. SpawnSegment puts its origin at cursor.x +
        // e.x, so its box, centred c.x from there, starts at cursor.x + c.x: with cursor 10, c.x 0
        // and e.x 5 it runs from 10 to 20.
        const float nextLeft = cursor.x + c.x;
        const float nextRight = cursor.x + c.x + 2.0f * e.x;
        if (!castleStretchReserved && i < segmentsCount_ - 2 && castleEndX >= nextLeft &&
            castleStartX <= nextRight) {
            // The next piece carries the castle: neither this piece nor that one gets a step
            // after it, so the castle's piece has a flat neighbour on each side.
            castleStretchReserved = true;
            // Makes the next pass lay its flat piece and stop before the draw. Reserved at i = 3,
            // pieces 3, 4 and 5 follow each other without a step, with the castle's range meeting
            // piece 4; the limit on i guarantees that piece 5 exists.
            skip = 1;
            continue;
        }
        // The upper bound is left out, so the draw is -2, -1, 0 or 1 and half of the values mean
        // no step. A step down at height 0 or up at maxHeight is dropped, which keeps the height
        // between 0 and maxHeight.
        const int r = random.Range(-2, 2);
        if (r == -1 && height > 0) {
            cursor = SpawnSegment(*down, cursor, -1);
            --height;
        } else if (r == 1 && height < maxHeight) {
            cursor = SpawnSegment(*up, cursor, 1);
            ++height;
        }
    }
}

// Takes the cursor as the left end at the current height and returns it moved past the piece. With
// extents (5, 1) and cursor (10, 0), an up piece is placed at x 15 and the cursor becomes (20, 1).
// It moves even when no piece could be made, which leaves a gap but keeps later pieces where they
// belong.
Engine::Vector3 Ground::SpawnSegment(const SegmentTemplate& segment, const Engine::Vector3& cursorPos,
                                     int upOffsetSign) {
    const Engine::Vector3 e = segment.bounds.extents();
    if (segment.objectTemplate) {
        Engine::InstantiateOptions options;
        options.parent = &transform();
        options.position =
            Engine::Vector3{cursorPos.x + e.x, cursorPos.y, cursorPos.z + transform().position().z};
        options.rotation = Engine::Quaternion::identity();
        Engine::GameObject* piece =
            gameObject().world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                *segment.objectTemplate, options);
        GroundSegment* laid = piece ? piece->GetComponent<GroundSegment>() : nullptr;
        // Only pieces with a GroundSegment are recorded; ClearSegments and PlaceContent know no
        // others.
        if (laid) segments_.emplace_back(laid);
    }
    return cursorPos + Engine::Vector3{2.0f * e.x, static_cast<float>(upOffsetSign) * e.y, 0.0f};
}

GroundSegment* Ground::PlaceContent(LevelContent* content, float startX, float endX, int seed,
                                    int requiredHorizontalSegmentsOnLeft,
                                    int requiredHorizontalSegmentsOnRight) {
    if (!content) {
        Engine::Log::Error("[Ground] No content to place inside range [{}, {}]", startX, endX);
        return nullptr;
    }
    Engine::Random random(seed);
    std::vector<GroundSegment*> candidates;
    for (size_t i = 0; i < segments_.size(); ++i) {
        GroundSegment* piece = segments_[i].Get();
        if (!piece || !piece->CanCastleBePlaced()) continue;
        if (!HasHorizontalSegmentsAround(static_cast<int>(i), requiredHorizontalSegmentsOnLeft,
                                         requiredHorizontalSegmentsOnRight))
            continue;
        const float x = piece->transform().position().x + piece->Bounds().center().x;
        const float halfLength = piece->Bounds().extents().x;
        // Any overlap is enough, and touching ends count: a piece from 15 to 25 is a candidate for
        // the range 25 to 30.
        if (endX >= x - halfLength && startX <= x + halfLength) candidates.push_back(piece);
    }
    if (candidates.empty()) {
        Engine::Log::Error(
            "[Ground] Cannot place '{}': no suitable ground segment was found inside range [{}, {}].",
            content->gameObject().name(), startX, endX);
        return nullptr;
    }
    GroundSegment* chosen =
        candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    // Takes the ground's own z back out, which SpawnSegment had added when it placed the piece.
    content->transform().SetPosition(chosen->transform().position() + chosen->Bounds().center() -
                                     Engine::Vector3{0.0f, 0.0f, transform().position().z});
    return chosen;
}

bool Ground::HasHorizontalSegmentsAround(int segmentIndex, int requiredOnLeft, int requiredOnRight) const {
    const int count = static_cast<int>(segments_.size());
    // Too few pieces on a side fails at once, which also keeps the loops below inside the list.
    // With 6 pieces, index 4 has room for one on the right (5 < 6) but not for two. The piece
    // itself is left to the caller to test.
    if (segmentIndex < requiredOnLeft || segmentIndex + requiredOnRight >= count) return false;
    auto allows = [this](int index) {
        const GroundSegment* piece = segments_[static_cast<size_t>(index)].Get();
        return piece && piece->CanCastleBePlaced();
    };
    for (int i = segmentIndex - requiredOnLeft; i < segmentIndex; ++i)
        if (!allows(i)) return false;
    for (int i = segmentIndex + 1; i <= segmentIndex + requiredOnRight; ++i)
        if (!allows(i)) return false;
    return true;
}

// Only successes are remembered. Roles that share a template name measure it once, while a failed
// name is tried and reported again on the next call.
const Ground::SegmentTemplate* Ground::FindSegment(const std::string& name, const char* role,
                                                   const Theme& theme) {
    if (const auto it = probed_.find(name); it != probed_.end()) return &it->second;
    std::string problem;
    std::optional<SegmentTemplate> segment = ProbeSegment(name, problem);
    if (!segment) {
        Engine::Log::Error("[Ground] The theme '{}' has no usable {} segment '{}' ({}); no ground is laid",
                           theme.gameObject().name(), role, name, problem);
        return nullptr;
    }
    return &probed_.emplace(name, std::move(*segment)).first->second;
}

std::optional<Ground::SegmentTemplate> Ground::ProbeSegment(const std::string& name, std::string& problem) {
    Engine::World& world = gameObject().world();
    std::string unsafe;
    if (name.empty()) {
        problem = "no template named";
        return std::nullopt;
    }
    if (!Engine::AssetStore::IsSafeName(name, &unsafe) ||
        !world.GetOrCreateSystem<Engine::AssetStore>().Exists(name)) {
        problem = "no such template";
        return std::nullopt;
    }
    SegmentTemplate segment;
    segment.name = name;
    segment.objectTemplate = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Load(name);
    if (!segment.objectTemplate) {
        problem = "the template does not load";
        return std::nullopt;
    }
    // A dormant copy (never awake, never in the physics world) tells the piece's box.
    std::string error;
    std::vector<Engine::GameObject*> roots = segment.objectTemplate->Build(world, {}, error);
    if (roots.empty()) {
        problem = error;
        return std::nullopt;
    }
    Engine::GameObject* probe = roots.front();
    // Switched off before its held lifecycle is released, so the release finds an inactive object
    // and the probe does not wake.
    probe->SetActive(false);
    world.ReleaseLifecycle(*probe);
    const GroundSegment* piece = probe->GetComponent<GroundSegment>();
    // Kept as a flag, and the box copied, because `piece` dangles once the probe is destroyed.
    const bool hasPiece = piece != nullptr;
    if (hasPiece) segment.bounds = piece->Bounds();
    world.DestroyImmediate(probe);
    if (!hasPiece) {
        problem = "its root has no GroundSegment";
        return std::nullopt;
    }
    // The negation also turns away a length that is not a number. A piece without length would
    // leave the cursor where it is and stack the strip on one spot.
    if (!(segment.bounds.extents().x > 0.0f)) {
        problem = fmt::format("its half-length {} is not positive", segment.bounds.extents().x);
        return std::nullopt;
    }
    return segment;
}

void Ground::Visit(Engine::FieldVisitor& v) {
    v.Field("offset", offset_);
    v.Field("segmentsCount", segmentsCount_);
}

}  // namespace Bowfolk
