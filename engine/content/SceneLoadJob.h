#pragma once
// One scene load in steps: parse the file (and the prefabs it names), build
// the objects in chunks, read their fields in chunks, then activate. Every
// step before activation works on a staged scene that nothing else sees; a
// fault throws it away and keeps the message.
#include <memory>
#include <string>

namespace prowl {

class ContentLoader;
class SceneBuilder;
struct SceneData;
struct SceneDescription;

class SceneLoadJob {
 public:
  SceneLoadJob(ContentLoader& loader, std::string name, int buildIndex);
  ~SceneLoadJob();
  SceneLoadJob(const SceneLoadJob&) = delete;
  SceneLoadJob& operator=(const SceneLoadJob&) = delete;

  // One step: the parse, or up to budget objects, or the fields of up to
  // budget components.
  void Step(size_t budget);
  // Every remaining step.
  void Finish();
  // The staged scene becomes the active one (the old one's objects go).
  // Only once ready.
  void Activate();

  bool ready() const { return stage_ == Stage::Ready; }
  bool failed() const { return stage_ == Stage::Failed; }
  bool active() const { return stage_ == Stage::Active; }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return name_; }
  // Share of the staging work done, 0..1.
  float progress() const;

 private:
  enum class Stage { Parse, Build, Read, Ready, Failed, Active };
  void Parse();
  void Fail(const std::string& message);

  ContentLoader& loader_;
  std::string name_;
  int buildIndex_;
  Stage stage_ = Stage::Parse;
  std::string error_;
  std::shared_ptr<SceneDescription> description_;
  SceneData* staged_ = nullptr;
  std::unique_ptr<SceneBuilder> builder_;
};

}  // namespace prowl
