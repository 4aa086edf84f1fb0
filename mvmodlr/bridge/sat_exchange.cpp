/*
 * Reading restores all entities of a stream at once, then either keeps them in one geometry or
 * gives each body a geometry of its own by way of a stored copy. Writing puts each shape into a
 * memory stream, loads that as a separate ACIS file, and finally joins the files into the caller's
 * stream. Colours are set on the separate files, before the join, while each still belongs to one
 * entity. Units are set on the joined file.
 */
#include "bridge/sat_exchange.h"

#include <memory>
#include <utility>
#include <vector>

#include "bridge/entity_bodies.h"
#include "bridge/entity_holder.h"
#include "bridge/file_colors.h"
#include "bridge/stored_copies.h"
#include "kernel/check.h"
#include "mv/acis/file.h"
#include "mv/db/database.h"
#include "mv/db/geometry_service.h"
#include "mv/rx/stream.h"
#include "runtime/option_scope.h"
#include "storage/sat_stream.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

using Files = std::vector<std::unique_ptr<ACIS::File>>;

bool hasBrokenLinks(BODY* body) {
  // Keeps the check at its lowest level for the length of this function.
  const OptionScope linksOnly("check_level", 0);
  insanity_list insanities;
  // A check that cannot run counts as no broken links, so the body is accepted.
  if (!api_check_entity(body, insanities).ok() || insanities.found.empty()) return false;
  // Only the first finding is looked at, and it must be an error about links; a warning in first
  // place gives false.
  const insanity_data& first = insanities.found.front();
  return first.type() == ERROR_TYPE && first.error_number() == INSANE_LINKS;
}

// Adds a file that holds what `write` puts into a stream.
template <class Write>
Mvad::ErrorStatus addFile(Files& files, Write write) {
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  // Returning before the file is added matters to writeEntitiesToSat: after eNothingToWrite the
  // list is unchanged, and after eOk files.back() is the file just written.
  if (const Mvad::ErrorStatus status = write(stream.get()); status != Mvad::eOk) return status;
  stream->rewind();
  return files.emplace_back(std::make_unique<ACIS::File>())->In(stream.get()) ? Mvad::eOk : Mvad::eInvalidStoredData;
}

Mvad::ErrorStatus writeJoined(const Files& files, const MvDbDatabase* database, MvStreamBuf* stream,
                              SatVersionWord word) {
  ACIS::File joined;
  if (!joined.appendFiles(files)) return Mvad::eInvalidStoredData;
  // A metric drawing gets 1 and any other 25.4. Without a database the joined file keeps the unit
  // it has.
  if (database) joined.setMMPerUnit(database->measurement() == MvDb::kMetric ? 1 : kMillimetresPerInch);
  return joined.Out(stream, word) ? Mvad::eOk : Mvad::eInvalidStoredData;
}

Mvad::ErrorStatus writeEntity(const MvDbEntity* entity, MvStreamBuf* stream, SatVersionWord word) {
  const auto& service = mvrxService<MvDbGeometryService>();
  if (const auto solid = MvDb3dSolid::cast(entity)) return service.writeSolidGeometry(solid.get(), stream, word);
  if (const auto body = MvDbBody::cast(entity)) return service.writeBodyGeometry(body.get(), stream, word);
  if (const auto region = MvDbRegion::cast(entity)) return service.writeRegionGeometry(region.get(), stream, word);
  if (const auto surface = MvDbSurface::cast(entity)) return service.writeSurfaceGeometry(surface.get(), stream, word);
  return Mvad::eNothingToWrite;
}

}  // namespace

Mvad::ErrorStatus readGeometriesFromSat(MvModelerGeometryArray& geometries, MvStreamBuf* stream, bool kernelReads) {
  if (!stream || stream->length() == 0) {
    geometries.append(createModelerGeometryFull());
    return Mvad::eOk;
  }
  stream->rewind();
  // The word from the header tells the restore how to read the rest, and goes on to the geometries
  // as their version.
  const SatVersionWord word = readSatHeader(stream);
  OwnedEntityList entities;
  FileInfo info;
  if (!restoreEntitiesFromStream(entities, stream, word, info)) return Mvad::eInvalidInput;

  const std::vector<BODY*> bodies = entities.array<BODY>();
  // With no body, or a single entity, the whole list moves into one geometry without a copy. One
  // body next to a loose face counts two entities, so it takes the path below, where only the body
  // gets a geometry.
  if (bodies.empty() || entities.count() == 1) {
    if (!bodies.empty() && hasBrokenLinks(bodies.front())) return Mvad::eInvalidInput;
    geometries.append(createModelerGeometryFull(std::move(entities), word));
    // The geometry just appended is the last one, and it keeps the file's information for its next
    // save.
    dynamic_cast<KvEntityHolder&>(*geometries.back()).setFileInfo(info);
    return Mvad::eOk;
  }

  MvModelerGeometryArray split;
  // Each body is copied through a stream, so `entities` still owns the originals and deletes them
  // on return. Collecting in `split` means that a failure at the third body leaves the caller's
  // array without the first two.
  for (BODY* body : bodies) {
    MvModelerGeometryPtr geometry;
    const Mvad::ErrorStatus status = modelerGeometryFromEntities(geometry, {body}, word, info, kernelReads);
    if (status != Mvad::eOk) return status;
    split.append(std::move(geometry));
  }
  geometries.append(std::move(split));
  return Mvad::eOk;
}

Mvad::ErrorStatus writeGeometriesToSat(const MvModelerGeometryArray& geometries, MvStreamBuf* stream,
                                       SatVersionWord word, bool kernelWrites) {
  if (!stream) return Mvad::eInvalidInput;
  Files files;
  for (const MvModelerGeometryPtr& geometry : geometries) {
    if (!geometry) break;
    // The single geometries are written with 0 here; the caller's version applies when the joined
    // file is written.
    const auto status = addFile(files, [&](MvStreamBuf* one) { return geometry->writeSat(one, 0, kernelWrites); });
    if (status != Mvad::eOk) return status;
  }
  return writeJoined(files, nullptr, stream, word);
}

Mvad::ErrorStatus writeEntitiesToSat(const MvDbEntityArray& entities, MvStreamBuf* stream, SatVersionWord word) {
  if (!stream) return Mvad::eInvalidInput;
  Files files;
  const MvDbDatabase* database = nullptr;
  for (const MvDbEntityPtr& entity : entities) {
    // The first entity that has a database decides the unit for the whole stream, even if it holds
    // no shape itself.
    if (entity && !database) database = entity->database();
    const auto status = addFile(files, [&](MvStreamBuf* one) { return writeEntity(entity.get(), one, word); });
    if (status == Mvad::eNothingToWrite) continue;
    if (status != Mvad::eOk) return status;
    // The file's colour has to be set before it is resolved, or entities without a colour of their
    // own would get no RGB value.
    setFileColor(files.back().get(), entity->color());
    resolveFileColors(files.back().get(), entity.get());
  }
  return writeJoined(files, database, stream, word);
}
