/*
 * Holds the fixed strings of the client: the keys under which the data modules save, and the names
 * of events the host raises. Every value is a compile-time view of a literal, so nothing is built
 * at start and the strings live as long as the process. NativeModule uses two of them directly:
 * the device id's key for the encrypted store, and the config event it listens to from its Init
 * on.
 */
#pragma once
// The client's constant save keys and host event names.
#include <string_view>

namespace GameClient {

struct Defines {
    // Save keys of the data modules; each value is its own name.
    static constexpr std::string_view DataJson = "DataJson";
    // A key's text is what ties a saved entry to the code. Changing a value, unlike renaming its
    // constant, leaves the data saved under the old text unread.
    static constexpr std::string_view TotalCoin = "TotalCoin";
    static constexpr std::string_view AdBtnMode = "AdBtnMode";
    static constexpr std::string_view AdCd = "AdCd";
    static constexpr std::string_view FishingGuide = "FishingGuide";
    static constexpr std::string_view TotalLove = "TotalLove";
    static constexpr std::string_view TotalPower = "TotalPower";
    static constexpr std::string_view TotalDiamond = "TotalDiamond";
    static constexpr std::string_view LandInfo = "LandInfo";
    static constexpr std::string_view AnimalInfo = "AnimalInfo";
    static constexpr std::string_view ProduceInfo = "ProduceInfo";
    static constexpr std::string_view TaskInfo = "TaskInfo";
    static constexpr std::string_view FlushTask = "FlushTask";
    static constexpr std::string_view FreeRefreshTask = "FreeRefreshTask";
    static constexpr std::string_view TaskAllComplete = "TaskAllComplete";
    static constexpr std::string_view CurrentTask = "CurrentTask";
    static constexpr std::string_view IsWatchedAD = "IsWatchedAD";
    static constexpr std::string_view AchievementInfo = "AchievementInfo";
    static constexpr std::string_view QualityGrade = "QualityGrade";
    static constexpr std::string_view PushOption = "PushOption";
    static constexpr std::string_view AdWatchCount = "AdWatchCount";
    static constexpr std::string_view QualityTip = "QualityTip";
    static constexpr std::string_view GuideInfo = "GuideInfo";
    static constexpr std::string_view CurrentGuide = "CurrentGuide";
    static constexpr std::string_view IsGuideDone = "IsGuideDone";
    static constexpr std::string_view ShopInfo = "ShopInfo";
    static constexpr std::string_view ShopRefreshTime = "ShopRefreshTime";
    static constexpr std::string_view DiamondID = "DiamondID";
    static constexpr std::string_view CardID = "CardID";
    static constexpr std::string_view LastSignTime = "LastSignTime";
    static constexpr std::string_view SignDayNum = "SignDayNum";
    static constexpr std::string_view FlushStatistics = "FlushStatistics";
    static constexpr std::string_view QuitTime = "QuitTime";
    static constexpr std::string_view NewFishData = "NewFishData";
    static constexpr std::string_view FishResetTime = "FishResetTime";

    // Here name and text differ: the entry is stored as UDID. NativeModule::GetDeviceID looks for
    // it before asking the host, and stores a new id under it when there is none.
    static constexpr std::string_view SettingUDID = "UDID";
    static constexpr std::string_view LogoutEvent = "User.Logout";
    static constexpr std::string_view IAPUpdateEvent = "IAP.Update";
    static constexpr std::string_view IAPResultEvent = "IAP.Result";
    // NativeModule::Init registers for this name and passes the parsed content to the client's
    // config. Event names are compared exactly, case included, so the text must equal what the
    // host sends.
    static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
    static constexpr std::string_view ShareAssetsImage = "AssetImage";
    static constexpr std::string_view ShareMarketUrl = "MarketURL";
    static constexpr char SplitChar = ',';
};

}  // namespace GameClient
