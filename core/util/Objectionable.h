#pragma once
// Checks a player-chosen name against the packaged list of forbidden words
// ("data/objectionables", one word per line, loaded once per run).
#include <string>
#include <string_view>
#include <vector>

class Objectionable {
public:
    static constexpr const char* kResourcePath = "data/objectionables";

    // True when no listed word occurs in `words`. Callers pass lower-cased text.
    static bool Valid(std::string_view words);
    // The first listed word (lower-cased) that occurs in `words`, or "".
    static std::string FoundObjectionable(std::string_view words);

    // Forgets the loaded list (a fresh engine may package another one).
    static void ResetStatics();

    static std::vector<std::string> objectionables;
    static bool initialized;

private:
    static void Initialize();
};
