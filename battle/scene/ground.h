#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class ObjectTemplate;
}

namespace Bowfolk {
class GroundSegment;
class LevelContent;
class Theme;

// Lays the battlefield strip of a level from its theme's flat, up and down pieces, left to right
// with random steps between flat pieces, and stands castle contents on pieces that allow a castle.
// The same seed (the level id) always gives the same strip and the same castle spots.
class Ground final : public Engine::Component {
    BOWFOLK_COMPONENT(Ground)

public:
    // A piece template as the strip uses it: the template asset (by name) and its piece's box.
    struct SegmentTemplate {
        std::string name;
        std::shared_ptr<const Engine::ObjectTemplate> objectTemplate;
        Engine::Bounds bounds;
    };

    // Destroys every laid piece and forgets them.
    void ClearSegments();
    // Lays `segmentsCount` flat pieces from `offset` on, with steps drawn from `seed` that keep
    // the height level in 0..maxHeight, and no step around the flat piece that overlaps the
    // castle's x range first. A theme whose templates are missing, carry no GroundSegment or
    // have no length is one error line and lays nothing.
    void BuildGround(int maxHeight, int seed, const Theme* theme, float castleStartX, float castleEndX);
    // Lays one piece whose left end is at the cursor and returns the cursor at its right end,
    // raised or lowered by the piece's step for a sign of +1 or -1.
    Engine::Vector3 SpawnSegment(const SegmentTemplate& segment, const Engine::Vector3& cursorPos,
                                 int upOffsetSign);
    // Moves the content's root onto a castle-allowing piece that overlaps startX..endX and has the
    // required castle-allowing pieces beside it, picked with `seed`; the piece, or null after one
    // error line (the content then stays where it is).
    GroundSegment* PlaceContent(LevelContent* content, float startX, float endX, int seed,
                                int requiredHorizontalSegmentsOnLeft, int requiredHorizontalSegmentsOnRight);
    // Whether that many pieces exist on each side of the piece and all of them allow a castle.
    bool HasHorizontalSegmentsAround(int segmentIndex, int requiredOnLeft, int requiredOnRight) const;

    const Engine::Vector3& offset() const { return offset_; }
    void SetOffset(const Engine::Vector3& value) { offset_ = value; }
    int segmentsCount() const { return segmentsCount_; }
    void SetSegmentsCount(int value) { segmentsCount_ = value; }
    // The template names of the last build, as the theme gave them.
    const std::string& horizontalSegment() const { return horizontalSegment_; }
    const std::string& upSegment() const { return upSegment_; }
    const std::string& downSegment() const { return downSegment_; }
    // Every laid piece, flat and step alike, left to right; a destroyed one reads null.
    const std::vector<Engine::Ref<GroundSegment>>& segments() const { return segments_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    // The template under `name` with its piece's box, probed once; null after one error line
    // naming the theme and the template.
    const SegmentTemplate* FindSegment(const std::string& name, const char* role, const Theme& theme);
    std::optional<SegmentTemplate> ProbeSegment(const std::string& name, std::string& problem);

    Engine::Vector3 offset_{-200.0f, 0.0f, 0.0f};
    int32_t segmentsCount_ = 30;
    std::string horizontalSegment_;
    std::string upSegment_;
    std::string downSegment_;
    std::vector<Engine::Ref<GroundSegment>> segments_;
    std::map<std::string, SegmentTemplate, std::less<>> probed_;
};

}  // namespace Bowfolk
