/*
 * Holds one package's data and moves it between three forms: a catalogue dictionary, a raw JSON
 * map and the model's own saved JSON. Each package constructor starts from the default
 * constructor, so the tracking object exists before anything is read. Rewards are filled through
 * AddReward, which keeps one entry per currency, and the other methods count on that. ToJson and
 * FromJson mirror each other member by member, with Reader applying the same rule to every typed
 * field: a bad value is logged and the rest is still read. A new saved field has to be added to
 * the copy constructor, ToJson, FromJson and operator== together.
 */
#include "store/purchases/PurchaseModel.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/net/JsonDictionary.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/NumberFormat.h"

using engine::Decimal;
using engine::Json;

engine::Json DecimalToJson(const Decimal& value) {
    long long whole = 0;
    // Both conditions are needed: 5.00 is whole and fits, so it becomes the integer 5; 2.5 fails
    // the first test, and a whole value too large for a long long fails the second. Those two take
    // the text route below.
    if (Decimal::Truncate(value) == value && value.TryToLong(whole)) return Json(whole);
    // Up to 28 digits: the shortest double text keeps the decimal's own digits
    // for every amount a package carries.
    const std::string text = value.ToInvariantString();
    return Json(std::strtod(text.c_str(), nullptr));
}

namespace {
// The order matters: AddReward appends, so this is the order in which the rewards of a new model
// are listed.
const char* const kPackageCurrencies[] = {"credits", "gems", "pets_food", "golden_currency", "dice_rolls", "keys", "spins"};
const char* const kRawCurrencies[] = {"credits", "gems", "pets_food", "golden_currency", "pet_cards", "dice_rolls"};

// An unset text is written as null, so that it stays distinct from an empty one; the optional
// overload of Reader::Text turns the null back into unset.
Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

void LogWrongKind(const std::string& name) {
    engine::Log::Error("PurchaseModel: member " + name + " has the wrong kind; keeping its default");
}

// Typed reads of one member: absent leaves the field, the wrong kind keeps it (logged).
struct Reader {
    const Json& in;
    // A null pointer means the member is absent, which the readers treat as normal and don't log.
    const Json* Get(const char* name) const { return engine::Find(in, name); }
    void Text(const char* name, std::optional<std::string>& field) const {
        const Json* v = Get(name);
        if (!v) return;
        if (v->is_null()) field.reset();
        else if (v->is_string()) field = v->get<std::string>();
        else LogWrongKind(name);
    }
    // Unlike the optional overload, null counts as the wrong kind here, because a plain string has
    // no unset state to fall back to.
    void Text(const char* name, std::string& field) const {
        const Json* v = Get(name);
        if (!v) return;
        if (v->is_string()) field = v->get<std::string>();
        else LogWrongKind(name);
    }
    void Bool(const char* name, bool& field) const {
        const Json* v = Get(name);
        if (!v) return;
        if (v->is_boolean()) field = v->get<bool>();
        else LogWrongKind(name);
    }
    void Int(const char* name, int& field) const {
        const Json* v = Get(name);
        if (!v) return;
        // A number can still fail in AsInt, and it is then reported like a text or a list would
        // be.
        if (!v->is_number() || !engine::AsInt(*v, field)) LogWrongKind(name);
    }
    void Float(const char* name, float& field) const {
        const Json* v = Get(name);
        if (!v) return;
        if (v->is_number()) field = v->get<float>();
        else LogWrongKind(name);
    }
    // Goes through text, not through a double, for integers: 9007199254740993 has no exact double
    // and would lose its last digit. Floats are formatted with the invariant culture and parsed
    // with the same one, so the decimal separator agrees on both sides.
    static bool AsDecimal(const Json& v, Decimal& out) {
        if (!v.is_number()) return false;
        const std::string text = v.is_number_float() ? engine::ToString(v.get<double>(), {}, engine::Culture::Invariant())
                                                     : engine::Dump(v);
        return Decimal::TryParse(text, out, engine::NumberStyles::Float, engine::Culture::Invariant());
    }
    void Dec(const char* name, Decimal& field) const {
        const Json* v = Get(name);
        if (!v) return;
        if (!AsDecimal(*v, field)) LogWrongKind(name);
    }
};
}  // namespace

std::string PurchaseUserInfo::ToString() const {
    return "[PurchaseUserInfo] total_purchase: " + engine::ToString(total_purchase) +
           ", total_credits: " + total_credits.ToString();
}

// trackingInfo_ is dereferenced everywhere without a null check, so every way of building a model
// must create the object; the package constructors do so by delegating here.
PurchaseModel::PurchaseModel() : trackingInfo_(std::make_unique<Json>(Json::object())) {}

