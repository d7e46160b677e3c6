#pragma once
// A named saved value: an observable value kept under its own logical key in the encrypted
// preference store. Made over an existing entry it loads that entry without writing; otherwise it
// takes the default through the saving setter, so an auto-save value writes its default at once.
// With AutoSave every assignment (listeners first) is followed by Save().
//
// An entry that cannot be decrypted does not stop the owner from loading: the value takes the
// default, one error naming the key is logged, and the entry stays as it is until the value is
// written again.
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/Log.h"
#include "foundation/modules/EventData.h"
#include "foundation/security/CryptoError.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace UI::Scripts::Util::Core {

template <typename T>
class ESData : public ::Util::Core::Data::EventData<T> {
public:
    const std::string& Name() const { return name_; }
    bool AutoSave = false;

    void SetValue(T value) override {
        this->Assign(std::move(value));
        if (AutoSave) Save();
    }

    virtual void Save() = 0;
    virtual T Load() = 0;

protected:
    ESData(std::string_view name, bool autoSave) : AutoSave(autoSave), name_(name) {}

    // Called by the typed class's constructor, once Save and Load are its own.
    void Initialize(T defaultValue) {
        bool stored = false;
        try {
            stored = Plume::Security::PlayerPrefsAES::hasKey(name_);
            if (stored) this->_value = Load();
        } catch (const Plume::Security::CryptoError& e) {
            engine::Log::Error("[ESData] saved value \"" + name_ + "\" is unreadable (" + e.what() +
                               "); using its default until it is written again");
            Plume::Security::PlayerPrefsAES::KeepDamaged(name_);
            this->_value = std::move(defaultValue);
            return;
        }
        if (!stored) SetValue(std::move(defaultValue));
    }

private:
    std::string name_;
};

}  // namespace UI::Scripts::Util::Core
