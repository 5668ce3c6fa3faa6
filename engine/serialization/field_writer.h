#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/check.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

// What an open frame of a writer holds: an object's members are named, a list's are numbered in
// order, a map's are named by their keys.
enum class WriterFrameKind { Object, List, Map };

// The frame stack every field writer keeps, whatever document it writes: the objects, lists and
// maps open around the next value, the root object at the bottom. A null member is left out of an
// object; lists and maps keep their null entries. Writers never ask what is present.
//
// `Derived` makes the document, with these members (the base is its friend):
//   Node Open(std::string_view name, WriterFrameKind kind, const std::string* typeMarker)
//       starts a new object, list or map where the next value goes (the top frame is still its
//       parent) and returns what its frame holds; typeMarker is the polymorphic object's marker,
//       null for none.
//   void Close(Node& node)  ends the top frame's object, list or map.
//   void PutNull(std::string_view name)  a null entry in a list or map.
// Deriving writers call no virtual function for a frame, so a save's writer stays as fast as a
// hand-written one.
template <typename Derived, typename Node>
class FieldWriter : public FieldVisitor {
public:
    bool IsReading() const final { return false; }
    FieldPresence Peek(std::string_view) final { return FieldPresence::Present; }

    void Null(std::string_view name) final {
        if (frames_.back().kind == WriterFrameKind::Object) return;
        self().PutNull(name);
    }

    bool BeginObject(std::string_view name, const ObjectInfo& info) final {
        const std::string* marker = info.typeMarker && !info.typeMarker->empty() ? info.typeMarker : nullptr;
        Push(name, WriterFrameKind::Object, marker);
        return true;
    }
    void EndObject() final { Pop(); }

    bool BeginList(std::string_view name, size_t&) final {
        Push(name, WriterFrameKind::List, nullptr);
        return true;
    }
    void EndList() final { Pop(); }

    bool BeginMap(std::string_view name, std::vector<std::string>&) final {
        Push(name, WriterFrameKind::Map, nullptr);
        return true;
    }
    void EndMap() final { Pop(); }

protected:
    struct Frame {
        Node node;
        WriterFrameKind kind;
    };

    explicit FieldWriter(Node root, size_t expectedDepth = 0) {
        frames_.reserve(expectedDepth);
        frames_.push_back({root, WriterFrameKind::Object});
    }

    // Back to the root object alone.
    void Restart(Node root) { frames_.assign(1, {root, WriterFrameKind::Object}); }
    Frame& Top() { return frames_.back(); }
    // The open frames, the root object included.
    size_t Depth() const { return frames_.size(); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    void Push(std::string_view name, WriterFrameKind kind, const std::string* marker) {
        Node node = self().Open(name, kind, marker);
        frames_.push_back({node, kind});
    }

    void Pop() {
        // The root object is the caller's: an End without its Begin closes nothing.
        ENGINE_CHECK(frames_.size() > 1);
        self().Close(frames_.back().node);
        frames_.pop_back();
    }

    std::vector<Frame> frames_;
};

}  // namespace Engine
