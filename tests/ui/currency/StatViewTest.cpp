// Stat views: the count and punch loop, the refresh triggers and their
// switch, the artificial target, the icon stand-in, the instantiators'
// single creation, their two layouts and the title positions.
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/util/MonoExtensions.h"
#include "engine/json/Json.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsStatView.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/CurrencyStatViewInstantiator.h"

namespace currency_test {
namespace {

using engine::Decimal;
using engine::Vector2;

// Checks how a stat view's label follows the player's balance, and how instantiators create and
// place such views. The view tests write a balance, fire a trigger (the balance event, a posted
// message, enabling or a direct call) and read the label, at once for an instant update and after
// some simulated time for a counted one. Writing the balance alone does not move a label. The
// instantiator tests configure the component on an inactive object, because creation and placement
// happen on activation, and then inspect the result.
class StatViewTest : public CurrencyTest {
protected:
    // The balance goes in before the view is made, so a new view already shows it without a
    // trigger. The completion callback counts into the fixture, so a view left over from an
    // earlier case would add to the same counter.
    CoinCurrencyStatView& CoinView(const Decimal& coins) {
        player().credits = coins;
        engine::GameObject* go = Make("StatView_Coins_Particles");
        EXPECT_NE(go, nullptr);
        auto* view = go->GetComponent<CoinCurrencyStatView>();
        view->OnAnimateComplete = [this] { ++completions; };
        return *view;
    }
    // The event carries no amount: listeners read the balance from the player, so it must be
    // written before the event is raised.
    static void ChangeBalance(const Decimal& coins) {
        App::Player()->credits = coins;
        (*CurrencyController::onBalanceChanged)[CurrencyType::credits].Invoke();
    }
    // Posts with no sender. The data may be null, which the views treat as a request for an
    // instant update.
    static void Post(const std::string& name, std::shared_ptr<engine::Json> data) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, name, std::move(data));
    }
    int completions = 0;
};

TEST_F(StatViewTest, ChangesDuringAPunchQueueLoopsAndCompleteOnceAtTheEnd) {
    struct Case {
        std::vector<int> balances;  // changes made while the first punch plays
        // One less than the number of changes, since the first change starts the punch itself and
        // only later ones queue: 200, 300, 400 leaves 2.
        int loopsAfterChanges;
    };
    const Case cases[] = {{{200}, 0}, {{200, 300, 400}, 2}, {{150, 250}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balances.size());
        completions = 0;
        CoinCurrencyStatView& view = CoinView(100);
        EXPECT_EQ(Shown(view.getText()), "100");
        for (int b : c.balances) {
            ChangeBalance(b);
            // Three frames keep the next change inside the first punch, so that it queues instead
            // of starting a punch of its own.
            Step(3);
        }
        EXPECT_EQ(view.loops, c.loopsAfterChanges);
        EXPECT_TRUE(view.IsPunching());
        // Nothing completes while punches are still owed.
        ASSERT_TRUE(RunUntilTrue([&] { return completions > 0; }, 10));
        EXPECT_FALSE(view.IsPunching());
        // The counter may end at zero or below, so only "nothing owed" is checked, not an exact
        // value.
        EXPECT_LE(view.loops, 0);
        RunFor(2);
        EXPECT_EQ(Shown(view.getText()), std::to_string(c.balances.back()));
        // One completion for the whole chain, even when three punches were played.
        EXPECT_EQ(completions, 1);
        // Removed before the next case, whose balance changes this view would otherwise hear as
        // well.
        engine::Destroy(&view.gameObject());
        Step(1);
    }
}

TEST_F(StatViewTest, WithoutAutoUpdateOnlyDirectCallsMoveTheLabel) {
    CoinCurrencyStatView& view = CoinView(100);
    view.SetAutoUpdate(false);
    struct Trigger {
        const char* name;
        std::function<void()> fire;
    };
    const Trigger triggers[] = {
        {"balance change", [] { ChangeBalance(700); }},
        {"server sync", [] { Post("OnServerSync", nullptr); }},
        {"update message", [] { Post("CoinsStatViewUpdate", CurrencyStatView::GetAnimHT(false)); }},
        {"animated update message", [] { Post("CoinsStatViewUpdate", CurrencyStatView::GetAnimHT(true)); }},
        {"enable", [&] {
             view.gameObject().SetActive(false);
             view.gameObject().SetActive(true);
         }},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        // The balance differs from the label before every trigger, so any refresh that slips
        // through would show 700 or a value on the way there.
        App::Player()->credits = 700;
        t.fire();
        // Time for a wrongly started count to show; an instant check would miss one that has only
        // just begun.
        RunFor(1);
        EXPECT_EQ(Shown(view.getText()), "100");
        EXPECT_FALSE(view.IsPunching());
    }
    // The switch covers triggers, not direct calls. 321 is not the player's balance, so the label
    // must have taken the given amount.
    view.SetBalanceNow(321);
    EXPECT_EQ(Shown(view.getText()), "321");
}

