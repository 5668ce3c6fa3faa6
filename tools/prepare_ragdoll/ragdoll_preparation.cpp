/*
 * Rebuilds the ragdoll part of a template's JSON in place. Prepare refreshes the outfit list,
 * reads the rig's fields into Authoring, lets Builder flatten the object tree into a list of
 * bones, and then passes over that list for segments, for shapes with their volumes, for
 * components and for the rig's parts. Mass is shared out by volume, so components can be written
 * only after the shape pass has summed the volumes. Bones hold raw pointers into the document,
 * which must therefore keep its nodes in place from the walk until the component pass reaches
 * them. PrepareTemplate adds reading and parsing in front and returns text; it does not write the
 * file.
 */
#include "tools/prepare_ragdoll/ragdoll_preparation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "slingshot/gameplay/human_body_bones.h"

namespace Bowfolk {

namespace {

using Engine::Json;
using Engine::Quaternion;
using Engine::Vector3;
using SlingshotGame::HumanBodyBones;

// The physics layer every generated body lies on.
constexpr int kRagdollLayer = 10;
// Components the step owns on a bone object; they are rebuilt on every run.
const std::set<std::string> kGenerated = {"Rigidbody",   "CapsuleCollider",   "SphereCollider",
                                          "BoxCollider", "ConfigurableJoint", "SlingshotRagdollContact"};

// Body groups that decide two things: which child a bone's segment runs to, and which of the rig's
// scales size its collider.
enum class Region { Pelvis, Chest, Head, Arm, Leg };

// One humanoid bone found in the template. Walk fills the identity, the links and the pose;
// Prepare adds the segment and the volume later.
struct Bone {
    HumanBodyBones bone;
    // Points into the document and does not own the node. Adding a member to an object above this
    // node can leave the pointer dangling.
    Json* node;
    // Object names from below the template root, joined with '/'. The rig's parts and the joints
    // refer to bones by this text.
    std::string path;
    // Index in the bone list of the nearest bone above, or -1 for none. Objects in between that
    // are not bones are skipped.
    int parent;
    Vector3 position;  // in the template root's frame
    Quaternion rotation;
    // Indices into the same list, in template order. Indices stay good while the list grows, where
    // pointers would not.
    std::vector<int> children;
    Vector3 segment;  // towards the next bone, root frame
    // Collider volume, set in the shape pass and read as this bone's share of the total mass.
    double volume = 0.0;
};

// The rig's authoring fields, with the defaults of a fresh rig.
struct Authoring {
    float totalMass = 60, colliderLengthScale = 0.8f, colliderRadiusScale = 0.22f,
          minimumColliderRadius = 0.03f;
    float limbColliderScale = 1, armLengthScale = 1, armWidthScale = 1, legLengthScale = 1, legWidthScale = 1;
    float headColliderScale = 1.08f, chestColliderScale = 1, chestLengthScale = 1, chestWidthScale = 1;
    float pelvisColliderScale = 1, pelvisLengthScale = 1, pelvisWidthScale = 1, angularLimitMultiplier = 0.4f;
    float linearDamping = 1.5f, angularDamping = 10, angularLimitSpring = 1500, angularLimitDamper = 150;
    float maximumAngularVelocity = 15;
    int solverIterations = 12, solverVelocityIterations = 4;
    bool usePoseDrive = true;
    float poseDriveSpring = 5000, poseDriveDamper = 500, poseDriveMaximumForce = 20000;
    std::string referencePoseClip, ragdollPhysicsMaterial;

