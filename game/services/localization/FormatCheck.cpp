#include "game/services/localization/FormatCheck.hpp"

#include <algorithm>
#include <cctype>

namespace Localization::Internal {

std::optional<std::string> FindFormatProblem(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '{') continue;
    if (i + 1 < format.size() && format[i + 1] == '{') {
      ++i;  // an escaped brace
      continue;
    }
    const std::size_t close = format.find_first_of("{}", i + 1);
    if (close == std::string_view::npos) return std::nullopt;  // unclosed: the formatter refuses it
    if (format[close] == '{') return "takes a width or precision from an argument";
    const std::string_view field = format.substr(i + 1, close - i - 1);
    const std::size_t colon = field.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view options = field.substr(colon + 1);
      for (std::size_t d = 0; d < options.size();) {
        if (!std::isdigit(static_cast<unsigned char>(options[d]))) {
          ++d;
          continue;
        }
        long value = 0;
        std::size_t end = d;
        while (end < options.size() && std::isdigit(static_cast<unsigned char>(options[end]))) {
          if (value <= MaxFormatWidth) value = value * 10 + (options[end] - '0');
          ++end;
        }
        if (value > MaxFormatWidth)
          return "asks for a width or precision of " +
                 std::string(options.substr(d, std::min<std::size_t>(end - d, 12))) + (end - d > 12 ? "..." : "") +
                 " (at most " + std::to_string(MaxFormatWidth) + ")";
        d = end;
      }
    }
    i = close;
  }
  return std::nullopt;
}

bool IsText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace Localization::Internal
