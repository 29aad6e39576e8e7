/*
 * Turns the state of a phrase level into one JSON object text and back, and decides whether the
 * shown slots solve the phrase. Serialize writes a fixed set of short keys, and Deserialize asks
 * for the same ones through a small reader that remembers a failure, so a single check at the end
 * covers the whole read. Answers are compared slot by slot with both the exact phrase and a cached
 * form without diacritics, which is worked out again when the phrase has changed.
 */
#include "titles/phrase/OMBGameplayState.h"

#include "engine/base/Log.h"
#include "engine/text/Unicode.h"
#include "framework/economy/KnobValue.h"

namespace {

using engine::Json;

std::string Utf8(char32_t c) {
    std::string out;
    engine::AppendUtf8(out, c);
    return out;
}

Json CharArray(const std::vector<char32_t>& chars) {
    Json array = Json::array();
    for (char32_t c : chars) array.push_back(Utf8(c));
    return array;
}

// The one code point of a value's text form; false for none or several.
bool OneChar(const Json& value, char32_t& out) {
    // Counts code points, not bytes: a composed "É" takes two bytes in UTF-8 but passes as one
    // character, while an empty text or "AB" is refused.
    const std::u32string text = engine::Utf8ToUtf32(KnobValue::TextForm(value));
    if (text.size() != 1) return false;
    out = text.front();
    return true;
}

// The array's elements as characters; false when one is not a single character.
bool Chars(const Json& array, std::vector<char32_t>& out) {
    // Collected in a local list first, so the caller's list keeps its old content when an element
    // is refused.
    std::vector<char32_t> chars;
    for (const Json& element : array) {
        char32_t c = 0;
        if (!OneChar(element, c)) return false;
        chars.push_back(c);
    }
    out = std::move(chars);
    return true;
}

// Keeps a reference to the object, so the parsed JSON must outlive the reader. Once ok_ has turned
// false it stays so, At returns null from then on, and the fields still to be read keep the values
// they had.
class Reader {
public:
    explicit Reader(const Json& object) : object_(object) {}

    // The member, or null once a key is missing (which ends the read).
    const Json* At(const char* key) {
        if (!ok_) return nullptr;
        const Json* v = engine::Find(object_, key);
        if (!v) ok_ = false;
        return v;
    }
    void Int(const char* key, int& field) {
        if (const Json* v = At(key); v && !KnobValue::TryInt(*v, field)) ok_ = false;
    }
    void Fail() { ok_ = false; }
    bool ok() const { return ok_; }

private:
    const Json& object_;
    bool ok_ = true;
};

}  // namespace

const std::u32string& OMBGameplayState::phraseSlotCorrectValueNormalized() {
    // The text the cache was built from is compared as well, since phraseSlotCorrectValue is a
    // public field that can change without notice. The returned reference points into the cache
    // and holds until the next rebuild.
    if (!_phraseSlotCorrectValueNormalizedNotSerialized || _normalizedFrom != phraseSlotCorrectValue) {
        _normalizedFrom = phraseSlotCorrectValue;
        _phraseSlotCorrectValueNormalizedNotSerialized =
            ReplaceSpecialCharacters(RemoveDiacritics(phraseSlotCorrectValue));
    }
    return *_phraseSlotCorrectValueNormalizedNotSerialized;
}

std::u32string OMBGameplayState::RemoveDiacritics(std::u32string_view s) {
    const std::u32string decomposed = engine::Utf8ToUtf32(engine::NormalizeNfd(engine::Utf32ToUtf8(s)));
    std::u32string out;
    for (char32_t c : decomposed)
        if (!engine::IsNonSpacingMark(c)) out.push_back(c);
    return out;
}

// "ß" has no canonical decomposition, so RemoveDiacritics leaves it in place. It becomes a single
// S, not two, which keeps one character per slot.
std::u32string OMBGameplayState::ReplaceSpecialCharacters(std::u32string_view s) {
    std::u32string out(s);
    for (char32_t& c : out)
        if (c == U'ß') c = U'S';
    return out;
}

std::u32string OMBGameplayState::GetCurrentDisplayString() const {
    return std::u32string(phraseSlotDisplayValue.begin(), phraseSlotDisplayValue.end());
}

bool OMBGameplayState::IsCurrentDisplayCorrectAnswer() {
    const std::u32string shown = GetCurrentDisplayString();
    if (shown == phraseSlotCorrectValue) return true;
    const std::u32string& normalized = phraseSlotCorrectValueNormalized();
    // The normalised form has one character per slot for letters; a phrase
    // where it has not (a slot that is a bare mark) solves only exactly.
    if (shown.size() != phraseSlotCorrectValue.size() || normalized.size() != phraseSlotCorrectValue.size())
        return false;
    // Each slot may match either form on its own, so for "ÉTÉ" both "ETE" and the mixed "ETÉ"
    // count as solved.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != phraseSlotCorrectValue[i] && shown[i] != normalized[i]) return false;
    return true;
}

