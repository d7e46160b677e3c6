// Any bytes as an answer of the maker's services: the update service's patch list, a house ad, and
// an account login. A patch list either is refused or names only plain file names with a total size
// that is the sum of its patches to download; a house ad is read whole or refused with an error; a
// login answer gives a result of the four members or none. Nothing may crash or read out of bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "client/account/KelvoPassLogin.h"
#include "client/ads/VeskAdInfo.h"
#include "client/update/PatchIndex.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "fuzz/TempFolder.h"
#include "json/JToken.h"

namespace {

using namespace Plume::Data::Json;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    // A login answer stores the account it carries: in a store of the target's own.
    const auto& folder = fuzz::TempFolder("service_answers_fuzz");
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", folder.string());
    engine::PlayerPrefs::Open(folder / "prefs.sqlite");
    std::atexit([] {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JTokenPtr json = JToken::OptParse(text, nullptr);
    try {
        const auto index = Plume::Update::PatchIndex::FromJson(json, 5);
        float total = 0;
        for (const auto& [name, patch] : index.Patches) {
            if (!Plume::Update::PatchIndex::IsSafeName(name)) Fail("an unsafe patch name was taken: " + name);
            if (!patch.MD5.empty()) total += patch.Size;
        }
        if (!(total == index.TotalPatchSize || (std::isnan(total) && std::isnan(index.TotalPatchSize))))
            Fail("the total patch size is not the sum of the patches");
        (void)index.ToJson()->ToString();
    } catch (const Plume::Update::UnsafePatchName&) {
    }
    if (json) {
        try {
            auto ad = std::make_shared<GameClient::VeskAdInfo>(json->IsObject() ? (*json)["data"] : json);
            (void)ad->ToJson()->ToString();
        } catch (const std::exception&) {
        }
    }
    const auto result = GameClient::KelvoPassLogin::RequestCallback(nullptr, text);
    if (result && result->Count() != 4) Fail("a login result without its four members");
    return 0;
}
