/*
 * Drives the UI by object path, much as a player would by hand. Find resolves the path, the
 * object's screen centre is taken after a layout update, and a tap, drag or key is queued on the
 * world's input; stepping the world then lets the events take effect. The queries only update
 * layout at most, while the actions advance the world by frames, so anything read before an action
 * may be outdated after it.
 */
#include "engine/ui/ui_driver.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// The scene for objects that outlive scene changes is held apart from the loaded ones, so its
// roots are added last.
std::vector<GameObject*> AllRoots(const World& world) {
    std::vector<GameObject*> roots;
    for (Scene* s : world.scenes())
        for (GameObject* go : s->GetRootGameObjects()) roots.push_back(go);
    for (GameObject* go : world.dontDestroyOnLoadScene().GetRootGameObjects()) roots.push_back(go);
    return roots;
}

// Whether the object's path ("Root/Panel/Button") ends with `tail` at a name's start, compared
// from the object up through its parents without building the path: a script's wait polls every
// object of the scene each frame, and most fail at their own name's last character.
bool EndsWithPath(const Transform& object, std::string_view tail) {
    size_t left = tail.size();  // tail[0, left) is still to match
    for (const Transform* t = &object; t; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        // For the tail "Panel/Button" and an object Button under Panel, "Button" is used up first,
        // the slash is stepped over, and "Panel" ends with left and n both 0, a match. The tail
        // "ton" leaves n at 3 inside "Button", so it fails.
        size_t n = name.size();
        for (; n > 0 && left > 0; --n, --left)
            if (name[n - 1] != tail[left - 1]) return false;
        if (left == 0) return n == 0;  // the tail began mid-name otherwise
        if (tail[left - 1] != '/') return false;
        --left;
    }
    return false;  // the tail is longer than the path
}

// Uses the nearest enabled canvas, starting at the object itself. The result is null when there is
// no such canvas, and may be null when there is one, as overlay canvases need no camera.
IUiCamera* CameraFor(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c->eventCamera();
    return nullptr;
}

}  // namespace

UiDriver::UiDriver(World& world) : world_(world) {
    // Created up front, so the event system exists before the first queued input is stepped.
    world_.GetOrCreateSystem<EventSystem>();
}

// Rectangles are read right after this, and would otherwise show the layout from before the latest
// changes.
void UiDriver::Refresh() const {
    world_.GetOrCreateSystem<UiSystem>().UpdateLayout();
}

// Tries the path in full from a root first, so "Root/Panel" is found even if another object's path
// ends the same way. Only then is it taken as a tail, which must fit exactly one object. Objects
// about to be destroyed do not count. Returns null for an empty, unknown or ambiguous path.
GameObject* UiDriver::Find(std::string_view path, bool warnAmbiguous) const {
    if (path.empty()) return nullptr;
    const auto roots = AllRoots(world_);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->IsDestroyPending() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1));
            t && !t->gameObject().IsDestroyPending())
            return &t->gameObject();
    }
    // A path tail, when it names one object only.
    GameObject* found = nullptr;
    // Counting goes on after the first hit, since one match alone cannot show that the tail is
    // unique.
    int matches = 0;
    for (GameObject* root : roots)
        root->VisitHierarchy(true, [&](const GameObject& go) {
            if (!go.IsDestroyPending() && EndsWithPath(go.transform(), path)) {
                // The visitor hands out const references, but the walk began at a non-const root,
                // so casting const away is allowed.
                found = const_cast<GameObject*>(&go);
                ++matches;
            }
            return true;
        });
    if (matches > 1) {
        if (warnAmbiguous)
            Log::Warning("[UiDriver] '{}' names {} objects; give a longer path", path, matches);
        return nullptr;
    }
    return found;
}

bool UiDriver::IsActive(std::string_view path) const {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

bool UiDriver::IsInteractable(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    // A control also has to accept input itself; an active object without a Selectable counts as
    // interactable.
    if (auto* s = go->GetComponent<Selectable>()) return s->isActiveAndEnabled() && s->IsInteractable();
    return true;
}

std::string UiDriver::ReadText(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go) {
        Log::Warning("[UiDriver] No object at '{}' to read a text from", path);
        return {};
    }
    // The field comes first, so its own value is returned and not that of a label below it. Next
    // comes a text on the object, then one among its children. Rich-text tags are kept.
    if (auto* field = go->GetComponent<InputField>()) return field->text();
    if (auto* text = go->GetComponent<Text>()) return text->text();
    if (auto* text = go->GetComponentInChildren<Text>(true)) return text->text();
    Log::Warning("[UiDriver] '{}' has no text", path);
    return {};
}

std::optional<Vector2> UiDriver::ScreenCenter(std::string_view path) const {
    GameObject* go = Find(path);
    auto* rect = go ? dynamic_cast<RectTransform*>(&go->transform()) : nullptr;
    if (!rect) return std::nullopt;
    // The centre depends on the current layout, so this has to come before it is computed.
    Refresh();
    return RectTransformUtility::ScreenCenterOf(*rect, CameraFor(*go));
}

GameObject* UiDriver::HitAt(Vector2 screenPoint) const {
    Refresh();
    return world_.GetOrCreateSystem<EventSystem>().Raycast(screenPoint).gameObject.Get();
}

