/*
 * Keeps a list of modeler entities with their file header, and moves it between streams and memory
 * in text or binary form. Content owns the entities and deletes them at its end. The colour views
 * point into that list and are built on first use, so whatever changes the list must also drop
 * them.
 */
#include "mv/acis/file.h"

#include <string>
#include <utility>

#include "kernel/memory_file.h"
#include "kernel/options.h"
#include "kernel/query.h"
#include "kernel/save_restore.h"
#include "mv/rx/stream.h"

namespace {

template <class Form>
bool restoreFrom(std::string bytes, ENTITY_LIST& entities) {
  MemoryFile<Form> file(std::move(bytes));
  return api_restore_entity_list_file(file, entities).ok();
}

template <class Form>
bool saveTo(MvStreamBuf& stream, const ENTITY_LIST& entities) {
  MemoryFile<Form> file;
  // The whole file is built in memory first, so a failed save writes nothing to the stream.
  if (!api_save_entity_list_file(file, entities).ok()) return false;
  stream.putBytes(file.bytes().data(), file.bytes().size());
  return true;
}

}  // namespace

namespace ACIS {

struct File::Content {
  Content() { info.set_units(1); }
  // A copy would delete the same entities a second time.
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;
  ~Content() { api_del_entity_list(entities); }

  std::vector<ColoredEntity>& colored() {
    // Empty also means not built yet, so a file without bodies, faces or edges is searched on each
    // call.
    if (coloredViews.empty()) {
      ENTITY_LIST found;
      for (::ENTITY* entity : entities) api_get_entities(entity, found, BODY_TYPE | FACE_TYPE | EDGE_TYPE);
      for (::ENTITY* entity : found) coloredViews.emplace_back(entity);
    }
    return coloredViews;
  }

  ENTITY_LIST entities;
  FileInfo info;
  std::vector<ColoredEntity> coloredViews;  // made on first use
};

File::File() : content_(std::make_unique<Content>()) {}
File::~File() = default;

bool File::In(MvStreamBuf* stream) {
  if (!stream) return false;
  // Reads from the stream's current position to its end, not from the start.
  std::string bytes(static_cast<std::size_t>(stream->length() - stream->tell()), '\0');
  stream->getBytes(bytes.data(), bytes.size());

  auto content = std::make_unique<Content>();
  const auto restore = BinaryFile::has_signature(bytes) ? restoreFrom<BinaryFile> : restoreFrom<TextFile>;
  // On failure the new Content goes, with whatever it had restored, and the file keeps its old
  // entities.
  if (!restore(std::move(bytes), content->entities) || !api_get_file_info(content->info).ok()) return false;
  content_ = std::move(content);
  return true;
}

bool File::Out(MvStreamBuf* stream, SatVersionWord word) const {
  if (!stream) return false;
  word = satVersionToWrite(word);
  const int version = static_cast<int>(word & kSatVersionMask);
  api_set_file_info(FileId | FileUnits, content_->info);
  // The number holds major and minor together: 700 becomes 7 and 0.
  set_save_file_version(version / 100, version % 100);
  api_set_int_option("sequence_save_files", (word & kSatSequenceNumbers) != 0);
  return (word & kSatBinary ? saveTo<BinaryFile> : saveTo<TextFile>)(*stream, content_->entities);
}

bool File::appendFiles(std::span<const std::unique_ptr<File>> files) {
  // Checks the whole span before anything moves, so a null entry or this file itself leaves every
  // file unchanged.
  for (const auto& file : files) {
    if (!file || file.get() == this) return false;
  }
  // An empty file takes the header of the first one, units included; otherwise it keeps its own.
  if (content_->entities.empty() && !files.empty()) content_->info = files.front()->content_->info;
  for (const auto& file : files) {
    // The source is left with an empty list, so its destructor does not delete entities that now
    // belong here.
    content_->entities.add(std::exchange(file->content_->entities, {}));
    file->content_->coloredViews.clear();
  }
  content_->coloredViews.clear();
  return true;
}

ENTITY* File::GetEntityByIndex(std::size_t index) {
  // The pointer leads into the cached views, so it lasts until In() or appendFiles() replaces or
  // clears them.
  return index < content_->colored().size() ? &content_->colored()[index] : nullptr;
}

void File::SetColor(uint32_t color, uint16_t index, ColorType type) {
  for (ColoredEntity& entity : content_->colored()) {
    if (!entity.hasColor()) entity.setColor(color, index, type);
  }
}

void File::setMMPerUnit(double millimetres) { content_->info.set_units(millimetres); }

}  // namespace ACIS
