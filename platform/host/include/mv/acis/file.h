#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "mv/acis/sat_version.h"

class ENTITY;
class MvStreamBuf;

// The host's own layer for stored solids: it converts, joins and colours them without a modeler.
namespace ACIS {

// How a colour is given and stored. The numbers never change.
enum class ColorType : int32_t {
  kIndex = 1,              // as a palette index
  kIndexAndTrueColor = 3,  // as the host's colour word and the index nearest to it
  kRgb = 4,                // as red, green and blue, which every reader of the format understands
};

// A topological entity of a file. It belongs to the file.
class ENTITY {
 public:
  virtual ~ENTITY() = default;
};

// A body, face or edge.
class ColoredEntity : public ENTITY {
 public:
  explicit ColoredEntity(::ENTITY* entity) : entity_(entity) {}

  bool colorIndex(uint16_t& index) const;
  // Red x 65536 + green x 256 + blue.
  bool trueColor(uint32_t& rgb) const;
  bool hasColor() const;
  // Replaces the attributes that the type names and keeps the others.
  void setColor(uint32_t color, uint16_t index, ColorType type);

 private:
  ::ENTITY* entity_;
};

class File {
 public:
  File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File();

  // Reads the rest of the stream, text or binary, in place of the content. A failure leaves the content as it was.
  bool In(MvStreamBuf* stream);
  // In the form that satVersionToWrite gives for the word. A failure writes nothing.
  bool Out(MvStreamBuf* stream, SatVersionWord word) const;

  // Moves the content of the files to the end of this one. An empty file takes the units of the first.
  bool appendFiles(std::span<const std::unique_ptr<File>> files);

  // Null after the last one.
  ENTITY* GetEntityByIndex(std::size_t index);
  // Colours every body, face and edge that has no colour of its own.
  void SetColor(uint32_t color, uint16_t index, ColorType type);
  void setMMPerUnit(double millimetres);

 private:
  struct Content;
  std::unique_ptr<Content> content_;
};

}  // namespace ACIS
