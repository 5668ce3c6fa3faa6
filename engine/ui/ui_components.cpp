/*
 * Enters the UI's concrete component classes in a component registry, with one Register call for
 * each. Register takes the class as a template argument, so the header of each class is included
 * above.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/vertical_layout_group.h"

namespace Engine {

// The registry is the caller's and no reference to it is kept. Bases such as Graphic and
// Selectable have no line of their own; the classes built on them do, as Text, Slider and Toggle
// show. A new component class needs both an include and a Register line here to be entered with
// the rest.
void RegisterUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<GraphicRaycaster>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<GridLayoutGroup>();
    registry.Register<LayoutElement>();
    registry.Register<ContentSizeFitter>();
    registry.Register<ScrollRect>();
    registry.Register<Mask>();
    registry.Register<RectMask2D>();
    registry.Register<SafeArea>();
    registry.Register<UIParticleEmitter>();
}

}  // namespace Engine
