#pragma once
#include <memory>

#include "engine/anim/AnimatorController.hpp"
#include "game/gameplay/dino/DinoAnimations.hpp"

// The dinosaur model's state machine: one state per animation it has a clip for, named after the
// DinoAnimations value, entered from any state when the integer parameter "animation" holds that value.
// Clips (seconds): IdleA (breathing, tail sway; loops 2), Hello (hop and wave; 1), Yes (nods with arms
// up; 1), Eat (the jaw opens and shuts; 0.5), Jump (victory hops, jaw open; loops 0.8), Sick (slumps
// and holds it; 1), Dino_Happy (wiggle and a grin; 1), Stun (dizzy wobble, eyes squeezed; 1).
// A value with no clip leaves the model in the state it is in.
std::shared_ptr<const Engine::AnimatorController> DinoAnimatorController();

// Whether the model has a clip for the value.
bool DinoHasClip(DinoAnimations animation);
