#pragma once
// A game booted with its data modules, the technologies and the lands over a preference store in a
// temporary folder; tables may be replaced for one test by files in a copy of the resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/modules/ModManager.h"
#include "game/boot/DataRoot.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/lands/EconomyMath.h"
#include "game/lands/LandHooks.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"

class LandGame : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("lands_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        engine::Application::Reset();
        engine::Clock::UseSimulated(engine::Clock::kDefaultStartUnixMilliseconds, 8 * 3600);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        UI::BaseModJson::ReleaseAllHeld();
        UI::EconomyHooks::Reset();
        UI::LandHooks::Reset();
        UI::EconomyMath::ResetLogged();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", "");
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
        UI::LandHooks::Reset();
        UI::EconomyHooks::Reset();
        std::filesystem::remove_all(dir_);
    }

    // Replaces shipped tables for this test: a copy of the resources with these files (name without
    // extension -> JSON text).
    void UseTables(const std::map<std::string, std::string>& tables) {
        const auto root = dir_ / "resources";
        std::filesystem::remove_all(root);
        std::filesystem::copy(PARK_SOURCE_DIR "/resources", root, std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : tables) std::ofstream(root / (name + ".json")) << text;
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", root.string());
        engine::Resources::UnloadAll();
    }

    // The data root with every data module, the technologies and the lands among them; runs the
    // first frame, which loads them.
    void Boot() {
        UI::DataRoot::Create();
        engine::Application::Frame(0);
    }
    // Saves as a quitting game does, then starts again on the same store.
    void Restart() {
        SaveAll();
        engine::Application::Reset();
        UI::BaseModJson::ReleaseAllHeld();
        Boot();
    }
    void SaveAll() {
        if (UI::ModManager::Ins()) UI::ModManager::Ins()->SaveAllMod();
        if (UI::DataStorage::Ins()) UI::DataStorage::Ins()->Save();
        engine::PlayerPrefs::Save();
    }

    static UI::LandMod& Lands() { return *UI::LandMod::Ins(); }
    static UI::GameData& Data() { return *UI::GameData::Ins(); }
    static UI::LandInfo& Land(int id) { return *UI::LandMod::Ins()->Find(id); }
    // Sets the coins to exactly `coins`.
    static void SetCoins(const UI::BigInteger& coins) { Data().ChangeCoin(coins - Data().TotalCoin()); }
    static void SetLove(const UI::BigInteger& love) { Data().ChangeLove(love - Data().TotalLove()); }

    std::filesystem::path dir_;
};
