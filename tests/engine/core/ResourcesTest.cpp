/*
 * Checks file-backed resource lookup and templates built by code. The first group writes a small
 * content tree before each test and reads it back by paths without extensions. The second
 * registers builder functions and checks what instantiating and cloning produce: the hierarchy is
 * rebuilt, CopyStateFrom brings over changed state, and Awake runs last. Objects that came from no
 * template are rebuilt through TypeRegistry, so those tests register their types before cloning
 * and clear the registry at the end.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Strings = std::vector<std::string>;

// Content tree in which each file stands for one lookup rule: a dot inside the name, mixed case, a
// byte-order mark, a subfolder, a hidden file, binary data, and two files that differ only by
// extension.
class ResourceFiles : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("levels/Sports & Games.txt", "sports");
        WriteContent("levels/v1.2.json", "{\"v\":1.2}");
        WriteContent("levels/MixedCase.csv", "a,b");
        // The literal is split because a hex escape takes as many hex digits as follow it: joined
        // up, the "a" of "alpha" would become part of the \xBF escape.
        WriteContent("levels/alpha.txt", "\xEF\xBB\xBF" "alpha");
        WriteContent("levels/deep/inner.txt", "inner");
        WriteContent("levels/.hidden.txt", "no");
        // The explicit length is needed because the first byte is zero; built from the bare
        // literal, the string would be empty.
        WriteContent("levels/blob.bytes", std::string("\x00\x01\x02", 3));
        WriteContent("art/coin.png", "png");
        WriteContent("art/coin.txt", "not the picture");
        WriteContent("perGameConfigs/currentGame.txt", "Zorbalee");
    }
};

struct LookupCase {
    const char* path;
    const char* text;  // null: nothing found
};

// Runs the table of paths through LoadText. A hit must return the exact text and log nothing; a
// miss must return no value and log exactly one line. Paths that climb with ".." or start at the
// filesystem root count as misses, even when "levels/../levels/alpha" would lead back to a real
// file.
TEST_F(ResourceFiles, TextLookupWithoutExtension) {
    const LookupCase cases[] = {
        {"levels/Sports & Games", "sports"},
        {"levels/v1.2", "{\"v\":1.2}"},
        {"levels/MixedCase", "a,b"},
        {"levels/mixedcase", "a,b"},  // content authored on case-insensitive systems
        {"LEVELS/alpha", "alpha"},    // and the byte-order mark is dropped
        {"levels/deep/inner", "inner"},
        {"perGameConfigs/currentGame", "Zorbalee"},
        {"levels/missing", nullptr},
        {"levels/v1.2.json", nullptr},  // the extension is not part of the name
        {"levels/.hidden", nullptr},
        {"../levels/alpha", nullptr},
        {"levels/../levels/alpha", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each path, so the entry counts below belong to this case alone.
        log().Clear();
        auto text = Resources::LoadText(c.path);
        if (c.text) {
            // ASSERT rather than EXPECT, since the next line dereferences the optional. It leaves
            // the whole test, so later cases do not run after a failure here.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, c.text);
            EXPECT_EQ(log().Entries().size(), 0u);
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_EQ(log().Entries().size(), 1u) << "one log line, no crash";
        }
    }
}

// The extension picks between files that share a name. FindFile with ".png" returns the picture,
// LoadText on the same path returns coin.txt, and asking for ".jpg" finds nothing although
// "art/coin" exists.
TEST_F(ResourceFiles, BytesAndFileLookup) {
    auto bytes = Resources::LoadBytes("levels/blob");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, 2}));
    auto png = Resources::FindFile("art/coin", {".png"});
    ASSERT_TRUE(png);
    EXPECT_EQ(png->filename(), "coin.png");
    EXPECT_EQ(*Resources::LoadText("art/coin"), "not the picture");
    EXPECT_FALSE(Resources::FindFile("art/coin", {".jpg"}));
    EXPECT_TRUE(Resources::Exists("art/coin"));
    EXPECT_FALSE(Resources::Exists("art/gem"));
}

// Names sort by byte value, so capitals come before lower case: "MixedCase", "Sports & Games",
// then "alpha". The hidden file is left out, and a trailing slash on the folder changes nothing.
TEST_F(ResourceFiles, FolderListingIsSortedAndStable) {
    Strings expected{"MixedCase", "Sports & Games", "alpha", "blob", "v1.2"};
    EXPECT_EQ(Resources::List("levels"), expected);
    EXPECT_EQ(Resources::List("levels/"), expected);
    // The flag adds subfolders, with names relative to the listed folder: "deep/inner", not
    // "levels/deep/inner".
    EXPECT_EQ(Resources::List("levels", true),
              (Strings{"MixedCase", "Sports & Games", "alpha", "blob", "deep/inner", "v1.2"}));
    EXPECT_EQ(Resources::List("art"), (Strings{"coin"})) << "one name per resource";
    EXPECT_TRUE(Resources::List("nowhere").empty());
    EXPECT_TRUE(Resources::List("../").empty());

    // LoadAllText descends into subfolders without being asked, and its names match the recursive
    // listing above, "blob" included.
    auto all = Resources::LoadAllText("levels");
    Strings names;
    for (auto& [name, text] : all) names.push_back(name);
    EXPECT_EQ(names, (Strings{"MixedCase", "Sports & Games", "alpha", "blob", "deep/inner", "v1.2"}));
}

// ---- templates ----

class Panel : public Behaviour {
public:
    std::string title;
    // Snapshot of title taken in Awake. Comparing the two shows whether a value was in place
    // before the object woke or arrived later.
    std::string titleAtAwake;
    Ref<Transform> label;  // wired by the builder to a child
    int copied = 0;

    // Copies the title only. label is left alone, so a clone keeps the reference wired to its own
    // child instead of one into the original. The static_cast relies on the caller passing another
    // Panel.
    void CopyStateFrom(const Component& original) override {
        title = static_cast<const Panel&>(original).title;
        ++copied;
    }

protected:
    void Awake() override { titleAtAwake = title; }
};

// Registers two templates: a window with a child that its Panel refers to, and a root that its
// builder switches off. The journal is shared by all tests, so it is emptied before each one.
class Templated : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        Templates::Register("Prefabs/Windows/Panel", [](GameObject& root) {
            auto& p = root.AddComponent<Panel>();
            p.title = "Hello";
            auto* label = GameObject::Create("Label", &root);
            label->transform().SetLocalPosition({0, 5, 0});
            p.label = label->transform();
            root.SetTag("Window");
        });
        Templates::Register("Prefabs/Hidden", [](GameObject& root) {
            // With the root inactive, the Recorder stays silent until a test activates the clone.
            root.SetActive(false);
            root.AddComponent<Recorder>("H");
        });
    }
};

// The clone is named after the last path segment plus "(Clone)", so "Prefabs/Windows/Panel" gives
// "Panel(Clone)". Awake has to wait for the builder to return: title is assigned after
// AddComponent, and an Awake run inside that call would have missed "Hello".
TEST_F(Templated, InstantiateNamesTheCloneAndWakesAfterTheBuilder) {
    auto* parent = GameObject::Create("Canvas");
    GameObject* w = Templates::Instantiate("Prefabs/Windows/Panel", &parent->transform());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name(), "Panel(Clone)");
    EXPECT_EQ(w->parent(), parent);
    EXPECT_EQ(w->tag(), "Window");
    auto* p = w->GetComponent<Panel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titleAtAwake, "Hello") << "Awake sees the fields the builder set";
    ASSERT_TRUE(p->label);
    ASSERT_NE(w->transform().Find("Label"), nullptr);
    EXPECT_EQ(p->label.get(), w->transform().Find("Label"));
    EXPECT_EQ(p->label->parent(), &w->transform()) << "references inside the clone point into the clone";
}

// Awake is put off while the clone is inactive, even across a frame. SetActive(true) then runs
// Awake and OnEnable before it returns; Start is absent because no frame has been stepped since.
TEST_F(Templated, AnInactiveTemplateInstantiatesInactive) {
    GameObject* h = Templates::Instantiate("Prefabs/Hidden");
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->activeSelf());
    Step();
    EXPECT_TRUE(Journal().empty());
    h->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"H:Awake", "H:OnEnable"}));
}

// The asset is one cached object that reports itself active but is not active in any hierarchy.
// That keeps Awake from running and hides it from Find and from FindObjectsOfType, even when
// inactive objects are asked for.
TEST_F(Templated, TheTemplateAssetIsInspectableButNeverAwake) {
    GameObject* asset = Resources::LoadTemplate("Prefabs/Windows/Panel");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset, Resources::LoadTemplate("Prefabs/Windows/Panel")) << "built once";
    EXPECT_EQ(asset->name(), "Panel");
    EXPECT_FALSE(asset->activeInHierarchy());
    EXPECT_TRUE(asset->activeSelf());
    EXPECT_EQ(asset->GetComponent<Panel>()->titleAtAwake, "");
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(Object::FindObjectsOfType<Panel>(true).size(), 0u);

    // Root-level changes on the asset carry over to clones; CopyStateFrom carries the rest.
    asset->SetActive(false);
    asset->GetComponent<Panel>()->title = "Changed";
    GameObject* clone = Instantiate(asset);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(clone->GetComponent<Panel>()->title, "Changed");
    // The asset sits outside normal lookup, but its clone is placed in the active scene.
    EXPECT_EQ(clone->scene(), SceneManager::GetActiveScene());
}

// A clone of a clone gets a second suffix. State changed since creation wins over the builder's
// values: title is "Live", not "Hello", and it is already there when Awake runs, while label
// points at the new object's own child.
TEST_F(Templated, CloningALiveInstanceRebuildsIt) {
    GameObject* a = Templates::Instantiate("Prefabs/Windows/Panel");
    a->transform().SetLocalPosition({3, 4, 0});
    a->GetComponent<Panel>()->title = "Live";
    GameObject* b = Instantiate(a);
    EXPECT_EQ(b->name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(b->transform().localPosition(), (Vector3{3, 4, 0}));
    auto* pb = b->GetComponent<Panel>();
    EXPECT_EQ(pb->title, "Live");
    EXPECT_EQ(pb->titleAtAwake, "Live");
    EXPECT_EQ(pb->label->parent(), &b->transform());

    // Instantiating a component clones its whole object and returns the matching component on the
    // copy.
    Panel* pc = Instantiate(a->GetComponent<Panel>());
    ASSERT_NE(pc, nullptr);
    EXPECT_NE(&pc->gameObject(), a);
}

// This source was built by hand, so there is no builder to run again and components are recreated
// by registered type. Panel is registered and survives with its title; Recorder is not, so the
// copy lacks it and a warning is logged. The child keeps its plain name, its inactive flag and its
// layer; only the root gains "(Clone)".
TEST_F(Templated, CloningACodeBuiltObjectUsesTheTypeRegistry) {
    TypeRegistry::Register<Panel>("Panel");
    auto* src = GameObject::Create("Row");
    src->AddComponent<Panel>().title = "Row 1";
    src->AddComponent<Recorder>("unregistered");
    auto* child = GameObject::Create("Icon", src);
    child->SetActive(false);
    child->SetLayer(5);
    GameObject* copy = Instantiate(src);
    EXPECT_EQ(copy->name(), "Row(Clone)");
    EXPECT_EQ(copy->GetComponent<Panel>()->title, "Row 1");
    EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "not registered"));
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject& icon = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(icon.name(), "Icon");
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(icon.layer(), 5);
    TypeRegistry::Clear();
}

// A Transform subclass with one extra field, used to check that a clone keeps the concrete
// transform type.
struct Rect : Transform {
    float width = 0;
    void CopyStateFrom(const Component& original) override {
        // The base call carries the position; without it the clone in the test below would lose
        // {1, 2, 0}.
        Transform::CopyStateFrom(original);
        // The original may be a plain Transform, in which case width keeps its own value.
        if (auto* r = dynamic_cast<const Rect*>(&original)) width = r->width;
    }
};

// Root and child get different widths, 5 and 2, so a clone that mixed them up or restored only the
// root would fail.
TEST_F(Templated, ClonesKeepTransformSubclasses) {
    TypeRegistry::Register<Rect>("Rect");
    auto* src = GameObject::Create<Rect>("Box");
    static_cast<Rect&>(src->transform()).width = 5;
    src->transform().SetLocalPosition({1, 2, 0});
    auto* kid = GameObject::Create<Rect>("Inner", src);
    static_cast<Rect&>(kid->transform()).width = 2;

    GameObject* copy = Instantiate(src);
    auto* rect = dynamic_cast<Rect*>(&copy->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->width, 5);
    EXPECT_EQ(rect->localPosition(), (Vector3{1, 2, 0}));
    auto* inner = dynamic_cast<Rect*>(copy->transform().GetChild(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->width, 2);
    TypeRegistry::Clear();
}

// Instantiate and LoadTemplate each log one error, which makes two; Exists is only a question and
// logs none. The null clone comes after the count, so the test fixes its result but not its
// logging.
TEST_F(Templated, AMissingTemplateFailsLoudly) {
    EXPECT_FALSE(Templates::Exists("Prefabs/Nope"));
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Nope"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Prefabs/Nope"));
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

// Listing gives full paths in sorted order and reaches into subfolders: "Prefabs" yields Alert,
// Panel and Hidden, three in all. NameOf keeps the last path segment.
TEST_F(Templated, ListingByFolder) {
    Templates::Register("Prefabs/Windows/Alert", [](GameObject&) {});
    EXPECT_EQ(Templates::List("Prefabs/Windows"), (Strings{"Prefabs/Windows/Alert", "Prefabs/Windows/Panel"}));
    EXPECT_EQ(Templates::List("Prefabs").size(), 3u);
    EXPECT_EQ(Templates::NameOf("Prefabs/Windows/Alert"), "Alert");
}

// While one template is being built, loading another creates a second root that must not be taken
// for a stray of the first. The holder's label ends up pointing at the Panel asset itself, not at
// a clone, and the asset stays asleep.
TEST_F(Templated, ATemplateLoadedInsideABuilderStaysAnAsset) {
    // A builder that refers to another template keeps its asset; only real strays move.
    Templates::Register("Prefabs/Holder", [](GameObject& root) {
        // The right side of an assignment is evaluated first, so the Panel template is loaded
        // before the holder's own Panel component is added.
        root.AddComponent<Panel>().label = Resources::LoadTemplate("Prefabs/Windows/Panel")->transform();
    });
    GameObject* holder = Templates::Instantiate("Prefabs/Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(log().Contains("extra root"));
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    GameObject* asset = Resources::LoadTemplate("Prefabs/Windows/Panel");
    EXPECT_FALSE(asset->activeInHierarchy());
    EXPECT_EQ(asset->GetComponent<Panel>()->titleAtAwake, "");
    EXPECT_EQ(holder->GetComponent<Panel>()->label.get(), &asset->transform());
}

// The window is created inside the scene's builder, with no parent or scene named. It must belong
// to "Lobby" and still wake with the title its own builder set.
TEST_F(Templated, InstantiatingDuringASceneBuildLandsInThatScene) {
    SceneManager::RegisterScene("Lobby", [](Scene&) { Templates::Instantiate("Prefabs/Windows/Panel"); });
    SceneManager::LoadScene("Lobby");
    Step();
    GameObject* w = GameObject::Find("Panel(Clone)");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->scene()->name(), "Lobby");
    EXPECT_EQ(w->GetComponent<Panel>()->titleAtAwake, "Hello");
}

}  // namespace
