#include "modeler/modeler_geometry_full.h"
#include "mv/rx/stream.h"
#include "runtime/catch_status.h"
#include "runtime/thread_context.h"
#include "storage/sat_stream.h"

// What is held gives way only once the whole stream has been read.
Mvad::ErrorStatus KvModelerGeometryFull::readSat(MvStreamBuf* stream, SatVersionWord* version, bool /*kernelReads*/) {
  if (!stream) {
    if (!version) return Mvad::eInvalidInput;
    *version = satVersion;
    return Mvad::eOk;
  }
  return catchStatus([&] {
    kvEnsureThreadContext();
    stream->rewind();
    const SatVersionWord word = readSatHeader(stream);
    ENTITY_LIST restored;
    if (!restoreEntitiesFromStream(restored, stream, word, fileInfo)) return Mvad::eInvalidInput;
    setEntities(restored, word);
    return Mvad::eOk;
  });
}

// The form and the version that the caller leaves open are those in which the entities came.
Mvad::ErrorStatus KvModelerGeometryFull::writeSat(MvStreamBuf* stream, SatVersionWord version,
                                                  bool kernelWrites) const {
  if (hasNoEntities()) return Mvad::eNothingToWrite;
  for (const SatVersionWord part : {kSatFormMask, kSatVersionMask}) {
    if (!(version & part)) version |= storedVersionToWrite(satVersion) & part;
  }
  return catchStatus([&] {
    kvEnsureThreadContext();
    return writeEntitiesToStream(entityList, stream, version, fileInfo, kernelWrites);
  });
}
