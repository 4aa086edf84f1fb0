#pragma once

#include <cstdint>
#include <memory>

#include "kernel/history.h"
#include "kernel/refinement.h"
#include "mv/rx/mutex.h"

// A history and a refinement that stand in for a thread's defaults for a while.
struct KvKernelDefaults {
  KvKernelDefaults();
  KvKernelDefaults(const KvKernelDefaults&) = delete;
  KvKernelDefaults& operator=(const KvKernelDefaults&) = delete;
  ~KvKernelDefaults() { discard(); }

  // Releases the refinement and deletes the history.
  void discard();

  history_ptr history;
  history_ptr savedHistory;
  refinement_ptr refinement;
  refinement_ptr savedRefinement;

 protected:
  void saveDefaults();
  void restoreDefaults();
};

// What the threads of one batch have in common. One of them at a time may work in it.
class KvAcisSharedContext : public KvKernelDefaults {
 public:
  // Is inside a context while it lives.
  class Scope {
   public:
    explicit Scope(KvAcisSharedContext& context) : context_(context) { context_.enter(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { context_.leave(); }

   private:
    KvAcisSharedContext& context_;
  };

  // Starts the kernel on the calling thread, and copies that thread's default refinement.
  KvAcisSharedContext();

  void enter();
  void leave();

 private:
  MvMutex mutex;
};

using KvAcisSharedContextPtr = std::shared_ptr<KvAcisSharedContext>;

// The record of a registered host thread. Between registration and unregistration only that thread touches it.
struct KvAcisThreadState : KvKernelDefaults {
  KvAcisThreadState(uint32_t id, KvAcisSharedContextPtr context) : threadId(id), sharedContext(std::move(context)) {}

  bool isEntered() const { return active && !stopping; }

  void activate();
  void deactivate();
  // Leaves, and stops the kernel on the thread; false when the thread was not entered.
  bool stopIfActive();

  uint32_t threadId;
  bool active = false;    // has entered at some time
  bool stopping = false;  // has left since it last entered
  KvAcisSharedContextPtr sharedContext;
};

// A new refinement with the source's settings; null when the kernel cannot make one.
refinement_ptr kvCopyRefinement(const REFINEMENT& source);

// Moves what a thread or a shared context has recorded to the calling thread's default history.
void kvMergeThreadHistory(const KvKernelDefaults& context);
