/*
 * Makes the filter's mesh settable by field name.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

REGISTER_COMPONENT(MeshFilter, t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace eng
