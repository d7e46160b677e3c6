#pragma once
// A scratch resource folder and data folder for one test: the settings point the game at them, and
// every loader cache, the language and the text table are back to a fresh start before and after.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/services/Settings.h"
#include "foundation/localization/LocalizedDict.h"
#include "foundation/localization/Localization.h"
#include "foundation/resources/ResManager.h"

namespace park_test {

class TempResources : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("park-foundation-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "res");
        std::filesystem::create_directories(root / "data");
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", (root / "res").string());
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", (root / "data").string());
        Fresh();
    }
    void TearDown() override {
        Fresh();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        std::filesystem::remove_all(root);
    }
    static void Fresh() {
        engine::Application::Reset();
        engine::Resources::UnloadAll();
        Plume::Update::ResManager::Reset();
        Plume::Localization::LocalizedDict::UnLoad();
        Plume::Localization::Localization::Reset();
    }
    static void WriteFile(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A shipped resource file, relative to the resource folder ("zh/ScriptText.json").
    void Shipped(std::string_view relative, std::string_view text) { WriteFile(root / "res" / relative, text); }
    // A file of the update folder.
    void Downloaded(std::string_view name, std::string_view text) {
        WriteFile(root / "data" / "Update" / name, text);
    }

    std::filesystem::path root;
};

}  // namespace park_test
