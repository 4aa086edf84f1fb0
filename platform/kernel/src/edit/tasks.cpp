// The tasks themselves and their messages; the runner program is built of this too.
#include <algorithm>
#include <cstdint>
#include <sstream>

#include <BOPAlgo_ArgumentAnalyzer.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BinTools.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "edit/apart.h"
#include "runtime/errors.h"
#include "shape/deadline.h"

namespace kernel::edit {
namespace {

// Limits how long the search for crossings may run before it counts as failed.
constexpr std::chrono::seconds kLongestSearch = std::chrono::minutes(1);

void requireIntact(bool holds) { require(holds, API_FAILED, "a message between processes is damaged"); }

// Appends values as they lie in memory, without type marks, so the reader must take the same types
// in the same order and share their layout. Texts and lists start with a 64-bit count: three
// 4-byte integers take 8 + 12 = 20 bytes.
class Writer {
 public:
  template <class Value>
  void put(Value value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void putText(std::string_view text) {
    put<uint64_t>(text.size());
    bytes_.append(text);
  }
  template <class Value>
  void putList(const std::vector<Value>& values) {
    put<uint64_t>(values.size());
    for (const Value& value : values) put(value);
  }
  void putShape(const TopoDS_Shape& shape) {
    std::ostringstream stream;
    // The two false flags leave out triangulations and normals. Going through a text puts the
    // length in front, so the reader knows where the shape ends.
    BinTools::Write(shape, stream, false, false, BinTools_FormatVersion_CURRENT);
    putText(stream.str());
  }

  // Gives the buffer away, hence callable only on a writer that is being given up.
  std::string bytes() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Takes values off the front of a view that it does not own: the message must outlive the reader
// and the texts taken from it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <class Value>
  Value take() {
    requireIntact(bytes_.size() >= sizeof(Value));
    Value value;
    // Copied byte by byte because a value may start at any address, for instance after a text of
    // odd length.
    std::copy_n(bytes_.data(), sizeof value, reinterpret_cast<char*>(&value));
    bytes_.remove_prefix(sizeof value);
    return value;
  }
  std::string_view takeText() {
    const auto size = take<uint64_t>();
    requireIntact(bytes_.size() >= size);
    const std::string_view text = bytes_.substr(0, size);
    bytes_.remove_prefix(size);
    return text;
  }
  template <class Value>
  std::vector<Value> takeList() {
    const auto size = take<uint64_t>();
    requireIntact(bytes_.size() >= size * sizeof(Value));
    std::vector<Value> values;
    for (uint64_t i = 0; i < size; ++i) values.push_back(take<Value>());
    return values;
  }
  TopoDS_Shape takeShape() {
    std::istringstream stream{std::string(takeText())};
    TopoDS_Shape shape;
    BinTools::Read(shape, stream);
    return shape;
  }
  // Bytes left over mean that the two sides disagree on the layout.
  void requireEnd() const { requireIntact(bytes_.empty()); }

 private:
  std::string_view bytes_;
};

// Places start at 1, and a sub-shape met several times, such as an edge between two faces, has one
// place whatever its orientation.
TopTools_IndexedMapOfShape mapOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum type) {
  TopTools_IndexedMapOfShape found;
  TopExp::MapShapes(shape, type, found);
  return found;
}

// Sub-shapes go by their place in the shape's map, which a copy read from bytes keeps.
std::vector<int> placesOf(const std::vector<TopoDS_Shape>& shapes, const TopTools_IndexedMapOfShape& map) {
  std::vector<int> places;
  // A shape that is not in the map gets place 0, which `shapesAt` refuses.
  for (const TopoDS_Shape& shape : shapes) places.push_back(map.FindIndex(shape));
  return places;
}

std::vector<TopoDS_Shape> shapesAt(const std::vector<int>& places, const TopTools_IndexedMapOfShape& map) {
  std::vector<TopoDS_Shape> shapes;
  for (int place : places) {
    requireIntact(place >= 1 && place <= map.Extent());
    shapes.push_back(map(place));
  }
  return shapes;
}

}  // namespace

// `decodedOrder` must mirror this sequence. The shape precedes the places, because the reader
// needs its maps to turn them back into sub-shapes.
std::string encodedOrder(const Order& order) {
  Writer writer;
  writer.put(order.task);
  writer.putShape(order.shape);
  writer.putList(placesOf(order.edges, mapOf(order.shape, TopAbs_EDGE)));
  writer.putList(placesOf(order.faces, mapOf(order.shape, TopAbs_FACE)));
  writer.putList(order.values);
  return std::move(writer).bytes();
}

namespace {

Order decodedOrder(std::string_view bytes) {
  Reader reader(bytes);
  // Braces evaluate their parts from left to right, so the task is sure to be read before the
  // shape.
  Order order{reader.take<Task>(), reader.takeShape()};
  order.edges = shapesAt(reader.takeList<int>(), mapOf(order.shape, TopAbs_EDGE));
  order.faces = shapesAt(reader.takeList<int>(), mapOf(order.shape, TopAbs_FACE));
  order.values = reader.takeList<double>();
  reader.requireEnd();
  return order;
}

// Records what became of each input face, as places in the result's face map. The lists follow the
// input's map but count from 0: when input face 3 turns into result faces 5 and 8, `faceHeirs[2]`
// is {5, 8}. A face that left nothing behind keeps an empty list, so the positions stay aligned.
template <class Algorithm>
Made madeBy(const TopoDS_Shape& input, Algorithm& algorithm) {
  Made made{algorithm.Shape()};
  const TopTools_IndexedMapOfShape before = mapOf(input, TopAbs_FACE), after = mapOf(made.shape, TopAbs_FACE);
  for (int i = 1; i <= before.Extent(); ++i) {
    std::vector<int>& heirs = made.faceHeirs.emplace_back();
    if (after.Contains(before(i))) {
      heirs.push_back(after.FindIndex(before(i)));
      made.unchangedFaces.push_back(after.FindIndex(before(i)));
    }
    for (const TopoDS_Shape& heir : algorithm.Modified(before(i))) {
      // The algorithm may name a face that did not last into the final shape; such an heir has no
      // place there.
      if (after.Contains(heir)) heirs.push_back(after.FindIndex(heir));
    }
  }
  return made;
}

// The caller has added the edges by now. An edge in no contour has number 0 and is refused before
// the costly build.
Made blended(const Order& order, BRepFilletAPI_LocalOperation& algorithm) {
  for (const TopoDS_Shape& edge : order.edges) {
    require(algorithm.Contour(TopoDS::Edge(edge)) > 0, BLEND_FAILED, "an edge cannot be blended");
  }
  algorithm.Build();
  require(algorithm.IsDone(), BLEND_FAILED, "the blend does not fit");
  return madeBy(order.shape, algorithm);
}

// An edge already in a contour came with another edge of its chain.
Made filleted(const Order& order) {
  // One radius serves all the edges.
  requireIntact(order.values.size() == 1);
  BRepFilletAPI_MakeFillet algorithm(order.shape);
  for (const TopoDS_Shape& edge : order.edges) {
    if (algorithm.Contour(TopoDS::Edge(edge)) == 0) algorithm.Add(order.values[0], TopoDS::Edge(edge));
  }
  return blended(order, algorithm);
}

Made chamfered(const Order& order) {
  // Edge i takes values 2i and 2i + 1, the first measured on face i: edge 1 uses `values[2]` and
  // `values[3]`. For an edge that its chain already brought in, the values go unused.
  requireIntact(order.faces.size() == order.edges.size() && order.values.size() == 2 * order.edges.size());
  BRepFilletAPI_MakeChamfer algorithm(order.shape);
  for (size_t i = 0; i < order.edges.size(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(order.edges[i]);
    if (algorithm.Contour(edge) == 0) {
      algorithm.Add(order.values[2 * i], order.values[2 * i + 1], edge, TopoDS::Face(order.faces[i]));
    }
  }
  return blended(order, algorithm);
}

Made withFacesRemoved(const Order& order) {
  BRepAlgoAPI_Defeaturing algorithm;
  algorithm.SetShape(order.shape);
  for (const TopoDS_Shape& face : order.faces) algorithm.AddFaceToRemove(face);
  algorithm.Build();
  // A face that cannot be removed is only warned of.
  const auto isGone = [&](const TopoDS_Shape& face) { return algorithm.IsDeleted(face); };
  require(algorithm.IsDone() && std::ranges::all_of(algorithm.FacesToRemove(), isGone), EDIT_CANNOT_REMOVE,
          "the neighbours of a face cannot close its gap");
  return madeBy(order.shape, algorithm);
}

Made searchedForCrossings(const Order& order) {
  BOPAlgo_ArgumentAnalyzer analyzer;
  analyzer.SetShape1(order.shape);
  analyzer.SelfInterMode() = true;
  Deadline deadline(kLongestSearch);
  analyzer.Perform(deadline.Start());
  // Must come before the result is read: a search that was cut short may have found nothing merely
  // because it did not finish.
  deadline.requireMet();
  return {.uncrossed = !analyzer.HasFaulty()};
}

}  // namespace

Made carriedOut(const Order& order) {
  switch (order.task) {
    case Task::kFillet: return filleted(order);
    case Task::kChamfer: return chamfered(order);
    case Task::kRemoveFaces: return withFacesRemoved(order);
    case Task::kFindCrossings: return searchedForCrossings(order);
  }
  // The task is copied from raw bytes and may match no case. This raises, so the empty result is
  // never returned.
  requireIntact(false);
  return {};
}

// Decoding happens inside `apiCall` too, so a damaged order is answered with an error like any
// failed task. The error number leads; after a failure only its message follows, otherwise the
// parts of the result do.
std::string answerTo(std::string_view order) {
  Made made;
  const outcome done = apiCall([&] { made = carriedOut(decodedOrder(order)); });
  Writer writer;
  writer.put(done.error_number());
  if (!done.ok()) {
    writer.putText(done.get_error_info()->error_message());
    return std::move(writer).bytes();
  }
  writer.putShape(made.shape);
  writer.put<uint64_t>(made.faceHeirs.size());
  for (const std::vector<int>& heirs : made.faceHeirs) writer.putList(heirs);
  writer.putList(made.unchangedFaces);
  writer.put(made.uncrossed);
  return std::move(writer).bytes();
}

// Reads what `answerTo` wrote, in the same sequence. A failure is raised again here with its
// number and message, so the caller meets it as if the task had run in its own process.
Made madeFromAnswer(std::string_view answer) {
  Reader reader(answer);
  const auto number = reader.take<err_mess_type>();
  if (number != API_SUCCESS) sys_error(number, std::string(reader.takeText()));
  Made made{reader.takeShape()};
  const auto faces = reader.take<uint64_t>();
  for (uint64_t i = 0; i < faces; ++i) made.faceHeirs.push_back(reader.takeList<int>());
  made.unchangedFaces = reader.takeList<int>();
  made.uncrossed = reader.take<bool>();
  reader.requireEnd();
  return made;
}

}  // namespace kernel::edit