TEST_F(StatViewTest, ArtificialTargetShowsOnceOnAnInstantUpdateThenTheBalance) {
    CoinCurrencyStatView& view = CoinView(400);
    // Stands in for the balance during one instant update. It is cleared as it is used, so the
    // second update below falls back to the real 400.
    view.SetTargetBalance(150);
    view.UpdateBalance(true);
    EXPECT_EQ(Shown(view.getText()), "150");
    EXPECT_EQ(view.artificalTargetBalance, Decimal());
    view.UpdateBalance(true);
    EXPECT_EQ(Shown(view.getText()), "400");
}

TEST_F(StatViewTest, UpdateMessageDataChoosesInstantOrCounting) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Json> data;
        bool counts;
    };
    // Only a true flag under "animate" asks for a count. Missing data, false, and a value of the
    // wrong type such as the string "yes" all give the instant update.
    const Case cases[] = {
        {"no data", nullptr, false},
        {"animate false", CurrencyStatView::GetAnimHT(false), false},
        {"animate true", CurrencyStatView::GetAnimHT(true), true},
        {"animate not a flag", std::make_shared<engine::Json>(engine::Json{{"animate", "yes"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinCurrencyStatView& view = CoinView(100);
        App::Player()->credits = 900;
        Post("CoinsStatViewUpdate", c.data);
        // An instant update shows the amount in the same call; a count only starts.
        EXPECT_EQ(Shown(view.getText()) == "900", !c.counts);
        // An instant update leaves the icon still; the punch goes only with a count.
        EXPECT_EQ(view.IsPunching(), c.counts);
        // Long enough for the counted case to finish, so both kinds must end on the same amount.
        RunFor(1.5);
        EXPECT_EQ(Shown(view.getText()), "900");
        engine::Destroy(&view.gameObject());
        Step(1);
    }
}

TEST_F(StatViewTest, ReenabledViewStopsHearingBalanceChangesButKeepsItsOtherTriggers) {
    CoinCurrencyStatView& view = CoinView(100);
    EXPECT_TRUE(view.ListensToBalance());
    view.gameObject().SetActive(false);
    App::Player()->credits = 250;
    view.gameObject().SetActive(true);
    // Disabling ends the subscription to balance changes and enabling does not renew it, whereas
    // the message triggers work again.
    EXPECT_FALSE(view.ListensToBalance());
    EXPECT_EQ(Shown(view.getText()), "250");  // enabling refreshes

    ChangeBalance(300);
    // A full second shows that the change was not heard at all, rather than still being counted.
    RunFor(1);
    EXPECT_EQ(Shown(view.getText()), "250");
    // The sync shows the 300 that the balance event failed to deliver, and does so within the
    // call, without a count.
    Post("OnServerSync", nullptr);
    EXPECT_EQ(Shown(view.getText()), "300");
    App::Player()->credits = 350;
    Post("CoinsStatViewUpdate", nullptr);
    EXPECT_EQ(Shown(view.getText()), "350");
}

TEST_F(StatViewTest, ViewsHearOnlyTheirOwnCurrency) {
    CoinCurrencyStatView& coins = CoinView(100);
    auto* gems = Make("StatView_Gems")->GetComponent<GemsStatView>();
    ASSERT_NE(gems, nullptr);
    player().gems = 40;
    Post("GemStatViewUpdate", nullptr);
    EXPECT_EQ(Shown(gems->getText()), "40");
    App::Player()->credits = 500;
    // The coin balance is already 500 here, so a coin view that reacted to the gem message would
    // give itself away by leaving 100.
    Post("GemStatViewUpdate", nullptr);
    EXPECT_EQ(Shown(coins.getText()), "100");
    Post("CoinsStatViewUpdate", nullptr);
    EXPECT_EQ(Shown(coins.getText()), "500");
    // No message follows this write, so the label has to stay at 40.
    player().gems = 45;
    EXPECT_EQ(Shown(gems->getText()), "40");
}

TEST_F(StatViewTest, MissingIconIsOneEmptyChild) {
    CoinCurrencyStatView& view = CoinView(100);
    view.currencyIcon = nullptr;
    engine::Transform& icon = view.AppleIcon();
    EXPECT_EQ(icon.gameObject().name(), "missing currencyIcon");
    EXPECT_EQ(&view.AppleIcon(), &icon);
    EXPECT_EQ(icon.parent(), &view.transform());
    // The punch runs on the stand-in.
    ChangeBalance(200);
    EXPECT_TRUE(view.IsPunching());
}

TEST_F(StatViewTest, InteractableSwitchesTheTouchAreaAndTheStoreButton) {
    CoinCurrencyStatView& view = CoinView(100);
    // Switches back on at the end, so the return from off to on is covered as well as the first
    // setting.
    for (bool on : {true, false, true}) {
        view.SetInteractable(on);
        EXPECT_EQ(view.Interactable(), on);
        EXPECT_EQ(view.getStoreButton()->gameObject().activeSelf(), on);
    }
}

using Currency = CurrencyStatViewInstantiator::CurrencyType;

TEST_F(StatViewTest, CurrencyTemplatesByTypeAndLayout) {
    struct Case {
        Currency type;
        const char* oldLayout;  // template root names; "" for none
        const char* newLayout;
    };
    const Case cases[] = {
        {Currency::coins, "StatView_Coins_Particles", "StatView_Coins_Particles_anchored"},
        {Currency::gems, "StatView_Gems", "StatView_Gems_anchored"},
        {Currency::golden, "StatView_GoldCurrency", "StatView_GoldCurrency_anchored"},
        {Currency::extraLives, "StatView_ExtraLife", "StatView_ExtraLife"},
        {Currency::streak, "", ""},
        {Currency::spins, "", ""},
    };
    ThemesHandler* themes = CurrencyStatViewInstantiator::Themes();
    ASSERT_NE(themes, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldLayout);
        for (bool newLayout : {false, true}) {
            // The lookup is static and works on the theme alone, so no instantiator has to be
            // built. Extra lives give the same template for both layouts, while streak and spins
            // give null for both.
            engine::GameObject* t = CurrencyStatViewInstantiator::TemplateFor(*themes, c.type, newLayout);
            const std::string expected = newLayout ? c.newLayout : c.oldLayout;
            if (expected.empty()) {
                EXPECT_EQ(t, nullptr);
            } else {
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->name(), expected);
            }
        }
    }
}

TEST_F(StatViewTest, CreateRunsOnceAndWiresTheView) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
    go->SetActive(false);
    auto& inst = go->AddComponent<CurrencyStatViewInstantiator>();
    int created = 0;
    inst.onCreated = [&] { ++created; };
    inst.interactableByDefault = true;
    go->SetActive(true);
    // Activation has already created the view, so this call must change nothing: still one
    // callback and one child.
    inst.Create();
    // Sets the amount on the existing view and must not create a second one either.
    inst.SetStatViewBalanceNow(77);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(inst.created());
    EXPECT_EQ(go->transform().childCount(), 1);
    ASSERT_TRUE(inst.StatView);
    EXPECT_TRUE(inst.StatView->Interactable());
    EXPECT_EQ(Shown(inst.statViewTextTween.get()), "77");
    inst.SetStatViewValue(5);
    EXPECT_EQ(Shown(inst.statViewTextTween.get()), "5");

    // Disabled by default: made but hidden; a type without a template makes nothing.
    auto* hidden = engine::GameObject::Create<engine::RectTransform>("Hidden", canvas);
    hidden->SetActive(false);
    auto& off = hidden->AddComponent<CurrencyStatViewInstantiator>();
    // Set before activation, since that is when the view is made. The view still exists afterwards
    // and can be shown later; it is merely inactive.
    off.SetEnabledByDefault(false);
    hidden->SetActive(true);
    ASSERT_TRUE(off.statViewObject);
    EXPECT_FALSE(off.statViewObject->activeSelf());

    auto* none = engine::GameObject::Create<engine::RectTransform>("Streak", canvas);
    none->SetActive(false);
    // With no template for this type, activation has to get through without a view and leave the
    // holder childless.
    none->AddComponent<CurrencyStatViewInstantiator>().currencyType = Currency::streak;
    none->SetActive(true);
    EXPECT_EQ(none->transform().childCount(), 0);
}