    // Reads the fields first and limits them afterwards. The limits apply to this copy alone: the
    // JSON keeps the numbers as they were authored.
    explicit Authoring(const Json& f) {
        // A missing or null field leaves the default in place. The target type follows from the
        // variable, so a field of a type that does not convert makes the JSON library throw.
        auto read = [&](const char* key, auto& value) {
            if (auto it = f.find(key); it != f.end() && !it->is_null())
                value = it->get<std::decay_t<decltype(value)>>();
        };
        read("totalMass", totalMass);
        read("colliderLengthScale", colliderLengthScale);
        read("colliderRadiusScale", colliderRadiusScale);
        read("minimumColliderRadius", minimumColliderRadius);
        read("limbColliderScale", limbColliderScale);
        read("armLengthScale", armLengthScale);
        read("armWidthScale", armWidthScale);
        read("legLengthScale", legLengthScale);
        read("legWidthScale", legWidthScale);
        read("headColliderScale", headColliderScale);
        read("chestColliderScale", chestColliderScale);
        read("chestLengthScale", chestLengthScale);
        read("chestWidthScale", chestWidthScale);
        read("pelvisColliderScale", pelvisColliderScale);
        read("pelvisLengthScale", pelvisLengthScale);
        read("pelvisWidthScale", pelvisWidthScale);
        read("angularLimitMultiplier", angularLimitMultiplier);
        read("linearDamping", linearDamping);
        read("angularDamping", angularDamping);
        read("angularLimitSpring", angularLimitSpring);
        read("angularLimitDamper", angularLimitDamper);
        read("maximumAngularVelocity", maximumAngularVelocity);
        read("solverIterations", solverIterations);
        read("solverVelocityIterations", solverVelocityIterations);
        read("usePoseDrive", usePoseDrive);
        read("poseDriveSpring", poseDriveSpring);
        read("poseDriveDamper", poseDriveDamper);
        read("poseDriveMaximumForce", poseDriveMaximumForce);
        read("referencePoseClip", referencePoseClip);
        read("ragdollPhysicsMaterial", ragdollPhysicsMaterial);
        // The editor's limits, so a badly edited rig still builds a sound body.
        totalMass = std::max(1.0f, totalMass);
        // A stored 0.2 is used as 0.4 here, and a stored 1.5 as 1.
        colliderLengthScale = std::clamp(colliderLengthScale, 0.4f, 1.0f);
        colliderRadiusScale = std::clamp(colliderRadiusScale, 0.08f, 0.45f);
        minimumColliderRadius = std::max(0.005f, minimumColliderRadius);
        // Walks pointers to the members so that one range serves the whole group: a stored 0 acts
        // as 0.25, and 8 acts as 5.
        for (float* s : {&armLengthScale, &armWidthScale, &legLengthScale, &legWidthScale, &headColliderScale,
                         &chestLengthScale, &chestWidthScale, &pelvisLengthScale, &pelvisWidthScale})
            *s = std::clamp(*s, 0.25f, 5.0f);
        // The lower bound keeps joints from locking up: a base twist of 10 degrees still leaves 1
        // degree either way.
        angularLimitMultiplier = std::clamp(angularLimitMultiplier, 0.1f, 1.0f);
        maximumAngularVelocity = std::max(1.0f, maximumAngularVelocity);
        solverIterations = std::max(1, solverIterations);
        solverVelocityIterations = std::max(1, solverVelocityIterations);
        // Zero is a legal value for these and stays; negative numbers are raised to it.
        for (float* s : {&linearDamping, &angularDamping, &angularLimitSpring, &angularLimitDamper,
                         &poseDriveSpring, &poseDriveDamper, &poseDriveMaximumForce})
            *s = std::max(0.0f, *s);
    }
};

// Neck, jaw and eyes count as Head, and shoulders as Arm, not Chest. NextBone relies on the latter
// to run the trunk past the shoulders. A bone not listed here lands in Leg.
Region RegionOf(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Hips:
            return Region::Pelvis;
        case HumanBodyBones::Spine:
        case HumanBodyBones::Chest:
        case HumanBodyBones::UpperChest:
            return Region::Chest;
        case HumanBodyBones::Neck:
        case HumanBodyBones::Head:
        case HumanBodyBones::Jaw:
        case HumanBodyBones::LeftEye:
        case HumanBodyBones::RightEye:
            return Region::Head;
        case HumanBodyBones::LeftShoulder:
        case HumanBodyBones::RightShoulder:
        case HumanBodyBones::LeftUpperArm:
        case HumanBodyBones::RightUpperArm:
        case HumanBodyBones::LeftLowerArm:
        case HumanBodyBones::RightLowerArm:
        case HumanBodyBones::LeftHand:
        case HumanBodyBones::RightHand:
            return Region::Arm;
        default:
            return Region::Leg;
    }
}

// Degrees of twist (either way) and of the two swings of each kind of joint, before the rig's
// limit multiplier.
struct BaseLimits {
    float twist, swingY, swingZ;
};
// Groups bones in its own way, not by RegionOf. A bone not listed takes the last row, which bends
// far on one swing and hardly on the other.
BaseLimits LimitsOf(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::Spine:
        case HumanBodyBones::Chest:
        case HumanBodyBones::UpperChest:
            return {30, 40, 30};
        case HumanBodyBones::Neck:
        case HumanBodyBones::Head:
            return {45, 50, 40};
        case HumanBodyBones::LeftUpperArm:
        case HumanBodyBones::RightUpperArm:
        case HumanBodyBones::LeftShoulder:
        case HumanBodyBones::RightShoulder:
            return {80, 100, 80};
        case HumanBodyBones::LeftLowerArm:
        case HumanBodyBones::RightLowerArm:
        case HumanBodyBones::LeftHand:
        case HumanBodyBones::RightHand:
            return {20, 130, 10};
        case HumanBodyBones::LeftUpperLeg:
        case HumanBodyBones::RightUpperLeg:
            return {30, 100, 40};
        default:
            return {10, 130, 5};
    }
}

