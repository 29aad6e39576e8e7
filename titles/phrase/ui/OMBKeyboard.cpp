#include "titles/phrase/ui/OMBKeyboard.h"

#include "engine/text/Unicode.h"

const std::vector<std::vector<char32_t>>& OMBKeyboard::LettersPerRow() {
    static const std::vector<std::vector<char32_t>> rows{
        {U'Q', U'W', U'E', U'R', U'T', U'Y', U'U', U'I', U'O', U'P'},
        {U'A', U'S', U'D', U'F', U'G', U'H', U'J', U'K', U'L'},
        {KEY_QUIT, U'Z', U'X', U'C', U'V', U'B', U'N', U'M', KEY_BACKSPACE},
    };
    return rows;
}

bool OMBKeyboard::IsLetter(char32_t value) { return engine::IsLetter(value); }

bool OMBKeyboard::IsVowel(char32_t value) {
    switch (value) {
        case U'A': case U'E': case U'I': case U'O': case U'U':
        case U'a': case U'e': case U'i': case U'o': case U'u':
            return true;
        default:
            return false;
    }
}
