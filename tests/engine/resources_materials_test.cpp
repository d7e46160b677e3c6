// Materials shared by name: a graphic that names one reaches the same material as everything else
// naming it, so one change shows on all; a graphic without a name has none.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Materials : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        Material::ClearShared();
    }
    void TearDown() override {
        Material::ClearShared();
        Application::Reset();
    }
    static Image* NewImage(const char* material) {
        auto* image = GameObject::Create<RectTransform>("image")->AddComponent<Image>();
        image->SetMaterial(material);
        return image;
    }
};

TEST_F(Materials, AGraphicsMaterialNameResolvesToTheSharedMaterial) {
    Image* leaf = NewImage("LeafMat");
    Image* bush = NewImage("LeafMat");
    const MaterialRef shared = Material::Shared("LeafMat");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(leaf->GetMaterial(), shared);
    EXPECT_EQ(bush->GetMaterial(), shared);
    EXPECT_EQ(shared->sharedName(), "LeafMat");
    // A change through one graphic shows through the other: colours and floats alike.
    leaf->GetMaterial()->SetColor(Color(0.2f, 0.6f, 0.1f, 1));
    leaf->GetMaterial()->SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(bush->GetMaterial()->color(), Color(0.2f, 0.6f, 0.1f, 1));
    EXPECT_FLOAT_EQ(bush->GetMaterial()->GetFloat("_Glossiness"), 0.25f);
    // Renamed, it follows the new name; without a name it has none.
    leaf->SetMaterial("SnowMat");
    EXPECT_EQ(leaf->GetMaterial(), Material::Shared("SnowMat"));
    EXPECT_NE(leaf->GetMaterial(), shared);
    leaf->SetMaterial("");
    EXPECT_EQ(leaf->GetMaterial(), nullptr);
}

}  // namespace
