/*
 * Loads one scene in stages that the caller advances with Step, or runs to the end with Finish.
 * Parsing yields a description and an empty staged scene, the builder then creates objects and
 * reads their fields in budgeted chunks, and Activate hands the ready scene to the engine. An
 * exception caught in a step ends the job as failed and discards the staged scene.
 */
#include "engine/content/SceneLoadJob.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/DescriptionParser.h"
#include "engine/content/RefScope.h"
#include "engine/content/SceneBuilder.h"
#include "platform/app.h"

namespace prowl {

SceneLoadJob::SceneLoadJob(ContentLoader& loader, std::string name, int buildIndex)
    : loader_(loader), name_(std::move(name)), buildIndex_(buildIndex) {}

// The engine owns the staged scene; an engine shutting down frees it itself.
SceneLoadJob::~SceneLoadJob() = default;

void SceneLoadJob::Parse() {
  // Layer names come from layers.json: a bad table fails every load.
  if (const std::string& bad = loader_.engine().layers().error(); !bad.empty()) throw ContentError(bad);
  const std::string rel = "scenes/" + name_ + ".json";
  if (name_.empty() || name_.find('/') != std::string::npos || name_.find('\\') != std::string::npos)
    throw ContentError("\"" + name_ + "\" is not a scene name");
  std::error_code ec;
  // Only a scene with a build index gets this message; for others a missing file is left to
  // ContentFile::Read.
  if (buildIndex_ >= 0 && !std::filesystem::is_regular_file(loader_.contentDir() / rel, ec))
    throw ContentError("build.json: /scenes/" + std::to_string(buildIndex_) + ": scene \"" + name_ +
                       "\" is listed but there is no file " + rel);
  description_ = std::make_shared<SceneDescription>();
  description_->file = ContentFile::Read(loader_.contentDir(), rel);
  DescriptionParser(loader_, *description_->file).ParseScene(name_, *description_);

  // Staged only after parsing has succeeded, so a fault in the file leaves no scene to discard.
  staged_ = loader_.engine().CreateStagedScene(name_, buildIndex_);
  builder_ = std::make_unique<SceneBuilder>(loader_, description_);
  auto scope = RefScope::SceneRoots(staged_);
  // AddSceneRoot keeps the written order itself.
  for (const auto& root : description_->roots) builder_->AddSceneRoot(root, *description_->file, staged_, scope);
}

// Runs at most one stage per call, so a load takes at least three calls to become ready. The
// budget does not limit the parse, which is done whole.
void SceneLoadJob::Step(size_t budget) {
  try {
    switch (stage_) {
      case Stage::Parse:
        Parse();
        stage_ = Stage::Build;
        break;
      case Stage::Build:
        if (builder_->BuildSome(budget)) stage_ = Stage::Read;
        break;
      case Stage::Read:
        if (builder_->ReadSome(budget)) stage_ = Stage::Ready;
        break;
      default:
        break;
    }
  } catch (const ContentError& e) {
    Fail(e.what());
  } catch (const std::exception& e) {
    // Other exceptions do not name the content file, so its path is put in front.
    Fail("scenes/" + name_ + ".json: " + e.what());
  }
}

// Ends because with an unlimited budget each step either completes its stage or fails the job.
void SceneLoadJob::Finish() {
  while (stage_ == Stage::Parse || stage_ == Stage::Build || stage_ == Stage::Read) Step(static_cast<size_t>(-1));
}

void SceneLoadJob::Fail(const std::string& message) {
  error_ = message;
  stage_ = Stage::Failed;
  // The builder holds pointers to objects of the staged scene, so it goes before the scene does.
  builder_.reset();
  if (staged_) loader_.engine().DiscardStagedScene(staged_);
  staged_ = nullptr;
  Log::Error(message);
}

void SceneLoadJob::Activate() {
  if (stage_ != Stage::Ready) return;
  builder_.reset();
  // Set before the engine call, so a nested call to Activate during activation returns at the
  // check above.
  stage_ = Stage::Active;
  loader_.engine().ActivateScene(staged_);
  staged_ = nullptr;
}

float SceneLoadJob::progress() const {
  // The parse is a fifth of the work; objects and fields share the rest.
  switch (stage_) {
    case Stage::Parse:
      return 0.0f;
    // With 50 of 200 objects built this gives 0.2 + 0.4 * 0.25 = 0.3. A total of zero counts as
    // complete, which avoids dividing by zero.
    case Stage::Build: {
      size_t total = description_->objectCount;
      return 0.2f + 0.4f * (total ? static_cast<float>(builder_->objectsBuilt()) / static_cast<float>(total) : 1.0f);
    }
    // Continues from 0.6: 30 of 40 components read gives 0.9.
    case Stage::Read: {
      size_t total = builder_->componentsToRead();
      return 0.6f + 0.4f * (total ? static_cast<float>(builder_->componentsRead()) / static_cast<float>(total) : 1.0f);
    }
    case Stage::Ready:
    case Stage::Active:
      return 1.0f;
    // A failed job drops back to 0, so progress can fall.
    case Stage::Failed:
      return 0.0f;
  }
  return 0.0f;
}

}  // namespace prowl
