/*
 * Each data class wraps one fields_ value, which DataAttribClass copies with the attribute, and
 * pairs save_common with restore_common to move it to and from a save file. The classes share the
 * parent ATTRIB_ADESK, so a test for that one holds for all of them. A class is looked up by the
 * type number of its kDefinition.
 */
#pragma once

// The attributes in which the host keeps the colour and the material of a face or an edge.

#include <cstdint>

#include "attributes/attrib_class.h"
#include "mv/ge/matrix3d.h"

class ATTRIB_ADESK : public AttribClass<ATTRIB_ADESK> {
 public:
  // Only declared here; each class needs its own definition in a source file, since
  // attribTypeNumber and definition both use it.
  static const restore_def kDefinition;
  using AttribClass::AttribClass;
};

class ATTRIB_ADESK_COL : public DataAttribClass<ATTRIB_ADESK_COL, ATTRIB_ADESK, int32_t> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  // Wider than the 16 bits in which getEntityColorIndex hands the index on.
  int32_t colorIndex() const { return fields_; }
  void setColorIndex(int32_t index) { fields_ = index; }

  void save_common() const override { write_long(fields_); }
  void restore_common() override { fields_ = read_long(); }
};

// The host's whole colour word, its method included.
class ATTRIB_ADESK_TRUECOL : public DataAttribClass<ATTRIB_ADESK_TRUECOL, ATTRIB_ADESK, uint32_t> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  uint32_t trueColor() const { return fields_; }
  void setTrueColor(uint32_t color) { fields_ = color; }

  // The save file takes signed words, so the bits pass through int32_t: 0xFFFFFFFF is written as
  // -1 and comes back unchanged.
  void save_common() const override { write_long(static_cast<int32_t>(fields_)); }
  void restore_common() override { fields_ = static_cast<uint32_t>(read_long()); }
};

// The database handle of a material, stored as two words.
class ATTRIB_ADESK_MATERIAL : public DataAttribClass<ATTRIB_ADESK_MATERIAL, ATTRIB_ADESK, uint64_t> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  uint64_t handle() const { return fields_; }
  uint32_t handleLow() const { return static_cast<uint32_t>(fields_); }
  uint32_t handleHigh() const { return static_cast<uint32_t>(fields_ >> 32); }
  // The high word is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // Low 2 and high 1 give 0x100000002, which handleLow and handleHigh split again.
  void setHandle(uint32_t low, uint32_t high) { fields_ = uint64_t{high} << 32 | low; }

  void save_common() const override;
  void restore_common() override;
};

// The values of the host's MvGiMapper. One tiling serves both directions.
struct MapperFields {
  // attachMapper fills these by position, so their order matters there. A new field must also be
  // added to both save_common and restore_common.
  int32_t projection = 0;
  int32_t tiling = 0;
  int32_t autoTransform = 0;
  MvGeMatrix3d transform;
};

class ATTRIB_ADESK_MATERIALMAPPER : public DataAttribClass<ATTRIB_ADESK_MATERIALMAPPER, ATTRIB_ADESK, MapperFields> {
 public:
  static const restore_def kDefinition;
  using DataAttribClass::DataAttribClass;

  int32_t projection() const { return fields_.projection; }
  int32_t tiling() const { return fields_.tiling; }
  int32_t autoTransform() const { return fields_.autoTransform; }
  const MvGeMatrix3d& transform() const { return fields_.transform; }
  void setProjection(int32_t projection) { fields_.projection = projection; }
  void setTiling(int32_t tiling) { fields_.tiling = tiling; }
  void setAutoTransform(int32_t autoTransform) { fields_.autoTransform = autoTransform; }
  void setTransform(const MvGeMatrix3d& transform) { fields_.transform = transform; }

  void save_common() const override;
  void restore_common() override;
};

// These tests use a dynamic cast, so a null pointer gives false.
inline constexpr auto is_ATTRIB_ADESK = isAttrib<ATTRIB_ADESK>;
inline constexpr auto is_ATTRIB_ADESK_COL = isAttrib<ATTRIB_ADESK_COL>;
inline constexpr auto is_ATTRIB_ADESK_TRUECOL = isAttrib<ATTRIB_ADESK_TRUECOL>;
inline constexpr auto is_ATTRIB_ADESK_MATERIAL = isAttrib<ATTRIB_ADESK_MATERIAL>;
inline constexpr auto is_ATTRIB_ADESK_MATERIALMAPPER = isAttrib<ATTRIB_ADESK_MATERIALMAPPER>;
