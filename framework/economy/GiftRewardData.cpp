/*
 * Defines the constant gift tables: percent chances per reward type, weighted food amounts and
 * coin tiers. Type entries are rolled one by one, so a type listed several times can come out
 * several times. Tiers must stay in ascending order, because the choice in GiftRewardDraw keeps
 * the last threshold that is not above the balance.
 */
#include "framework/economy/GiftRewardData.h"

namespace {
using T = GiftRewardType;

// The weights add up to 100, so 1 has a 60 percent chance and 2 has 40.
std::vector<GiftRewardAmountChance> FoodAmounts() { return {{1, 60.0f}, {2, 40.0f}}; }
}  // namespace

// A chance of 100 passes every roll, so this list gives coins and one card, plus two more cards at
// 20 and 10 percent.
const std::vector<GiftRewardTypeChance> GiftRewardData::ChapterRewardTypeChances = {
    {T::COINS, 100}, {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 20}, {T::COLLECTABLE_CARD, 10}};
const std::vector<GiftRewardTypeChance> GiftRewardData::DailyBonusRewardTypeChances = {
    {T::COINS, 100}, {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 10}};
const std::vector<GiftRewardTypeChance> GiftRewardData::DailyBonusPickAnotherRewardChances = {
    {T::COINS, 100}, {T::COLLECTABLE_CARD, 50}};
const std::vector<GiftRewardTypeChance> GiftRewardData::DailyChallengeWeeklyRewardChances = {
    {T::COINS, 100}, {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 25}};
const std::vector<GiftRewardTypeChance> GiftRewardData::DailyChallengeMonthlyRewardChances = {
    {T::COINS, 100},           {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 100},
    {T::COLLECTABLE_CARD, 100}, {T::COLLECTABLE_CARD, 25},  {T::COLLECTABLE_CARD, 15}};

const std::vector<GiftRewardAmountChance> GiftRewardData::DailyBonusFoodAmountChances = FoodAmounts();
const std::vector<GiftRewardAmountChance> GiftRewardData::ChapterRewardFoodAmountChances = FoodAmounts();
const std::vector<GiftRewardAmountChance> GiftRewardData::DailyChallengeRewardFoodAmountChances = FoodAmounts();

const std::vector<GiftRewardTier> GiftRewardData::DailyBonusCoinRewardTiersV2 = {
    {"0", {100, 110, 120}}, {"30", {70, 80, 90}},   {"60", {40, 45, 50}},  {"120", {30, 35, 40}},
    {"350", {20, 25, 30}},  {"500", {15, 20, 25}},  {"1000", {10, 15, 10}}};
const std::vector<GiftRewardTier> GiftRewardData::DailyChallengeCoinRewardTiers = {
    {"0", {100, 110, 120}}, {"30", {70, 80, 90}},   {"60", {40, 45, 50}},  {"120", {30, 35, 40}},
    {"350", {20, 25, 30}},  {"500", {15, 20, 25}},  {"1000", {10, 15, 20}}};
// The list ends at 500, so a balance of 5000 still draws 3, 5 or 7.
const std::vector<GiftRewardTier> GiftRewardData::ChapterRewardCoinRewardTiers = {
    {"0", {30, 35, 40}}, {"30", {20, 25, 30}}, {"60", {15, 20, 25}},
    {"120", {10, 15, 20}}, {"350", {5, 10, 15}}, {"500", {3, 5, 7}}};
