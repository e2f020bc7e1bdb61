#pragma once
#include "engine/math/Math.hpp"

// The colours of the level-flow screens.
namespace UiPalette {
inline constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};          // behind a card, over the table
inline constexpr Engine::Color Card = Engine::Color::Hex(0xFFF6E5);  // cream
inline constexpr Engine::Color Ink = Engine::Color::Hex(0x4A2F1B);   // dark chocolate text
inline constexpr Engine::Color Light = Engine::Color::White();
inline constexpr Engine::Color Play = Engine::Color::Hex(0x4CB944);    // the main action: green
inline constexpr Engine::Color Advert = Engine::Color::Hex(0xF29F05);  // offers for a rewarded advert: orange
inline constexpr Engine::Color Quiet = Engine::Color::Hex(0xB8A58F);   // decline, restart, back
inline constexpr Engine::Color Link = Engine::Color::Hex(0x2F7FC1);    // policy links
inline constexpr Engine::Color Coin = Engine::Color::Hex(0xFFC83D);
inline constexpr Engine::Color Cover = Engine::Color::Hex(0xFFB65C);    // the transition's full-screen cover
inline constexpr Engine::Color Warning = Engine::Color::Hex(0xFF5A3C);  // "LAST SHOT!"
inline constexpr Engine::Color Pop = Engine::Color::Hex(0xFFF275);      // score pop-ups
inline constexpr Engine::Color Outline = Engine::Color::Hex(0x2B180C);  // the rim of texts over the table
}  // namespace UiPalette
