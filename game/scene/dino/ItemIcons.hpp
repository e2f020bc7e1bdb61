#pragma once
#include <vector>

#include "engine/core/ObjectTemplate.hpp"

// Interface pictures of the nine kinds for the hint cloud, index k for kind k: a disc in the kind's
// colour with a lighter filling, sized up the ladder like the items themselves. Each is a UI element
// (RectTransform, Image) whose data gives its placement under a holder (IconTemplateData).
//   target: the level's goal, large;  recipe: the formula's icons (the cloud draws them smaller still).
std::vector<Engine::ObjectTemplatePtr> MakeItemIconTemplates();
std::vector<Engine::ObjectTemplatePtr> MakeRecipeIconTemplates();
