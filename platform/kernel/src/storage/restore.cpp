/*
 * Turns the records of a file into linked entities and hands the top-level ones to the caller. The
 * topology is built first, then a table from record index to entity is filled, and the attributes,
 * labels and foreign entities are hung on through that table. Until the last step the records and
 * the TopologyBuilder own what was made, so a fault on the way leaves the caller's list as it was.
 */
#include <algorithm>
#include <utility>

#include "kernel/save_restore.h"
#include "runtime/errors.h"
#include "storage/file_settings.h"
#include "storage/stored_data.h"
#include "storage/topology_builder.h"

namespace kernel {
namespace {

using enum RecordKind;

// Owns everything until `finish` has found no fault in it.
class Restorer {
 public:
  explicit Restorer(StoredData& data) : data_(data), topology_(data) {}

  // The order matters: attributes need the table from `findEntities`, and foreign entities are
  // moved out of their records only after both attributes and labels have been attached.
  ENTITY_LIST finish() {
    buildTops();
    findEntities();
    attachAttributes();
    attachLabels();
    shareForeignEntities();

    ENTITY_LIST tops;
    for (const int index : tops_) tops.add(entities_[index]);
    for (ENTITY* top : tops) {
      if (auto* body = entity_cast<BODY>(top)) body->set_stored_tolerance(data_.positionTolerance);
    }
    // A foreign top is still owned by its record, so that ownership is given up here; the builder
    // gives up the rest.
    for (const int index : tops_) static_cast<void>(record(index).entity.release());
    topology_.release();
    return tops;
  }

 private:
  int recordCount() const { return static_cast<int>(data_.records.size()); }
  Record& record(int index) { return data_.records[static_cast<size_t>(index)]; }

  void buildTops();
  void findEntities();
  void attachAttributes();
  void attachLabels();
  void shareForeignEntities();

  StoredData& data_;
  TopologyBuilder topology_;
  std::vector<int> tops_;
  std::vector<ENTITY*> entities_;  // by record; null for what nothing uses
};

// The header counts the top-level entities and their records come first. But not every writer keeps to that, so each
// body is one, wherever it stands.
void Restorer::buildTops() {
  int headerRecords = 0;
  for (int index = 0; index < recordCount(); ++index) {
    headerRecords += record(index).kind == kFileHeader;
    if (record(index).kind != kBody) continue;
    topology_.buildTop(index);
    tops_.push_back(index);
  }
  const int declared = data_.header.entity_count;
  // Makes up the number that the header declares when the bodies fall short. With 3 declared, a
  // header record and one body, one more top is sought among the first three records, passing over
  // what is already part of another top.
  for (int index = 0; index < declared && std::ssize(tops_) + headerRecords < declared; ++index) {
    const RecordKind kind = record(index).kind;
    if (kind == kFileHeader || kind == kAttrib || topology_.entityAt(index)) continue;
    if (kind != kForeign) topology_.buildTop(index);
    tops_.push_back(index);
  }
  // `shareForeignEntities` does binary searches in this list.
  std::ranges::sort(tops_);
  // Data not marked complete is accepted only with at least one top and no fewer than the header
  // declares.
  expect(data_.complete || (!tops_.empty() && std::ssize(tops_) + headerRecords >= declared), "records are missing");
  expect(!tops_.empty() || headerRecords == recordCount(), "the data has no top-level entity");
  topology_.checkNothingIsLeftOut();
}

void Restorer::findEntities() {
  for (int index = 0; index < recordCount(); ++index) {
    entities_.push_back(record(index).kind == kForeign ? record(index).entity.get() : topology_.entityAt(index));
  }
}

void Restorer::attachAttributes() {
  std::vector<int> owners;
  for (int index = 0; index < recordCount(); ++index) {
    if (entities_[index] && record(index).attrib != kNoRecord) owners.push_back(index);
  }
  const size_t ownersThatAreNoAttributes = owners.size();
  // The list grows while it is walked, so attributes that own attributes get their turn after the
  // other owners. An attribute on an attribute is accepted, but that one may have none of its own.
  for (size_t i = 0; i < owners.size(); ++i) {
    const int owner = owners[i];
    for (int index = record(owner).attrib; index != kNoRecord; index = record(index).nextAttrib) {
      Record& attrib = record(index);
      // `release` below empties the record, so a chain that loops or runs into another one fails
      // here on the missing entity.
      expect(attrib.kind == kAttrib && attrib.entity && attrib.attribOwner == owner, "a chain of attributes is broken");
      entities_[index] = attrib.entity.release();
      static_cast<ATTRIB*>(entities_[index])->move(entities_[owner]);
      if (attrib.attrib == kNoRecord) continue;
      // Deleting an attribute deletes its own, so their depth must be bounded.
      require(i < ownersThatAreNoAttributes, STORAGE_UNSUPPORTED, "attributes are nested too deeply");
      owners.push_back(index);
    }
  }
  // Attributes whose owner nothing uses are let through and stay with their records.
  for (const Record& left : data_.records) {
    if (left.kind != kAttrib || !left.entity || left.attribOwner == kNoRecord) continue;
    expect(!entities_[left.attribOwner], "an attribute is missing from its owner's chain");
  }
}

void Restorer::attachLabels() {
  for (const int index : data_.labelled) {
    if (entities_[index]) (new LabelAttrib(data_.firstLabel + index))->move(entities_[index]);
  }
}

void Restorer::shareForeignEntities() {
  auto byLabel = std::make_shared<std::unordered_map<Label, std::unique_ptr<ENTITY>>>();
  std::vector<Label> loose;
  for (int index = 0; index < recordCount(); ++index) {
    if (record(index).kind != kForeign || std::ranges::binary_search(tops_, index)) continue;
    byLabel->emplace(data_.firstLabel + index, std::move(record(index).entity));
    // No foreign data points to an unlabelled one, so it is listed as loose to be saved all the
    // same.
    if (!std::ranges::binary_search(data_.labelled, index)) loose.push_back(data_.firstLabel + index);
  }
  if (byLabel->empty()) return;
  // The tops share one map, which lives as long as any of them holds it. Only the first top gets
  // the loose labels, as `exchange` leaves an empty list for the others.
  for (const int index : tops_)
    (new ForeignEntitiesAttrib({byLabel, std::exchange(loose, {})}))->move(entities_[index]);
}

}  // namespace
}  // namespace kernel

outcome api_restore_entity_list_file(FileInterface& file, ENTITY_LIST& entities) {
  return kernel::apiCall([&] {
    kernel::StoredData data = kernel::readStoredData(file);
    entities.add(kernel::Restorer(data).finish());
    // Reached only when the restore has succeeded, so a failed one leaves the settings alone.
    kernel::fileSettings().info = std::move(data.info);
  });
}
