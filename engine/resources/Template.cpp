/*
 * Turns a parsed value tree into a tree of template nodes, and cuts named subtrees out of a
 * finished template. FromValue starts one NodeReader on the document's root value; the reader
 * recurses through "children" and fills each node in place, logging problems with the file and the
 * node's path. A malformed part only clears a flag and reading goes on, so one load can report
 * several problems; FromValue looks at the flag last and then returns null. Subtree follows child
 * names down from the root and copies the node it reaches into a new template.
 */
#include "engine/resources/Template.h"

#include <climits>

#include "engine/physics/Physics.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Gives the three transform values a Serialize method, the shape a Fields reader is passed to.
// Scale starts at one, matching the default in TemplateNode.
struct TransformValues {
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one;
    void Serialize(Fields& f) {
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
    }
};

// One reader serves one document: ok_ is shared by the whole recursion and is not set back to
// true, so a second document would inherit the failure of the first.
class NodeReader {
public:
    explicit NodeReader(const std::filesystem::path& file) : file_(file.string()) {}

    bool ok() const { return ok_; }

    // Expects a freshly constructed node, since a key that is absent simply leaves the node's
    // default in place. Calls itself for children, passing the finished path of this node as their
    // parentPath.
    void Read(const Value& v, TemplateNode& node, const std::string& parentPath, const std::string& defaultName) {
        // Until the name is known, messages name the node by its place.
        node.path = parentPath.empty() ? defaultName : parentPath + "/" + defaultName;
        if (!v.isObject()) {
            Fail(node, std::string("a node must be an object, found ") + Value::KindName(v.kind()));
            return;
        }
        node.name = defaultName;
        // The name is looked up before the loop because it may stand anywhere in the object, while
        // the messages below and the paths of the children depend on it.
        if (const Value* name = v.Find("name")) {
            if (name->isString()) node.name = name->asString();
            else Fail(node, "name: expected a string");
        }
        // This path starts with the root's own name, unlike the one Subtree takes: a child "Title"
        // of root "Shop" is "Shop/Title" here, but Subtree finds it as "Title".
        node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        for (const Value::Member& m : v.members()) {
            const Value& x = m.value;
            // Already handled above; the empty branch keeps the key from being reported as
            // unknown.
            if (m.key == "name") {
            } else if (m.key == "active") {
                if (x.isBool()) node.active = x.asBool();
                else Fail(node, "active: expected true or false");
            } else if (m.key == "layer") {
                // A number outside 0..31 is not a string either, so 32 falls through to the last
                // branch and fails the template.
                if (x.isInt() && x.asInt() >= 0 && x.asInt() < 32) {
                    node.layer = static_cast<int>(x.asInt());
                } else if (x.isString()) {
                    const int layer = LayerMask::NameToLayer(x.asString());
                    // An unknown layer name is logged directly and not through Fail, so the
                    // template still loads.
                    if (layer >= 0) node.layer = layer;
                    else Log::Error(Where(node) + ": layer \"" + x.asString() + "\": no layer has that name; the node stays on layer 0");
                } else {
                    Fail(node, "layer: expected an integer 0..31 or a layer's name");
                }
            } else if (m.key == "tag") {
                if (x.isString()) node.tag = x.asString();
                else Fail(node, "tag: expected a string");
            } else if (m.key == "transform") {
                if (!x.isObject()) {
                    Fail(node, "transform: expected an object");
                    continue;
                }
                TransformValues t;
                Fields f = Fields::Reader(x);
                t.Serialize(f);
                // The reader collects its errors instead of stopping, so several bad transform
                // fields are reported together. A single one is enough to fail the template.
                for (const std::string& e : f.errors()) Fail(node, "transform." + e);
                node.position = t.position;
                node.rotation = t.rotation;
                node.scale = t.scale;
            } else if (m.key == "rect") {
                if (!x.isObject()) {
                    Fail(node, "rect: expected an object");
                    continue;
                }
                // The object is kept as it came and its contents are not checked here. The flag
                // tells an empty "rect" object from no "rect" at all.
                node.hasRect = true;
                node.rect = x;
            } else if (m.key == "components") {
                ReadComponents(x, node);
            } else if (m.key == "children") {
                if (!x.isArray()) {
                    Fail(node, "children: expected an array");
                    continue;
                }
                // Sized once before the recursion, so the reference handed to each Read stays
                // valid while that child's own subtree is built.
                node.children.resize(x.size());
                for (size_t i = 0; i < x.size(); ++i) {
                    // A child without a name takes its place as its name, so the third one becomes
                    // a node called "children[2]".
                    Read(x.items()[i], node.children[i], node.path, "children[" + std::to_string(i) + "]");
                }
            } else {
                Log::Warning(Where(node) + ": unknown key \"" + m.key + "\" ignored");
            }
        }
    }

private:
    void ReadComponents(const Value& x, TemplateNode& node) {
        if (!x.isArray()) {
            Fail(node, "components: expected an array");
            return;
        }
        for (size_t i = 0; i < x.size(); ++i) {
            const std::string at = "components[" + std::to_string(i) + "]";
            const Value& c = x.items()[i];
            const Value* type = c.isObject() ? c.Find("type") : nullptr;
            // The component is left out and the template fails, but the loop goes on to check the
            // rest. Whether the type is a registered one is not looked at here.
            if (!type || !type->isString() || type->asString().empty()) {
                Fail(node, at + ": a component needs a \"type\" name");
                continue;
            }
            TemplateComponent component;
            component.type = type->asString();
            // Starts as an empty object, so a component without "fields" still holds an object, as
            // TemplateComponent promises.
            component.fields = Value::Object();
            for (const Value::Member& m : c.members()) {
                if (m.key == "type") {
                } else if (m.key == "enabled") {
                    if (m.value.isBool()) component.enabled = m.value.asBool();
                    else Fail(node, at + ".enabled: expected true or false");
                } else if (m.key == "fields") {
                    if (m.value.isObject()) component.fields = m.value;
                    else Fail(node, at + ".fields: expected an object");
                } else {
                    Log::Warning(Where(node) + ": " + at + ": unknown key \"" + m.key + "\" ignored");
                }
            }
            node.components.push_back(std::move(component));
        }
    }

