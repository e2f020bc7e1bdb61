#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// The code points of a UTF-8 text. A byte that does not start a valid sequence (a stray
// continuation byte, an overlong or truncated sequence, a surrogate, a value above U+10FFFF)
// becomes one U+FFFD and decoding goes on with the next byte.
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);

}  // namespace Engine::Utf8
