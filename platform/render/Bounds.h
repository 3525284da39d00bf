#pragma once
// Renderers share the engine's one box type with the colliders.
#include "platform/core/Bounds.h"
