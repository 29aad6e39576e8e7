#pragma once
// Whether a text is an e-mail address of the plain form the sign-in and the
// e-mail offer accept, matched by hand in one pass (no backtracking):
//   local part: runs of a-z, 0-9 and ! # $ % & ' * + / = ? ^ _ ` { | } ~ -
//               joined by single dots;
//   "@";
//   domain: two or more labels joined by dots; a label is one letter or
//           digit, or a letter or digit, any letters, digits or hyphens, and
//           a letter or digit.
// Letters in any case; at most kMaxLength characters.
#include <cstddef>
#include <string_view>

namespace engine {

class EmailAddress {
public:
    static constexpr size_t kMaxLength = 254;
    static bool IsValid(std::string_view text);
};

}  // namespace engine
