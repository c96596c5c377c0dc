#include "engine/physics/PhysicsSystem.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/physics/ColliderShape.h"
#include "platform/app.h"

namespace prowl {
namespace {

// A mover rests a skin width off what it stands on or leans against; that
// still counts as contact. Bullet reports no separated contacts, so the
// mover's contacts are found with a capsule grown by this much more.
constexpr float kMoverContactSlack = 0.01f;
constexpr float kMinSweep = 1e-6f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
btTransform Pose(Vector3 p, Quaternion q = Quaternion::identity()) { return btTransform(ToBt(q), ToBt(p)); }

struct Body {
  Collider* collider = nullptr;
  uint64_t id = 0;  // registration order: pairs and events come out in a fixed order
  ColliderType type = ColliderType::Unknown;
  bool mover = false;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;
  ColliderShape desc;
  bool inWorld = false;
  bool trigger = false;
  bool moved = false;  // pose changed since the last fixed step
};

Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

using PairKey = std::pair<uint64_t, uint64_t>;
PairKey KeyOf(const Body& a, const Body& b) { return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id}; }

struct Pair {
  Collider* a = nullptr;  // the lower id
  Collider* b = nullptr;
  Vector3 point, normalTowardsA;
};

bool Accepts(const Body& b, const PhysicsSystem::Filter& f) {
  return b.collider != f.ignore && (f.hitTriggers || !b.trigger) && f.mask.Contains(b.collider->gameObject().layer());
}

// Bodies touching or overlapping one object, with the deepest contact of each.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
  struct Found {
    Body* body;
    float distance;
    Vector3 point;   // on the found body
    Vector3 normal;  // from the found body towards the queried object
  };
  const btCollisionObject* self;
  std::function<bool(const Body&)> accept;
  std::vector<Found> found;

  ContactCollector(const btCollisionObject* s, std::function<bool(const Body&)> a) : self(s), accept(std::move(a)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && accept(*BodyOf(o));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > m_closestDistanceThreshold) return 0;
    const bool selfIsA = w0->getCollisionObject() == self;
    Body* other = BodyOf(selfIsA ? w1->getCollisionObject() : w0->getCollisionObject());
    // Bullet's normal points from B to A.
    Vector3 n = FromBt(cp.m_normalWorldOnB);
    if (!selfIsA) n = -n;
    Vector3 p = FromBt(selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.body == other; });
    if (it == found.end())
      found.push_back({other, cp.getDistance(), p, n});
    else if (cp.getDistance() < it->distance)
      *it = {other, cp.getDistance(), p, n};
    return 0;
  }
};

}  // namespace

struct PhysicsSystem::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  // Queries read the tree directly; a pair cache would only grow.
  btNullPairCache pairCache;
  btDbvtBroadphase broadphase{&pairCache};
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::vector<std::unique_ptr<Body>> bodies;
  std::unordered_map<const Component*, Body*> byCollider;
  uint64_t nextId = 1;

  std::map<PairKey, Pair> triggerPairs;
  std::map<PairKey, Pair> contactPairs;

  struct Event {
    enum class Type { Enter, Stay, Exit, Contact } type;
    Ref<Collider> receiver;
    Collider* other;
    Vector3 point, normal;
  };
  // Exits owed to survivors of destroyed colliders, and what keeps those
  // colliders readable until the exits are out.
  std::vector<Event> owedExits;
  std::vector<std::shared_ptr<Object>> keepAlive;

  ~Impl() {
    for (auto& b : bodies)
      if (b->inWorld) world.removeCollisionObject(&b->object);
  }

  void Sync();
  void UpdateTriggers(std::vector<Event>& events);
  void UpdateContacts(std::vector<Event>& events);
  static void Deliver(const Event& e);
  std::vector<ContactCollector::Found> Touching(btCollisionObject& probe,
                                                std::function<bool(const Body&)> accept);
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Current() { return Engine::Current().GetSystem<PhysicsSystem>(); }

void PhysicsSystem::Register(Collider& collider) {
  if (collider.destroyed() || impl_->byCollider.contains(&collider)) return;
  auto body = std::make_unique<Body>();
  body->collider = &collider;
  body->id = impl_->nextId++;
  body->type = TypeOf(collider);
  body->mover = body->type == ColliderType::Mover;
  body->object.setUserPointer(body.get());
  impl_->byCollider[&collider] = body.get();
  impl_->bodies.push_back(std::move(body));
}

