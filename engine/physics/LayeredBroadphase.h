#pragma once
// Bullet's dynamic AABB tree, one per layer. Bullet's own btDbvtBroadphase
// keeps one tree for everything, finds every overlap whatever the layers and
// drops ended overlaps only a few at a time; with thousands of wide detection
// triggers that never meet each other that is most of a step. Here a moved
// box looks only into the trees of the layers its own layer meets, and the
// physics world keeps the pairs itself (PhysicsSystem).
//
// Boxes are kept fattened by a margin, so a body that moves a little stays
// inside its fat box and costs no tree update; a box that had to move is
// stretched ahead along the way it went since its last move, so a walking
// body moves its leaf a few times less often while resting ones keep their
// tight margin (and their few pairs).
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>

namespace prowl {

class LayeredBroadphase final : public btBroadphaseInterface {
 public:
  static constexpr int kLayers = 32;

  struct Proxy : btBroadphaseProxy {
    btDbvtNode* leaf = nullptr;
    int layer = 0;
    btVector3 anchor{0, 0, 0};  // centre of the tight box when the leaf last moved
  };

  LayeredBroadphase();
  ~LayeredBroadphase() override;

  // Tight box in; true when the fat box had to grow or move (then the
  // proxy's m_aabbMin/m_aabbMax hold the new fat box).
  bool Move(Proxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax);

  // Proxies whose fat box overlaps [min, max], in the trees of the layers in
  // layerMask. fn(Proxy&).
  template <class Fn>
  void Query(uint32_t layerMask, const btVector3& aabbMin, const btVector3& aabbMax, Fn&& fn) {
    struct Each : btDbvt::ICollide {
      Fn& fn;
      explicit Each(Fn& f) : fn(f) {}
      void Process(const btDbvtNode* leaf) override { fn(*static_cast<Proxy*>(leaf->data)); }
    } each(fn);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int l = 0; l < kLayers; ++l)
      if (((layerMask >> l) & 1u) && trees_[l].m_root) trees_[l].collideTVNoStackAlloc(trees_[l].m_root, box, stack_, each);
  }

  // Frees every proxy and empties the trees; the proxies' owners must drop
  // their handles without destroying them.
  void DropAll();

  // World queries (rays, sweeps, contact tests) look only into the trees of
  // these layers; set around one query, all layers otherwise.
  void SetQueryLayers(uint32_t mask) { queryLayers_ = mask; }

  // Called for each proxy a world query (ray, sweep, contact test) is about
  // to hand to Bullet, before Bullet reads its object.
  using Visit = void (*)(btBroadphaseProxy&);
  void SetVisit(Visit visit) { visit_ = visit; }

  // --- btBroadphaseInterface ---
  // The collision filter group is the layer (0..31).
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher*) override {}
  btOverlappingPairCache* getOverlappingPairCache() override { return &noPairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &noPairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher*) override {}
  void printStats() override {}

 private:
  static btScalar MarginFor(const btVector3& aabbMin, const btVector3& aabbMax);

  std::array<btDbvt, kLayers> trees_;
  btNullPairCache noPairs_;
  btNodeStack stack_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
  uint32_t queryLayers_ = 0xFFFFFFFFu;
  Visit visit_ = nullptr;
  int nextUid_ = 1;
};

}  // namespace prowl
