#pragma once
#include <memory>

#include "engine/render/RenderTexture.hpp"
#include "game/scene/dino/DinoSkins.hpp"

class Collection;

// The design-time pictures of the skins: a flat drawing of each dinosaur in its palette with its
// features, on a see-through ground. Drawn on the CPU, so every tile shows something distinct even
// where nothing can render the models (headless runs, tests); the photographs replace them where a
// renderer exists.
std::shared_ptr<const Engine::RenderTexture> DrawSkinPicture(const DinoSkin& skin, int width = 192, int height = 128);

// A padlock on a see-through ground, for the lock icons.
std::shared_ptr<const Engine::RenderTexture> DrawPadlock();

// Gives every collectible of the collection without a design-time picture the drawing of its skin
// (made once per skin and run).
void GiveSkinPictures(const Collection& collection);
