#pragma once

// Curves on a face, trimmed to it. Each function appends new edges, which have no owner. They lie in the space of the
// face's body, moved by `transform`.

#include "kernel/topology.h"

// The curve along u at that v, and along v at that u. One that runs along the face's boundary counts as on the face.
outcome api_face_u_iso(double v, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges);
outcome api_face_v_iso(double u, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges);

// `nu` curves along u, then `nv` along v. They are spread evenly round a face that closes on itself, and else across
// its inside.
outcome api_face_nu_nv_isolines(int nu, int nv, FACE* face, const SPAtransf& transform, ENTITY_LIST& edges);

// Where the face turns away from one who looks, in parallel projection, from one point towards the other. A face that
// is seen edge-on all over has no silhouette.
outcome sg_make_silhouette_edges(FACE* face, const SPAposition& from, const SPAposition& to, ENTITY_LIST& edges);
