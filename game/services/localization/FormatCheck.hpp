#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Localization::Internal {

// The widest padding or longest precision a localised format may ask for. Texts are short lines on
// a phone screen; a larger number can only be a slip, and would make formatting take gigabytes.
inline constexpr int MaxFormatWidth = 64;

// What makes `format` unsafe to hand to the formatter, or nothing: a replacement field whose width
// or precision is above MaxFormatWidth, or is taken from an argument ("{0:{1}}"). Formats that are
// merely malformed are left to the formatter, which refuses them.
std::optional<std::string> FindFormatProblem(std::string_view format);

// Whether `text` is UTF-8 without NUL characters: what a table of texts must be.
bool IsText(std::string_view text);

}  // namespace Localization::Internal
