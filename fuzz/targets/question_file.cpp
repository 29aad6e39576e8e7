// A question file of a sub-category: split into lines and fields, each
// question read, then the bank written out as the debug pages show it.
#include "fuzz/support/FuzzInput.h"
#include "trivia/quiz/QuestionData.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    const ZBLSubCategoryData bank(hbfuzz::Text(data, size), "Fuzzed");
    std::size_t counted = 0;
    for (const auto& [difficulty, list] : bank.questionData) counted += list.size();
    if (counted != bank.QuestionCount()) __builtin_trap();
    (void)bank.ToString();
    return 0;
}
