#pragma once
// One house ad: its link, its picture's address and kind, and, once loaded, the picture and a QR
// code of the link (a TV has no browser, so the player scans it). Pictures are kept in the asset
// cache under "<data folder>/ADImages/<id>" and fetched from the network once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Texture2D.h"
#include "foundation/resources/FileRequest.h"
#include "json/JToken.h"

namespace GameClient {

enum class VeskAdType { Install = 1, View = 2 };

// Made shared (its requests keep it alive until they answer).
class VeskAdInfo : public std::enable_shared_from_this<VeskAdInfo> {
public:
    // Throws std::invalid_argument when a required member ("id", "type", "url", "img") is missing
    // or of the wrong kind.
    explicit VeskAdInfo(const Plume::Data::Json::JTokenPtr& data);

    int32_t ID = 0;
    VeskAdType ADType = VeskAdType::Install;
    std::string ADUrl;
    std::string ImageUrl;
    bool IsRewarded = false;
    engine::Texture2DPtr ADTexture;
    engine::Texture2DPtr QRCodeTexture;
    std::string texturePath;

    Plume::Data::Json::JObjectPtr ToJson() const;

    // Asks the service for the reward; onDone(granted). A refusal is toasted and gives false.
    void GetReward(std::function<void(bool)> onDone);
    void LoadADTextureAysnc(std::function<void()> onDone);
    void LoadADTexture();
    void SetPic(const Plume::Update::FileRequest& request);
    void MergeQRCode();

private:
    // Only web addresses are fetched: any other would be read as a file of the player's.
    bool FetchableImage() const;
};

using VeskAdInfoPtr = std::shared_ptr<VeskAdInfo>;

}  // namespace GameClient
