/*
 * Connects the currency UI to the engine in one call: component types by name, then balance
 * message handlers, then a reset of static state and the templates. It is meant to run before any
 * currency view is created, because the reset empties the list that live instantiators put
 * themselves in.
 */
#include "ui/currency/RegisterCurrency.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/TypeRegistry.h"
#include "ui/currency/AnimatedCoin.h"
#include "ui/currency/BonusRewardCurrencyParticles.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CoinCurrencyParticles.h"
#include "ui/currency/CoinCurrencyStatView.h"
#include "ui/currency/CurrencyStatViewInstantiator.h"
#include "ui/currency/CurrencyTemplates.h"
#include "ui/currency/GameSpecificUI.h"
#include "ui/currency/GiftRewardUI.h"
#include "ui/currency/GiftRewardUI_Coins.h"
#include "ui/currency/GiftRewardUI_Gems.h"
#include "ui/currency/GiftRewardUI_GoldenCurrency.h"
#include "store/currency/GoldenApplesParticles.h"
#include "store/currency/GoldenApplesStatView.h"
#include "ui/currency/GridCoinCollectAnimation.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/currency/PlayerCoinAddedBalance.h"

void RegisterCurrency() {
    using engine::TypeRegistry;
    // The name is a separate string, so renaming a class does not change the name it is registered
    // under. Both have to be edited together if they are to stay equal.
    TypeRegistry::RegisterName<CurrencyStatView>("CurrencyStatView");
    TypeRegistry::Register<CoinCurrencyStatView>("CoinCurrencyStatView");
    // Registered by name only: this class has pure virtual methods, so no object of it can be
    // created directly. Its concrete subclasses use Register instead.
    TypeRegistry::RegisterName<StatViewInstantiatior>("StatViewInstantiatior");
    TypeRegistry::Register<CurrencyStatViewInstantiator>("CurrencyStatViewInstantiator");
    TypeRegistry::RegisterName<CurrencyParticles>("CurrencyParticles");
    TypeRegistry::Register<CoinCurrencyParticles>("CoinCurrencyParticles");
    TypeRegistry::Register<BonusRewardCurrencyParticles>("BonusRewardCurrencyParticles");
    TypeRegistry::Register<GoldenApplesParticles>("GoldenApplesParticles");
    TypeRegistry::Register<GoldenApplesStatView>("GoldenApplesStatView");
    TypeRegistry::RegisterName<CurrencyCollectAnimationInstantiator>("CurrencyCollectAnimationInstantiator");
    TypeRegistry::Register<CoinCurrencyCollectAnimationInstantiator>("CoinCurrencyCollectAnimationInstantiator");
    TypeRegistry::Register<GridCoinCollectAnimationInstantiator>("GridCoinCollectAnimationInstantiator");
    TypeRegistry::Register<GridCoinCollectAnimation>("GridCoinCollectAnimation");
    TypeRegistry::Register<AnimatedCoin>("AnimatedCoin");
    TypeRegistry::Register<PlayerCoinAddedBalance>("PlayerCoinAddedBalance");
    TypeRegistry::Register<GiftRewardUI>("GiftRewardUI");
    TypeRegistry::Register<GiftRewardUI_Coins>("GiftRewardUI_Coins");
    TypeRegistry::Register<GiftRewardUI_Gems>("GiftRewardUI_Gems");
    TypeRegistry::Register<GiftRewardUI_GoldenCurrency>("GiftRewardUI_GoldenCurrency");
    TypeRegistry::Register<GameSpecificUI>("GameSpecificUI");

    CurrencyStatView::RegisterHandlers();
    // Each handler pairs a view type with its own update message and member function, so coin and
    // golden apple balances reach their views separately.
    NotificationCenter::RegisterHandler<CoinCurrencyStatView>(CoinCurrencyStatView::kUpdateMessage,
                                                              &CoinCurrencyStatView::OnBalanceUpdateMessage);
    NotificationCenter::RegisterHandler<GoldenApplesStatView>(GoldenApplesStatView::kUpdateMessage,
                                                              &GoldenApplesStatView::OnBalanceUpdateMessage);

    // Instantiators add themselves only once, while creating their view. One that was already
    // created would not return to the list after this, and its Play would just set the final value
    // and fire the callback without any animation.
    GridCoinCollectAnimationInstantiator::gridCoinCollectAnimInstances.clear();
    GameSpecificUI::ResetStatics();
    CurrencyTemplates::Register();
}