TEST_F(StatViewTest, OldAndNewLayoutsFollowTheirAnchorTables) {
    const Anchor anchors[] = {Anchor::topLeft,    Anchor::topCenter,    Anchor::topRight,
                              Anchor::centerLeft, Anchor::centerCenter, Anchor::centerRight,
                              Anchor::bottomLeft, Anchor::bottomCenter, Anchor::bottomRight};
    const Vector2 offset{12, -34};
    for (Anchor anchor : anchors) {
        SCOPED_TRACE(static_cast<int>(anchor));
        for (bool newLayout : {false, true}) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
            auto& rect = *go->GetComponent<engine::RectTransform>();
            // A pivot and a size unlike the values tested for, so that both outcomes can be seen:
            // the old layout must reset the size to zero but keep the pivot, and the new one must
            // leave the size at 300 by 90.
            rect.SetPivot({0.25f, 0.75f});
            rect.SetSizeDelta({300, 90});
            go->SetActive(false);
            auto& inst = go->AddComponent<CurrencyStatViewInstantiator>();
            inst.anchorOverride = anchor;
            inst.anchorOffset = offset;
            inst.useNewAnchorsAndStatViews = newLayout;
            go->SetActive(true);
            ASSERT_TRUE(inst.statViewObject);
            auto& viewRect = *inst.statViewObject->GetComponent<engine::RectTransform>();

            // An untouched rect that receives the anchor through the same helper. The expected
            // anchors are read from it, so the test follows the helper's table instead of
            // repeating it.
            auto* refObject = engine::GameObject::Create<engine::RectTransform>("Reference", canvas);
            auto& reference = *refObject->GetComponent<engine::RectTransform>();
            if (!newLayout) {
                // The instantiator's own rect: anchors only, the pivot stays, size and position reset.
                MonoExtensions::SetUIAnchor_WRONGLY(reference, anchor);
                EXPECT_EQ(rect.anchorMin(), reference.anchorMin());
                EXPECT_EQ(rect.anchorMax(), reference.anchorMax());
                EXPECT_EQ(rect.pivot(), (Vector2{0.25f, 0.75f}));
                EXPECT_EQ(rect.sizeDelta(), (Vector2{0, 0}));
                EXPECT_EQ(rect.anchoredPosition(), offset);
            } else {
                // The created view's rect: anchors and pivot; the instantiator is left alone.
                MonoExtensions::SetUIAnchor(reference, anchor);
                EXPECT_EQ(viewRect.anchorMin(), reference.anchorMin());
                EXPECT_EQ(viewRect.pivot(), reference.pivot());
                EXPECT_EQ(viewRect.anchoredPosition(), offset);
                EXPECT_EQ(rect.sizeDelta(), (Vector2{300, 90}));
            }
            // Nine anchors in two layouts make 18 rounds; both objects go at once so that none is
            // still on the canvas in the next round.
            engine::DestroyImmediate(go);
            engine::DestroyImmediate(refObject);
        }
    }
}