// Four decimals keep the stored numbers readable and the text stable.
double Round(double value) {
    // Works in double so that a float's tail disappears: 0.8f widens to about 0.80000001, scales
    // to 8000.0001, rounds to 8000 and is stored as 0.8. Values closer to zero than 0.00005 become
    // zero.
    return std::round(value * 10000.0) / 10000.0;
}

Json Vec(const Vector3& v) {
    return Json{{"x", Round(v.x)}, {"y", Round(v.y)}, {"z", Round(v.z)}};
}

// The fallback works per axis as well as for the whole vector: {"x": 2} with a fallback of one
// gives (2, 1, 1).
Vector3 ReadVec(const Json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_object()) return fallback;
    return {it->value("x", fallback.x), it->value("y", fallback.y), it->value("z", fallback.z)};
}

// Normalised because stored components are often rounded, and a quaternion off unit length would
// also scale what it rotates. Walk multiplies these down the tree, where such an error would grow.
Quaternion ReadQuat(const Json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_object()) return Quaternion::identity();
    return Quaternion::Normalize(
        {it->value("x", 0.0f), it->value("y", 0.0f), it->value("z", 0.0f), it->value("w", 1.0f)});
}

// Looks at the node's own components, not below it, and returns the first match. The pointer goes
// into the document, so it holds only while that component array is left alone.
Json* FindRig(Json& node) {
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (Json& c : *it)
            if (c.value("type", "") == "RagdollRig") return &c;
    return nullptr;
}

// A node without a component array simply has none, which is not an error.
bool HasComponent(const Json& node, std::string_view type) {
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (const Json& c : *it)
            if (c.value("type", "") == type) return true;
    return false;
}

// Flattens the object tree into a list in which a parent stands before the bones below it. Prepare
// depends on that order twice: forwards for segments, backwards for writing.
class Builder {
public:
    // The name serves only the duplicate warning.
    Builder(std::string_view name) : name_(name) {}

    // Examines the children of `node`, not `node` itself, so the template root is not taken as a
    // bone. For Hips/Offset/Spine, where Offset is no bone, Spine gets Hips as its parent, the
    // path "Hips/Offset/Spine" and a position that includes Offset's transform.
    void Walk(Json& node, const std::string& path, int parentBone, Vector3 position, Quaternion rotation) {
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        for (Json& child : *children) {
            const std::string childName = child.value("name", "");
            const Json transform = child.value("transform", Json::object());
            // Builds the pose in the root's frame from local position and rotation. Scale is not
            // read, so a scaled object above a bone does not change its segment length.
            const Vector3 p = position + rotation * ReadVec(transform, "position", {});
            const Quaternion r = rotation * ReadQuat(transform, "rotation");
            const std::string childPath = path.empty() ? childName : path + "/" + childName;
            // Stays the parent's index unless this child is accepted as a bone, so bones below a
            // plain or repeated object still hang on the nearest accepted one.
            int bone = parentBone;
            HumanBodyBones id;
            if (SlingshotGame::TryParseHumanBodyBone(childName, id)) {
                // Insert reports false for an id already taken. The repeated object gets no entry,
                // but the walk still goes on below it.
                if (seen_.insert(id).second) {
                    // The two empty braces are the child list and the segment, which are filled
                    // later.
                    bones_.push_back({id, &child, childPath, parentBone, p, r, {}, {}});
                    bone = static_cast<int>(bones_.size()) - 1;
                    if (parentBone >= 0) bones_[static_cast<size_t>(parentBone)].children.push_back(bone);
                } else {
                    Engine::Log::Warning("[PrepareRagdoll] {}: bone {} appears twice; the first one is used",
                                         name_, childName);
                }
            }
            Walk(child, childPath, bone, p, r);
        }
    }

