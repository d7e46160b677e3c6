#pragma once
// The text keys the code and the templates use; each constant's value is its own name. Content
// families (land, animal, fish names and the like) are built at run time from their patterns, such
// as "LandName_{0}". Every key here has a text in each language's tables.
#include <string_view>

namespace Plume::Localization {

struct LString {
    // The three text tables, loaded in this order at boot.
    static void Load_VeskText();
    static void Load_ScriptText();
    static void Load_UIPrefabText();

#define PLUME_LSTRING(name) static constexpr std::string_view name = #name
    // Shared game tools: a name or a text that holds banned words; a name that is too long.
    PLUME_LSTRING(baohanweiguizifu);
    PLUME_LSTRING(mingziguochang);
    // The loading screen.
    PLUME_LSTRING(UI_LOADINGPANEL_TITLE);
    PLUME_LSTRING(UI_LOADINGPANEL_LOADING);
    PLUME_LSTRING(UI_LOADINGPANEL_START);
    // The local notifications: their title, and the daily reminder.
    PLUME_LSTRING(Notification_Title);
    PLUME_LSTRING(Notification_Repeat);
#undef PLUME_LSTRING
};

}  // namespace Plume::Localization