void PhysicsSystem::Sync() { impl_->Sync(); }

void PhysicsSystem::Impl::Sync() {
  for (auto& bp : bodies) {
    Body& b = *bp;
    Collider& c = *b.collider;
    if (!c.isActiveAndEnabled()) {
      if (b.inWorld) world.removeCollisionObject(&b.object);
      b.inWorld = false;
      continue;
    }
    // Out of the world, a heightfield's bounds are read afresh on return.
    ColliderShape d = DescribeCollider(c, b.type, b.inWorld ? &b.desc : nullptr);
    // A heightfield is rebuilt on re-entry too, so edited heights are read.
    const bool rebuild = !b.shape || !d.SameShape(b.desc) || (!b.inWorld && d.kind == ColliderShape::Kind::Heightfield);
    const bool poseChanged = !(d.position == b.desc.position) || !(d.rotation == b.desc.rotation);
    // Entering the world is not a move: scenery placed touching scenery
    // reports nothing.
    if (b.inWorld && (poseChanged || rebuild)) b.moved = true;
    if (rebuild && b.inWorld) {
      world.removeCollisionObject(&b.object);
      b.inWorld = false;
    }
    if (rebuild) {
      b.shape = BuildShape(d, c, b.heights);
      b.object.setCollisionShape(b.shape.get());
    }
    b.trigger = c.isTrigger && !b.mover;
    b.desc = d;
    if (poseChanged || rebuild) b.object.setWorldTransform(Pose(d.position, d.rotation));
    if (!b.inWorld) {
      world.addCollisionObject(&b.object);
      b.inWorld = true;
    } else if (poseChanged) {
      world.updateSingleAabb(&b.object);
    }
  }
}

std::vector<ContactCollector::Found> PhysicsSystem::Impl::Touching(btCollisionObject& probe,
                                                                   std::function<bool(const Body&)> accept) {
  ContactCollector cb(&probe, std::move(accept));
  world.contactTest(&probe, cb);
  return std::move(cb.found);
}

void PhysicsSystem::Impl::UpdateTriggers(std::vector<Event>& events) {
  std::map<PairKey, Pair> now;
  for (auto& bp : bodies) {
    Body& t = *bp;
    if (!t.inWorld || !t.trigger) continue;
    for (auto& f : Touching(t.object, [](const Body&) { return true; })) {
      const bool tFirst = t.id < f.body->id;
      now.emplace(KeyOf(t, *f.body), Pair{tFirst ? t.collider : f.body->collider, tFirst ? f.body->collider : t.collider, {}, {}});
    }
  }
  for (auto& [key, p] : triggerPairs)
    if (!now.contains(key)) {
      events.push_back({Event::Type::Exit, p.a, p.b, {}, {}});
      events.push_back({Event::Type::Exit, p.b, p.a, {}, {}});
    }
  for (auto& [key, p] : now) {
    const auto type = triggerPairs.contains(key) ? Event::Type::Stay : Event::Type::Enter;
    events.push_back({type, p.a, p.b, {}, {}});
    events.push_back({type, p.b, p.a, {}, {}});
  }
  triggerPairs = std::move(now);
}

