#pragma once

// World draws that show nothing. They live on the stack of whoever wants what is drawn into them.

#include "mv/gi/dummies.h"
#include "mv/gi/shell.h"
#include "mv/gi/wrappers.h"
#include "mv/rx/array.h"

// Its own traits, geometry and context, none of which does anything.
class TzGiWorldDraw_Dummy : public TzGiDummySubEntityTraits<MvGiSubEntityTraits>,
                            public TzGiDummyWorldDraw,
                            public TzGiDummyWorldGeometry,
                            public TzGiDummyContext {
 public:
  MvGiSubEntityTraits& subEntityTraits() override { return *this; }
  MvGiGeometry& rawGeometry() override { return *this; }
  MvGiWorldGeometry& geometry() override { return *this; }
  MvGiContext* context() override { return this; }
};

// Passes everything on to another draw.
class TzGiWorldDraw_Stub : public TzGiWrapperWorldDraw,
                           public TzGiWrapperWorldGeometry,
                           public MvGiSubEntityTraitsWrapper {
 public:
  explicit TzGiWorldDraw_Stub(MvGiWorldDraw& wrapped)
      : TzGiWrapperWorldDraw(wrapped),
        TzGiWrapperWorldGeometry(wrapped.geometry()),
        MvGiSubEntityTraitsWrapper(wrapped.subEntityTraits()) {}

  MvGiSubEntityTraits& subEntityTraits() override { return *this; }
  MvGiGeometry& rawGeometry() override { return *this; }
  MvGiWorldGeometry& geometry() override { return *this; }
};

namespace ModelerGeometryUtilsQV {

struct CollectedShell {
  GsMarker marker = -1;
  MvCmEntityColor color{MvCmEntityColor::kByColor};
};

}  // namespace ModelerGeometryUtilsQV

// A stub that asks for shaded output and remembers the selection marker.
class TzShellGrabber : public TzGiWorldDraw_Stub {
 public:
  using Shells = MvArray<ModelerGeometryUtilsQV::CollectedShell>;

  TzShellGrabber(Shells& collected, MvGiWorldDraw& wrapped) : TzGiWorldDraw_Stub(wrapped), shells(collected) {}

  MvGiRegenType regenType() const override { return MvGiRegenType::kHideOrShade; }

  void setSelectionMarker(GsMarker selected) override {
    marker = selected;
    TzGiWorldDraw_Stub::setSelectionMarker(selected);
  }

  // Notes the shell's marker and colour, and passes it on. Shells drawn through the geometry are only passed on.
  virtual void onShell(const MvGiShell& drawn) {
    shells.append({marker, trueColor()});
    shell(drawn);
  }

 private:
  GsMarker marker = 0;
  Shells& shells;
};
