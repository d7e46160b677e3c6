#pragma once
// The state-machine manager module: keeps every machine under the key of its owner class and name,
// ticks them each frame and shuts them down. The tick walks a copy of the machines taken when it
// begins (last to first), skipping those destroyed meanwhile, and keeps each machine alive until its
// update returns.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/halden/HaldenModule.h"
#include "foundation/halden/fsm/IFsmManager.h"

namespace NuUtil::Torvo::Scripts::Plugins::FSM {

class FsmManager : public Halden::HaldenModule, public Halden::Fsm::IFsmManager {
public:
    using FsmPtr = std::shared_ptr<Halden::Fsm::FsmBase>;

    int Priority() const override { return 60; }
    engine::Routine OnInit() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    int Count() const override { return static_cast<int>(m_Fsms.size()); }
    using IFsmManager::HasFsm;
    bool HasFsm(const Halden::TypeRef& ownerType) const override { return HasFsm(ownerType, {}); }
    bool HasFsm(const Halden::TypeRef& ownerType, std::string_view name) const override;
    using IFsmManager::GetFsm;
    FsmPtr GetFsm(const Halden::TypeRef& ownerType) const override { return GetFsm(ownerType, {}); }
    FsmPtr GetFsm(const Halden::TypeRef& ownerType, std::string_view name) const override;
    std::vector<FsmPtr> GetAllFsms() const override;
    using IFsmManager::DestroyFsm;
    bool DestroyFsm(const Halden::TypeRef& ownerType) override { return DestroyFsm(ownerType, {}); }
    bool DestroyFsm(const Halden::TypeRef& ownerType, std::string_view name) override;
    bool DestroyFsm(Halden::Fsm::FsmBase* fsm) override;

protected:
    void Add(FsmPtr fsm) override;

private:
    static std::string Key(const Halden::TypeRef& ownerType, std::string_view name);
    bool DestroyKey(const std::string& key);

    std::vector<std::pair<std::string, FsmPtr>> m_Fsms;
    std::vector<FsmPtr> m_TempFsms;
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::FSM
