/*
 * Builds one house ad from its JSON, loads its picture and asks the service for its reward. Both
 * loading methods go through the asset cache and end in SetPic, which makes the texture, then the
 * QR code, then saves the picture. A failed request leaves ADTexture null, so a later call tries
 * again. The object must be owned by a shared_ptr, as the reward request and the asynchronous load
 * take shared_from_this.
 */
#include "client/ads/VeskAdInfo.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "client/account/ServiceTips.h"
#include "client/ads/VeskAds.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/qr/QRGenerator.h"
#include "foundation/resources/UResources.h"

namespace GameClient {

namespace Json = Plume::Data::Json;
using Plume::Update::FileRequest;
using Plume::Update::UResources;

namespace {

Json::JTokenPtr Required(const Json::JTokenPtr& data, std::string_view key) {
    Json::JTokenPtr value = (*data)[key];
    // A missing member comes back as an invalid token rather than a null pointer, hence the test
    // on the token itself.
    if (!value->IsValid()) throw std::invalid_argument("the house ad has no \"" + std::string(key) + "\"");
    return value;
}

bool IsWebAddress(std::string_view url) {
    auto lower = [](std::string_view s, std::string_view prefix) {
        // The address must be longer than the prefix, so a bare scheme is refused. Letter case is
        // ignored: HTTPS passes as https.
        if (s.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // The cast keeps bytes above 127 from reaching tolower as negative values, which it
            // does not accept.
            if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        }
        return true;
    };
    return lower(url, "http://") || lower(url, "https://");
}

}  // namespace

VeskAdInfo::VeskAdInfo(const Json::JTokenPtr& data) {
    if (!data || !data->IsObject()) throw std::invalid_argument("the house ad is not an object");
    ID = Required(data, "id")->AsInt();
    // A number outside the enum is kept as it is: with type 3 the dialog shows neither goInstall
    // nor goView.
    ADType = static_cast<VeskAdType>(Required(data, "type")->AsInt());
    ADUrl = Required(data, "url")->AsString();
    ImageUrl = Required(data, "img")->AsString();
    IsRewarded = (*data)["rewarded"]->OptBool(false);
    texturePath = Plume::Localization::StringFormat::Format("{0}/ADImages/{1}",
                                                            {engine::Paths::DataDir().string(), ID});
}

// Writes the same keys the constructor reads, so an ad can be built again from the result; the
// textures are left out.
Json::JObjectPtr VeskAdInfo::ToJson() const {
    Json::JObjectPtr out = Json::JObject::New();
    out->Set("id", Json::JInt::New(ID));
    out->Set("type", Json::JInt::New(static_cast<int32_t>(ADType)));
    out->Set("url", Json::JString::New(ADUrl));
    out->Set("img", Json::JString::New(ImageUrl));
    out->Set("rewarded", Json::JBool::New(IsRewarded));
    return out;
}

void VeskAdInfo::GetReward(std::function<void(bool)> onDone) {
    engine::HttpForm form = VeskAds::BaseForm();
    form.AddField("adv_id", ID);
    // The ad may be replaced by a new fetch before the answer comes; its flag still belongs to it.
    VeskAds::RequestAPI(form, "/api/Adv/get_adv_reward",
                        [self = shared_from_this(), onDone = std::move(onDone)](bool ok, const Json::JTokenPtr& data,
                                                                                const std::string& error) {
                            if (ok) {
                                // A successful answer marks the ad as used even when it grants
                                // nothing, and the dialog then no longer asks for it.
                                self->IsRewarded = true;
                                const bool reward = data && (*data)["reward"]->OptBool(false);
                                if (onDone) onDone(reward);
                            } else {
                                ServiceTips::Toast(error);
                                if (onDone) onDone(false);
                            }
                        });
}

bool VeskAdInfo::FetchableImage() const {
    if (IsWebAddress(ImageUrl)) return true;
    engine::Log::Error("Download Texture Fail! Error:only web addresses are loaded");
    return false;
}

// onDone tells that the attempt has ended, not that it succeeded, so callers look at ADTexture.
// When the picture is already there, or the address is empty or refused, it runs before this
// method returns.
void VeskAdInfo::LoadADTextureAysnc(std::function<void()> onDone) {
    if (ADTexture || ImageUrl.empty() || !FetchableImage()) {
        if (onDone) onDone();
        return;
    }
    UResources::LoadAssetAsync(texturePath, ImageUrl,
                               [self = shared_from_this(), onDone = std::move(onDone)](std::shared_ptr<FileRequest> request) {
        if (request) self->SetPic(*request);
        if (onDone) onDone();
    });
}

void VeskAdInfo::LoadADTexture() {
    if (ADTexture || ImageUrl.empty() || !FetchableImage()) return;
    if (auto request = UResources::LoadAsset(texturePath, ImageUrl)) SetPic(*request);
}

void VeskAdInfo::SetPic(const FileRequest& request) {
    if (!request.Ok() || request.bytes.empty()) {
        engine::Log::Error("Download Texture Fail! Error:" + (request.error.empty() ? std::string("no picture") : request.error));
        return;
    }
    ADTexture = engine::Texture2D::FromEncoded(std::vector<uint8_t>(request.bytes.begin(), request.bytes.end()),
                                               "ADImage" + std::to_string(ID));
    // Must follow the assignment above, since MergeQRCode makes nothing while ADTexture is null.
    MergeQRCode();
    UResources::SaveAsset(texturePath, ImageUrl, request);
}

void VeskAdInfo::MergeQRCode() {
    if (ADUrl.empty() || !ADTexture) return;
    QRCodeTexture = Plume::QR::QRGenerator::EncodeString(ADUrl, engine::Color::black, engine::Color::white);
}

}  // namespace GameClient