// A title that places each kind of counter at its own spot.
class PlacingMeta : public MetaGameBehavior {
public:
    // The x coordinate serves as a label for the operation that was called, while anchor and y
    // stay the same for all of them.
    static void At(engine::RectTransform& rect, float x) {
        MonoExtensions::SetUIAnchor(rect, Anchor::topLeft);
        rect.SetAnchoredPosition({x, -50});
    }
    void SetToCreditsStatViewPos(engine::RectTransform& rect) override { At(rect, 1); }
    void SetToGemsStatViewPos(engine::RectTransform& rect) override { At(rect, 2); }
    void SetToGoldenStatViewPos(engine::RectTransform& rect) override { At(rect, 3); }
    void SetToSpinsStatViewPos(engine::RectTransform& rect) override { At(rect, 4); }
    void SetToExtraLifeStatViewPos(engine::RectTransform& rect) override { At(rect, 5); }
};

TEST_F(StatViewTest, TitlePositionsApplyWithoutAnAnchorOverride) {
    // Installed before any holder is activated, because the title is asked for a position during
    // activation.
    App::myBehavior->metaGameBehavior = std::make_shared<PlacingMeta>();
    struct Case {
        Currency type;
        float placedBy;  // the operation's spot: credits 1, gems 2, golden 3, spins 4, extra life 5
    };
    // Streak shares the golden spot. Streak and spins have no view template, yet their holders are
    // still placed.
    const Case cases[] = {{Currency::coins, 1},  {Currency::gems, 2},  {Currency::golden, 3},
                          {Currency::streak, 3}, {Currency::spins, 4}, {Currency::extraLives, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        for (Anchor anchor : {Anchor::none, Anchor::centerCenter}) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
            go->SetActive(false);
            auto& inst = go->AddComponent<CurrencyStatViewInstantiator>();
            inst.currencyType = c.type;
            inst.anchorOverride = anchor;
            // The offset is added to the title's position: -50 - 7 = -57. Its x is zero so that
            // the number identifying the operation comes through unchanged.
            inst.anchorOffset = {0, -7};
            go->SetActive(true);
            // Read straight after activation, without a frame, so the placement has to be finished
            // by then.
            const Vector2 placed = go->GetComponent<engine::RectTransform>()->anchoredPosition();
            if (anchor == Anchor::none)
                EXPECT_EQ(placed, (Vector2{c.placedBy, -57}));
            else
                EXPECT_EQ(placed, (Vector2{0, -7}));  // the override wins over the title
            engine::DestroyImmediate(go);
        }
    }
}

}  // namespace
}  // namespace currency_test
