/*
 * Lists the animations and gives each its name through a table indexed by the enumerator's number.
 * The numbers therefore serve twice, as the animator's parameter values and as positions in that
 * table, and a change must suit both.
 */
#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

// The animations a dinosaur model can play. Each value is written as it is into the model animator's
// integer parameter "animation"; the model's state machine maps it to a clip.
enum class DinoAnimations : std::int32_t {
  // The values run from 0 to 28 without gaps. Add a new one at the end: inserting or reordering
  // would make the animator receive different numbers for existing animations and shift the names
  // below.
  None = 0,
  IdleA = 1,
  Dino_Happy = 2,
  Hello = 3,
  Stun = 4,
  Eat = 5,
  Attack = 6,
  Damage = 7,
  Die = 8,
  DieB = 9,
  Jump = 10,
  Yes = 11,
  No = 12,
  Sick = 13,
  Jump_Ground = 14,
  Ground_Walk = 15,
  Ground_Walk_L = 16,
  Ground_Walk_R = 17,
  Run = 18,
  Run_L = 19,
  Run_R = 20,
  Walk = 21,
  Walk_L = 22,
  Walk_R = 23,
  Dino_Ground_Walk_B = 24,
  Dino_Ground_Walk_B_R = 25,
  Dino_Ground_Walk_B_L = 26,
  Dino_CuteA = 27,
  Dino_Jump_Eat = 28,
};

// The name of a value; empty for a value outside the enumeration.
constexpr std::string_view ToString(DinoAnimations value) {
  // Entry i must name the enumerator with value i, and nothing checks this at compile time:
  // leaving out "Sick" at 13 would make value 13 read "Jump_Ground". The views point at string
  // literals, so a returned name stays valid after the local array is gone.
  constexpr std::string_view names[] = {"None",
                                        "IdleA",
                                        "Dino_Happy",
                                        "Hello",
                                        "Stun",
                                        "Eat",
                                        "Attack",
                                        "Damage",
                                        "Die",
                                        "DieB",
                                        "Jump",
                                        "Yes",
                                        "No",
                                        "Sick",
                                        "Jump_Ground",
                                        "Ground_Walk",
                                        "Ground_Walk_L",
                                        "Ground_Walk_R",
                                        "Run",
                                        "Run_L",
                                        "Run_R",
                                        "Walk",
                                        "Walk_L",
                                        "Walk_R",
                                        "Dino_Ground_Walk_B",
                                        "Dino_Ground_Walk_B_R",
                                        "Dino_Ground_Walk_B_L",
                                        "Dino_CuteA",
                                        "Dino_Jump_Eat"};
  const auto index = static_cast<std::int32_t>(value);
  // Both bounds are tested before indexing, since a cast integer can hold any number. With 29
  // names, 28 gives "Dino_Jump_Eat", while -1 and 29 give an empty view.
  return index >= 0 && index < static_cast<std::int32_t>(std::size(names)) ? names[index] : std::string_view();
}
