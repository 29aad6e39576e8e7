#pragma once
// One phrase of a level file. Lines read "id TAB level TAB clue TAB phrase";
// the clue and the phrase are upper-cased by the invariant rules, so accented
// letters keep their accents ("café" becomes "CAFÉ").
#include <string>
#include <string_view>

class OMBLevelObject {
public:
    std::string id;
    // The number written in the file; selection goes by the line's position.
    int levelIndex = 0;
    // Upper case; words apart by single blanks; every other character is a slot.
    std::string phrase;
    std::string clue;

    OMBLevelObject() = default;
    // One file line. Fields past the fourth are ignored, missing ones stay
    // empty (the file parser skips such lines before they get here), and a
    // level that is no integer reads as 0.
    explicit OMBLevelObject(std::string_view line);

    // The phrase with its blanks taken out: one character per answer slot.
    std::string PhraseWithoutBlanks() const;
};

// A phrase of the server-fed promo categories: its values are kept as given.
class OMBPromoCategoriesLevelObject : public OMBLevelObject {
public:
    void SetData(std::string promoID, int promoLevelIndex, std::string promoPhrase, std::string promoClue);
};