void PhysicsSystem::Impl::UpdateContacts(std::vector<Event>& events) {
  std::unordered_set<uint64_t> tested;
  std::map<PairKey, Pair> now;
  auto solid = [](const Body& o) { return !o.trigger; };
  for (auto& bp : bodies) {
    Body& b = *bp;
    if (!b.inWorld || b.trigger || !(b.moved || b.mover)) continue;
    tested.insert(b.id);
    std::vector<ContactCollector::Found> touching;
    if (b.mover) {
      const float grow = std::max(0.0f, static_cast<CharacterMover*>(b.collider)->skinWidth) + kMoverContactSlack;
      btCapsuleShape shape(b.desc.dims.x + grow, std::max(0.0f, b.desc.dims.y - 2 * b.desc.dims.x));
      btCollisionObject probe;
      probe.setCollisionShape(&shape);
      probe.setWorldTransform(b.object.getWorldTransform());
      touching = Touching(probe, [&](const Body& o) { return &o != &b && solid(o); });
    } else {
      touching = Touching(b.object, solid);
    }
    for (auto& f : touching) {
      const bool bFirst = b.id < f.body->id;
      // normalTowardsA: f.normal points at b.
      Pair p{bFirst ? b.collider : f.body->collider, bFirst ? f.body->collider : b.collider, f.point,
             bFirst ? f.normal : -f.normal};
      now.emplace(KeyOf(b, *f.body), p);
    }
  }
  // A pair neither side of which was tested keeps its state; one with a side
  // gone from the world ends.
  auto inWorld = [&](const Collider* c) {
    auto it = byCollider.find(c);
    return it != byCollider.end() && it->second->inWorld;
  };
  std::erase_if(contactPairs, [&](const auto& kv) {
    const auto& [key, p] = kv;
    if (!inWorld(p.a) || !inWorld(p.b)) return true;
    return (tested.contains(key.first) || tested.contains(key.second)) && !now.contains(key);
  });
  for (auto& [key, p] : now) {
    if (contactPairs.contains(key)) continue;
    contactPairs.emplace(key, p);
    events.push_back({Event::Type::Contact, p.a, p.b, p.point, p.normalTowardsA});
    events.push_back({Event::Type::Contact, p.b, p.a, p.point, -p.normalTowardsA});
  }
}

void PhysicsSystem::Impl::Deliver(const Event& e) {
  Collider* receiver = e.receiver.Get();
  // A side that left (disabled, deactivated, destroyed) hears nothing more.
  if (!receiver || !receiver->isActiveAndEnabled()) return;
  // Copy: a callback may add components.
  const std::vector<std::shared_ptr<Component>> components = receiver->gameObject().components();
  for (const auto& c : components) {
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    switch (e.type) {
      case Event::Type::Enter:
        c->OnTriggerEnter(*e.other);
        break;
      case Event::Type::Stay:
        c->OnTriggerStay(*e.other);
        break;
      case Event::Type::Exit:
        c->OnTriggerExit(*e.other);
        break;
      case Event::Type::Contact: {
        Collision collision{e.other, &e.other->gameObject(), e.point, e.normal};
        c->OnCollisionEnter(collision);
        break;
      }
    }
  }
}

void PhysicsSystem::FixedStep(float) {
  Impl& m = *impl_;
  m.Sync();
  std::vector<Impl::Event> events = std::move(m.owedExits);
  m.owedExits.clear();
  std::vector<std::shared_ptr<Object>> keepAlive = std::move(m.keepAlive);
  m.keepAlive.clear();
  m.UpdateTriggers(events);
  m.UpdateContacts(events);
  for (auto& b : m.bodies) b->moved = false;
  // Callbacks run on a finished picture of the step; what they change is
  // seen at the next one.
  for (const auto& e : events) Impl::Deliver(e);
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
  Impl& m = *impl_;
  auto it = m.byCollider.find(&component);
  if (it == m.byCollider.end()) return;
  Body* body = it->second;
  Collider* dead = body->collider;
  bool owes = false;
  std::erase_if(m.triggerPairs, [&](const auto& kv) {
    const Pair& p = kv.second;
    if (p.a != dead && p.b != dead) return false;
    m.owedExits.push_back({Impl::Event::Type::Exit, p.a == dead ? p.b : p.a, dead, {}, {}});
    owes = true;
    return true;
  });
  if (owes) {
    // The survivor's OnTriggerExit may read the dead collider, its object and
    // the object's parents: hold them until it has run.
    m.keepAlive.push_back(dead->weak_from_this().lock());
    for (Transform* t = &dead->transform(); t; t = t->parent())
      if (auto held = t->gameObject().weak_from_this().lock()) m.keepAlive.push_back(std::move(held));
  }
  std::erase_if(m.contactPairs, [&](const auto& kv) { return kv.second.a == dead || kv.second.b == dead; });
  if (body->inWorld) m.world.removeCollisionObject(&body->object);
  m.byCollider.erase(it);
  std::erase_if(m.bodies, [&](const std::unique_ptr<Body>& b) { return b.get() == body; });
}

