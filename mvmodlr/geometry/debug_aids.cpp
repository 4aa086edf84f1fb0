/*
 * Writes entities to files and measures elapsed ticks. dumpFaceTopology walks loops and coedges,
 * using dump to pass over absent parts, and the timer functions all read tickCount.
 */
#include "geometry/debug_aids.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "kernel/topology.h"
#include "mv/rx/system_services.h"
#include "runtime/messages.h"
#include "storage/sat_stream.h"

namespace {

void dump(std::initializer_list<const ENTITY*> entities, FILE* file) {
  for (const ENTITY* entity : entities) {
    if (entity) entity->debug_ent(file);
  }
}

uint32_t tickCount() {
  const auto services = MvDbHostAppServices::cast(mvdbHostApplicationServices());
  // Without these services each reading is 0, so a timer reports 0 ticks.
  return services ? services->tickCount() : 0;
}

}  // namespace

bool saveEntityToSatFile(ENTITY* entity, const MvString& path) {
  using Services = MvRxSystemServices;
  const MvStreamBufPtr file =
      mvSystemServices()->createFile(path, Services::kFileWrite, Services::kShareDenyNone, Services::kCreateAlways);
  // An existing file is replaced, and one that cannot be created gives false before anything is
  // saved.
  return file && saveEntitiesToStream({entity}, file.get(), kSat700, FileInfo(), true);
}

void dumpFaceTopology(const FACE* face, const char* path) {
  FILE* file = std::fopen(path, "w+b");
  if (!file) return;

  face->debug_ent(file);
  for (const LOOP* loop : chain_from(face->loop())) {
    loop->debug_ent(file);
    for (const COEDGE* coedge : loop->coedges()) {
      const EDGE* edge = coedge->edge();
      dump({coedge, coedge->geometry()}, file);
      // An edge that the face uses twice is written once for each coedge.
      if (edge) dump({edge, edge->start(), edge->end(), edge->geometry()}, file);
    }
  }
  std::fclose(file);
}

DebugTimer& debugTimerStart(DebugTimer& timer) {
  debugTimerRestart(timer);
  return timer;
}

uint32_t debugTimerRestart(DebugTimer& timer) { return timer.ticks = tickCount(); }

void debugTimerReport(const DebugTimer& timer, const char* name) {
  // The unsigned difference survives one wrap of the counter: from 4294967290 to 10 is 16 ticks.
  reportText(std::string(name) + ":" + std::to_string(tickCount() - timer.ticks) + "\n");
}