// Written out by hand because a unique_ptr member can't be copied. The tracking object is
// duplicated, so the two models never share it. A member left out of this list would silently take
// its default in every copy.
PurchaseModel::PurchaseModel(const PurchaseModel& other)
    : JsonSerializable<PurchaseModel>(other),
      Sku(other.Sku), id(other.id), vipApplied(other.vipApplied), vipAddedCredits(other.vipAddedCredits),
      vipAddedGems(other.vipAddedGems), vipAddedGoldenCurrency(other.vipAddedGoldenCurrency),
      vipLevel(other.vipLevel), vipContribution(other.vipContribution),
      vipFriendsGiftAmount(other.vipFriendsGiftAmount), clubsApplied(other.clubsApplied),
      clubsContribution(other.clubsContribution), price(other.price), sale_price(other.sale_price),
      targetSalePrice(other.targetSalePrice), trackerPurchasePoint(other.trackerPurchasePoint),
      ltoModifier(other.ltoModifier), extraInfo(other.extraInfo), purchaseScale(other.purchaseScale),
      defaultPackage(other.defaultPackage), promoType(other.promoType), isSubscription(other.isSubscription),
      PurchaseInstructions(other.PurchaseInstructions), rewards(other.rewards),
      isPromoActivated(other.isPromoActivated), originalPrice(other.originalPrice),
      PrePurchaseUserInfo(other.PrePurchaseUserInfo), trackingInfo_(std::make_unique<Json>(*other.trackingInfo_)) {}