    std::string Where(const TemplateNode& node) const { return "template " + file_ + ": node \"" + node.path + "\""; }

    // For problems that must keep the template from loading; those that may pass are logged
    // without it.
    void Fail(const TemplateNode& node, const std::string& what) {
        Log::Error(Where(node) + ": " + what);
        ok_ = false;
    }

    std::string file_;
    bool ok_ = true;
};

}  // namespace

std::shared_ptr<Template> Template::FromValue(const Value& doc, std::string path, std::filesystem::path file) {
    NodeReader reader(file);
    TemplateNode root;
    size_t slash = path.rfind('/');
    // The root's default name is the last part of the path: "UI/Shop" gives "Shop", and a path
    // without a slash is used whole.
    reader.Read(doc, root, std::string(), slash == std::string::npos ? path : path.substr(slash + 1));
    if (!reader.ok()) return nullptr;
    return std::make_shared<Template>(std::move(path), std::move(file), std::move(root));
}

// Names match exactly and the first of several siblings with the same name wins. An empty nodePath
// skips the loop and copies the whole template; a trailing slash changes nothing, as "Panel/"
// leaves nothing to search after "Panel".
std::shared_ptr<Template> Template::Subtree(std::string_view nodePath, std::string path) const {
    const TemplateNode* node = &root_;
    std::string_view rest = nodePath;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (const TemplateNode& child : node->children) {
            if (child.name == name) {
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::string base = nodePath_;
    // Keeps the path relative to the file's root even for a subtree of a subtree: a template at
    // "Panel" asked for "Title" gives one at "Panel/Title".
    if (!nodePath.empty()) base += (base.empty() ? "" : "/") + std::string(nodePath);
    return std::make_shared<Template>(std::move(path), file(), *node, std::move(base));
}

}  // namespace engine
