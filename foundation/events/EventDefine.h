#pragma once
// The keys of the event centre.
#include <cstdint>
#include <string>

enum class EventDefine : int32_t {
    None = 0,
    RefreshAllItem = 1,             // no arguments
    RefreshAllReplaceItem = 2,      // one replacement-choice record
    RefreshAllReplaceItemNext = 3,  // one replacement-choice record
    AnimalDeleteSelf = 4,           // the owned animal's unique id (int32_t)
    EnableInteractiveMask = 5,      // bool
    BackFromReplace = 6,            // (bool inInteraction, old owned-animal record, new animal record)
};

// The key's name ("AnimalDeleteSelf"); the number for a value without a name.
std::string ToString(EventDefine event);
