// The piggy bank's two outside inputs: the first line is the stored next
// receive date, the rest both the event record's data (its economy) and the
// saved bank record. The handler starts from them, counts, saves and reads
// its texts; nothing may crash and what it saves must read back.
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventV2.h"
#include "fuzz/support/FuzzGame.h"
#include "offers/piggybank/PiggyBankHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    const std::string text(hbfuzz::Text(data, size));
    const size_t newline = text.find('\n');
    const std::string next = newline == std::string::npos ? text : text.substr(0, newline);
    const std::string rest = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    engine::PlayerPrefs::SetString(PiggyBankHandler::kNextReceiveKey, next);
    engine::PlayerPrefs::SetString(PiggyBankHandler::kRecordKey, rest);

    auto record = std::make_shared<GameEventV2>();
    record->type = PiggyBankHandler::kEventType;
    record->timeEnd = engine::DateTime::MaxValue;
    const engine::Json parsed = engine::Json::parse(rest, nullptr, false);
    if (!parsed.is_discarded()) record->eventData = std::make_shared<engine::Json>(parsed);
    {
        PiggyBankHandler bank;
        bank.Init(record);
        bank.OnAppleAwarded(7);
        bank.CountInPending();
        (void)bank.GetMainMenuButtonText();
        (void)bank.GetGameButtonText();
        (void)bank.EventCompleted();
        bank.SaveData();
        // What was saved reads back into a new handler.
        PiggyBankHandler again;
        again.LoadSaveData();
    }
    PiggyBankHandler::ResetStatics();
    return 0;
}
