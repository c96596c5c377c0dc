/*
 * Builds object trees from parsed descriptions with an explicit stack, so the work can stop after
 * any object and go on later. Creating an object fills in its own settings, pushes its children as
 * further work and queues the components that have fields. The reading pass then goes through that
 * queue and must start only when the stack is empty, because a field may refer to an object built
 * late; nothing here checks that order.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/JsonContentReader.h"
#include "engine/content/RefScope.h"
#include "engine/core/Engine.h"

namespace prowl {

void SceneBuilder::AddSceneRoot(const ObjectDesc& desc, const ContentFile& file, SceneData* scene,
                                std::shared_ptr<const RefScope> scope) {
  // Reverse order of pushes keeps the roots in written order.
  stack_.insert(stack_.begin(), Work{&desc, &file, nullptr, scene, std::move(scope), desc.name});
}

GameObject* SceneBuilder::AddTemplate(const ContentPrefab& prefab, Transform* parent, SceneData* scene) {
  Engine& engine = loader_.engine();
  const ObjectDesc& desc = *prefab.root;
  // The scene is passed only for a copy without a parent.
  GameObject* go = engine.NewObject(desc.name, parent, parent ? nullptr : scene);
  ++objectsBuilt_;
  // The scope can only be made once the copy's root exists, since paths starting with the prefix
  // resolve to that object.
  auto scope = RefScope::Subtree(prefab.prefix, go, prefab.outer);
  loader_.NoteOrigin(*go, {&desc, prefab.file, scope, prefab.prefix, keep_});
  Fill(*go, desc, *prefab.file, scope, prefab.prefix);
  return go;
}

bool SceneBuilder::BuildSome(size_t budget) {
  for (size_t n = 0; n < budget && !stack_.empty(); ++n) {
    // Moved out before Create runs, because Fill pushes children onto stack_ and may reallocate it
    // under a reference.
    Work work = std::move(stack_.back());
    stack_.pop_back();
    Create(work);
  }
  return stack_.empty();
}

GameObject* SceneBuilder::Create(const Work& work) {
  GameObject* go = loader_.engine().NewObject(work.desc->name, work.parent, work.scene);
  ++objectsBuilt_;
  loader_.NoteOrigin(*go, {work.desc, work.file, work.scope, work.path, keep_});
  Fill(*go, *work.desc, *work.file, work.scope, work.path);
  return go;
}

void SceneBuilder::Fill(GameObject& go, const ObjectDesc& desc, const ContentFile& file,
                        const std::shared_ptr<const RefScope>& scope, const std::string& path) {
  if (desc.prefab) {
    // The prefab's own paths start at its root's name, whatever this
    // instance is called.
    const ContentPrefab& prefab = *desc.prefab;
    auto inner = RefScope::Subtree(prefab.prefix, &go, prefab.outer);
    // Fills the same object from the prefab's root, so an instance adds no extra object and keeps
    // its own name. It recurses when that root is itself an instance. The overrides below must
    // come after it, or the prefab's values would replace them.
    Fill(go, *prefab.root, *prefab.file, inner, prefab.prefix);
    Transform& t = go.transform();
    if (desc.setsPosition) t.SetLocalPosition(desc.position);
    if (desc.setsRotation) t.SetLocalRotation(desc.rotation);
    if (desc.setsScale) t.SetLocalScale(desc.scale);
    if (desc.setsActive) go.SetActive(desc.active);
    return;
  }
  go.SetTag(desc.tag);
  go.SetLayer(desc.layer);
  go.transform().SetLocalPosition(desc.position);
  go.transform().SetLocalRotation(desc.rotation);
  go.transform().SetLocalScale(desc.scale);
  // Not yet active in any hierarchy: this only records the flag.
  if (!desc.active) go.SetActive(false);

  Engine& engine = loader_.engine();
  for (const ComponentDesc& cd : desc.components) {
    Component* c = engine.NewComponent(go, *cd.type);
    if (!cd.enabled) c->SetEnabled(false);
    if (cd.fields && !cd.fields->empty()) pending_.push_back({c, &cd, &file, scope});
  }
  // Pushed last to first, so the first child is popped first and its whole subtree is built before
  // the next sibling.
  for (auto it = desc.children.rbegin(); it != desc.children.rend(); ++it)
    stack_.push_back({&*it, &file, &go.transform(), nullptr, scope, path + "/" + it->name});
}

bool SceneBuilder::ReadSome(size_t budget) {
  for (size_t n = 0; n < budget && readNext_ < pending_.size(); ++n) {
    // p points into pending_, so nothing may be added there while its fields are read. readNext_
    // moves on before the read, so a component that throws is already counted.
    const PendingFields& p = pending_[readNext_++];
    // The readers keep a reference to this context and to their parent reader, so both have to
    // outlive the loop below.
    ReadContext context{&loader_, p.file, p.scope};
    JsonContentReader fields(context, *p.desc->fields, JsonPointer(p.desc->pointer, "fields"));
    for (auto it = p.desc->fields->begin(); it != p.desc->fields->end(); ++it) {
      JsonContentReader reader(fields, it.value(), it.key());
      const FieldInfo* field = p.desc->type->FindField(it.key());
      if (!field) reader.Error("unknown field \"" + it.key() + "\" on " + p.desc->type->name);
      // The most derived object: what the type's own field readers cast from.
      field->read(static_cast<void*>(p.component), reader);
    }
  }
  return readNext_ >= pending_.size();
}

}  // namespace prowl
