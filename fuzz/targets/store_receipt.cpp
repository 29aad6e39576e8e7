// What the store hands over: the first byte picks the form.
//   0: a product's receipt text, read into the game's purchase record;
//   1: the store's payment ledger file, read back at the store's start.
// Any text gives a record (or an empty ledger), never a crash.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/payments/StoreService.h"
#include "store/purchases/PlatformIAPManager.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hb-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    if (data[0] % 2 == 0) {
        platform::StoreProduct product;
        product.definition = {"com.fuzz.app.item", "com.fuzz.app.item", platform::ProductKind::Subscription};
        product.hasReceipt = true;
        product.receipt = text;
        const NativePurchase record = PlatformIAPManager::BuildRecord(product);
        if (record.Sku != "com.fuzz.app.item" || !record.IsSubscription) __builtin_trap();
        return 0;
    }
    const std::filesystem::path folder = Folder();
    std::filesystem::remove(folder / (std::string(platform::StoreService::kLedgerFile) + ".bad"));
    if (!engine::Files::WriteAtomic(folder / platform::StoreService::kLedgerFile, text)) __builtin_trap();
    platform::StoreSettings settings;
    settings.dataFolder = folder;
    settings.consolePath = folder / "no-console.json";
    platform::StoreService store(settings, [] { return std::int64_t(1'700'000'000); });
    for (const platform::StoreTransaction& t : store.Transactions())
        if (t.id.empty() || t.productId.empty()) __builtin_trap();
    return 0;
}
