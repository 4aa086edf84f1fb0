#pragma once

#include "kernel/entity.h"

enum split_action { SplitLose = 0, SplitKeep = 1, SplitCopy = 2 };
enum copy_action { CopyLose = 0, CopyKeep = 1, CopyCopy = 2 };

// Data that hangs on an entity and follows it through modelling. The owner deletes its attributes, and a copy of a
// body carries a `make_copy` of each.
class ATTRIB : public ENTITY {
 public:
  static constexpr int kType = ATTRIB_TYPE;

  // Joins the end of the owner's chain.
  explicit ATTRIB(ENTITY* owner = nullptr) { move(owner); }
  ~ATTRIB() override { unhook(); }

  int identity(int level = 0) const override { return level > 1 ? -1 : level < 0 ? ENTITY_TYPE : ATTRIB_TYPE; }
  const char* type_name() const override { return "attrib"; }
  ENTITY* owner() const override { return owner_; }

  ATTRIB* next() const { return next_; }
  ATTRIB* previous() const;

  void unhook();
  void move(ENTITY* new_owner);
  virtual void lose() { delete this; }

  void set_split_owner_action(split_action action) { split_action_ = action; }
  void set_copy_owner_action(copy_action action) { copy_action_ = action; }

  // `piece` has been split off the owner.
  virtual void split_owner(ENTITY* piece);
  // `copy` has been made from the owner, for another use than a copy of its whole body.
  virtual void copy_owner(ENTITY* copy);
  // The owner and `other` become one entity; `owner_goes` when `other` is the one that stays.
  virtual void merge_owner(ENTITY* /*other*/, bool /*owner_goes*/) {}
  // One of the owner and `other` takes the place of the other.
  virtual void replace_owner(ENTITY* /*other*/, bool /*owner_goes*/) {}

  // Hangs a copy of this attribute, with the same actions, on `entity`.
  void copy_to(ENTITY* entity) const;

 private:
  ENTITY* owner_ = nullptr;
  ATTRIB* next_ = nullptr;
  ATTRIB* previous_ = nullptr;
  split_action split_action_ = SplitKeep;
  copy_action copy_action_ = CopyKeep;
};

// The owner's first attribute that has each of the given types among its own and its ancestors'; -1 matches any.
ATTRIB* find_attrib(const ENTITY* owner, int type, int subtype = -1);

// Keeps booleans and regularising from removing an edge that parts two faces on one surface.
class NO_MERGE_ATTRIB : public ATTRIB {
 public:
  static constexpr int kOwnType = ATTRIB_TYPE + 1;

  explicit NO_MERGE_ATTRIB(ENTITY* owner = nullptr);

  ENTITY* make_copy() const override { return new NO_MERGE_ATTRIB; }
  int identity(int level = 0) const override;
  const char* type_name() const override { return "no_merge_attribute"; }
};

outcome api_set_no_merge_attrib(const ENTITY_LIST& edges);
