#include "mv/rx/error.h"

#include <cstdio>
#include <cstdlib>

const char* mvStatusText(Mvad::ErrorStatus status) {
  switch (status) {
    case Mvad::eOk: return "no error";
    case Mvad::eNotProvided: return "the operation is not provided";
    case Mvad::eNotApplicable: return "the operation does not apply";
    case Mvad::eInvalidInput: return "invalid input";
    case Mvad::eOutOfMemory: return "out of memory";
    case Mvad::eNullObjectId: return "null object id";
    case Mvad::eWrongObjectType: return "wrong object type";
    case Mvad::eInvalidIndex: return "invalid index";
    case Mvad::eEndOfFile: return "unexpected end of data";
    case Mvad::eFileAccessError: return "the file cannot be accessed";
    case Mvad::eUninitialisedObject: return "the object is not initialised";
    case Mvad::eModelingFailure: return "modeling failure";
    case Mvad::eDegenerateGeometry: return "degenerate geometry";
    case Mvad::eNonCoplanarGeometry: return "the geometry is not coplanar";
    case Mvad::eWrongSubentityType: return "wrong sub-entity type";
    case Mvad::eNoIntersection: return "no intersection";
    case Mvad::eNullMeshElement: return "the mesh element is null";
    case Mvad::eUnboundMeshElement: return "the mesh element belongs to no meshed face";
    case Mvad::eNothingToWrite: return "nothing to write";
    case Mvad::eInvalidStoredData: return "invalid stored data";
    case Mvad::eEmptyResult: return "the result is empty";
    default: return "unknown error";
  }
}

const char* MvError::what() const noexcept { return mvStatusText(status_); }

void mvrx_abort(const char* reason) {
  std::fprintf(stderr, "Fatal error: %s\n", reason);
  std::abort();
}
