#pragma once
// World positions to screen pixels (origin at the bottom left, y up) for a
// camera given by its view and projection matrices. z is the distance in
// front of the camera along its view direction: negative behind it.
#include "platform/core/Math.h"

namespace eng {

Vec3 WorldToScreenPoint(const Mat4& view, const Mat4& projection, Vec3 world, Vec2 screenSize);

}  // namespace eng
