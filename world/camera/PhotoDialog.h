#pragma once
// Photo mode, opened from the main board's photo button: the camera orbits the park, the shutter
// freezes the world and the save button hands the screen, taken without the bar, to the phone's
// gallery. While it is open IsPhoto tells the world's widgets (hearts, gift boxes, unlock buttons)
// to hide; the close-up board sets the same flag.
//
// The bar and its buttons slide on unscaled time, so they play while the world stands still.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class PhotoDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/PhotoDialog";
    // The bar's local y while it is out of sight.
    static constexpr float HideBottomY = -1400;
    // Where a button starts its slide into place.
    static constexpr float kButtonStartY = -400;

    // True while the photo or close-up mode is on.
    static inline bool IsPhoto = false;
    // The picture's file name: the game clock's Unix seconds, "1767225600.png".
    static std::string PhotoName();

    engine::Ref<engine::Image> flush;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::GameObject> photoBtn;
    engine::Ref<engine::GameObject> saveBtn;

    // Opens the dialog on a page of its own over the main screen.
    static void Show();

    // The template's buttons.
    void PhotoClick();
    void SaveClick();
    void CloseClick();

    bool isSave() const { return _isSave; }
    // A bar slide of the save or the back button is running: both buttons wait for it.
    bool isBusy() const { return _busy; }

    void Awake() override;
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;

private:
    // Ends the frozen picture: time runs again and the shutter comes back.
    void SaveBack();
    void SlideButtonIn(engine::GameObject* button, float duration);
    engine::Routine CaptureAtFrameEnd();
    void Close();

    bool _isSave = false;
    bool _busy = false;
    float _originBottomY = 0;
    float _photoBtnY = 0;
    float _saveBtnY = 0;
};

}  // namespace UI
