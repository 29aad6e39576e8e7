/*
 * Cuts one tab-separated level line into id, level number, clue and phrase, upper-casing the last
 * two, while promo values bypass that path and are stored unchanged.
 */
#include "titles/phrase/OMBLevelObject.h"

#include <algorithm>
#include <vector>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Runs one step past the last character so that the final field is closed too: "7\t3" gives
    // "7" and "3", and an empty line gives one empty field.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t') continue;
        fields.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    return fields;
}

}  // namespace

OMBLevelObject::OMBLevelObject(std::string_view line) {
    const std::vector<std::string_view> fields = SplitTabs(line);
    // The fields are views into `line`, so the members below take their own strings from them.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    id = std::string(field(0));
    if (!engine::TryParse(field(1), levelIndex, engine::NumberStyles::Integer, engine::Culture::Invariant()))
        levelIndex = 0;
    clue = engine::ToUpperInvariant(field(2));
    phrase = engine::ToUpperInvariant(field(3));
}

std::string OMBLevelObject::PhraseWithoutBlanks() const {
    std::string out = phrase;
    // remove only moves the kept characters forward; erase then cuts the leftover tail.
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

void OMBPromoCategoriesLevelObject::SetData(std::string promoID, int promoLevelIndex, std::string promoPhrase,
                                            std::string promoClue) {
    id = std::move(promoID);
    levelIndex = promoLevelIndex;
    phrase = std::move(promoPhrase);
    clue = std::move(promoClue);
}
