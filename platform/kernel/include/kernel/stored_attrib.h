#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/attrib.h"
#include "kernel/tagged_data.h"

class FileInterface;
class STORED_ATTRIB;

// While it lives, records with the class's id are restored as that class. Classes register at load, before any
// thread restores.
class restore_def {
 public:
  using Factory = STORED_ATTRIB* (*)();

  // The parent is null for a class derived straight from ATTRIB. A class without a factory only lends its name.
  restore_def(const restore_def* parent, const char* name, Factory factory);
  restore_def(const restore_def&) = delete;
  restore_def& operator=(const restore_def&) = delete;
  ~restore_def();

  // Null when no class restores such records.
  static const restore_def* find(std::string_view id);

  const char* name() const { return name_; }
  // The names from this class up, such as "color-adesk-attrib".
  const std::string& id() const { return id_; }
  int type_number() const { return lineage_.back(); }
  // As ENTITY::identity.
  int identity(int level) const;
  STORED_ATTRIB* create() const { return factory_(); }

 private:
  const char* name_;
  std::string id_;
  std::vector<int> lineage_;  // the type numbers from ENTITY down
  Factory factory_;
};

// An attribute that is saved with its owner. The kernel writes the record's id and links, the class its own fields.
class STORED_ATTRIB : public ATTRIB {
 public:
  using ATTRIB::ATTRIB;

  virtual const restore_def& definition() const = 0;
  // These use the functions below.
  virtual void save_common() const {}
  virtual void restore_common() {}

  int identity(int level = 0) const override { return definition().identity(level); }
  const char* type_name() const override { return definition().name(); }
};

// The file that this thread is saving to or restoring from, and its values. A real must be finite.
FileInterface& get_savres_file();
void write_long(int32_t value);
void write_real(double value);
void write_string(std::string_view text);
int32_t read_long();
double read_real();
std::string read_string();

// The kernel's own colour: red, green and blue from 0 to 1.
class ATTRIB_RGB : public STORED_ATTRIB {
 public:
  using Color = std::array<double, 3>;
  static const restore_def kDefinition;

  explicit ATTRIB_RGB(ENTITY* owner = nullptr, const Color& color = {});

  const Color& color() const { return color_; }

  ENTITY* make_copy() const override { return new ATTRIB_RGB(nullptr, color_); }
  const restore_def& definition() const override { return kDefinition; }
  void save_common() const override;
  void restore_common() override;
  void merge_owner(ENTITY* other, bool owner_goes) override;
  void replace_owner(ENTITY* other, bool owner_goes) override { merge_owner(other, owner_goes); }

 private:
  Color color_;
};

bool is_ATTRIB_RGB(const ENTITY* entity);

// Attributes as they are stored, for callers that do not know their classes.

// The owner's first attribute whose record has this id.
ATTRIB* find_stored_attrib(const ENTITY* owner, std::string_view id);
std::vector<TaggedData> stored_values(const ATTRIB& attrib);
// Attaches an attribute that is saved with this id and these values, none of which may be a pointer.
void add_stored_attrib(ENTITY* owner, std::string id, std::vector<TaggedData> values);
