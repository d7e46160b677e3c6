#include "client/update/UpdateManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace Plume::Update {

UpdateManager* UpdateManager::Ins() {
    if (!ins_) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        engine::Object::DontDestroyOnLoad(go);
        ins_ = go->AddComponent<UpdateManager>();
    }
    return ins_;
}

void UpdateManager::Init(int32_t versionCode, bool enable) {
    isEnable_ = enable;
    if (enable) versionCode_ = versionCode;
}

void UpdateManager::CheckUpdate(std::string_view /*url*/, const Plume::Data::Json::JObjectPtr& /*customData*/,
                                IUpdateListener* /*listener*/) {
    if (!isEnable_) return;
    engine::Log::Warning("[UpdateManager] update checks are not available in this build; none sent");
}

void UpdateManager::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

}  // namespace Plume::Update
