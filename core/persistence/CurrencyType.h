#pragma once
// The wallet's currencies, as the balance listeners are keyed.
enum class CurrencyType { credits = 0, gems = 1, goldenCurrency = 2, spins = 3, none = 4 };
