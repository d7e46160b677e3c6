#pragma once
// The world's interaction switch (the flat store's isHudongOn: fishing points and mini-game buttons
// shown) held off while a land reveal or the interaction board runs. Holds nest: the first one
// remembers the player's choice, saves keep writing that choice meanwhile, and the last release
// puts it back, so overlapping reveals never leave the switch off. Nothing happens without the store.
class InteractionSwitch {
public:
    // Turns the switch off and answers the player's choice from before the first hold.
    static bool Hold();
    // Ends one hold; the last puts the remembered choice back. A release without a hold is ignored.
    static void Release();
    // The player's choice: the remembered one while held, else the switch itself (true without a store).
    static bool Choice();
    static int Holds();
};