    // Handed out as mutable because Prepare writes segments and volumes into it. The list lives as
    // long as the Builder.
    std::vector<Bone>& bones() { return bones_; }

private:
    std::string name_;
    std::set<HumanBodyBones> seen_;
    std::vector<Bone> bones_;
};

// The bone the segment of `b` runs to: the trunk runs up the spine to the head, a limb to its
// next joint.
int NextBone(const std::vector<Bone>& bones, const Bone& b) {
    // For Hips with the children LeftUpperLeg, RightUpperLeg and Spine, the legs are passed over
    // and Spine is returned. For an upper arm the first child that is also Arm wins, normally the
    // lower arm. Among several fitting children the template's order decides.
    const Region region = RegionOf(b.bone);
    for (int c : b.children) {
        const Region childRegion = RegionOf(bones[static_cast<size_t>(c)].bone);
        if (region == Region::Pelvis || region == Region::Chest) {
            if (childRegion == Region::Chest || childRegion == Region::Head) return c;
        } else if (childRegion == region) {
            return c;
        }
    }
    // A tip, or a bone whose children belong to other regions. The caller then extends the
    // parent's segment.
    return -1;
}

// Turns a direction from the root's frame into the bone's own. No position is subtracted, so it
// suits differences such as segments, not points.
Vector3 LocalFromRoot(const Bone& b, const Vector3& v) {
    return Quaternion::Inverse(b.rotation) * v;
}

// Returns 0, 1 or 2 for x, y or z, the numbering of a capsule's direction. (0.1, -0.4, 0.2) gives
// 1, since the sign does not count. Y wins ties, so a zero vector gives 1 too.
int MainAxis(const Vector3& v) {
    const float ax = std::abs(v.x), ay = std::abs(v.y), az = std::abs(v.z);
    if (ay >= ax && ay >= az) return 1;
    return ax >= az ? 0 : 2;
}

// Searches direct children only and goes by the end of the name, with case. The first match wins;
// null means the head is sized from its segment instead.
Json* HeadMesh(Json& node) {
    auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (Json& child : *children)
        if (child.value("name", "").ends_with("Mesh")) return &child;
    return nullptr;
}

}  // namespace

// Every outfit set below the node, inactive ones included, depth first and self first: the list
// the stuntman's outfit picker holds (it finds the same when a template ships none).
static void FindClothPaths(const Json& node, const std::string& path, std::vector<std::string>& out) {
    // The root has an empty path and is left out, even if it carries the component itself. The
    // check comes before the recursion, which puts an outfit ahead of those nested in it.
    if (!path.empty() && HasComponent(node, "SlingshotStuntmanClothSet")) out.push_back(path);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& child : *it)
            FindClothPaths(child, path.empty() ? child.value("name", "") : path + "/" + child.value("name", ""),
                           out);
}

// Fills the picker on the root only. The list is replaced as a whole, so paths of removed outfits
// vanish, and a template without outfits ends up with an empty list.
static void PrepareClothList(Json& document) {
    if (auto it = document.find("components"); it != document.end() && it->is_array())
        for (Json& c : *it) {
            if (c.value("type", "") != "SlingshotStuntmanUpgradeCloth") continue;
            std::vector<std::string> paths;
            FindClothPaths(document, "", paths);
            Json& fields = c["fields"];
            // Indexing a missing member creates it as null, so a component without fields needs
            // this turn into an object before the list is stored.
            if (!fields.is_object()) fields = Json::object();
            fields["ClothSets"] = paths;
        }
}

