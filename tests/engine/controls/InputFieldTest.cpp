// Text entry: focus, typing, content rules, the character limit and the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace engine::controlstest {
namespace {

using CT = InputField::ContentType;

class InputFieldTest : public ControlsTest {
protected:
    // Builds a field with its label and placeholder, plus a button well away from it for taking
    // focus off. The base SetUp runs first because the canvas helpers belong to that fixture.
    void SetUp() override {
        ControlsTest::SetUp();
        GameObject* canvas = MakeCanvas();
        Image& bg = MakePanel(canvas, "Field", {540, 960}, {600, 100});
        field = &bg.gameObject().AddComponent<InputField>();
        label = &GameObject::Create<RectTransform>("Text", &bg.gameObject())->AddComponent<Text>();
        placeholder = &GameObject::Create<RectTransform>("Placeholder", &bg.gameObject())->AddComponent<Text>();
        // With both texts out of raycasts, a tap in the middle of the field hits its background
        // image.
        label->SetRaycastTarget(false);
        placeholder->SetRaycastTarget(false);
        placeholder->SetText("Enter a code");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged().AddListener([this](const std::string& t) { values.push_back(t); });
        field->onEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
        MakeButton(canvas, "Elsewhere", {540, 300});
        Step();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Every text passed to onValueChanged and onEndEdit, in order, so the tests can check how
    // often each fired as well as with what.
    std::vector<std::string> values, ended;
};

// Typing is handled one character at a time, which is why "ab" reports both "a" and "ab". The
// second string erases both characters, adds "z" and ends the edit with the newline, after which
// typing no longer reaches the field.
TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    EXPECT_FALSE(testing::TypeText("abc"));
    EXPECT_EQ(field->text(), "");
    testing::Tap("Canvas/Field");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(testing::TypeText("ab"));
    EXPECT_EQ(values, (std::vector<std::string>{"a", "ab"}));
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(label->text(), "ab");
    testing::TypeText("\b\bz\n");
    EXPECT_EQ(field->text(), "z");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"z"}));
    testing::TypeText("q");
    EXPECT_EQ(field->text(), "z");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    testing::Tap("Canvas/Field");
    testing::TypeText("hi");
    testing::Tap("Canvas/Elsewhere");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
}

struct TypeCase {
    const char* name;
    CT type;
    // Counted in characters, with 0 for no limit.
    int limit;
    const char* typed;
    const char* expect;
};

class ContentTest : public InputFieldTest, public ::testing::WithParamInterface<TypeCase> {};

// Each row is checked by two routes, keystrokes and SetText. SetText replaces what was typed, so
// both must arrive at the same string from the same input.
TEST_P(ContentTest, TypedTextFollowsTheContentTypeAndLimit) {
    const TypeCase& c = GetParam();
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    testing::Tap("Canvas/Field");
    testing::TypeText(c.typed);
    EXPECT_EQ(field->text(), c.expect);
    // Setting the text from code goes through the same rules.
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentTest,
    ::testing::Values(TypeCase{"StandardKeepsAll", CT::Standard, 0, "a1 !é", "a1 !é"},
                      TypeCase{"LimitCountsCharacters", CT::Standard, 3, "héllo", "hél"},
                      TypeCase{"IntegerDigitsAndLeadingMinus", CT::IntegerNumber, 0, "-12-3a4", "-1234"},
                      TypeCase{"IntegerLimit", CT::IntegerNumber, 2, "98765", "98"},
                      TypeCase{"AlphanumericAsciiOnly", CT::Alphanumeric, 0, "ab_C9 é", "abC9"},
                      TypeCase{"NameCapitalisesWords", CT::Name, 0, "jOHN  o'neil", "John O'neil"},
                      TypeCase{"NameLettersBeyondAscii", CT::Name, 0, "émile zola", "Émile Zola"},
                      TypeCase{"NameNoLeadingSpace", CT::Name, 0, " ann''e", "Ann'e"},
                      TypeCase{"EmailOneAtNoDoubleDot", CT::EmailAddress, 0, "a..b@@c.d e", "a.b@c.de"},
                      TypeCase{"PasswordKeepsAll", CT::Password, 4, "s3cr3t", "s3cr"}),
    [](const auto& info) { return std::string(info.param.name); });

// The mask has one star per character, so "héllo" gives five although it is six bytes long. The
// label has rich text turned off, or the tags would be read as formatting instead of shown.
TEST_F(InputFieldTest, PasswordsShowMaskedAndMarkupShowsAsTyped) {
    field->SetContentType(CT::Password);
    field->SetText("héllo");
    EXPECT_EQ(label->text(), "*****");
    field->SetContentType(CT::Standard);
    field->SetText("<b>bold</b>");
    EXPECT_EQ(label->text(), "<b>bold</b>");
    EXPECT_FALSE(label->supportRichText());
}

// A lower limit is applied to the existing text at once and counts as a change, so it notifies.
// SetTextWithoutNotify still updates the label but leaves the list of values at two.
TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndCodeChangesNotify) {
    field->SetText("abcdef");
    field->SetCharacterLimit(4);
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_EQ(values, (std::vector<std::string>{"abcdef", "abcd"}));
    field->SetTextWithoutNotify("xy");
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(label->text(), "xy");
}

// The same key does three things: it adds a line, ends the edit, or is filtered out. Changing the
// line type does not itself end the edit, since only one ending is recorded. The line break typed
// earlier survives until single-line text is set, where breaks and tabs are removed.
TEST_F(InputFieldTest, LineTypesDecideWhatReturnDoes) {
    field->SetLineType(InputField::LineType::MultiLineNewline);
    testing::Tap("Canvas/Field");
    testing::TypeText("a\nb");
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(field->isFocused());
    field->SetLineType(InputField::LineType::MultiLineSubmit);
    testing::TypeText("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"a\nb"}));
    field->SetLineType(InputField::LineType::SingleLine);
    field->SetText("one\ntwo\tthree");
    EXPECT_EQ(field->text(), "onetwothree");
}

TEST_F(InputFieldTest, BrokenUtf8IsReplacedNotTrusted) {
    field->SetCharacterLimit(3);
    // The length is given explicitly, and "bc" is a separate literal because b and c are hex
    // digits that would otherwise extend the last escape. The first bad byte can never occur in
    // UTF-8; the second opens a pair that is not completed. Each becomes one replacement
    // character, which fills the limit of 3 and cuts "bc".
    field->SetText(std::string("a\xff\xc3", 3) + "bc");
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Tapping and activating from code are both refused, so the check cannot sit in the pointer
// handling alone.
TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->SetInteractable(false);
    testing::Tap("Canvas/Field");
    EXPECT_FALSE(field->isFocused());
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

// The edit ends inside SetActive, with no frame in between, and the typed text is still reported.
TEST_F(InputFieldTest, DisablingAFocusedFieldEndsTheEdit) {
    testing::Tap("Canvas/Field");
    testing::TypeText("x");
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace engine::controlstest
