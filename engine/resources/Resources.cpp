/*
 * Turns resource paths into cached assets, builds game object trees from templates or live
 * objects, and writes live trees out as values. A load maps path and kind to a file, looks in the
 * cache, then parses and stores the result; a template path without a file is tried as a node
 * inside a shorter template path. Both tree builders work in two passes: they create nodes and
 * read fields while their Read queues references, then hand the targets to the fields. The root
 * stays inactive until the second pass is over.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Json.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keys are normalised file paths, with "#" and a node path added for a part of a template. Failed
// loads are not entered.
std::map<std::string, std::shared_ptr<const Asset>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Asset>, std::less<>> c;
    return c;
}

// Relative, '/'-separated, no empty, "." or ".." segment, nothing a file system reads specially.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        // A backslash or colon could act as a separator or drive mark on Windows, and a NUL would
        // cut the name short in C file calls.
        if (c == '\\' || c == '\0' || c == ':') return false;
    }
    size_t start = 0;
    // For "a//b" the second round starts and ends at 2, giving an empty segment and a refusal. For
    // "a/b" the rounds see "a" and "b", then start is 4, past the size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Reads the bytes unchanged. An empty file gives an empty string, not nullopt: inserting nothing
// sets the fail bit of `text`, which is not tested.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The lists end with a null pointer and are tried in order, so .json wins over .txt. Any has no
// list and gives null, which the loops in Load would dereference, so Load settles on a concrete
// kind first.
const char* const* Extensions(AssetKind kind) {
    static const char* const text[] = {".json", ".txt", nullptr};
    static const char* const tpl[] = {".template.json", nullptr};
    static const char* const atlas[] = {".atlas.json", nullptr};
    switch (kind) {
        case AssetKind::Text: return text;
        case AssetKind::Template: return tpl;
        case AssetKind::Atlas: return atlas;
        case AssetKind::Any: break;
    }
    return nullptr;
}

std::shared_ptr<const Asset> LoadFile(std::string_view path, AssetKind kind, const fs::path& file,
                                      const std::string& text) {
    // Text is handed on unparsed, even from a .json file, so malformed JSON goes unnoticed here.
    if (kind == AssetKind::Text) return std::make_shared<TextAsset>(std::string(path), file, text);
    std::string error;
    std::optional<Value> doc = ParseJson(text, &error);
    const char* what = kind == AssetKind::Template ? "template " : "atlas ";
    if (!doc) {
        Log::Error(what + file.string() + ": not valid JSON: " + error);
        return nullptr;
    }
    if (kind == AssetKind::Template) return Template::FromValue(*doc, std::string(path), file);
    return SpriteAtlas::FromValue(*doc, std::string(path), file);
}

// A node inside a template file, for a path that names no file: the longest leading part of the
// path that is a template file, and the rest as a node path below its root. Null when no leading
// part is a template, or (logged) when that template is broken or has no such node.
std::shared_ptr<const Asset> LoadSubtree(std::string_view path) {
    const fs::path dir = Paths::ResourcesDir();
    // "A/B/C" is split at the last slash first: prefix "A/B" with node "C", then "A" with "B/C".
    // The first prefix that is a file decides, even if the node turns out to be missing there.
    for (size_t slash = path.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = path.rfind('/', slash - 1)) {
        const std::string prefix(path.substr(0, slash));
        const fs::path file = dir / (prefix + ".template.json");
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        const std::string_view node = path.substr(slash + 1);
        std::string key = file.lexically_normal().string() + "#" + std::string(node);
        if (auto hit = cache().find(key); hit != cache().end()) return hit->second;
        // The prefix names an existing file, so this load does not come back here. It also leaves
        // the whole template in the cache for its other nodes.
        auto whole = Resources::LoadTemplate(prefix);
        if (!whole) return nullptr;  // broken: logged by its load
        std::shared_ptr<const Asset> sub = whole->Subtree(node, std::string(path));
        if (!sub) {
            // Missing, as a missing file is: the caller says what it does without it.
            Log::Warning("resource \"" + std::string(path) + "\": the template \"" + prefix + "\" has no node \"" +
                       std::string(node) + "\"");
            return nullptr;
        }
        cache().emplace(std::move(key), sub);
        return sub;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const Asset> Resources::Load(std::string_view path, AssetKind kind) {
    if (!IsSafePath(path)) {
        Log::Error("resource path \"" + std::string(path) + "\" refused: it must be relative, inside the resources folder");
        return nullptr;
    }
    // Any picks the kind by which file exists, then calls Load again with that kind. It looks at
    // the disk before the cache, while a concrete kind asks the cache first and can return an
    // asset whose file is gone.
    if (kind == AssetKind::Any) {
        for (AssetKind k : {AssetKind::Template, AssetKind::Atlas, AssetKind::Text}) {
            // A file that exists but fails to load ends the search: it is the resource, broken.
            for (const char* const* ext = Extensions(k); *ext; ++ext) {
                fs::path file = Paths::ResourcesDir() / (std::string(path) + *ext);
                std::error_code ec;
                if (fs::is_regular_file(file, ec)) return Load(path, k);
            }
        }
        return LoadSubtree(path);
    }
    const fs::path dir = Paths::ResourcesDir();
    for (const char* const* ext = Extensions(kind); *ext; ++ext) {
        fs::path file = dir / (std::string(path) + *ext);
        std::string key = file.lexically_normal().string();
        auto hit = cache().find(key);
        if (hit != cache().end()) return hit->second;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::optional<std::string> text = ReadFile(file);
        if (!text) {
            Log::Error("resource " + file.string() + ": cannot be read");
            return nullptr;
        }
        std::shared_ptr<const Asset> asset = LoadFile(path, kind, file, *text);
        // A null result is left out of the cache, so the next call reads the file again and
        // repeats the log.
        if (asset) cache().emplace(std::move(key), asset);
        return asset;
    }
    // A template has parts that can be addressed by path; a missing text or atlas returns null
    // without a log.
    return kind == AssetKind::Template ? LoadSubtree(path) : nullptr;
}

// Uses the same codec as sprite fields, so keys are parsed in one place. On an error the codec
// leaves `sprite` null, and that is returned after the log.
SpriteRef Resources::LoadSprite(std::string_view key) {
    SpriteRef sprite;
    std::string error = FieldCodec<SpriteRef>::Read(Value::String(std::string(key)), sprite);
    if (!error.empty()) Log::Error("sprite \"" + std::string(key) + "\": " + error);
    return sprite;
}

void Resources::UnloadAll() { cache().clear(); }

size_t Resources::CachedCount() { return cache().size(); }

namespace {

// Reads a component's fields, logging each problem under `where`; an exception from the component's
// own Serialize is logged too.
void ReadFields(Component& component, const Value& fields, FieldRefs& refs, const std::string& where) {
    Fields f = Fields::Reader(fields, &refs);
    // An exception stops this component's fields but not the build: problems gathered before it
    // are still logged below, and the component stays with whatever it had read.
    try {
        component.Serialize(f);
    } catch (const std::exception& e) {
        Log::Error(where + ": reading fields failed: " + e.what());
    }
    for (const std::string& e : f.errors()) Log::Error(where + "." + e);
    for (const std::string& name : f.unused()) Log::Warning(where + "." + name + ": no such field; ignored");
    for (const std::string& w : f.warnings()) Log::Warning(where + "." + w);
}

Value WriteFields(Component& component, FieldRefs* refs) {
    Value out = Value::Object();
    Fields f = Fields::Writer(out, refs);
    try {
        component.Serialize(f);
    } catch (const std::exception& e) {
        Log::Error("writing the fields of \"" + component.name() + "\" failed: " + e.what());
    }
    return out;
}

void SetLocal(Transform& t, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(rotation);
    t.SetLocalScale(scale);
}

// References of a template: paths below its root, resolved once every node exists.
class TemplateBuilder final : public FieldRefs {
public:
    // base_ is the place of `source` inside a larger template; empty means that reference paths
    // already count from its own root.
    explicit TemplateBuilder(const Template& source) : file_(source.file().string()), base_(source.nodePath()) {}

    GameObject* Build(const TemplateNode& root, Transform* parent) {
        GameObject* made = BuildNode(root, parent);
        for (Pending& p : pending_) {
            GameObject* node = nullptr;
            std::string_view path = p.path;
            // A node of a bigger template keeps its references' paths from that template's root.
            const bool inside = base_.empty() || path == base_ ||
                                (path.size() > base_.size() && path.starts_with(base_) && path[base_.size()] == '/');
            // With base_ "B", the path "B/C" loses 2 characters and becomes "C"; "B" itself loses
            // 1, becomes empty and means the root. "BC" is outside, because the character after
            // the prefix is not a slash. `path` is a view, so p.path stays whole for the messages.
            if (inside) {
                path.remove_prefix(std::min(path.size(), base_.empty() ? size_t{0} : base_.size() + 1));
                if (path.empty()) node = made;
                else if (Transform* t = made->transform()->Find(path)) node = t->gameObject();
            }
            if (!node) {
                Log::Error(p.where + ": reference \"" + p.path + "\": " +
                           (inside ? "no such node in the template" : "outside the node \"" + base_ + "\" that is copied"));
                p.assign(nullptr, 0);
            } else if (!p.assign(node, p.index)) {
                Log::Error(p.where + ": reference \"" + p.path + "\": the node has no component " +
                           std::to_string(p.index) + " of the field's type");
            }
        }
        made->SetActive(root.active);
        return made;
    }

    Value Write(const GameObject&, size_t) override { return Value(); }

    // Queues the reference and checks just its form: a non-empty return is an error, and whether
    // the target exists is found out later in Build. A plain string means index 0; {"path":
    // "Body", "index": 1} asks for the second component of the field's type.
    std::string Read(const Value& value, std::function<bool(GameObject*, size_t)> assign) override {
        Pending p{std::string(), 0, std::move(assign), where_};
        if (value.isString()) {
            p.path = value.asString();
        } else if (value.isObject() && value.Find("path") && value.Find("path")->isString()) {
            p.path = value.Find("path")->asString();
            if (const Value* index = value.Find("index")) {
                // Returning before the push means a malformed reference is not assigned at all,
                // not even null.
                if (!index->isInt() || index->asInt() < 0) return "index: expected an integer from 0";
                p.index = static_cast<size_t>(index->asInt());
            }
        } else {
            return std::string("expected a node path, found ") + Value::KindName(value.kind());
        }
        pending_.push_back(std::move(p));
        return {};
    }

private:
    struct Pending {
        std::string path;
        size_t index;
        std::function<bool(GameObject*, size_t)> assign;
        // A copy of where_ at reading time; when Build logs, where_ names the last thing read.
        std::string where;
    };

    // Works depth first: the object, its flags and transform, its components, then its children. A
    // component can therefore refer to a node that does not exist yet, which is why references
    // wait in pending_.
    GameObject* BuildNode(const TemplateNode& node, Transform* parent) {
        const std::string where = "template " + file_ + ": node \"" + node.path + "\"";
        GameObject* go = nullptr;
        if (node.hasRect) {
            go = ComponentRegistry::Create(kRectTransformType, node.name, parent);
            if (!go) Log::Error(where + ": no \"RectTransform\" type is registered; a plain transform is used");
        }
        if (!go) go = GameObject::Create(node.name, parent);
        // The root stays inactive until the tree is complete; below it the flags are the template's.
        go->SetActive(built_ ? node.active : false);
        // Stays set, which makes a builder fit for one Build: a second would give its root the
        // template's flag at once and walk the old pending_ entries again.
        built_ = true;
        go->SetLayer(node.layer);
        go->SetTag(node.tag);
        SetLocal(*go->transform(), node.position, node.rotation, node.scale);
        if (node.hasRect) {
            where_ = where + ": rect";
            ReadFields(*go->transform(), node.rect, *this, where_);
        }
        for (const TemplateComponent& c : node.components) {
            Component* component = ComponentRegistry::Add(c.type, *go);
            if (!component) {
                Log::Error(where + ": unknown component type \"" + c.type + "\"" +
                           (ComponentRegistry::IsTransformType(c.type) ? " (a transform type: use \"rect\")" : "") +
                           "; skipped");
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(c.enabled);
            where_ = where + ": " + c.type + ".fields";
            ReadFields(*component, c.fields, *this, where_);
        }
        for (const TemplateNode& child : node.children) BuildNode(child, go->transform());
        return go;
    }

    std::string file_;
    std::string base_;
    std::string where_;
    std::vector<Pending> pending_;
    bool built_ = false;
};

// A live tree copied through its serialized fields.
class CopyBuilder final : public FieldRefs {
public:
    GameObject* Build(const GameObject& original, Transform* parent) {
        // The shape first: the copy may land inside the original.
        Shape shape = Snapshot(original);
        GameObject* made = Copy(shape, parent, true);
        for (Pending& p : pending_) {
            // A target inside the original has an entry in copies_ and is swapped for its copy.
            // One outside has none and is kept as it is; the const is cast away because the
            // field's assign function takes a mutable pointer.
            const GameObject* target = targets_[p.target];
            auto it = copies_.find(target);
            GameObject* node = it != copies_.end() ? it->second : const_cast<GameObject*>(target);
            // Can fail when the component pointed to was left out of the copy.
            if (!p.assign(node, p.index)) {
                Log::Error("Instantiate of \"" + original.name() + "\": a reference to \"" + target->name() +
                           "\" has no target in the copy");
            }
        }
        made->SetActive(original.activeSelf());
        return made;
    }

    // The reference is stored as a position in targets_ instead of a path: the third one written
    // gets "target" 2. A repeated target gets a new position each time.
    Value Write(const GameObject& node, size_t index) override {
        targets_.push_back(&node);
        Value v = Value::Object();
        v.Set("target", Value::Int(static_cast<int64_t>(targets_.size() - 1)));
        v.Set("index", Value::Int(static_cast<int64_t>(index)));
        return v;
    }

    // Expects a value that Write above produced, so its members are used without a check; values
    // from a file do not belong here.
    std::string Read(const Value& value, std::function<bool(GameObject*, size_t)> assign) override {
        pending_.push_back(Pending{static_cast<size_t>(value.Find("target")->asInt()),
                                   static_cast<size_t>(value.Find("index")->asInt()), std::move(assign)});
        return {};
    }

private:
    // Points at the live originals, which have to stay alive until Build is done.
    struct Shape {
        const GameObject* node;
        std::vector<Shape> children;
    };
    struct Pending {
        size_t target;
        size_t index;
        std::function<bool(GameObject*, size_t)> assign;
    };

    // Lists the children before a copy exists. Walking the live lists instead could meet the new
    // copy as a child and copy it again without end.
    static Shape Snapshot(const GameObject& node) {
        Shape s{&node, {}};
        Transform* t = node.transform();
        for (size_t i = 0; i < t->childCount(); ++i) s.children.push_back(Snapshot(*t->GetChild(i)->gameObject()));
        return s;
    }

    void CopyFields(Component& from, Component& to, const std::string& where) {
        Value fields = WriteFields(from, this);
        ReadFields(to, fields, *this, where);
    }

    GameObject* Copy(const Shape& shape, Transform* parent, bool isRoot) {
        const GameObject& src = *shape.node;
        Transform& srcTransform = *src.transform();
        std::string transformType = ComponentRegistry::NameOf(srcTransform);
        GameObject* go = ComponentRegistry::Create(transformType, src.name(), parent);
        if (!go) {
            Log::Error("Instantiate: the transform type of \"" + srcTransform.GetPath() +
                       "\" is not registered; a plain transform is used");
            go = GameObject::Create(src.name(), parent);
        }
        go->SetActive(isRoot ? false : src.activeSelf());
        go->SetLayer(src.layer());
        go->SetTag(src.tag());
        copies_[&src] = go;
        Transform& t = *go->transform();
        t.SetLocalPosition(srcTransform.localPosition());
        t.SetLocalRotation(srcTransform.localRotation());
        t.SetLocalScale(srcTransform.localScale());
        CopyFields(srcTransform, t, "Instantiate: " + srcTransform.GetPath());
        // Component 0 is the transform, which was made with the object and copied above.
        for (size_t i = 1; i < src.componentCount(); ++i) {
            Component& from = *src.GetComponentAt(i);
            std::string type = ComponentRegistry::NameOf(from);
            Component* to = type.empty() ? nullptr : ComponentRegistry::Add(type, *go);
            if (!to) {
                Log::Error("Instantiate: a component of \"" + srcTransform.GetPath() + "\" (" + typeid(from).name() +
                           ") is not registered; left out");
                continue;
            }
            // The enabled flag is not left to Serialize; it is carried over here when both sides
            // are behaviours.
            auto* a = dynamic_cast<Behaviour*>(&from);
            auto* b = dynamic_cast<Behaviour*>(to);
            if (a && b) b->SetEnabled(a->enabled());
            CopyFields(from, *to, "Instantiate: " + srcTransform.GetPath() + ": " + type);
        }
        for (const Shape& child : shape.children) Copy(child, &t, false);
        return go;
    }

    std::vector<const GameObject*> targets_;
    // From original to copy, for nodes of the copied tree; a missing entry tells Build that a
    // target lies outside.
    std::unordered_map<const GameObject*, GameObject*> copies_;
    std::vector<Pending> pending_;
};

// References of a dump: paths below the dumped root.
class DumpRefs final : public FieldRefs {
public:
    // The root's path is taken once, so the tree must not be renamed or moved while the dump runs.
    explicit DumpRefs(const GameObject& root) : root_(root), rootPath_(root.transform()->GetPath()) {}

    Value Write(const GameObject& node, size_t index) override {
        std::string path = node.transform()->GetPath();
        bool inside = node.transform()->IsChildOf(root_.transform());
        Value v;
        if (inside) {
            // With the root path "Park/Gate" (9 characters), "Park/Gate/Door" is cut at 10 and
            // gives "Door". The root itself gives an empty string, which TemplateBuilder also
            // takes as the root.
            v = Value::String(&node == &root_ ? std::string() : path.substr(rootPath_.size() + 1));
            if (index == 0) return v;
            Value o = Value::Object();
            o.Set("path", std::move(v));
            o.Set("index", Value::Int(static_cast<int64_t>(index)));
            return o;
        }
        // Has no "path" member, so TemplateBuilder::Read refuses it as a node path: a dump with
        // outside references does not load back in full.
        Value o = Value::Object();
        o.Set("outside", Value::String(path));
        if (index) o.Set("index", Value::Int(static_cast<int64_t>(index)));
        return o;
    }

    std::string Read(const Value&, std::function<bool(GameObject*, size_t)>) override {
        return "references are not read by a dump";
    }

private:
    const GameObject& root_;
    std::string rootPath_;
};

Value DumpNode(const GameObject& go, DumpRefs& refs) {
    Value node = Value::Object();
    node.Set("name", Value::String(go.name()));
    node.Set("active", Value::Bool(go.activeSelf()));
    node.Set("layer", Value::Int(go.layer()));
    node.Set("tag", Value::String(go.tag()));
    Transform& t = *go.transform();
    Value transform = Value::Object();
    {
        Vector3 position = t.localPosition(), scale = t.localScale();
        Vector3 rotation = t.localEulerAngles() + Vector3::zero;  // no "-0" in the text
        // The block ends the writer's life before `transform` is moved into the node.
        Fields f = Fields::Writer(transform);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
    }
    node.Set("transform", std::move(transform));
    if (ComponentRegistry::NameOf(t) == kRectTransformType) node.Set("rect", WriteFields(t, &refs));
    Value components = Value::Array();
    for (size_t i = 1; i < go.componentCount(); ++i) {
        Component& c = *go.GetComponentAt(i);
        Value entry = Value::Object();
        std::string type = ComponentRegistry::NameOf(c);
        // typeid names differ between compilers, so the text for an unregistered type is not
        // portable.
        entry.Set("type", Value::String(type.empty() ? std::string("unregistered ") + typeid(c).name() : type));
        // Written when false; an entry without it is either enabled or not a behaviour.
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->enabled()) entry.Set("enabled", Value::Bool(false));
        entry.Set("fields", WriteFields(c, &refs));
        components.Push(std::move(entry));
    }
    node.Set("components", std::move(components));
    Value children = Value::Array();
    for (size_t i = 0; i < t.childCount(); ++i) children.Push(DumpNode(*t.GetChild(i)->gameObject(), refs));
    node.Set("children", std::move(children));
    return node;
}

}  // namespace

GameObject* Instantiate(const Template& source, Transform* parent) {
    TemplateBuilder builder(source);
    return builder.Build(source.root(), parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent) {
    if (!source) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    return Instantiate(*source, parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    CopyBuilder builder;
    return builder.Build(original, parent);
}

// References are written as seen from `root`, so dumping a subtree gives other paths than a dump
// of the whole tree.
Value Dump(const GameObject& root) {
    DumpRefs refs(root);
    return DumpNode(root, refs);
}

std::string DumpText(const GameObject& root) { return Dump(root).ToText(true); }

}  // namespace engine
