#pragma once

#include <memory>
#include <vector>

#include "kernel/topology.h"
#include "storage/geometry_reader.h"
#include "storage/stored_data.h"

namespace kernel {

// Builds topology and geometry from their records. The graph is built downwards and no record is used twice, so every
// chain ends, every ring closes and every link has its way back. Data that does not allow this raises
// STORAGE_BAD_DATA.
class TopologyBuilder {
 public:
  explicit TopologyBuilder(const StoredData& data) : data_(data), geometry_(data), built_(data.records.size()) {}

  // Builds the record's entity, without an owner, and all that it owns.
  ENTITY* buildTop(int index);
  // Refuses data in which topology names a built owner that does not hold it.
  void checkNothingIsLeftOut() const;

  // Null unless the record has been built.
  ENTITY* entityAt(int index) const { return index == kNoRecord ? nullptr : slot(index).entity; }
  // Gives up all that was built, which is otherwise deleted with the builder.
  void release();

 private:
  struct Slot {
    ENTITY* entity = nullptr;
    int top = kNoRecord;  // the top-level record that it was built for
    int uses = 0;         // of an edge by coedges; of a wire's coedge by its neighbours
  };
  struct Neighbours {
    int next = kNoRecord;
    int previous = kNoRecord;
  };

  const Slot& slot(int index) const { return built_[static_cast<size_t>(index)]; }
  Slot& slot(int index) { return built_[static_cast<size_t>(index)]; }
  const Record& recordAt(int index, RecordKind kind) const;
  ValueCursor claim(int index, RecordKind kind);
  template <class T, class... Arguments>
  T* make(int index, Arguments&&... arguments);
  template <class T>
  T* shared(int index) const;
  template <class T>
  void buildChain(int first, int owner, T* (TopologyBuilder::*build)(int, int, int&), std::vector<T*>& chain);
  template <class T>
  T* buildChain(int first, int owner, T* (TopologyBuilder::*build)(int, int, int&));
  template <class T, class Read>
  T* buildGeometry(int index, RecordKind kind, Read read);
  template <class T>
  T* ownerAt(int owner, int named) const;

  BODY* buildBody(int index);
  LUMP* buildLump(int index, int owner, int& next);
  SHELL* buildShell(int index, int owner, int& next);
  WIRE* buildWire(int index, int owner, int& next);
  FACE* buildFace(int index, int owner, int& next);
  LOOP* buildLoop(int index, int owner, int& next);
  COEDGE* buildCoedge(int index, int owner, Neighbours& neighbours);
  void attachPcurve(COEDGE* coedge, int index);
  EDGE* buildEdge(int index);
  VERTEX* buildVertex(int index);
  APOINT* buildPoint(int index);
  CURVE* buildCurve(int index);
  SURFACE* buildSurface(int index);
  ENTITY* buildOwnerless(int index);
  void linkPartners();
  void linkVertices();

  const StoredData& data_;
  GeometryReader geometry_;
  std::vector<Slot> built_;
  std::vector<std::unique_ptr<ENTITY>> owned_;
  int top_ = kNoRecord;
  // Within the top-level entity being built: pairs of a record and the one that it names.
  std::vector<std::pair<int, int>> partners_;
  std::vector<std::pair<int, int>> edgeCoedges_;
  std::vector<std::pair<int, int>> vertexEdges_;
};

}  // namespace kernel
