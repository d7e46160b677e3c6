#pragma once
// The banner ad under the dialogs that show one, with the empty placement.
namespace UI {

struct Banner {
    static void Show();
    static void Hide();
};

}  // namespace UI
