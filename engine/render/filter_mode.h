#pragma once
// How a picture is sampled when it is drawn larger or smaller than its pixels.
#include "engine/render/named_enum.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };
VR_NAMED_ENUM(FilterMode, "Point", "Bilinear");

}  // namespace engine
