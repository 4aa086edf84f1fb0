/*
 * Writes a list of entities as a file: a header, one record per entity and an end marker. SaveList
 * first settles which entities go in and in what order, and Saver then walks that list once.
 * Records refer to each other by their place in the list, shifted by one when the file opens with
 * a header record, so the list must not change during the walk. Geometry is left to
 * GeometryWriter, which shares the ValueWriter with Saver. The version decides which optional
 * fields appear.
 */
#include <string>

#include "kernel/options.h"
#include "kernel/save_restore.h"
#include "kernel/stored_attrib.h"
#include "runtime/errors.h"
#include "storage/current_file.h"
#include "storage/file_settings.h"
#include "storage/geometry_writer.h"
#include "storage/save_list.h"

namespace kernel {
namespace {

// The same model always gives the same bytes, so the header tells no time.
constexpr std::string_view kSaveDate = "Thu Jan 01 00:00:00 1970";
// Written in place of an index where a pointer is null.
constexpr int kNone = -1;

class Saver {
 public:
  Saver(FileInterface& file, const SaveList& list, int version, bool numbered)
      : file_(file), list_(list), out_(file, version), geometry_(out_), numbered_(numbered) {}

  void write(const FileInfo& info);

 private:
  // Also used as a number: it adds 1 to the count in the header and to each index when the record
  // is there.
  bool hasHeaderRecord() const { return out_.version() >= kHeaderRecordVersion; }

  void writeHeader(const FileInfo& info);
  void writeEntity(const ENTITY& entity);
  void begin(std::string_view id, const ENTITY* entity);
  void beginModelRecord(std::string_view id, const ENTITY& entity);
  void pointers(std::initializer_list<const ENTITY*> entities);
  void counter();
  void sense(REVBIT value) { out_.logical(value == REVERSED, kSense); }
  void containment(CONTBIT value) { out_.logical(value == BOTH_INSIDE, kContainment); }

  void writeRecord(const BODY& body);
  void writeRecord(const LUMP& lump);
  void writeRecord(const SHELL& shell);
  void writeRecord(const WIRE& wire);
  void writeRecord(const FACE& face);
  void writeRecord(const LOOP& loop);
  void writeRecord(const COEDGE& coedge);
  void writeRecord(const EDGE& edge);
  void writeRecord(const VERTEX& vertex);
  void writeRecord(const APOINT& point);
  void writeRecord(const CURVE& geometry);
  void writeRecord(const SURFACE& geometry);
  void writeRecord(const PCURVE& geometry);
  void writeRecord(const TRANSFORM& transform);
  void writeRecord(const ATTRIB& attrib);
  void writeForeignValues(const ENTITY& holder);
  int indexOf(const ENTITY* entity) const;

  // Tries the classes in turn and stops at the first match; false means that none fitted and
  // nothing was written. The comma with `true` is needed because `writeRecord` returns nothing. A
  // class in the list needs a `writeRecord` overload of its own, or the cast object would go to
  // that of a base class.
  template <class... Classes>
  bool writeAsOneOf(const ENTITY& entity) {
    const int type = entity.identity(1);
    return ((type == Classes::kType && (writeRecord(static_cast<const Classes&>(entity)), true)) || ...);
  }

