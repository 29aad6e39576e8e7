#pragma once
// What both piggy bank generations do alike: the lapse and cool-down tests,
// counting stars in, opening their windows, the level-complete delay, the
// purchase road and the purchase's bookkeeping, and the small record helpers.
// Each handler keeps its own state and keys and calls these with them.
#include <functional>
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "store/purchases/TrackerPurchasePoints.h"

class MXRWindow;
class PurchaseModel;

namespace piggy_banks {

// Both generations' packages carry this in their ids, so each reacts to the other's purchases too.
constexpr const char* kPurchaseFragment = "piggy_bank";
// The level-complete check waits this long in real time.
constexpr double kLevelCompleteDelay = 1.5;

// The game clock's UTC now.
engine::DateTime Now();
// The text a date is stored under.
std::string DateText(engine::DateTime when);
// Sums that a damaged record cannot push past the integer range.
int SaturatingAdd(int a, int b);

// ---- availability ----

// No purchase yet, the developer switch, or the last purchase `lapseDays` ago or more.
bool IsLapsed(double lapseDays, bool ignoreLastPurchase);
// The stored next-receive date under `key` (empty: the minimum date; unreadable: now)
// into `nextReceive`; true when it is at or before now.
bool FeatureCooldownPassed(const char* key, engine::DateTime& nextReceive);

// ---- counting ----

// Adds `amount` to the pending stars.
void AddPending(int& pending, int amount);
// Moves the pending stars into the bank, never above `target`; true when it reached the target.
bool CountIn(int& gained, int& pending, int target);
// The prompt cool-down's end from now.
engine::DateTime PromptCooldownEnd(double seconds);

// ---- windows ----

enum class Way { Monolith, MonolithNext, FlyOut };
// The window of `type` through the title behaviour: a main window queued or
// shown next, or a flyout queued.
MXRWindow* OpenWindow(const std::string& type, Way way);
// Runs `check` kLevelCompleteDelay seconds of real time from now, unless the
// handler that `alive` stands for is gone by then.
void AfterLevelCompleteDelay(std::weak_ptr<bool> alive, std::function<void()> check);

// ---- the purchase ----

// True for a purchase of either generation's package.
bool IsBankPurchase(const PurchaseModel& purchase);
// Sets the purchase point and buys the package `packageId` with the rewards
// `addRewards` puts in its model. With no such package, or when the store
// refuses to start the purchase, the results hear false at once: the window
// that waits on them would otherwise stay without its close button.
void Buy(TrackerPurchasePoints point, const std::string& packageId,
         const std::function<void(PurchaseModel&)>& addRewards, engine::Event<bool>& results, const char* who);
// Before the grant: a bank package's sale price from the coin list's entry of the same id.
void TakeCoinListPrice(std::shared_ptr<PurchaseModel>& purchase);
// Tracks "purchase_piggy_<suffix>" for a package "id_piggy_bank_<suffix>".
void TrackBankPurchase(const std::string& packageId);

// ---- the record ----

// Writes the next-receive date under `key` when the handler learned one, and
// the empty record under `recordKey`; requests a store save.
void ClearRecord(const char* recordKey, const char* nextReceiveKey, engine::DateTime nextReceive);
// The record under `key` into `out`; false when it is empty, or no object (logged as `who`'s).
bool LoadRecord(const char* key, const char* who, engine::Json& out);
// A JSON whole number under `key` into `field`; other values leave it.
void ReadWhole(const engine::Json& obj, const char* key, int& field);
void ReadFlag(const engine::Json& obj, const char* key, bool& field);
void ReadText(const engine::Json& obj, const char* key, std::string& field);
// A stored date text, read back with now as the fallback.
void ReadDate(const engine::Json& obj, const char* key, engine::DateTime& field);

}  // namespace piggy_banks