// The level data, associated events, solve mode flag, chest type, multiplier and collected flag
// are not written, so a state filled from a save keeps whatever it held in those fields.
std::string OMBGameplayState::Serialize() const {
    Json slots = Json::array();
    // The enum's numbers go into the save, so renumbering the slot states would change the meaning
    // of levels already stored.
    for (OMBLetterSlotState s : phraseSlotState) slots.push_back(static_cast<int>(s));
    Json tokens = Json::array();
    for (const Json& t : tokenTransactionsMade) tokens.push_back(t);
    Json gems = Json::array();
    for (const Json& g : gemTransactionsMade) gems.push_back(g);

    Json save = Json::object();
    save["lvlI"] = levelIndex;
    save["rmvUs"] = removesUsed;
    save["lettPwpRmvd"] = CharArray(lettersPowerupRemoved);
    save["stEarn"] = starsEarned;
    save["hntUsd"] = hintsUsed;
    save["tknRem"] = tokensRemaining;
    save["evntRwd"] = eventReward;
    save["rtyAtt"] = retryAttempts;
    save["tknTrns"] = std::move(tokens);
    save["gmTrns"] = std::move(gems);
    save["lttPrch"] = CharArray(lettersPurchased);
    save["tutChar"] = Utf8(currentTutorialLetter);
    save["lvl"] = trackingLevel;
    save["cnsPurch"] = consonantsPurchased;
    save["vwlPurch"] = vowelsPurchased;
    save["phrsSS"] = std::move(slots);
    save["phrsSDV"] = CharArray(phraseSlotDisplayValue);
    save["phrSCV"] = engine::Utf32ToUtf8(phraseSlotCorrectValue);
    return engine::Dump(save);
}

bool OMBGameplayState::Deserialize(std::string_view dataString, OMBGameplayState& state) {
    Json data = engine::ParseJson(dataString);
    if (!data.is_object()) {
        // The stored form: the object's text written once more as a JSON string.
        const std::string inner = data.is_string() ? data.get<std::string>() : std::string(dataString);
        data = engine::ParseJson(inner);
    }
    // Nothing has been written to the state at this point, so this failure leaves it untouched.
    if (!data.is_object()) {
        engine::Log::Error("null loaded data");
        return false;
    }

    Reader r(data);
    r.Int("lvlI", state.levelIndex);
    r.Int("rmvUs", state.removesUsed);
    // The key must exist, but a value that is not an array leaves this field as it was. The
    // purchased letters and the shown characters further down are emptied in that case.
    if (const Json* v = r.At("lettPwpRmvd"); v && v->is_array() && !Chars(*v, state.lettersPowerupRemoved)) r.Fail();
    r.Int("stEarn", state.starsEarned);
    r.Int("hntUsd", state.hintsUsed);
    r.Int("tknRem", state.tokensRemaining);
    r.Int("evntRwd", state.eventReward);
    r.Int("rtyAtt", state.retryAttempts);
    if (const Json* v = r.At("tknTrns"))
        state.tokenTransactionsMade = v->is_array() ? std::vector<Json>(v->begin(), v->end()) : std::vector<Json>{};
    if (const Json* v = r.At("gmTrns"))
        state.gemTransactionsMade = v->is_array() ? std::vector<Json>(v->begin(), v->end()) : std::vector<Json>{};
    if (const Json* v = r.At("lttPrch")) {
        state.lettersPurchased.clear();
        if (v->is_array() && !Chars(*v, state.lettersPurchased)) r.Fail();
    }
    if (const Json* v = r.At("tutChar"); v && !OneChar(*v, state.currentTutorialLetter)) r.Fail();
    r.Int("lvl", state.trackingLevel);
    r.Int("cnsPurch", state.consonantsPurchased);
    r.Int("vwlPurch", state.vowelsPurchased);
    if (const Json* v = r.At("phrsSS"); v && v->is_array()) {
        std::vector<OMBLetterSlotState> slots;
        for (const Json& element : *v) {
            int s = -1;
            // A state the board does not know makes the save unreadable.
            if (!KnobValue::TryInt(element, s) || s < 0 || s > 2) {
                r.Fail();
                break;
            }
            slots.push_back(static_cast<OMBLetterSlotState>(s));
        }
        // Replaced as a whole, and not after any earlier failure, so a list cut short by an
        // unknown state does not reach the board.
        if (r.ok()) state.phraseSlotState = std::move(slots);
    }
    if (const Json* v = r.At("phrsSDV")) {
        state.phraseSlotDisplayValue.clear();
        if (v->is_array() && !Chars(*v, state.phraseSlotDisplayValue)) r.Fail();
    }
    if (const Json* v = r.At("phrSCV")) {
        if (v->is_string())
            state.phraseSlotCorrectValue = engine::Utf8ToUtf32(v->get<std::string>());
        else
            r.Fail();
    }
    return r.ok();
}
