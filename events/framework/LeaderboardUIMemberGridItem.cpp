/*
 * Fills one leaderboard row from a player entry, touching just the widgets that are set. The
 * placeholder avatar takes both its colour and its initial from the name, so a refill with the
 * same name looks the same.
 */
#include "events/framework/LeaderboardUIMemberGridItem.h"

#include <cctype>

#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/framework/LeaderboardPlayerInfo.h"
#include "ui/widgets/NumberAbbreviation.h"

namespace {

// A soft colour per player, so neighbouring placeholders differ.
engine::Color AvatarColour(const std::string& name) {
    static const engine::Color palette[] = {
        {0.36f, 0.27f, 0.78f, 1}, {0.25f, 0.71f, 0.42f, 1}, {1.0f, 0.54f, 0.24f, 1}, {0.24f, 0.55f, 1.0f, 1}};
    // The sum of the bytes picks the colour: "Al" is 65 + 108 = 173, and 173 % 4 = 1 gives the
    // second one. An empty name gives the first.
    unsigned sum = 0;
    for (unsigned char c : name) sum += c;
    return palette[sum % 4];
}

}  // namespace

void LeaderboardUIMemberGridItem::UpdateUIFromMember(const LeaderboardPlayerInfo& member) {
    if (rank) rank->SetText(std::to_string(member.getRank()));
    if (playerName) playerName->SetText(member.getName());
    if (apples) apples->SetText(NumberAbbreviation::GetNumber(engine::Decimal(member.getApples())));
    if (avatar) avatar->SetColor(AvatarColour(member.getName()));
    if (avatarInitial) {
        // The first character, whole even when it takes several bytes.
        const std::string name = member.getName();
        std::string initial;
        for (size_t i = 0; i < name.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            // UTF-8 continuation bytes have the form 10xxxxxx, so the loop copies them after the
            // lead byte and stops at the next character.
            if (i > 0 && (c & 0xC0) != 0x80) break;
            initial += i == 0 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        }
        avatarInitial->SetText(initial);
    }
}
