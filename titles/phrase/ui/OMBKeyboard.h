#pragma once
// The phrase level's on-screen keyboard: its key codes, its layout and the
// character tests that level set-up and both titles' keyboards share.
// Characters are Unicode code points.
#include <vector>

#include "engine/object/Component.h"

class OMBKeyboard : public engine::Behaviour {
public:
    // Key codes that travel the letters' tap path.
    static constexpr char32_t KEY_QUIT = 7;
    static constexpr char32_t KEY_BACKSPACE = 8;

    // Three rows, left to right; the bottom row starts with quit and ends with backspace.
    static const std::vector<std::vector<char32_t>>& LettersPerRow();

    // A Unicode letter (accented letters and letters of any script count).
    static bool IsLetter(char32_t value);
    // A, E, I, O or U in either case; accented vowels are not.
    static bool IsVowel(char32_t value);
};
