// The UI's component types by name, for templates.
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The string is written out apart from the type, so a class can be renamed in C++ while templates
// go on using the old name; a changed string has to be matched in the templates that spell it.
ENGINE_REGISTER_COMPONENT(RectTransform, "RectTransform");
// UIBehaviour has no entry in this list: its constructor is protected and takes a kind, so it
// can't be created on its own, just as the base of a component.
ENGINE_REGISTER_COMPONENT(Canvas, "Canvas");
ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");
ENGINE_REGISTER_COMPONENT(Text, "Text");
ENGINE_REGISTER_COMPONENT(Image, "Image");
ENGINE_REGISTER_COMPONENT(RawImage, "RawImage");
ENGINE_REGISTER_COMPONENT(Mask, "Mask");
ENGINE_REGISTER_COMPONENT(Button, "Button");
ENGINE_REGISTER_COMPONENT(Toggle, "Toggle");
ENGINE_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup");
ENGINE_REGISTER_COMPONENT(Slider, "Slider");
ENGINE_REGISTER_COMPONENT(InputField, "InputField");
ENGINE_REGISTER_COMPONENT(ScrollRect, "ScrollRect");
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup");
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");
ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "GridLayoutGroup");
ENGINE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter");
ENGINE_REGISTER_COMPONENT(LayoutElement, "LayoutElement");
ENGINE_REGISTER_COMPONENT(RecyclingGridView, "RecyclingGridView");
ENGINE_REGISTER_COMPONENT(RecyclingListView, "RecyclingListView");

}  // namespace engine
