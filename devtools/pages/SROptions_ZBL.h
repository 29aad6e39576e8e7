#pragma once
// The main quiz's title page (also the premium and sports titles'): the
// quiz's QA switches and counters, expert, streak and mission shortcuts, and
// links to the shared pages. The religious edition's page shares its rows.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_ZBL : public MaxaroonSROptionsParent<SROptions_ZBL> {
public:
    SROptions_ZBL();

    // The rows of both quiz title pages; the religious edition's page leaves
    // out the timer, gift, mission, picture and promo rows.
    static void AddQuizRows(MaxaroonSROptionsParent<>& page, bool religiousEdition);
    // "{correct} / {seen} = {percent}", the percent rounded half to even, 0
    // when nothing was seen.
    static std::string AnswerPercentText(int correct, int seen);
    // Setting auto-answer keeps fast mode on once it was on, and sets it with
    // auto-answer.
    static void SetAutoAnswer(MaxaroonSROptionsParent<>& page, bool on);
};
