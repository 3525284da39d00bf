/*
 * Keeps each transform's local pose and derives the world matrix from it on demand. Setters store
 * local values and mark the subtree dirty; LocalToWorld rebuilds what is dirty at the next read,
 * parents first. World-space setters convert into the parent's space and end in the local setters.
 * Sibling order lives in the parent's child list, or in the World's root list when there is no
 * parent, and Unlink and Link change it as a pair.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// One counter serves all transforms, so every stamp handed out is new and larger than the last.
uint64_t NextStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

// A clean transform has only clean ancestors, because LocalToWorld refreshes the parent before
// clearing its own flag. The walk still visits the whole subtree when already dirty, so that a
// reader comparing stamps notices each change.
void Transform::MarkDirty() {
    changeStamp_ = NextStamp();
    if (dirty_) {
        // Descendants of a dirty transform are dirty already; only the stamps move on.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

// Sets both parts with one walk over the subtree instead of two.
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Applied right to left: scale, rotation, translation. A child at (1,0,0) under an
        // unrotated root at (10,0,0) with scale 2 lands at (12,0,0).
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(LocalToWorld()[3]); }

// Multiplied from the local rotations, not taken from the matrix, where scale is mixed in.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// A plain product per axis that ignores rotation: a child turned 90 degrees about z under a parent
// scaled (2,1,1) still reports (2,1,1), though its y axis is the stretched one.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_)
        SetLocalPosition(parent_->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's part is undone on the left: 90 degrees
    // wanted under a parent at 30 about the same axis gives 60.
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        SetLocalPose(parent_->InverseTransformPoint(p), glm::inverse(parent_->rotation()) * q);
    } else {
        SetLocalPose(p, q);
    }
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(p, 1.0f));
}

// With w = 0 the translation drops out, so only rotation and scale act; points use w = 1.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorld() * Vec4(v, 0.0f)); }

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = Rotation::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = Rotation::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object by the same rotation: (3,0,0) turned
    // 180 degrees about y around (1,0,0) lands at (-1,0,0).
    Vec3 p = point + r * (position() - point);
    SetPositionAndRotation(p, r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Too close to the target to give a direction, so the rotation is kept.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(Rotation::LookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// A transform counts as its own child here, which lets SetParent refuse itself as parent too.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::Unlink() {
    auto& list = parent_ ? parent_->children_ : owner_->world().rootsMutable();
    // A transform is in its list once; from the back, since the last ones
    // go first when a world or a big parent is torn down.
    auto at = std::find(list.rbegin(), list.rend(), this);
    // A reverse iterator's base lies one past its element, so it is advanced by one first to erase
    // the right entry.
    if (at != list.rend()) list.erase(std::next(at).base());
    parent_ = nullptr;
}

void Transform::Link(Transform* newParent, int index) {
    parent_ = newParent;
    auto& list = parent_ ? parent_->children_ : owner_->world().rootsMutable();
    // Out-of-range indexes are clamped: negative ones go first, and the huge index from SetParent
    // appends.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World pose and active state are read before Unlink, since both depend on the old parent
    // chain.
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    Unlink();
    Link(newParent, 1 << 30);
    // Otherwise the local values stay as they are and the object moves into the new parent's
    // space.
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent of scale 2 gives local 3; for a parent scale near zero
            // the world value is kept rather than divided.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
        } else {
            localPosition_ = p;
            localRotation_ = q;
            localScale_ = s;
        }
    }
    dirty_ = false;  // force the full descent below
    MarkDirty();
    owner_->world().OnParentChanged(*owner_, wasActive);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->world().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts after removal: in A, B, C, moving A to 2 gives B, C, A. The pose does not
// depend on order, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    Transform* p = parent_;
    Unlink();
    Link(p, index);
}

// Each part is matched against direct children only, and the first of equal names wins without
// trying the others. Empty parts are skipped, so "/A//B" equals "A/B", and an empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

}  // namespace eng
