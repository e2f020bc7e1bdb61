#pragma once
// A player's finger on a headless scene, one frame per pointer event (see engine/input/PointerScript.hpp
// for the plain presses): taps on UI elements, launches of the waiting item, and what a panel shows.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/ui/CanvasGroup.hpp"

class Item;
class ItemDrag;
class Panel;

namespace TestSupport {

// Presses and releases the pointer on the centre of a UI element (two frames); a failure when the
// object is not a UI element.
void TapOn(Engine::Scene& scene, const Engine::TestClock& clock, const Engine::GameObject& element);

// The next item waiting at the front, if any.
Item* WaitingItem(Engine::Scene& scene);

// Presses on the middle of the waiting item, slides it over 12 frames to x (across the view, at the
// depth the drag reads the pointer), waits two frames and lets go, as a player launches it. With
// `drag`, a failure unless the press picked the item up.
void Shoot(Engine::Scene& scene, const Engine::TestClock& clock, float x, ItemDrag* drag = nullptr);

// The group is active, opaque and takes touches; IsTouchable also wants it at full size (so not
// still growing in or shrinking away).
bool IsVisible(const Engine::CanvasGroup* group);
bool IsTouchable(const Engine::CanvasGroup* group);
// The panel has finished appearing (its content touchable) / is hidden (its content inactive).
bool IsShown(const Panel& panel);
bool IsHidden(const Panel& panel);

}  // namespace TestSupport
