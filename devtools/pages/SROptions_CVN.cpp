/*
 * Builds its page from the level title rows shared with SROptions_OMB, plus a position read-out
 * and four buttons that pass 1, 10, 100 or 1000 to the parser's level index.
 */
#include "devtools/pages/SROptions_CVN.h"

#include "devtools/pages/SROptions_OMB.h"
#include "titles/answers/CVNDataParser.h"

SROptions_CVN::SROptions_CVN() {
    SROptions_OMB::AddLevelTitleRows(*this, false);
    AddValue("CurrentQuestionIndex", "Current Question Index", "Game", 104, [] {
        CVNDataParser* parser = CVNDataParser::Instance();
        return parser ? std::to_string(parser->GetLevelIndex()) + "/" + std::to_string(parser->GetMaxLevels())
                      : std::string();
    });
    for (int step : {1, 10, 100, 1000}) {
        const std::string suffix = std::to_string(step);
        AddAction("ModifyLevelIndex" + suffix, "Modify Level Index " + suffix, "Game", 104, [step] {
            CVNDataParser* parser = CVNDataParser::Instance();
            if (!parser) return;
            parser->ModifyLevelIndex(step);
            // The lambda holds just `step` and no page, so the re-read goes through
            // NotifyPropertyChanged.
            NotifyPropertyChanged("CurrentQuestionIndex");
        });
    }
}
