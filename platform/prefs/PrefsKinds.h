#pragma once
// The kind stored beside each value of the preference table, so that an
// integer never reads as a string. The store writes it and the salvage of a
// damaged file reads it: both must agree on the numbers, which are part of
// the file.

namespace eng::prefs_kind {

constexpr int kInt = 1;
constexpr int kString = 2;

}  // namespace eng::prefs_kind
