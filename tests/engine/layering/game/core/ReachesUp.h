#pragma once

// The profile's folder reaching up to a screen: the layering test must refuse it.
#include "game/home/OrvHome.h"
// And past the game's own layer, to what is built on it.
#include "app/MainScene.h"
