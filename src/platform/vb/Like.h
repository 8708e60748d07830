#pragma once
#include <string_view>

namespace vb {

// The runtime's Like operator with binary comparison (letter case counts): "*" any run of
// characters, "?" one character, "#" one digit 0-9, "[list]" / "[!list]" one character in / not in
// the list, ranges written "a-z". Characters count as code points. An unclosed "[" raises error 93.
bool Like(std::string_view text, std::string_view pattern);

}  // namespace vb
