#pragma once
// A canvas is the root of a UI tree (or, with overrideSorting, a nested tree drawn on its own). The
// root canvas fills the screen. Canvases are drawn by sorting layer, then sortingOrder, then the
// order in which they were enabled; inside a canvas, in hierarchy order (children over parents,
// later siblings over earlier ones). A CanvasGroup fades, disables or lets taps through a subtree.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;
class Fields;

class Canvas : public UIBehaviour {
public:
    Canvas() : UIBehaviour(kCanvas) {}

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // Position of the sorting layer in the layer list (0 for an unknown name).
    int sortingLayerIndex() const;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Root canvases and overriding nested ones start a draw batch of their own.
    bool sortsOnItsOwn() const { return overrideSorting_ || isRootCanvas(); }
    // Enable order, the last tie-break of the draw order.
    uint64_t enableSequence() const { return enableSequence_; }

    // Size of the screen in UI units; the root canvases fill it. 1080 x 1920 until set.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 size);
    // Sorting layers from back to front; "Default" is the first until set.
    static void SetSortingLayers(std::vector<std::string> names);
    static const std::vector<std::string>& sortingLayers();

    // Enabled root canvases in draw order, back to front.
    static std::vector<Canvas*> RootCanvases();
    // Every enabled canvas, in enable order.
    static std::vector<Canvas*> AllCanvases();
    // Lays out every UI tree now (layout groups, fitters) and places every node; the event system
    // calls it before it routes a press, the dump and Tap before they read the tree.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    uint64_t enableSequence_ = 0;
};

class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kCanvasGroup) {}

    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // Stops the combination with the groups above.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Combined over the enabled groups on the object and above it (up to one that ignores its parents).
    static float CombinedAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
