#pragma once
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "game/presentation/icons/ModelIcons.hpp"

// Interface pictures of the nine kinds for the hint cloud, index k for kind k, sized up the ladder like
// the items themselves. Each is a UI element (RectTransform, Image) whose data gives its placement
// under a holder (IconTemplateData). It shows the photograph of its food's own model once the slot of
// that kind holds one (ComposeItemIconPhotographer); until then, and wherever nothing renders, a drawn
// picture in the food's colours and outline: a cookie, a muffin in its cup, a cupcake, a donut with
// its hole, a stack of pancakes, a square waffle, a cheesecake, a chocolate cake, a pie.
//   target: the level's goal, large;  recipe: the formula's icons (the cloud draws them smaller still).
std::vector<ModelPictureSlot> MakeItemPictureSlots();
std::vector<Engine::ObjectTemplatePtr> MakeItemIconTemplates(const std::vector<ModelPictureSlot>& slots = {});
std::vector<Engine::ObjectTemplatePtr> MakeRecipeIconTemplates(const std::vector<ModelPictureSlot>& slots = {});

// A camera of its own, far from the table, that photographs each food's model into its slot on the
// first frame.
ModelIconPhotographer& ComposeItemIconPhotographer(Engine::Scene& scene, const std::vector<ModelPictureSlot>& slots);
