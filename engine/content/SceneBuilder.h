#pragma once
// Makes objects from descriptions in two passes: first every object and
// component (no call moments, fields at their defaults), then the fields, so
// a reference can name any object of the tree. Both passes can run in
// chunks, for loads spread over frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ObjectDescription.h"

namespace prowl {

class ContentLoader;
class Component;
class GameObject;
class Transform;
class RefScope;
struct SceneData;

class SceneBuilder {
 public:
  // keep owns every description handed to this builder.
  SceneBuilder(ContentLoader& loader, std::shared_ptr<const void> keep) : loader_(loader), keep_(std::move(keep)) {}

  // A root of a scene being loaded; its paths resolve in scope.
  void AddSceneRoot(const ObjectDesc& desc, const ContentFile& file, SceneData* scene,
                    std::shared_ptr<const RefScope> scope);
  // A copy of a template, under parent (or a root of scene). Returns the
  // copy's root at once; its subtree is built by BuildSome.
  GameObject* AddTemplate(const ContentPrefab& prefab, Transform* parent, SceneData* scene);

  // Each builds up to budget objects (or reads the fields of up to budget
  // components) and says whether its pass is over. Throw ContentError.
  bool BuildSome(size_t budget);
  bool ReadSome(size_t budget);
  void BuildAll() { BuildSome(static_cast<size_t>(-1)); }
  void ReadAll() { ReadSome(static_cast<size_t>(-1)); }

  size_t objectsBuilt() const { return objectsBuilt_; }
  size_t componentsRead() const { return readNext_; }
  // Components with fields to read, known once the build pass is over.
  size_t componentsToRead() const { return pending_.size(); }

 private:
  struct Work {
    const ObjectDesc* desc;
    const ContentFile* file;
    Transform* parent;
    SceneData* scene;
    std::shared_ptr<const RefScope> scope;
    std::string path;  // of the object, in the terms of scope
  };
  struct PendingFields {
    Component* component;
    const ComponentDesc* desc;
    const ContentFile* file;
    std::shared_ptr<const RefScope> scope;
  };

  GameObject* Create(const Work& work);
  void Fill(GameObject& go, const ObjectDesc& desc, const ContentFile& file,
            const std::shared_ptr<const RefScope>& scope, const std::string& path);

  ContentLoader& loader_;
  std::shared_ptr<const void> keep_;
  std::vector<Work> stack_;
  std::vector<PendingFields> pending_;
  size_t readNext_ = 0;
  size_t objectsBuilt_ = 0;
};

}  // namespace prowl
