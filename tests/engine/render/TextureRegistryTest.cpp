// The registry of live textures: creation order, leaving on destruction, and
// the engine's texture makers listing what they make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

using namespace engine::render;

namespace {

// The live textures among `ours`, in walk order.
std::vector<std::string> Walk(const std::vector<const Texture*>& ours) {
    // The walk visits live textures from anywhere in the process. Matching by address keeps
    // foreign ones out and preserves the order of the walk.
    std::vector<std::string> names;
    TextureRegistry::Walk([&](const Texture& t) {
        for (const Texture* o : ours)
            if (o == &t) names.push_back(t.name);
        return true;
    });
    return names;
}

TEST(TextureRegistry, ListsLiveTexturesInCreationOrderUntilTheyAreGone) {
    // Three ways into the registry: Make and FromImage list what they create, while a texture
    // built directly is handed to Track.
    auto a = TextureRegistry::Make(8, 8);
    a->name = "a";
    auto b = std::shared_ptr<const Texture>(Texture::FromImage(Image(4, 2)));
    std::const_pointer_cast<Texture>(b)->name = "b";
    auto c = std::make_shared<Texture>(2, 2);
    c->name = "c";
    TextureRegistry::Track(c);
    const std::vector<const Texture*> ours = {a.get(), b.get(), c.get()};
    EXPECT_EQ(Walk(ours), (std::vector<std::string>{"a", "b", "c"}));
    // A name given later is what the walk reads.
    a->name = "renamed";
    EXPECT_EQ(Walk(ours), (std::vector<std::string>{"renamed", "b", "c"}));

    const size_t before = TextureRegistry::Count();
    // b is the only owner, so this destroys the texture. Its address in ours is stale from here
    // on, and the next walk gets a new list.
    b.reset();
    EXPECT_EQ(TextureRegistry::Count(), before - 1);
    EXPECT_EQ(Walk({a.get(), c.get()}), (std::vector<std::string>{"renamed", "c"}));
    EXPECT_EQ(TextureRegistry::RuntimeMemorySize(*a), 8 * 8 * 4);
    // Four bytes per pixel: 256 * 201 * 4 = 205824.
    EXPECT_EQ(TextureRegistry::RuntimeMemorySize(Texture(256, 201)), 205824);
}

TEST(TextureRegistry, AVisitorThatReturnsFalseEndsTheWalk) {
    std::vector<std::shared_ptr<Texture>> made;
    for (int i = 0; i < 5; ++i) made.push_back(TextureRegistry::Make(1, 1));
    int visits = 0;
    // The first visit compares 1 < 2 and goes on; the second compares 2 < 2 and stops, though at
    // least five textures are alive.
    TextureRegistry::Walk([&](const Texture&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
}

TEST(TextureRegistry, ManyShortLivedTexturesLeaveNothingBehind) {
    const size_t before = TextureRegistry::Count();
    // The returned pointer is dropped at once, so each texture dies before the next is made.
    for (int i = 0; i < 1000; ++i) TextureRegistry::Make(2, 2);
    EXPECT_EQ(TextureRegistry::Count(), before);
    // The shape art is listed while something holds it.
    auto sprite = MakeShapeSprite("shape/white");
    ASSERT_TRUE(sprite && sprite->texture);
    bool listed = false;
    // Assigns first, then negates: a match returns false and ends the walk, so a later texture
    // cannot overwrite listed.
    TextureRegistry::Walk([&](const Texture& t) { return !(listed = &t == sprite->texture.get()); });
    EXPECT_TRUE(listed);
}

}  // namespace
