#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(Material, NamedProperties) {
    Material m("Road");
    EXPECT_EQ(m.color(), Color::white()) << "every material has a main colour";
    EXPECT_TRUE(m.HasProperty("_Color"));
    m.SetColor("_EmissionColor", Color::red());
    m.SetVector("_OffSetV", {1, 2, 0, 0});
    m.SetFloat("_Glossiness", 0.5f);
    m.SetFloat("_Glossiness", 0.25f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::red());
    EXPECT_EQ(m.GetVector("_OffSetV"), (Vector4{1, 2, 0, 0}));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.floats().size(), 1u);
    // Never-set names read as zero.
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
    EXPECT_EQ(m.GetVector("_Missing"), Vector4{});
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST(Material, SharedMaterialVersusInstance) {
    TestWorld tw;
    auto shared = std::make_shared<Material>("Coat", Color::gray());
    auto& a = CreateObject("A").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto& b = CreateObject("B").AddComponent<MeshRenderer>(Mesh::Box(), shared);

    // Changing the shared material changes every renderer that uses it.
    a.sharedMaterial()->SetColor(Color::red());
    EXPECT_EQ(b.drawColor(), Color::red());

    // material() gives A its own copy, once; the shared one and B are untouched.
    const std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Coat (Instance)");
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(a.sharedMaterial(), own) << "the copy is what A now draws with";
    own->SetColor(Color::blue());
    EXPECT_EQ(a.drawColor(), Color::blue());
    EXPECT_EQ(b.drawColor(), Color::red());
    EXPECT_EQ(shared->color(), Color::red());

    // Assigning a material drops the copy; the next material() copies the new one.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_NE(a.material(), shared);

    // Without any material a renderer draws white, and material() makes a default one.
    auto& bare = CreateObject("C").AddComponent<MeshRenderer>(Mesh::Box());
    EXPECT_EQ(bare.drawColor(), Color::white());
    ASSERT_NE(bare.material(), nullptr);
    EXPECT_EQ(bare.sharedMaterial(), bare.material());
}
