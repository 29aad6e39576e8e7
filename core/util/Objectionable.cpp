/*
 * Loads the word list on the first check, keeps it in class-wide storage and looks for each word
 * as a plain substring of the given text. Valid goes through FoundObjectionable, which calls
 * Initialize itself, so callers need no setup. ResetStatics makes the next check load again.
 */
#include "core/util/Objectionable.h"

#include <optional>

#include "engine/resources/Resources.h"

std::vector<std::string> Objectionable::objectionables;
bool Objectionable::initialized = false;

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void Objectionable::Initialize() {
    if (initialized) return;
    // Set before the load, so a missing resource leaves an empty list that accepts every name and
    // is not tried again until ResetStatics.
    initialized = true;
    objectionables.clear();
    std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
    if (!text) return;
    size_t start = 0;
    // For "ab\ncd" the pieces start at 0 and 3; the last one ends at 5, so start becomes 6 and the
    // loop stops.
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string entry;
        // Spaces, punctuation and a carriage return are dropped: "Foo bar\r" is stored as
        // "Foobar".
        for (size_t i = start; i < end; ++i)
            if (IsAsciiLetterOrDigit((*text)[i])) entry += (*text)[i];
        // An empty entry (a blank line, or the piece after a final line feed)
        // would occur in every text and refuse every name.
        if (!entry.empty()) objectionables.push_back(std::move(entry));
        start = end + 1;
    }
}

std::string Objectionable::FoundObjectionable(std::string_view words) {
    Initialize();
    for (const std::string& entry : objectionables) {
        std::string lower;
        lower.reserve(entry.size());
        for (char c : entry) lower += AsciiLower(c);
        if (words.find(lower) != std::string_view::npos) return lower;
    }
    return {};
}

bool Objectionable::Valid(std::string_view words) { return FoundObjectionable(words).empty(); }

void Objectionable::ResetStatics() {
    objectionables.clear();
    initialized = false;
}