// The outfit list is written before the rig is checked, so a document can have changed even when
// this returns false. PrepareTemplate drops the document in that case.
bool RagdollPreparation::Prepare(Json& document, std::string_view name) {
    PrepareClothList(document);
    Json* rig = FindRig(document);
    if (!rig) {
        Engine::Log::Error("[PrepareRagdoll] {}: the template has no RagdollRig on its root", name);
        return false;
    }
    // This reference is used again at the very end. It stays valid because the later passes add
    // members to bone objects below the root, not to the root or its rig.
    Json& fields = (*rig)["fields"];
    if (!fields.is_object()) fields = Json::object();
    const Authoring a(fields);

    Builder builder(name);
    // Starts from the identity, leaving out the root's own transform, which puts bone poses in the
    // root's frame.
    builder.Walk(document, "", -1, {}, Quaternion::identity());
    std::vector<Bone>& bones = builder.bones();
    // Bones come in walk order, so Hips has to be the first one met. A Spine above Hips, or placed
    // before it, fails here.
    if (bones.empty() || bones.front().bone != HumanBodyBones::Hips || bones.front().parent != -1) {
        Engine::Log::Error("[PrepareRagdoll] {}: the template has no Hips bone above its other bones", name);
        return false;
    }
    if (!a.referencePoseClip.empty())
        Engine::Log::Warning(
            "[PrepareRagdoll] {}: reference pose clip '{}' holds no bone pose here; the rest pose stands",
            name, a.referencePoseClip);

    // Segments: towards the next bone, else on along the parent's segment.
    for (Bone& b : bones) {
        // The loop runs parents first, so the parent's segment is already set when a tip bone
        // reads it below.
        const int next = NextBone(bones, b);
        if (next >= 0) {
            b.segment = bones[static_cast<size_t>(next)].position - b.position;
        } else if (b.parent >= 0) {
            // A hand under a lower arm with the segment (0.25, 0, 0) gets (0.225, 0, 0): same
            // direction, slightly shorter.
            b.segment = bones[static_cast<size_t>(b.parent)].segment * 0.9f;
        } else {
            // Reached by a bone with neither a fitting child nor a parent, such as Hips alone.
            // Some length is needed to size its capsule.
            b.segment = {0.0f, 0.3f, 0.0f};
        }
    }

    // A fitted collider in the bone's own frame. Height spans the whole capsule with both caps;
    // height and direction mean nothing for a sphere.
    struct Shape {
        bool sphere;
        Vector3 center;
        float radius, height;
        int direction;
    };
    // Runs parallel to the bones: shapes[i] belongs to bones[i], so exactly one entry must be
    // added per bone.
    std::vector<Shape> shapes;
    double totalVolume = 0.0;
    for (Bone& b : bones) {
        const Region region = RegionOf(b.bone);
        Shape s{};
        // Only the Head bone becomes a sphere. Neck, jaw and eyes share its region but take the
        // capsule branch.
        if (region == Region::Head && b.bone == HumanBodyBones::Head) {
            const Json* mesh = HeadMesh(*b.node);
            float radius = b.segment.magnitude() * 0.5f;
            Vector3 center;
            if (mesh) {
                const Json transform = mesh->value("transform", Json::object());
                const Vector3 scale = ReadVec(transform, "scale", Vector3::one());
                // Treats the mesh as one unit across before scaling. A scale of (0.2, 0.26, 0.22)
                // gives a radius of 0.13, which the default head scale of 1.08 raises to 0.1404.
                // The absolute values cover mirrored meshes.
                radius = 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
                center = ReadVec(transform, "position", {});
            }
            s.sphere = true;
            s.center = center;
            s.radius = std::max(a.minimumColliderRadius, radius * a.headColliderScale);
            b.volume = 4.0 / 3.0 * std::numbers::pi * s.radius * s.radius * s.radius;
        } else {
            // Limbs combine the common limb scale with that of the arm or leg; the trunk cases
            // below assign instead of multiplying, so the limb scale drops out there.
            float lengthScale = a.limbColliderScale, widthScale = a.limbColliderScale;
            if (region == Region::Arm) lengthScale *= a.armLengthScale, widthScale *= a.armWidthScale;
            if (region == Region::Leg) lengthScale *= a.legLengthScale, widthScale *= a.legWidthScale;
            // Region Head here means the neck, jaw and eyes, which are sized like the chest.
            if (region == Region::Chest || region == Region::Head) {
                lengthScale = a.chestColliderScale * a.chestLengthScale;
                widthScale = a.chestColliderScale * a.chestWidthScale;
            }
            if (region == Region::Pelvis) {
                lengthScale = a.pelvisColliderScale * a.pelvisLengthScale;
                widthScale = a.pelvisColliderScale * a.pelvisWidthScale;
            }
            const Vector3 local = LocalFromRoot(b, b.segment);
            const float length = local.magnitude();
            s.sphere = false;
            // With default scales a segment of 0.4 gives a radius of 0.4 * 0.22 = 0.088 and a
            // height of 0.4 * 0.8 = 0.32.
            s.radius = std::max(a.minimumColliderRadius, length * a.colliderRadiusScale * widthScale);
            // Height may not fall below the diameter, or the cylinder part of the volume would
            // turn negative. A segment of 0.05 has its radius raised to 0.03 and its height from
            // 0.04 to 0.06, which is a plain ball.
            s.height = std::max(length * a.colliderLengthScale * lengthScale, 2.0f * s.radius);
            // Halfway along the segment, since the bone's own origin is the joint at its near end.
            s.center = local * 0.5f;
            // The capsule lies along the nearest local axis, so it only approximates a segment
            // that runs at a slant.
            s.direction = MainAxis(local);
            const double r = s.radius;
            b.volume =
                std::numbers::pi * r * r * (s.height - 2.0 * r) + 4.0 / 3.0 * std::numbers::pi * r * r * r;
        }
        totalVolume += b.volume;
        shapes.push_back(s);
    }

    const bool rootAnimator = HasComponent(document, "Animator");
    // Children before parents: a member added to an object copies its whole subtree, so a
    // parent is written only once its bones below are done.
    for (size_t i = bones.size(); i-- > 0;) {
        // Walk stores a parent at a lower index than its children, so counting down reaches the
        // deepest bones first.
        Bone& b = bones[i];
        const Shape& s = shapes[i];
        Json& node = *b.node;
        node["layer"] = kRagdollLayer;
        // Foreign components stay in their order and the generated ones are appended anew. A
        // second run therefore does not pile up duplicates.
        Json kept = Json::array();
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (Json& c : *it)
                if (!kGenerated.contains(c.value("type", ""))) kept.push_back(c);

        // A bone with a tenth of the total volume gets 6 of the default 60. If there is no volume
        // at all, the mass is split evenly, which also avoids a division by zero.
        const double mass =
            totalVolume > 0.0 ? a.totalMass * b.volume / totalVolume : a.totalMass / bones.size();
        // Stored kinematic and without gravity, so the physics step does not move the bones by
        // itself.
        kept.push_back({{"type", "Rigidbody"},
                        {"fields",
                         {{"mass", Round(mass)},
                          {"drag", Round(a.linearDamping)},
                          {"angularDrag", Round(a.angularDamping)},
                          {"useGravity", false},
                          {"isKinematic", true},
                          {"interpolation", 1},
                          {"maxAngularVelocity", Round(a.maximumAngularVelocity)},
                          {"solverIterations", a.solverIterations},
                          {"solverVelocityIterations", a.solverVelocityIterations}}}});
        Json collider = s.sphere ? Json{{"center", Vec(s.center)}, {"radius", Round(s.radius)}}
                                 : Json{{"center", Vec(s.center)},
                                        {"radius", Round(s.radius)},
                                        {"height", Round(s.height)},
                                        {"direction", s.direction}};
        if (!a.ragdollPhysicsMaterial.empty()) collider["material"] = a.ragdollPhysicsMaterial;
        // Off while the animation drives the body; the ragdoll switches them on.
        kept.push_back({{"type", s.sphere ? "SphereCollider" : "CapsuleCollider"},
                        {"enabled", false},
                        {"fields", collider}});

        // A bone without a bone above it, Hips above all, has nothing to be tied to and gets no
        // joint.
        const bool jointed = b.parent >= 0;
        if (jointed) {
            const BaseLimits base = LimitsOf(b.bone);
            // With the default 0.4 an upper arm may twist from -32 to 32 degrees and swing 40 and
            // 32. The Y swing is also capped at 85: a lower arm's 130 with a multiplier of 1 is
            // stored as 85.
            const float m = a.angularLimitMultiplier;
            // The twist axis follows the segment, in the bone's frame, so twisting turns a limb
            // about its own length.
            Vector3 axis = LocalFromRoot(b, b.segment).normalized();
            // A unit vector has a squared length of 1; less than half of that means the segment
            // was too short to give a direction.
            if (axis.sqrMagnitude() < 0.5f) axis = Vector3::up();
            // The second axis must not be parallel to the first, or the pair defines no frame. A
            // bone running along z therefore takes x instead.
            const Vector3 secondary = std::abs(axis.z) < 0.9f ? Vector3::forward() : Vector3::right();
            const Json limitSpring = {{"spring", Round(a.angularLimitSpring)},
                                      {"damper", Round(a.angularLimitDamper)}};
            // Tied to the nearest bone above by its path, with the anchor at this bone's origin,
            // which is where it pivots.
            Json joint = {{"connectedBody", bones[static_cast<size_t>(b.parent)].path},
                          {"anchor", Vec({})},
                          {"axis", Vec(axis)},
                          {"secondaryAxis", Vec(secondary)},
                          {"xMotion", 0},
                          {"yMotion", 0},
                          {"zMotion", 0},
                          {"angularXMotion", 1},
                          {"angularYMotion", 1},
                          {"angularZMotion", 1},
                          {"lowAngularXLimit", {{"limit", Round(-base.twist * m)}}},
                          {"highAngularXLimit", {{"limit", Round(base.twist * m)}}},
                          {"angularYLimit", {{"limit", Round(std::min(85.0f, base.swingY * m))}}},
                          {"angularZLimit", {{"limit", Round(base.swingZ * m)}}},
                          {"angularXLimitSpring", limitSpring},
                          {"angularYZLimitSpring", limitSpring}};
            // Without the pose drive the joint carries no drive members at all, so whoever reads
            // it must accept their absence.
            if (a.usePoseDrive) {
                const Json drive = {{"positionSpring", Round(a.poseDriveSpring)},
                                    {"positionDamper", Round(a.poseDriveDamper)},
                                    {"maximumForce", Round(a.poseDriveMaximumForce)}};
                joint["angularXDrive"] = drive;
                joint["angularYZDrive"] = drive;
            }
            kept.push_back({{"type", "ConfigurableJoint"}, {"fields", joint}});
        }
        kept.push_back({{"type", "SlingshotRagdollContact"}});
        node["components"] = kept;
    }

    Json parts = Json::array();
    // Parts follow the bone list, so a parent's part comes before those of the bones below it.
    for (const Bone& b : bones) {
        Json part = {
            {"bone",
             std::string(
                 Engine::EnumNamesOf<HumanBodyBones>().FindValue(static_cast<int64_t>(b.bone))->name)},
            {"boneTransform", b.path},
            {"rigidbody", b.path},
            {"collider", b.path}};
        // The same test that decided on the joint component, so a part names a joint only where
        // one was written. The paths are equal because body, collider and joint sit on one object.
        if (b.parent >= 0) part["joint"] = b.path;
        // No pose is read from a clip, so the part says so and carries the identity rotation and
        // zero limits as neutral values.
        part["hasReferencePose"] = false;
        part["referencePoseTargetRotation"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 1.0}};
        part["referencePoseMinimumAngularLimits"] = Vec({});
        parts.push_back(part);
    }
    // Without an Animator on the root, a value already in the field is left as it is.
    if (rootAnimator) fields["animator"] = ".";
    fields["parts"] = parts;
    return true;
}

std::optional<std::string> RagdollPreparation::PrepareTemplate(const std::filesystem::path& dataDir,
                                                               std::string_view asset) {
    // The asset name may contain folders: "Slingshot/Stuntman" leads to Slingshot/Stuntman.json
    // below the data directory.
    const std::filesystem::path file = dataDir / (std::string(asset) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error("[PrepareRagdoll] {}: no template at {}", asset, file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // and is reported below.
    Json document = Json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Error("[PrepareRagdoll] {}: the template is not a JSON object", asset);
        return std::nullopt;
    }
    if (!Prepare(document, asset)) return std::nullopt;
    return Text(document);
}

// Indents by two spaces and ends with a newline, so the text of an unchanged document stays the
// same from run to run.
std::string RagdollPreparation::Text(const Json& document) {
    return document.dump(2) + "\n";
}

}  // namespace Bowfolk
