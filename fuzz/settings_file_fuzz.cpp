// Loads any bytes as the settings file (a file in a folder of its own for the life of the process),
// then reads settings of every type (the target's own and some the program declares), the help
// listing and every declared setting's raw text. None of it may crash or throw, however broken the
// file. A file that loads leaves the text setting reading exactly the file's text; a file that fails
// leaves nothing in the file layer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "client/backend/TarnikCenter.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "foundation/security/AESKey.h"
#include "fuzz/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Settings of each type; the seeds set them, flat and nested ({"fuzz": {"count": 3}}).
const engine::Setting<std::string> kText{"fuzz.text", "default", "a text setting"};
const engine::Setting<std::string> kSecret{"fuzz.secret", "hidden", "a secret setting", engine::SettingFlags::Secret};
const engine::Setting<int> kCount{"fuzz.count", 7, "an integer setting"};
const engine::Setting<int64_t> kSize{"fuzz.size", 1, "a 64-bit integer setting"};
const engine::Setting<double> kRatio{"fuzz.ratio", 0.5, "a floating-point setting"};
const engine::Setting<bool> kFlag{"fuzz.flag", false, "a flag setting"};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    (void)fuzz::TempFolder("settings_file_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzz::TempFolder("settings_file_fuzz") / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) Fail("cannot write " + file.string());
    }
    // Each run starts from the defaults (and forgets which bad values were reported).
    engine::Settings::ClearAll();
    const bool loaded = engine::Settings::LoadFile(file);

    const std::string text = kText.Get();
    (void)kSecret.Get();
    (void)kCount.Get();
    (void)kSize.Get();
    (void)kRatio.Get();
    (void)kFlag.Get();
    // Settings the program declares, as their owners read them.
    (void)Plume::TarnikCenter::TarnikCenter::BaseUrlSetting().Get();
    (void)Plume::TarnikCenter::TarnikCenter::TimeoutSetting().Get();
    (void)Plume::TarnikCenter::TarnikCenter::EventMaxAgeSetting().Get();
    (void)Plume::Security::AESKey::KeySetting().Get();
    for (const engine::SettingInfo& info : engine::Settings::Declared()) (void)engine::Settings::Raw(info.name);
    (void)engine::Settings::Help();

    if (loaded) {
        // A text setting reads exactly as the file's text (or the default when the file has none).
        const std::string expected = engine::Settings::Raw(kText.Name()).value_or(kText.Default());
        if (text != expected) Fail("fuzz.text reads \"" + text + "\", the file holds \"" + expected + "\"");
    } else if (engine::Settings::Raw(kText.Name())) {
        Fail("a file that failed to load left values in the file layer");
    }
    return 0;
}
