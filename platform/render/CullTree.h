#pragma once
// A bounding-volume tree over boxes, for finding what a view volume sees
// without testing every box. Built top-down over a list of boxes (rebuilt
// when the list changes); boxes that move go elsewhere (see Renderer), so
// a built tree is only ever queried.
#include <cstdint>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Frustum.h"

namespace eng {

class CullTree {
public:
    // `ids[i]` names `boxes[i]`; queries report ids.
    void Build(const std::vector<Bounds>& boxes, const std::vector<uint32_t>& ids);
    void Clear();
    bool empty() const { return nodes_.empty(); }

    // Calls `found(id)` for each box that intersects the frustum.
    template <class Found>
    void Query(const Frustum& frustum, Found&& found) const {
        if (nodes_.empty()) return;
        // A node wholly inside the view volume hands over all its boxes untested.
        struct Visit {
            uint32_t node;
            bool inside;
        };
        Visit stack[64];
        int top = 0;
        stack[top++] = {0, false};
        while (top > 0) {
            const Visit v = stack[--top];
            const Node& n = nodes_[v.node];
            bool inside = v.inside;
            if (!inside) {
                const Frustum::Overlap o = frustum.Classify(n.box);
                if (o == Frustum::Overlap::Outside) continue;
                inside = o == Frustum::Overlap::Inside;
            }
            if (n.count > 0) {
                for (uint32_t i = n.first; i < n.first + n.count; ++i)
                    if (inside || frustum.Intersects(leafBoxes_[i])) found(leafIds_[i]);
            } else if (top + 2 <= 64) {
                stack[top++] = {n.first, inside};
                stack[top++] = {n.first + 1, inside};
            }
        }
    }

private:
    struct Node {
        Bounds box;
        uint32_t first = 0;  // leaf: first box; inner: left child (the right one follows it)
        uint32_t count = 0;  // boxes in a leaf; 0 for an inner node
    };
    void Split(uint32_t node, uint32_t begin, uint32_t end, int depth);

    std::vector<Node> nodes_;
    std::vector<Bounds> leafBoxes_;
    std::vector<uint32_t> leafIds_;
    std::vector<uint32_t> order_;
    std::vector<Vec3> centres_;
    const std::vector<Bounds>* source_ = nullptr;
};

}  // namespace eng
