#include "engine/physics/LayeredBroadphase.h"

#include <algorithm>

namespace prowl {
namespace {

// Fat boxes grow by a quarter of their size, at least kMinMargin and at
// most kMaxMargin: a walking creature moves its leaf every few steps, a wide
// trigger only every few dozen. A looser box only costs a quick box test
// per extra pair.
constexpr btScalar kMinMargin = 0.3f;
constexpr btScalar kMaxMargin = 2.0f;
// A moved leaf is put back from a few levels above where it was, not from
// the root: a walking body stays near its old place in the tree, and a
// descent from the root through ten thousand leaves is a miss per level.
constexpr int kLookahead = 4;
// A moved box reaches this many times its last way ahead, at most
// kMaxAhead: at a steady pace the next move comes that many times later.
constexpr btScalar kAheadShare = 6;
constexpr btScalar kMaxAhead = 8;

}  // namespace

LayeredBroadphase::LayeredBroadphase() {
  for (auto& t : trees_) t.m_lkhd = kLookahead;
}

LayeredBroadphase::~LayeredBroadphase() {
  // Proxies are destroyed by their owners; free whatever is left.
  DropAll();
}

void LayeredBroadphase::DropAll() {
  struct Free : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { delete static_cast<Proxy*>(leaf->data); }
  } free;
  for (auto& t : trees_)
    if (t.m_root) {
      t.enumLeaves(t.m_root, free);
      t.clear();
    }
}

btScalar LayeredBroadphase::MarginFor(const btVector3& aabbMin, const btVector3& aabbMax) {
  const btVector3 e = aabbMax - aabbMin;
  return std::clamp(btScalar(0.25) * std::max({e.x(), e.y(), e.z()}), kMinMargin, kMaxMargin);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher*) {
  auto* p = new Proxy;
  p->m_clientObject = userPtr;
  p->m_collisionFilterGroup = collisionFilterGroup;
  p->m_collisionFilterMask = collisionFilterMask;
  p->m_uniqueId = nextUid_++;
  p->layer = std::clamp(collisionFilterGroup, 0, kLayers - 1);
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  box.Expand(btVector3(1, 1, 1) * MarginFor(aabbMin, aabbMax));
  p->m_aabbMin = box.Mins();
  p->m_aabbMax = box.Maxs();
  p->anchor = (aabbMin + aabbMax) * btScalar(0.5);
  p->leaf = trees_[p->layer].insert(box, p);
  return p;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher*) {
  auto* p = static_cast<Proxy*>(proxy);
  trees_[p->layer].remove(p->leaf);
  delete p;
}

bool LayeredBroadphase::Move(Proxy& p, const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (p.leaf->volume.Contain(box)) return false;
  const btVector3 centre = (aabbMin + aabbMax) * btScalar(0.5);
  btVector3 ahead = (centre - p.anchor) * kAheadShare;
  p.anchor = centre;
  const btScalar reach = ahead.length();
  if (reach > kMaxAhead) ahead *= kMaxAhead / reach;
  // The new fat box, as btDbvt::update would make it.
  box.Expand(btVector3(1, 1, 1) * MarginFor(aabbMin, aabbMax));
  box.SignedExpand(ahead);
  // Still inside the box of a node a few levels up, the leaf keeps its
  // place: the boxes between are made anew from their children, and those
  // above hold it as they are. A walking creature mostly moves within its
  // neighbours' reach, and putting its leaf back (out, then down from a few
  // levels up) is, in a tree of ten thousand, a chain of misses.
  btDbvtNode* holder = p.leaf->parent;
  for (int up = 1; holder && !holder->volume.Contain(box); ++up)
    holder = up < kLookahead ? holder->parent : nullptr;
  if (holder || !p.leaf->parent) {
    p.leaf->volume = box;
    for (btDbvtNode* n = p.leaf->parent; n != holder; n = n->parent)
      Merge(n->childs[0]->volume, n->childs[1]->volume, n->volume);
  } else {
    trees_[p.layer].update(p.leaf, box);
  }
  p.m_aabbMin = p.leaf->volume.Mins();
  p.m_aabbMax = p.leaf->volume.Maxs();
  return true;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
  Move(*static_cast<Proxy*>(proxy), aabbMin, aabbMax);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& cb,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  struct Each : btDbvt::ICollide {
    btBroadphaseRayCallback& cb;
    Visit visit;
    Each(btBroadphaseRayCallback& c, Visit v) : cb(c), visit(v) {}
    void Process(const btDbvtNode* leaf) override {
      auto* p = static_cast<Proxy*>(leaf->data);
      if (visit) visit(*p);
      cb.process(p);
    }
  } each(cb, visit_);
  for (int l = 0; l < kLayers; ++l)
    if (((queryLayers_ >> l) & 1u) && trees_[l].m_root)
      trees_[l].rayTestInternal(trees_[l].m_root, rayFrom, rayTo, cb.m_rayDirectionInverse, cb.m_signs,
                                cb.m_lambda_max, aabbMin, aabbMax, rayStack_, each);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
  Query(queryLayers_, aabbMin, aabbMax, [&](Proxy& p) {
    if (visit_) visit_(p);
    callback.process(&p);
  });
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  aabbMax = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

}  // namespace prowl
