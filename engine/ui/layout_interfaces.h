#pragma once

namespace Engine {

// Something with a size the layout asks about (texts, images, layout groups, layout elements).
// Values below 0 mean "no opinion"; the highest layoutPriority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes below are read for that axis.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Something that sets rectangles during layout (layout groups place children), parents first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (content size fitters, safe areas): runs before the other
// controllers of the same object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace Engine