  FileInterface& file_;
  const SaveList& list_;
  ValueWriter out_;
  GeometryWriter geometry_;
  bool numbered_;
  int recordsWritten_ = 0;
};

void Saver::write(const FileInfo& info) {
  // Spans the writing of all records, among them the `save_common` calls, which are handed no
  // file.
  const CurrentFile current(file_);
  writeHeader(info);
  for (const ENTITY* entity : list_.entities()) writeEntity(*entity);
  out_.id(hasHeaderRecord() ? "End-of-ASM-data" : "End-of-ACIS-data");
  file_.write_newline();
}

void Saver::writeHeader(const FileInfo& info) {
  const int version = out_.version();
  // 700 becomes "7.0" and 20800 becomes "208.0". The part after the point is not padded, so 705
  // gives "7.5".
  const std::string release = std::to_string(version / 100) + '.' + std::to_string(version % 100);
  // The count covers the top-level entities and the header record, not all records.
  // `Restorer::buildTops` relies on that when it looks for tops that are not bodies.
  file_.write_header({version, 0, list_.topCount() + hasHeaderRecord(), 0});
  file_.write_string(info.product_id());
  file_.write_string("ACIS " + release);
  file_.write_string(kSaveDate);
  file_.write_newline();
  for (const double value : {info.units(), kStoredResolution, SPAresnor}) file_.write_double(value);
  file_.write_newline();
  if (!hasHeaderRecord()) return;
  // Goes through `begin` so that it takes number 0 and the first entity gets 1, in step with
  // `indexOf`.
  begin("asmheader", nullptr);
  file_.write_string(release + ".0.0");
  file_.write_terminator();
}

void Saver::writeEntity(const ENTITY& entity) {
  if (!writeAsOneOf<COEDGE, EDGE, VERTEX, APOINT, CURVE, LOOP, FACE, SURFACE, PCURVE, ATTRIB, WIRE, SHELL, LUMP, BODY,
                    TRANSFORM>(entity)) {
    // Entities of other classes can be saved only if they carry the foreign record they were read
    // from. The check comes during the walk, so the records before this one are already in the
    // file when it fails.
    const ForeignRecord* record = foreignRecordOf(entity);
    require(record != nullptr, STORAGE_UNSUPPORTED, "the entity is of a class that cannot be saved");
    begin(record->id, &entity);
    writeForeignValues(entity);
  }
  file_.write_terminator();
}

// The part that all records share. The attribute pointer skips those that are not stored, since
// `indexOf` raises an error for an entity outside the list.
void Saver::begin(std::string_view id, const ENTITY* entity) {
  if (numbered_) file_.write_sequence(recordsWritten_);
  ++recordsWritten_;
  out_.id(id);
  pointers({entity ? firstStored(entity->attrib()) : nullptr});
  if (out_.version() >= kCurrentVersion) out_.integer(kNone);  // the history id
}

// Transforms, attributes and foreign records call `begin` directly, as they have no pattern field.
void Saver::beginModelRecord(std::string_view id, const ENTITY& entity) {
  begin(id, &entity);
  if (out_.version() >= kCurrentVersion) file_.write_pointer(kNone);  // the pattern
}

int Saver::indexOf(const ENTITY* entity) const {
  if (!entity) return kNone;
  const int index = list_.entities().lookup(entity);
  require(index >= 0, TOPOLOGY_BROKEN, "an entity is linked to one that is not saved with it");
  // The third entity has index 2 in the list, and 3 in a file with a header record.
  return index + hasHeaderRecord();
}

void Saver::pointers(std::initializer_list<const ENTITY*> entities) {
  for (const ENTITY* entity : entities) file_.write_pointer(indexOf(entity));
}

// Coedges and vertices have one that no reader needs.
void Saver::counter() {
  // Text of version kCurrentVersion goes without the field, binary data of that version has it.
  if (hasHeaderRecord() || (file_.binary_target() && out_.version() == kCurrentVersion)) out_.integer(0);
}

void Saver::writeRecord(const BODY& body) {
  beginModelRecord("body", body);
  pointers({body.lump(), body.wire(), body.transform()});
}

void Saver::writeRecord(const LUMP& lump) {
  beginModelRecord("lump", lump);
  pointers({lump.next(), lump.shell(), lump.body()});
}

// The null pointers of shells, wires and faces stand for subshells.
void Saver::writeRecord(const SHELL& shell) {
  beginModelRecord("shell", shell);
  pointers({shell.next(), nullptr, shell.face(), shell.wire(), shell.lump()});
}

void Saver::writeRecord(const WIRE& wire) {
  beginModelRecord("wire", wire);
  pointers({wire.next(), wire.coedge(), wire.owner(), nullptr});
  containment(wire.cont());
}

void Saver::writeRecord(const FACE& face) {
  require(face.geometry() != nullptr, TOPOLOGY_BROKEN, "a face has no surface");
  beginModelRecord("face", face);
  pointers({face.next(), face.loop(), face.shell(), nullptr, face.geometry()});
  sense(face.sense());
  // The containment field exists only for a double-sided face, so the flag before it tells a
  // reader whether to expect one.
  out_.logical(face.sides() == DOUBLE_SIDED, kSides);
  if (face.sides() == DOUBLE_SIDED) containment(face.cont());
}

void Saver::writeRecord(const LOOP& loop) {
  require(loop.start() != nullptr, TOPOLOGY_BROKEN, "a loop has no coedge");
  beginModelRecord("loop", loop);
  pointers({loop.next(), loop.start(), loop.face()});
}

void Saver::writeRecord(const COEDGE& coedge) {
  const COEDGE* next = coedge.next();
  // In a loop the next coedge must point back to this one and start where it ends. A coedge
  // without a loop, as in a wire, may have no next one.
  require(coedge.edge() && (!coedge.loop() || (next && next->previous() == &coedge && next->start() == coedge.end())),
          TOPOLOGY_BROKEN, "a loop does not close");
  beginModelRecord("coedge", coedge);
  pointers({next, coedge.previous(), coedge.partner(), coedge.edge()});
  sense(coedge.sense());
  pointers({coedge.owner()});
  counter();
  // SaveList leaves out a parameter curve that has no spline, so one that is not in the list is
  // written as null and not treated as a broken link.
  pointers({list_.entities().lookup(coedge.geometry()) < 0 ? nullptr : coedge.geometry()});
}

void Saver::writeRecord(const EDGE& edge) {
  // An edge may lack a curve only if it starts and ends at the same vertex.
  require(edge.start() && edge.end() && (edge.geometry() || edge.start() == edge.end()), TOPOLOGY_BROKEN,
          "an edge lacks a vertex or its curve");
  const bool hasParameters = out_.version() >= kEdgeParameterVersion;
  // An empty range has no ends to write, so 0 to 0 stands in for it.
  const SPAinterval range = edge.param_range().empty() ? SPAinterval(0) : edge.param_range();
  beginModelRecord("edge", edge);
  pointers({edge.start()});
  // Each parameter follows the vertex it belongs to, which is why the two ends are not written in
  // one call.
  if (hasParameters) out_.real(range.start_pt());
  pointers({edge.end()});
  if (hasParameters) out_.real(range.end_pt());
  pointers({edge.coedge(), edge.geometry()});
  sense(edge.sense());
  if (hasParameters) file_.write_string(kConvexities[edge.get_convexity()]);
}

void Saver::writeRecord(const VERTEX& vertex) {
  require(vertex.geometry() != nullptr, TOPOLOGY_BROKEN, "a vertex has no point");
  beginModelRecord("vertex", vertex);
  // A reader finds an edge for a vertex that names none, so one that has left it need not stop the save.
  const EDGE* edge = vertex.edge();
  // Membership in the list is tested first, so an edge outside it is never dereferenced. The edge
  // must also still have this vertex at one of its ends.
  pointers(
      {list_.entities().lookup(edge) >= 0 && (edge->start() == &vertex || edge->end() == &vertex) ? edge : nullptr});
  counter();
  pointers({vertex.geometry()});
}

void Saver::writeRecord(const APOINT& point) {
  beginModelRecord("point", point);
  out_.position(point.coords());
}

void Saver::writeRecord(const CURVE& geometry) {
  beginModelRecord(std::string(storedName(geometry.equation())) + "-curve", geometry);
  geometry_.write(geometry.equation());
}

void Saver::writeRecord(const SURFACE& geometry) {
  beginModelRecord(std::string(storedName(geometry.equation())) + "-surface", geometry);
  geometry_.write(geometry.equation());
}

void Saver::writeRecord(const PCURVE& geometry) {
  // The supporting surface is found through the owner: coedge, then face, then its surface. If a
  // link is missing, the record gets a null surface.
  const COEDGE* coedge = entity_cast<COEDGE>(geometry.owner());
  const FACE* face = coedge ? coedge->face() : nullptr;
  beginModelRecord("pcurve", geometry);
  geometry_.write(geometry.equation(), face && face->geometry() ? &face->geometry()->equation() : nullptr);
}

void Saver::writeRecord(const TRANSFORM& transform) {
  // No `beginModelRecord` here, see there.
  begin("transform", &transform);
  geometry_.write(transform.transform());
}

void Saver::writeRecord(const ATTRIB& attrib) {
  begin(storedId(attrib), &attrib);
  // Both directions skip what is not stored, so the chain in the file stays consistent. With A, an
  // unstored one and B, the next of A is B and the previous of B is A.
  pointers({firstStored(attrib.next()), firstStored(attrib.previous(), &ATTRIB::previous), attrib.owner()});
  if (const auto* stored = dynamic_cast<const STORED_ATTRIB*>(&attrib)) stored->save_common();
  if (foreignRecordOf(attrib)) writeForeignValues(attrib);
}

void Saver::writeForeignValues(const ENTITY& holder) {
  // Works on a copy because pointers are held as labels in memory and as record indices in the
  // file. A label that leads to no saved entity becomes -1. The caller must have checked that
  // there is a foreign record.
  ForeignRecord record = *foreignRecordOf(holder);
  for (TaggedData& item : record.items) {
    if (item.type == TaggedData::pointer_type) item.set_integer(indexOf(list_.findLabelled(item.integer(), &holder)));
  }
  out_.foreignValues(record);
}

}  // namespace
}  // namespace kernel

outcome api_save_entity_list_file(FileInterface& file, const ENTITY_LIST& entities) {
  using namespace kernel;
  return apiCall([&] {
    const FileSettings& settings = fileSettings();
    require(settings.saveVersion >= kOldestVersion, STORAGE_UNSUPPORTED, "versions before 4.0 cannot be written");
    // The supported versions form two ranges with a gap between them, hence the `||`.
    require(settings.saveVersion <= kCurrentVersion || settings.saveVersion >= kHeaderRecordVersion,
            STORAGE_UNSUPPORTED, "versions between 7.0 and 208.0 cannot be written");
    // Built before the Saver, so an entity refused by the list stops the save before anything is
    // written. It also owns the copies of owned entities and must outlive the writing.
    const SaveList list(entities);
    Saver(file, list, settings.saveVersion, find_option("sequence_save_files")->on()).write(settings.info);
  });
}
