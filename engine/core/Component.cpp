/*
 * Forwards a component's calls to the current engine and its scheduler, and runs the listeners of
 * Event. The component passes itself along, so the scheduler can later find and stop what belongs
 * to it. Event::Invoke works in two stages, first the bindings and then the listeners added in
 * code, skipping those whose target or owner is gone.
 */
#include "engine/core/Engine.h"
#include "platform/app.h"

namespace prowl {

const std::string& Component::typeName() const {
  static const std::string kUnregistered = "(unregistered)";
  return type_ ? type_->name : kUnregistered;
}

void Component::SetEnabled(bool enabled) { Engine::Current().SetComponentEnabled(*this, enabled); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (destroyed() || !gameObject_->activeInHierarchy()) {
    // Same rule as deactivation: an inactive object runs no sequences.
    Log::Warning("sequence not started: \"" + gameObject_->name() + "\" is inactive");
    return {};
  }
  return Engine::Current().scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (handle.id) Engine::Current().scheduler().Stop(handle.id);
}

void Component::StopAllSequences() { Engine::Current().scheduler().StopAllOf(*this); }

void Component::Invoke(const std::string& operation, float delay) {
  Engine& e = Engine::Current();
  // The due time is absolute, and a negative or NaN delay counts as 0: at time 10 a delay of -2 is
  // due at 10. The last argument, period 0, asks for a single call.
  e.scheduler().Invoke(*this, operation, e.time() + std::max(0.0f, delay), 0);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float period) {
  Engine& e = Engine::Current();
  // Written as a negated test so that NaN is refused along with 0 and below.
  if (!(period > 0)) {
    Log::Error("InvokeRepeating \"" + operation + "\": the period must be above 0; called once");
    period = 0;
  }
  e.scheduler().Invoke(*this, operation, e.time() + std::max(0.0f, delay), period);
}

void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvoke(*this, nullptr); }

void Component::CancelInvoke(const std::string& operation) {
  Engine::Current().scheduler().CancelInvoke(*this, &operation);
}

bool Component::IsInvoking(const std::string& operation) const {
  return Engine::Current().scheduler().IsInvoking(*this, operation);
}

// --- Event ---

Event::ListenerId Event::AddListener(std::function<void()> listener) {
  ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener), false, nullptr});
  return id;
}

Event::ListenerId Event::AddListener(Component& owner, std::function<void()> listener) {
  ListenerId id = nextId_++;
  // The true flag records that there was an owner, so a reference that later reads null is told
  // apart from a listener that never had one.
  listeners_.push_back({id, std::move(listener), true, &owner});
  return id;
}

void Event::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

void Event::Invoke() const {
  // Copies: a listener may add or remove listeners while it runs.
  auto bindings = bindings_;
  for (const Binding& b : bindings) {
    if (b.target.Get() == nullptr && b.object.Get() == nullptr) continue;  // target gone with its scene
    if (b.call) b.call();
  }
  // Copied after the bindings ran: a listener added by a binding's call still runs now, while one
  // added by a listener waits for the next Invoke.
  auto listeners = listeners_;
  for (const Listener& l : listeners) {
    if (l.owned && !l.owner) continue;  // its component is gone
    if (l.fn) l.fn();
  }
}

}  // namespace prowl
