/*
 * Copies a pose between two hierarchies by flattening each into a list and pairing the entries by
 * index. Names are not compared, so the result is meaningful where both hierarchies list their
 * children in the same order.
 */
#include "services/consent_social_profile/debug/copy_skeleton_pose.h"

#if BOWFOLK_DEVELOPMENT
#include <algorithm>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {
namespace {

// Adds the parent before its children: a root with children A and B, where A has a child C, gives
// root, A, C, B.
void WalkInto(Engine::Transform& t, std::vector<Engine::Transform*>& out) {
    out.push_back(&t);
    for (int i = 0; i < t.childCount(); ++i)
        if (Engine::Transform* child = t.GetChild(i)) WalkInto(*child, out);
}

}  // namespace

std::vector<Engine::Transform*> CopySkeletonPose::Walk(Engine::Transform& root) {
    std::vector<Engine::Transform*> out;
    WalkInto(root, out);
    return out;
}

void CopySkeletonPose::Visit(Engine::FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
}

int CopySkeletonPose::CopyPose() {
    if (!from || !to) {
        Engine::Log::Warning("[CopySkeletonPose] Both 'from' and 'to' must be set; nothing copied");
        return 0;
    }
    const std::vector<Engine::Transform*> source = Walk(*from);
    const std::vector<Engine::Transform*> target = Walk(*to);
    // Indexing the target by the source's places would run past a shorter target.
    if (source.size() != target.size())
        Engine::Log::Warning("[CopySkeletonPose] 'from' has {} transforms and 'to' {}; the first {} are copied",
                             source.size(), target.size(), std::min(source.size(), target.size()));
    // With 5 source and 3 target transforms, 3 are copied and the last two source entries are
    // ignored; in the reverse case the extra targets keep their pose.
    const size_t count = std::min(source.size(), target.size());
    for (size_t i = 0; i < count; ++i) {
        // Local values are relative to the parent, so the target keeps its own place under
        // whatever holds its root's parent, and no pair depends on another having been copied
        // first.
        target[i]->SetLocalPosition(source[i]->localPosition());
        target[i]->SetLocalEulerAngles(source[i]->localEulerAngles());
        target[i]->SetLocalScale(source[i]->localScale());
    }
    Engine::Log::Info("Done");
    return static_cast<int>(count);
}

}  // namespace Bowfolk
#endif