// --- Queries ---

namespace {

template <class Base>
struct Filtered : Base {
  const PhysicsSystem::Filter& filter;
  template <class... A>
  explicit Filtered(const PhysicsSystem::Filter& f, A&&... args) : Base(std::forward<A>(args)...), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(*BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), filter);
  }
};

RaycastHit MakeHit(Vector3 point, Vector3 normal, float distance, const btCollisionObject* o) {
  return {point, normal.normalized(), distance, BodyOf(o)->collider};
}

}  // namespace

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const Filter& filter,
                            RaycastHit* hit) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::ClosestRayResultCallback> cb(filter, from, to);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance,
                   cb.m_collisionObject);
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  const Filter& filter) {
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::AllHitsRayResultCallback> cb(filter, from, to);
  impl_->world.rayTest(from, to, cb);
  // A mesh or heightfield reports one hit per triangle: keep the nearest.
  std::vector<std::pair<uint64_t, RaycastHit>> hits;
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    const btCollisionObject* o = cb.m_collisionObjects[i];
    RaycastHit h = MakeHit(FromBt(cb.m_hitPointWorld[i]), FromBt(cb.m_hitNormalWorld[i]),
                           cb.m_hitFractions[i] * maxDistance, o);
    auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& e) { return e.second.collider == h.collider; });
    if (it == hits.end())
      hits.emplace_back(BodyOf(o)->id, h);
    else if (h.distance < it->second.distance)
      it->second = h;
  }
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (auto& e : hits) out.push_back(e.second);
  return out;
}

bool PhysicsSystem::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                               const Filter& filter, RaycastHit* hit) {
  btSphereShape shape(radius);
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  Filtered<btCollisionWorld::ClosestConvexResultCallback> cb(filter, from, to);
  impl_->world.convexSweepTest(&shape, Pose(origin), Pose(origin + direction * maxDistance), cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * maxDistance,
                   cb.m_hitCollisionObject);
  return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius, const Filter& filter,
                                                    bool firstOnly) {
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(center));
  ContactCollector cb(&probe, [&](const Body& b) { return Accepts(b, filter); });
  impl_->world.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](const auto& x, const auto& y) { return x.body->id < y.body->id; });
  std::vector<Collider*> out;
  for (auto& f : cb.found) {
    out.push_back(f.body->collider);
    if (firstOnly) break;
  }
  return out;
}

namespace {

// Closest solid hit that the sweep moves into; surfaces it leaves or grazes
// are no obstacle.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
  const Collider* self;
  btVector3 delta;
  MoverSweep(const Collider* s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), delta(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body& b = *BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b.collider != self && !b.trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(delta) >= -1e-4f * delta.length()) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

btCapsuleShape MakeCapsule(const PhysicsSystem::Capsule& c) {
  return btCapsuleShape(c.radius, std::max(0.0f, c.height - 2 * c.radius));
}

}  // namespace

bool PhysicsSystem::SweepCapsule(const Capsule& capsule, Vector3 delta, const Collider* self, RaycastHit& hit) {
  const float len = delta.magnitude();
  if (len < kMinSweep) return false;
  btCapsuleShape shape = MakeCapsule(capsule);
  const btVector3 from = ToBt(capsule.center), to = ToBt(capsule.center + delta);
  MoverSweep cb(self, from, to);
  impl_->world.convexSweepTest(&shape, Pose(capsule.center), Pose(capsule.center + delta), cb);
  if (!cb.hasHit()) return false;
  hit = MakeHit(FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld), cb.m_closestHitFraction * len,
                cb.m_hitCollisionObject);
  return true;
}

std::vector<RaycastHit> PhysicsSystem::CapsulePenetrations(const Capsule& capsule, const Collider* self) {
  btCapsuleShape shape = MakeCapsule(capsule);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(capsule.center));
  ContactCollector cb(&probe, [&](const Body& b) { return b.collider != self && !b.trigger; });
  impl_->world.contactTest(&probe, cb);
  std::vector<RaycastHit> out;
  for (auto& f : cb.found)
    if (f.distance < 0) out.push_back({f.point, f.normal.normalized(), f.distance, f.body->collider});
  return out;
}

}  // namespace prowl
