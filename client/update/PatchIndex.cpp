/*
 * Converts patch lists between JSON and memory, checks the patch names on the way in, and derives
 * the total download size and each file's address. The names become keys of Patches and are later
 * joined to the update folder's path, so FromJson is the gate they pass through.
 */
#include "client/update/PatchIndex.h"

#include "foundation/localization/StringFormat.h"

namespace Plume::Update {

namespace Json = Data::Json;

bool PatchIndex::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name == "..") return false;
    for (char c : name) {
        // The cast matters where char is signed: the bytes of a UTF-8 name are 0x80 and above,
        // would be negative without it and would count as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    // Refuses ".." anywhere, so a harmless-looking "a..b" is turned down too.
    return name.find("..") == std::string_view::npos;
}

PatchIndex PatchIndex::FromJson(const Json::JTokenPtr& json, int32_t defaultVersion) {
    PatchIndex index;
    index.Version = defaultVersion;
    if (!json || !json->IsObject()) {
        index.ComputeTotalSize();
        return index;
    }
    index.Version = (*json)["Version"]->OptInt(defaultVersion);
    index.PatchVersion = (*json)["PatchVersion"]->OptInt(0);
    if (Json::JTokenPtr url = (*json)["URL"]; url->IsValid()) index.PatchBaseURL = url->OptString("");
    if (Json::JTokenPtr info = (*json)["Info"]; info->IsValid()) index.PatchInfo = info->OptString("");
    if (Json::JTokenPtr patches = (*json)["Patches"]; patches->IsObject()) {
        Json::JObjectPtr object = patches->AsObject();
        for (std::string_view name : object->Keys()) {
            // One bad name rejects the whole list; no partial index is returned.
            if (!IsSafeName(name)) throw UnsafePatchName("the patch list names a file outside the update folder");
            index.Patches[std::string(name)] = Patch::FromJson((*object)[name]);
        }
    }
    index.ComputeTotalSize();
    return index;
}

Json::JObjectPtr PatchIndex::ToJson() const {
    Json::JObjectPtr out = Json::JObject::New();
    out->Set("Version", Json::JInt::New(Version));
    out->Set("PatchVersion", Json::JInt::New(PatchVersion));
    out->Set("PatchBaseURL", Json::JString::New(PatchBaseURL));
    Json::JObjectPtr patches = Json::JObject::New();
    for (const auto& [name, patch] : Patches) patches->Set(name, patch.ToJson());
    out->Set("Patches", patches);
    return out;
}

void PatchIndex::ComputeTotalSize() {
    TotalPatchSize = 0;
    for (const auto& [name, patch] : Patches) {
        // Removals have no digest and nothing to download, so their size is left out.
        if (!patch.MD5.empty()) TotalPatchSize += patch.Size;
    }
}

std::string PatchIndex::DownloadUrl(const std::string& name, const Patch& patch) const {
    // With a pattern ending in "{0}-{1}", the patch "a.pak" of version 3 gives an address ending
    // in "a.pak-3".
    return Localization::StringFormat::Format(PatchBaseURL, {name, patch.Version});
}

MainPakIndex MainPakIndex::FromJson(const Json::JTokenPtr& json, int32_t defaultVersion) {
    MainPakIndex index;
    if (!json || !json->IsObject()) return index;
    index.Version = (*json)["Version"]->OptInt(defaultVersion);
    index.URL = (*json)["URL"]->OptString("");
    // A missing "Info" keeps the default notice, while a missing "URL" leaves the address empty.
    if (Json::JTokenPtr info = (*json)["Info"]; info->IsValid()) index.Info = info->OptString("");
    return index;
}

}  // namespace Plume::Update
