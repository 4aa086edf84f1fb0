/*
 * Connects attribute classes with the files that they are saved to and restored from. A
 * restore_def with a factory registers itself under its id, by which a reader finds it, creates an
 * attribute and lets that restore its own fields. Those fields pass through free functions that
 * use the thread's current file, so a CurrentFile must be in scope around them. The same saving
 * code, run against a file in memory, yields an attribute's values for inspection.
 */
#include "kernel/stored_attrib.h"

#include <cmath>
#include <map>
#include <utility>

#include "kernel/memory_file.h"
#include "runtime/errors.h"
#include "storage/current_file.h"
#include "storage/foreign.h"

using namespace kernel;

namespace {

// Built on first use, so that a definition in another source file can register before the statics
// of this one are set up.
std::map<std::string, const restore_def*, std::less<>>& registry() {
  static std::map<std::string, const restore_def*, std::less<>> classes;
  return classes;
}

// The numbers just above ATTRIB_TYPE are for the kernel's classes that do not register.
int nextTypeNumber = ATTRIB_TYPE + 0x100;

thread_local FileInterface* currentFile = nullptr;

double requireFinite(double value) {
  require(std::isfinite(value), STORAGE_BAD_DATA, "an attribute holds a number that is not finite");
  return value;
}

const restore_def kStandardAttributes(nullptr, "st", nullptr);

}  // namespace

// The parent must be constructed first, since its id and lineage are copied. Below, "st" gets the
// id "st-attrib" and "rgb_color" gets "rgb_color-st-attrib".
restore_def::restore_def(const restore_def* parent, const char* name, Factory factory)
    : name_(name),
      id_(name + ('-' + (parent ? parent->id_ : "attrib"))),
      lineage_(parent ? parent->lineage_ : std::vector<int>{ENTITY_TYPE, ATTRIB_TYPE}),
      factory_(factory) {
  // Numbers follow the order of construction, which the language does not fix across source files,
  // so they serve for comparison within one run only.
  lineage_.push_back(nextTypeNumber++);
  if (factory_) registry()[id_] = this;
}

restore_def::~restore_def() {
  // A later definition with the same id takes over the entry, which must then outlive this one.
  if (find(id_) == this) registry().erase(id_);
}

const restore_def* restore_def::find(std::string_view id) {
  const auto found = registry().find(id);
  return found == registry().end() ? nullptr : found->second;
}

// A positive level counts from ENTITY at 0, while zero and negative levels count back from the
// class itself. For the colour attribute, whose own level is 3, level 0 gives its own number, -1
// its parent's, -5 stops at ENTITY_TYPE and 4 gives -1.
int restore_def::identity(int level) const {
  const int ownLevel = static_cast<int>(lineage_.size()) - 1;
  if (level > ownLevel) return -1;
  return lineage_[static_cast<size_t>(level > 0 ? level : std::max(ownLevel + level, 0))];
}

// The file in use before is remembered and put back, so saving to memory may be nested inside
// another save.
CurrentFile::CurrentFile(FileInterface& file) : outer_(std::exchange(currentFile, &file)) {}
CurrentFile::~CurrentFile() { currentFile = outer_; }

FileInterface& get_savres_file() {
  require(currentFile != nullptr, API_BAD_ARGUMENT, "nothing is being saved or restored");
  return *currentFile;
}

void write_long(int32_t value) { get_savres_file().write_long(value); }
void write_real(double value) { get_savres_file().write_double(requireFinite(value)); }
void write_string(std::string_view text) { get_savres_file().write_string(text); }
int32_t read_long() { return get_savres_file().read_long(); }
double read_real() { return requireFinite(get_savres_file().read_double()); }
std::string read_string() { return get_savres_file().read_string(); }

const restore_def ATTRIB_RGB::kDefinition(&kStandardAttributes, "rgb_color",
                                          []() -> STORED_ATTRIB* { return new ATTRIB_RGB; });

ATTRIB_RGB::ATTRIB_RGB(ENTITY* owner, const Color& color) : STORED_ATTRIB(owner), color_(color) {
  set_split_owner_action(SplitCopy);
  set_copy_owner_action(CopyCopy);
}

void ATTRIB_RGB::save_common() const {
  for (const double component : color_) write_real(component);
}

void ATTRIB_RGB::restore_common() {
  for (double& component : color_) component = read_real();
}

void ATTRIB_RGB::merge_owner(ENTITY* other, bool owner_goes) {
  // The attribute moves only when its owner disappears, and a colour that the other entity already
  // has wins.
  if (owner_goes && !find_attrib(other, kDefinition.type_number())) move(other);
}

bool is_ATTRIB_RGB(const ENTITY* entity) {
  return entity && entity->identity(3) == ATTRIB_RGB::kDefinition.type_number();
}

ATTRIB* find_stored_attrib(const ENTITY* owner, std::string_view id) {
  for (ATTRIB* attrib = owner->attrib(); attrib; attrib = attrib->next()) {
    if (storedId(*attrib) == id) return attrib;
  }
  return nullptr;
}

std::vector<TaggedData> stored_values(const ATTRIB& attrib) {
  if (const ForeignRecord* record = foreignRecordOf(attrib)) return record->typedValues();
  std::vector<TaggedData> values;
  if (const auto* stored = dynamic_cast<const STORED_ATTRIB*>(&attrib)) {
    MemoryBinaryFile file;
    const CurrentFile current(file);
    stored->save_common();
    // Ends the loop below, since save_common writes the fields alone.
    file.write_terminator();
    while (auto item = file.read_data()) values.push_back(std::move(*item));
  }
  return values;
}

void add_stored_attrib(ENTITY* owner, std::string id, std::vector<TaggedData> values) {
  (new ForeignAttrib({.id = std::move(id), .items = std::move(values)}))->move(owner);
}