PurchaseModel& PurchaseModel::operator=(const PurchaseModel& other) {
    if (this != &other) {
        // The copy is finished before this model is touched, so an exception while copying leaves
        // the old contents intact.
        PurchaseModel copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Defaulted here, where Json is a complete type, since destroying a unique_ptr needs that. A
// moved-from model has a null trackingInfo_: it may be destroyed or assigned to, but not copied,
// compared or written as JSON.
PurchaseModel::PurchaseModel(PurchaseModel&&) noexcept = default;
PurchaseModel& PurchaseModel::operator=(PurchaseModel&&) noexcept = default;
PurchaseModel::~PurchaseModel() = default;

PurchaseModel PurchaseModel::Clone(const PurchaseModel& other) {
    // Starts from a default model, so whatever isn't assigned below keeps its default: vipLevel 0,
    // purchaseScale -1, isSubscription false, total_credits -1.
    PurchaseModel m;
    m.Sku = other.Sku;
    m.id = other.id;
    m.price = other.price;
    m.sale_price = other.sale_price;
    m.trackerPurchasePoint = other.trackerPurchasePoint;
    m.PurchaseInstructions = other.PurchaseInstructions;
    *m.trackingInfo_ = *other.trackingInfo_;
    m.rewards = other.rewards;
    return m;
}

PurchaseModel::PurchaseModel(const harbrook::storage::JsonDictionary& package) : PurchaseModel() {
    id = package.getString("id", "");
    // Each listed currency gets an entry, even one the package lacks, which is added with amount
    // zero.
    for (const char* currency : kPackageCurrencies) AddReward(currency, package.getDecimal(currency, Decimal()));
    // Must be read before the price, because the fallback text below is made from it. With neither
    // member present the price becomes "$1.00".
    sale_price = package.getFloat("sale_price", 1.0f);
    if (package.Contains("regular_price")) price = package.getString("regular_price");
    else price = engine::ToString(sale_price, "$#,##0.00", engine::Culture::Invariant());
}

PurchaseModel::PurchaseModel(const Json& rawPackage) : PurchaseModel() {
    // Anything but an object leaves the default model, with no id, no rewards and a sale price of
    // 0.
    if (!rawPackage.is_object()) return;
    const harbrook::storage::JsonDictionary raw = harbrook::storage::JsonDictionary::FromValue(rawPackage);
    if (raw.Contains("id")) id = raw.getString("id");
    if (raw.Contains("sale_price")) {
        // Parsed into a local first, so a text that is no number can't disturb sale_price.
        float f = 0;
        const std::string text = raw.getString("sale_price");
        if (engine::TryParse(text, f)) sale_price = f;
        else engine::Log::Error("PurchaseModel: package value of sale_price is not a number");
    }
    if (raw.Contains("regular_price")) price = raw.getString("regular_price");
    for (const char* currency : kRawCurrencies) {
        // Only currencies the map names get an entry, unlike the catalogue constructor, which also
        // adds zeros.
        if (!raw.Contains(currency)) continue;
        Decimal d;
        const std::string text = raw.getString(currency);
        if (Decimal::TryParse(text, d, engine::NumberStyles::Any)) AddReward(currency, d);
        else engine::Log::Error(std::string("PurchaseModel: package value of ") + currency + " is not a number");
    }
}

// A currency that isn't listed reads as zero, so the result can't tell "absent" from "present with
// amount zero".
Decimal PurchaseModel::GetReward(const std::string& type) const {
    for (const auto& [key, amount] : rewards)
        if (key == type) return amount;
    return Decimal();
}

// Amounts add up under one key: 100 credits and then 50 give a single entry of 150 in its original
// place. ToJson needs the keys to be unique, since it writes them as members of one object.
void PurchaseModel::AddReward(const std::string& type, const Decimal& amount) {
    for (auto& [key, value] : rewards)
        if (key == type) {
            value += amount;
            return;
        }
    rewards.emplace_back(type, amount);
}

std::string PurchaseModel::LocalPrice() const {
    // The pattern here has no thousands separator: a sale price of 1234.5 gives "$1234.50", while
    // the catalogue constructor stores "$1,234.50" in price.
    return price ? *price : engine::ToString(sale_price, "$0.00", engine::Culture::Invariant());
}

// A negative amount is reported as zero.
Decimal PurchaseModel::VipAddedAmount() const { return vipAddedCredits > Decimal() ? vipAddedCredits : Decimal(); }

bool PurchaseModel::ContainsInstruction(PurchaseCommands c) const {
    return std::find(PurchaseInstructions.begin(), PurchaseInstructions.end(), c) != PurchaseInstructions.end();
}

void PurchaseModel::AddInstruction(PurchaseCommands c) {
    if (!ContainsInstruction(c)) PurchaseInstructions.push_back(c);
}

void PurchaseModel::RemoveInstruction(PurchaseCommands c) {
    // Erases every match, which matters because the list is public and can be filled without going
    // through AddInstruction.
    std::erase(PurchaseInstructions, c);
}

void PurchaseModel::AddTrackingInfo(const std::string& key, const Json& value) {
    if (trackingInfo_->contains(key)) {
        engine::Log::Error("PurchaseModel: tracking info " + key + " is already set; keeping the first value");
        return;
    }
    (*trackingInfo_)[key] = value;
}

// The reference points into this model and dangles once the model is destroyed or assigned to.
const Json& PurchaseModel::PurchaseTrackingInfo() const { return *trackingInfo_; }

std::string PurchaseModel::ToShortString() const {
    Json r = Json::object();
    for (const auto& [key, amount] : rewards) r[key] = DecimalToJson(amount);
    return "InternalId:" + InternalId() + ", sale_price:" + engine::ToString(sale_price) +
           ", rewards:" + engine::DumpIndented(r);
}

std::string PurchaseModel::ToString() const { return Serialize(JsonFormatting::Indented); }

// Unset texts are written as null, not left out. isPromoActivated is the one public field that
// isn't written, and operator== leaves it out as well.
void PurchaseModel::ToJson(Json& out) const {
    out["id"] = OptionalText(id);
    out["vipApplied"] = vipApplied;
    out["vipAddedCredits"] = DecimalToJson(vipAddedCredits);
    out["vipAddedGems"] = DecimalToJson(vipAddedGems);
    out["vipAddedGoldenCurrency"] = DecimalToJson(vipAddedGoldenCurrency);
    out["vipLevel"] = vipLevel;
    out["vipContribution"] = vipContribution;
    out["vipFriendsGiftAmount"] = vipFriendsGiftAmount;
    out["clubsApplied"] = clubsApplied;
    out["clubsContribution"] = clubsContribution;
    out["price"] = OptionalText(price);
    out["sale_price"] = engine::FloatToJson(sale_price);
    out["targetSalePrice"] = engine::FloatToJson(targetSalePrice);
    // Enums are stored as their numbers, here and in PurchaseInstructions, so renumbering an
    // enumerator would change the meaning of purchases already saved.
    out["trackerPurchasePoint"] = static_cast<int>(trackerPurchasePoint);
    out["ltoModifier"] = ltoModifier;
    out["extraInfo"] = extraInfo;
    out["purchaseScale"] = purchaseScale;
    out["defaultPackage"] = defaultPackage;
    out["promoType"] = promoType;
    out["isSubscription"] = isSubscription;
    Json instructions = Json::array();
    // A resumed store purchase, for example, is written as [0,2].
    for (PurchaseCommands c : PurchaseInstructions) instructions.push_back(static_cast<int>(c));
    out["PurchaseInstructions"] = std::move(instructions);
    out["_PurchaseTrackingInfo"] = *trackingInfo_;
    Json r = Json::object();
    for (const auto& [key, amount] : rewards) r[key] = DecimalToJson(amount);
    out["rewards"] = std::move(r);
    out["PrePurchaseUserInfo"] = Json{{"total_purchase", engine::FloatToJson(PrePurchaseUserInfo.total_purchase)},
                                      {"total_credits", DecimalToJson(PrePurchaseUserInfo.total_credits)}};
    out["Sku"] = OptionalText(Sku);
    out["originalPrice"] = OptionalText(originalPrice);
}

// Meant for a fresh model. Absent members keep their present value, and the lists are merged
// rather than replaced: reading 100 credits into a model that already holds 100 gives 200.
void PurchaseModel::FromJson(const Json& in) {
    if (!in.is_object()) {
        engine::Log::Error("PurchaseModel: the text holds no object");
        return;
    }
    // The reader only refers to the JSON, which must outlive it.
    const Reader r{in};
    r.Text("id", id);
    r.Bool("vipApplied", vipApplied);
    r.Dec("vipAddedCredits", vipAddedCredits);
    r.Dec("vipAddedGems", vipAddedGems);
    r.Dec("vipAddedGoldenCurrency", vipAddedGoldenCurrency);
    r.Int("vipLevel", vipLevel);
    r.Int("vipContribution", vipContribution);
    r.Int("vipFriendsGiftAmount", vipFriendsGiftAmount);
    r.Bool("clubsApplied", clubsApplied);
    r.Int("clubsContribution", clubsContribution);
    r.Text("price", price);
    r.Float("sale_price", sale_price);
    r.Float("targetSalePrice", targetSalePrice);
    // Seeded with the present value, so an absent or wrong member casts back to the same purchase
    // point.
    int point = static_cast<int>(trackerPurchasePoint);
    r.Int("trackerPurchasePoint", point);
    trackerPurchasePoint = static_cast<TrackerPurchasePoints>(point);
    r.Text("ltoModifier", ltoModifier);
    r.Text("extraInfo", extraInfo);
    r.Int("purchaseScale", purchaseScale);
    r.Int("defaultPackage", defaultPackage);
    r.Text("promoType", promoType);
    r.Bool("isSubscription", isSubscription);
    if (const Json* v = r.Get("PurchaseInstructions")) {
        if (!v->is_array()) LogWrongKind("PurchaseInstructions");
        else
            for (const Json& item : *v) {
                int c = 0;
                // Goes through AddInstruction, so a number that occurs twice in the list is kept
                // once. A bad item is skipped and the ones after it are still read.
                if (item.is_number() && engine::AsInt(item, c)) AddInstruction(static_cast<PurchaseCommands>(c));
                else LogWrongKind("PurchaseInstructions");
            }
    }
    if (const Json* v = r.Get("_PurchaseTrackingInfo")) {
        if (!v->is_object()) LogWrongKind("_PurchaseTrackingInfo");
        else
            for (const auto& [key, value] : v->items()) AddTrackingInfo(key, value);
    }
    if (const Json* v = r.Get("rewards")) {
        if (!v->is_object()) LogWrongKind("rewards");
        else
            for (const auto& [key, value] : v->items()) {
                Decimal d;
                // The bad entry is logged under its full name, such as "rewards.gems", and the
                // other currencies are still added.
                if (Reader::AsDecimal(value, d)) AddReward(key, d);
                else LogWrongKind("rewards." + key);
            }
    }
    if (const Json* v = r.Get("PrePurchaseUserInfo")) {
        if (!v->is_object()) LogWrongKind("PrePurchaseUserInfo");
        else {
            // A second reader applies the same rules to the nested object; without total_credits,
            // a fresh model keeps its -1.
            const Reader u{*v};
            u.Float("total_purchase", PrePurchaseUserInfo.total_purchase);
            u.Dec("total_credits", PrePurchaseUserInfo.total_credits);
        }
    }
    r.Text("Sku", Sku);
    r.Text("originalPrice", originalPrice);
}

// Rewards and instructions are compared in order, so equal amounts added in a different order make
// two models unequal. Tracking info is compared by content, not by pointer.
bool PurchaseModel::operator==(const PurchaseModel& o) const {
    return Sku == o.Sku && id == o.id && vipApplied == o.vipApplied && vipAddedCredits == o.vipAddedCredits &&
           vipAddedGems == o.vipAddedGems && vipAddedGoldenCurrency == o.vipAddedGoldenCurrency &&
           vipLevel == o.vipLevel && vipContribution == o.vipContribution &&
           vipFriendsGiftAmount == o.vipFriendsGiftAmount && clubsApplied == o.clubsApplied &&
           clubsContribution == o.clubsContribution && price == o.price && sale_price == o.sale_price &&
           targetSalePrice == o.targetSalePrice && trackerPurchasePoint == o.trackerPurchasePoint &&
           ltoModifier == o.ltoModifier && extraInfo == o.extraInfo && purchaseScale == o.purchaseScale &&
           defaultPackage == o.defaultPackage && promoType == o.promoType && isSubscription == o.isSubscription &&
           PurchaseInstructions == o.PurchaseInstructions && *trackingInfo_ == *o.trackingInfo_ &&
           rewards == o.rewards && originalPrice == o.originalPrice && PrePurchaseUserInfo == o.PrePurchaseUserInfo;
}
