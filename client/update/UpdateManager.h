#pragma once
// Checks the update service for a newer package or resource patches. The game boots it switched
// off: then it only keeps the flag, never reads a patch index, never sends a check, and reports
// the patch version code -1.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "json/JToken.h"

namespace Plume::Update {

enum class UpdateType { NoUpdate = 0, MainPak = 1, Patch = 2 };

class IUpdateListener {
public:
    virtual ~IUpdateListener() = default;
    virtual void OnPassUpdate() {}
    virtual void OnFindMainUpdate(const std::string& /*info*/) {}
    virtual void OnFindPatchUpdate(const std::string& /*info*/, float /*size*/) {}
    virtual void OnPatchDownloadProgress(const std::string& /*patchName*/, float /*progress*/, int /*currentPatch*/,
                                         int /*totalPatch*/) {}
    virtual void OnPatchDownloadFail(const std::string& /*error*/) {}
    virtual void OnPatchDownloadFinish() {}
    virtual void OnVerifyStart() {}
    virtual void OnVerifyFail() {}
    virtual void OnVerifySuccess() {}
    virtual void OnError(const std::string& /*error*/) {}
};

class UpdateManager final : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "UpdateManager(AUTO)";

    // The manager, made on first use on its own persistent object.
    static UpdateManager* Ins();

    // Keeps the flag. Switched on, the manager would load its local patch index here; that side of
    // the manager is not part of the game yet, so switched on it only keeps the version code.
    void Init(int32_t versionCode, bool enable);
    // Switched off: nothing. Switched on: the check is not part of the game yet (logged).
    void CheckUpdate(std::string_view url, const Plume::Data::Json::JObjectPtr& customData, IUpdateListener* listener);
    void GoToMainUpdate() {}
    void GotoPatchUpdate() {}

    // The local index's patch version, or -1 when there is none (always while switched off).
    int32_t PatchVersionCode() const { return -1; }
    bool isEnable() const { return isEnable_; }
    int32_t VersionCode() const { return versionCode_; }

    void OnDestroy() override;

private:
    inline static UpdateManager* ins_ = nullptr;
    bool isEnable_ = false;
    int32_t versionCode_ = 0;
};

}  // namespace Plume::Update
