/*
 * Keeps local position, rotation and scale per node and derives world values by walking up the
 * parents at each call, so nothing cached can go stale. World setters convert into the parent's
 * space and go through the local setters, which report real changes to the engine by MarkChanged.
 * SetParent relinks the node and keeps child lists, scene roots and the scene pointers of the
 * whole subtree in step.
 */
#include "engine/core/Engine.h"

namespace prowl {

Vector3 Transform::position() const {
  Vector3 p = localPosition_;
  // Each ancestor scales, then rotates, then shifts the point. Local (1,0,0) under an unrotated
  // parent at (10,0,0) with scale 2 gives (12,0,0).
  for (const Transform* t = parent_; t; t = t->parent_)
    p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
  return p;
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Parents multiply from the left, so the child's own rotation applies first.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

// Multiplies per axis up the chain; rotations between the levels play no part.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

// Lists this node and its subtree as changed, since world values below depend on it. Without a
// current engine there is no list to join.
void Transform::MarkChanged() {
  if (changeSlot_ >= 0) return;  // listed already, and its subtree with it
  Engine* e = Engine::TryCurrent();
  if (!e) return;
  e->NoteChanged(*this);
  for (Transform* k : children_) k->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Compares exact components, so q and -q count as different although they turn the same way.
  if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z && q.w == localRotation_.w) return;
  localRotation_ = q;
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkChanged();
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// World rotation is parent times local, so the parent's inverse on the left yields the local part.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
  // An axis with zero scale has no inverse; it maps to 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
  Vector3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, which also refuses making a node its own parent.
  for (const Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  Engine& e = Engine::Current();
  // Read before relinking, because both depend on the old parent chain. The scale is not recorded,
  // so the world scale can change with the new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  SceneData*& scene = ObjectAccess::Scene(*owner_);
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene) {
    std::erase(scene->roots, owner_);
  }
  parent_ = newParent;
  e.NoteHierarchyChanged();
  std::function<void(Transform&, SceneData*)> setScene = [&](Transform& t, SceneData* s) {
    ObjectAccess::Scene(t.gameObject()) = s;
    for (Transform* k : t.children_) setScene(*k, s);
  };
  if (newParent) {
    newParent->children_.push_back(this);
    setScene(*this, ObjectAccess::Scene(newParent->gameObject()));
  } else {
    // A node with no scene so far joins the active one when it becomes a root.
    SceneData* s = scene ? scene : e.activeScene();
    setScene(*this, s);
    s->roots.push_back(owner_);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
  }
  // Needed even if the local values stayed the same, as a new parent alone moves the node in the
  // world.
  MarkChanged();
  e.RefreshActivation(*owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

// A root gives 0, the same answer as a first child.
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i] == this) return static_cast<int>(i);
  return 0;
}

// Walks down one name per slash: "Body/Head" takes the first live child Body, then its first live
// child Head. It does not go back to try a second Body if the first has no Head.
Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* k : t->children_)
      if (!k->gameObject().destroyed() && k->gameObject().name() == part) {
        next = k;
        break;
      }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

// True for the node itself and at any depth, not just for direct children.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace prowl
