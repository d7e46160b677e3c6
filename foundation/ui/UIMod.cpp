/*
 * Resolves resource paths to shared templates and passes them to the template forms of the pool
 * and the stack, which do the instance and page work.
 */
#include "foundation/ui/UIMod.h"

#include <stdexcept>

#include "foundation/localization/LResources.h"

namespace PlumeUI {

std::shared_ptr<const engine::Template> UIMod<void>::LoadTemplate(std::string_view path) {
    auto found = Plume::Localization::LResources::Load<engine::Template>(path);
    if (!found) throw std::invalid_argument("UIMod: no dialog template at \"" + std::string(path) + "\"");
    return found;
}

// The result keeps the order and any repeats of the paths, so a path given twice becomes two
// dialogs in the group.
TemplateList UIMod<void>::LoadTemplates(const std::vector<std::string>& paths) {
    TemplateList out;
    out.reserve(paths.size());
    for (const std::string& path : paths) out.push_back(LoadTemplate(path));
    return out;
}

engine::GameObject* UIMod<void>::Spawn(std::string_view path) { return UIPool::Spawn(LoadTemplate(path)); }

std::shared_ptr<UIGroup> UIMod<void>::Cover(const std::vector<std::string>& paths, bool destroyBefore,
                                            const UIArgs& args) {
    // The call is qualified because the path overload of the same name hides the template form in
    // this class.
    return UIStack::Cover(LoadTemplates(paths), destroyBefore, args);
}

std::shared_ptr<UIGroup> UIMod<void>::Overlay(const std::vector<std::string>& paths, const UIArgs& args) {
    return UIStack::Overlay(LoadTemplates(paths), args);
}

}  // namespace PlumeUI
