/*
 * Builds the tree by sorting box numbers rather than boxes. Build fills order_ with 0 to n-1,
 * Split partitions ranges of it recursively and records the nodes, and Build then copies boxes and
 * ids out in that order, so that each leaf is one contiguous run. source_ is set only while Build
 * runs, as Split reads the boxes through it.
 */
#include "platform/render/CullTree.h"

#include <algorithm>

namespace eng {
namespace {
constexpr uint32_t kLeafSize = 4;
constexpr int kMaxDepth = 48;  // the query's stack holds two entries per level
}  // namespace

void CullTree::Clear() {
    nodes_.clear();
    leafBoxes_.clear();
    leafIds_.clear();
}

void CullTree::Build(const std::vector<Bounds>& boxes, const std::vector<uint32_t>& ids) {
    Clear();
    // Extra entries in the longer list are ignored.
    const uint32_t n = static_cast<uint32_t>(std::min(boxes.size(), ids.size()));
    if (n == 0) return;
    source_ = &boxes;
    order_.resize(n);
    centres_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        order_[i] = i;
        centres_[i] = boxes[i].center();
    }
    nodes_.reserve(2 * (n / kLeafSize + 1));
    nodes_.emplace_back();
    Split(0, 0, n, 0);
    leafBoxes_.resize(n);
    leafIds_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        leafBoxes_[i] = boxes[order_[i]];
        leafIds_[i] = ids[order_[i]];
    }
    source_ = nullptr;
}

void CullTree::Split(uint32_t node, uint32_t begin, uint32_t end, int depth) {
    const auto& boxes = *source_;
    Bounds box = boxes[order_[begin]];
    Bounds centres{centres_[order_[begin]], centres_[order_[begin]]};
    for (uint32_t i = begin + 1; i < end; ++i) {
        box.Encapsulate(boxes[order_[i]].min);
        box.Encapsulate(boxes[order_[i]].max);
        centres.Encapsulate(centres_[order_[i]]);
    }
    nodes_[node].box = box;
    const Vec3 spread = centres.size();
    // Boxes whose centres coincide cannot be told apart by a split, so such a leaf may hold more
    // than four.
    if (end - begin <= kLeafSize || depth >= kMaxDepth || (spread.x <= 0 && spread.y <= 0 && spread.z <= 0)) {
        nodes_[node].first = begin;
        nodes_[node].count = end - begin;
        return;
    }
    // Halve the boxes along the axis their centres spread most on.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    // Ten boxes split into 5 and 5, then each five into leaves of 2 and 3.
    const uint32_t mid = begin + (end - begin) / 2;
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [&](uint32_t a, uint32_t b) { return centres_[a][axis] < centres_[b][axis]; });
    const uint32_t left = static_cast<uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    // Indexed afresh, since adding the children may have moved the vector's storage.
    nodes_[node].first = left;
    nodes_[node].count = 0;
    Split(left, begin, mid, depth + 1);
    Split(left + 1, mid, end, depth + 1);
}

}  // namespace eng
