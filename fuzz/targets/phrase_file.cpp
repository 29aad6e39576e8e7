// The phrase title's outside text: with a first byte below 128 the rest is a
// level file through OMBDataParser::ParseRawText, otherwise a stored level
// through OMBGameplayState::Deserialize (whatever reads is written again and
// must read back to the same text).
#include "fuzz/support/FuzzInput.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string_view text = hbfuzz::Text(data + 1, size - 1);
    if (data[0] < 128) {
        if (auto levels = OMBDataParser::ParseRawText(text))
            for (const OMBLevelObject& level : *levels) (void)level.PhraseWithoutBlanks();
        return 0;
    }
    OMBGameplayState state;
    if (!OMBGameplayState::Deserialize(text, state)) return 0;
    const std::string written = state.Serialize();
    OMBGameplayState again;
    if (!OMBGameplayState::Deserialize(written, again) || again.Serialize() != written) __builtin_trap();
    (void)state.IsCurrentDisplayCorrectAnswer();
    return 0;
}
