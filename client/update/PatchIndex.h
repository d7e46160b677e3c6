#pragma once
// A list of resource patches with the package version they belong to: the one the update service
// offers, and the local one kept (DES-encrypted) as ".patchIndex" in the update folder. Patch names
// are file names in the update folder, so a name that is not a plain file name is refused.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/update/Patch.h"
#include "json/JToken.h"

namespace Plume::Update {

// A patch list that names a file outside the update folder.
class UnsafePatchName : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PatchIndex {
public:
    // A placeholder that reaches no host: the real address comes from the service.
    static constexpr std::string_view kDefaultBaseUrl = "http://patch.invalid/PatchDownload/{0}-{1}";

    int32_t Version = -1;
    int32_t PatchVersion = 0;
    // {0}: the patch name, {1}: its version.
    std::string PatchBaseURL{kDefaultBaseUrl};
    std::string PatchInfo = "默认补丁包更新公告";
    std::map<std::string, Patch> Patches;
    float TotalPatchSize = 0;

    // From the service's JSON ("Version" defaulting to defaultVersion, "PatchVersion", "URL",
    // "Info", "Patches"). Throws UnsafePatchName for a patch name that is not a plain file name.
    static PatchIndex FromJson(const Data::Json::JTokenPtr& json, int32_t defaultVersion);
    // The local file's form: {"Version", "PatchVersion", "PatchBaseURL", "Patches"}.
    Data::Json::JObjectPtr ToJson() const;

    void ComputeTotalSize();
    // The address of a patch's file.
    std::string DownloadUrl(const std::string& name, const Patch& patch) const;

    // A plain file name: not empty, no "/" or "\", no leading ".", not "..", no control characters.
    static bool IsSafeName(std::string_view name);
};

class MainPakIndex {
public:
    int32_t Version = 10000;
    std::string URL;
    std::string Info = "默认整包更新公告";

    static MainPakIndex FromJson(const Data::Json::JTokenPtr& json, int32_t defaultVersion);
};

}  // namespace Plume::Update
