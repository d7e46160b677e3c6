#pragma once
// Templates: a node tree that Instantiate turns into game objects. A template file is
// <path>.template.json in the resources folder, one node at the top:
//
//   { "name": "ShopDialog",                 // node name (default: the file's name for the root)
//     "active": true,                       // default true
//     "layer": 5, "tag": "Untagged",        // defaults 0 and "Untagged"
//     "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//                                           // local values; rotation as Euler angles in degrees
//     "rect": { "anchorMin": [0, 0], ... }, // makes the node's transform a "RectTransform" and
//                                           // fills its serialized fields (anchors, pivot, size...)
//     "components": [
//       { "type": "BlinkingLabel",          // a name of the component registry
//         "enabled": true,                  // behaviours only; default true
//         "fields": { "interval": 0.5, "label": "Panel/Title" } } ],
//     "children": [ { ...a node... } ] }
//
// Field forms are those of engine/resources/Fields.h; a reference names a node by its path below the
// template's root ("" is the root itself). A malformed file fails to load with an error naming the file
// and the node path. A component of an unknown type is logged and skipped when instantiating; a field
// of the wrong form or a reference to a missing node is logged and keeps the value the code gave it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Value.h"

namespace engine {

// The transform type a node's "rect" asks for.
inline constexpr const char* kRectTransformType = "RectTransform";

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    Value fields;  // an object
};

struct TemplateNode {
    std::string name;
    std::string path;  // names from the template's root, for messages
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one;
    bool hasRect = false;
    Value rect;  // an object
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class Template final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Template;
    Template(std::string path, std::filesystem::path file, TemplateNode root, std::string nodePath = {})
        : Asset(std::move(path), std::move(file)), root_(std::move(root)), nodePath_(std::move(nodePath)) {}
    AssetKind kind() const override { return kKind; }
    const TemplateNode& root() const { return root_; }
    // Where the root sits in its file: its path below the file's root node, empty for a whole file.
    // References keep their paths from the file's root; those that lead outside this node find nothing.
    const std::string& nodePath() const { return nodePath_; }

    // The node at `nodePath` (names below this template's root, "/"-separated) as a template named
    // `path`; null when there is no such node.
    std::shared_ptr<Template> Subtree(std::string_view nodePath, std::string path) const;

    // Reads a template from its value; null after logging each problem (with `file` and the node
    // path) when the tree is malformed. Unknown keys of a node are logged as warnings.
    static std::shared_ptr<Template> FromValue(const Value& doc, std::string path, std::filesystem::path file);

private:
    TemplateNode root_;
    std::string nodePath_;
};

}  // namespace engine