// Reports the point and the problem separately. A missing, inactive or non-UI object gives a
// problem and no point; a covered one gives both, so the caller can still tap there. An empty
// problem means the tap would reach the target.
UiDriver::TapAim UiDriver::AimTap(std::string_view path) const {
    TapAim aim;
    GameObject* go = Find(path);
    if (!go) {
        aim.problem = fmt::format("No object at '{}' to click", path);
        return aim;
    }
    if (!go->activeInHierarchy()) {
        aim.problem = fmt::format("'{}' is inactive and cannot be clicked", path);
        return aim;
    }
    aim.point = ScreenCenter(path);
    if (!aim.point) {
        aim.problem = fmt::format("'{}' is not a UI object", path);
        return aim;
    }
    GameObject* hit = HitAt(*aim.point);
    // The target itself, something inside it, or a parent under a label that lets taps through.
    const bool onTarget =
        hit && (hit->transform().IsChildOf(go->transform()) || go->transform().IsChildOf(hit->transform()));
    if (!onTarget)
        aim.problem = fmt::format("A click on '{}' lands on '{}'", path,
                                  hit ? hit->transform().GetPath() : std::string("nothing"));
    return aim;
}

// True only if the tap was aimed at the target with nothing in the way. False does not mean that
// nothing happened, as a covered target is tapped all the same and a frame passes.
bool UiDriver::Click(std::string_view path) {
    const TapAim aim = AimTap(path);
    if (!aim.problem.empty()) Log::Warning("[UiDriver] {}", aim.problem);
    // A covered target still gets the tap, as a player's finger would give it.
    if (aim.point) ClickAt(*aim.point);
    return aim.point && aim.problem.empty();
}

// Move, press and release are queued together and handled in a single frame.
void UiDriver::ClickAt(Vector2 screenPoint) {
    Input& input = world_.GetOrCreateSystem<Input>();
    input.QueuePointerMove(screenPoint);
    input.QueuePointerDown(screenPoint);
    input.QueuePointerUp(screenPoint);
    world_.Step(1);
}

bool UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    const auto centre = ScreenCenter(path);
    if (!centre || !IsActive(path)) {
        Log::Warning("[UiDriver] No active UI object at '{}' to drag", path);
        return false;
    }
    DragAt(*centre, *centre + delta, frames);
    return true;
}

void UiDriver::DragAt(Vector2 from, Vector2 to, int frames) {
    Input& input = world_.GetOrCreateSystem<Input>();
    // At least one move is made, so the pointer arrives at the end point before it is released.
    frames = frames < 1 ? 1 : frames;
    input.QueuePointerMove(from);
    input.QueuePointerDown(from);
    world_.Step(1);
    for (int i = 1; i <= frames; ++i) {
        // From x 0 to 100 in 4 frames the pointer visits 25, 50, 75 and 100. With the press and
        // the release in frames of their own, the drag takes 6 frames.
        input.QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        world_.Step(1);
    }
    input.QueuePointerUp(to);
    world_.Step(1);
}

bool UiDriver::Type(std::string_view path, std::string_view text, bool submit) {
    GameObject* go = Find(path);
    auto* field = go ? go->GetComponent<InputField>() : nullptr;
    if (!field) {
        Log::Warning("[UiDriver] No input field at '{}' to type into", path);
        return false;
    }
    // A field that already has the focus is not clicked again. If the click is blocked, nothing is
    // typed.
    if (!field->isFocused() && !Click(path)) return false;
    // The click may land and still not give the focus, so this is tested before any text is
    // queued.
    if (!field->isFocused()) {
        Log::Warning("[UiDriver] The input field '{}' did not take the focus", path);
        return false;
    }
    Input& input = world_.GetOrCreateSystem<Input>();
    input.QueueText(std::string(text));
    // Return goes down in the same frame as the text, queued after it, and is released a frame
    // later so it does not stay held.
    if (submit) input.QueueKeyDown(KeyCode::Return);
    world_.Step(1);
    if (submit) {
        input.QueueKeyUp(KeyCode::Return);
        world_.Step(1);
    }
    return true;
}

void UiDriver::PressKey(KeyCode key) {
    Input& input = world_.GetOrCreateSystem<Input>();
    // Press and release get a frame each, so code that checks for a held key can see it.
    input.QueueKeyDown(key);
    world_.Step(1);
    input.QueueKeyUp(key);
    world_.Step(1);
}

bool UiDriver::WaitFor(std::string_view path, int maxFrames) {
    // The path is looked up anew for each check, so the object need not exist when the wait
    // starts.
    return world_.RunUntil([&] { return IsActive(path); }, maxFrames);
}

// Writes one line per object below the root canvases, indented by two spaces per level. An object
// one level down may read: Button [10,20 100x30] "OK", giving position, size and its own text. The
// inactive mark reflects the object's own switch, so a child of an inactive parent may lack it.
std::string UiDriver::DumpTree() const {
    Refresh();
    std::string out;
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto dump = [&](auto& self, const GameObject& go, int indent) -> void {
        const auto* rect = dynamic_cast<const RectTransform*>(&go.transform());
        out += std::string(static_cast<size_t>(indent) * 2, ' ') + go.name();
        if (!go.activeSelf()) out += " (inactive)";
        if (rect) {
            const Rect r = rect->worldRect();
            out += fmt::format(" [{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
        }
        if (const auto* text = go.GetComponent<Text>()) out += " \"" + text->text() + "\"";
        out += '\n';
        for (const Transform* child : go.transform().children()) self(self, child->gameObject(), indent + 1);
    };
    for (Canvas* canvas : world_.GetOrCreateSystem<UiSystem>().rootCanvases())
        dump(dump, canvas->gameObject(), 0);
    return out;
}

}  // namespace Engine
