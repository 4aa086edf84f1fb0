#pragma once

#include <utility>

#include "geometry/entity_edits.h"
#include "mv/ge/external_kind.h"
#include "runtime/api_block.h"
#include "runtime/deferred_entities.h"

// What the query finds, or the preset when the kernel fails.
template <class Answer, class Query>
Answer answerOr(Answer preset, Query query) {
  readOnlyApiBlock([&] { preset = query(); });
  return preset;
}

// What the four implementations behind the host's external curves and surfaces share: one kernel entity, which they
// borrow or own a copy of. The host may destroy them on any thread.
template <class Interface, class Entity>
class ExternalEntity : public Interface {
 public:
  ExternalEntity() = default;
  ExternalEntity(void* given, MvGe::ExternalEntityKind givenKind, bool makeCopy) { set(given, givenKind, makeCopy); }
  explicit ExternalEntity(Owned<Entity> own) : entity(own.release()), kind(MvGe::kAcisEntity), owns(true) {}
  ExternalEntity(const ExternalEntity& other) : ExternalEntity(other.entity, other.kind, other.owns) {}
  ~ExternalEntity() override { release(); }

  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): `set` copies before it releases
  ExternalEntity& operator=(const ExternalEntity& other) { return set(other.entity, other.kind, other.owns); }
  // An object of another class changes nothing.
  ExternalEntity& operator=(const Interface& other) final {
    const auto* alike = dynamic_cast<const ExternalEntity*>(&other);
    return alike ? *this = *alike : *this;
  }

  // Only a kernel entity can be copied: a copy of anything else is nothing.
  ExternalEntity& set(void* given, MvGe::ExternalEntityKind givenKind, bool makeCopy) final {
    // What is owned already is not given up for a loan of itself.
    if (owns && given && given == entity && !makeCopy) return *this;
    if (makeCopy) given = givenKind == MvGe::kAcisEntity ? downCopyOf(static_cast<Entity*>(given)).release() : nullptr;
    release();
    entity = given;
    kind = givenKind;
    owns = makeCopy;
    return *this;
  }

  bool isDefined() const final { return entity != nullptr; }
  // Null unless a kernel entity is held.
  Entity* held() const { return kind == MvGe::kAcisEntity ? static_cast<Entity*>(entity) : nullptr; }

 protected:
  ExternalEntity& setToOwn() { return owns ? *this : set(entity, kind, true); }

  void* entity = nullptr;
  MvGe::ExternalEntityKind kind = MvGe::kExternalEntityUndefined;
  bool owns = false;

 private:
  void release() {
    if (owns && entity) kvDeleteOrDefer({held()});
  }
};
