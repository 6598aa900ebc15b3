#pragma once
// Procedural meshes for the shapes a board game needs. Conventions: +Y is up; flat pieces of
// the board lie in the XZ plane facing +Y with u along +X and v along +Z; sprites and upright
// quads lie in the XY plane facing -Z (towards a camera that looks along +Z), v running down.
// Every triangle winds clockwise seen from its front.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// One point of a lathe profile: distance from the axis and height. A point given twice in a
// row makes a hard crease there; elsewhere the normals are smoothed along the profile.
using ProfilePoint = glm::vec2;

struct PieceShape {
  float Radius = 0.42f;
  float Height = 0.16f;
  float Bevel = 0.035f;      // rounding of the top and bottom edges
  float RimWidth = 0.07f;    // width of the raised ring around the top face
  float RimHeight = 0.018f;  // how far the ring stands above the inner top face
  // 20 sides keep the silhouette within half a pixel of a circle at phone sizes (16 show their
  // corners); each side costs vertex and setup work on the submitting thread of software
  // renderers.
  int Segments = 20;
};

struct BoardShape {
  int Squares = 8;            // squares per side, each one unit wide
  float FrameWidth = 0.6f;    // width of the frame around the playing area
  float FrameHeight = 0.06f;  // how far the frame stands above the playing surface
  float Thickness = 0.35f;    // depth of the slab below the playing surface
  float Bevel = 0.05f;
};

class MeshBuilder {
 public:
  // Flat quad in the XZ plane centred on the origin, facing +Y; uv (0,0) at (-x, -z); made of
  // cells x cells smaller quads.
  static std::shared_ptr<Mesh> FlatQuad(float width, float depth, int cells = 1);
  // Upright quad in the XY plane centred on the origin, facing -Z; uv (0,0) at the top left.
  static std::shared_ptr<Mesh> Quad(float width, float height);
  // Flat ring in the XZ plane facing +Y; uv maps the square around the outer radius to 0..1.
  static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 48);
  static std::shared_ptr<Mesh> Box(const glm::vec3& size);
  // Revolves the profile about the Y axis; with `points`, only its first that many points, their
  // normals still those of the whole profile.
  static std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments,
                                     std::size_t points = SIZE_MAX);
  // A draughts piece standing on y = 0: rounded edges and a raised rim around the top face;
  // open underneath, as it is only ever seen from above.
  static std::shared_ptr<Mesh> Piece(const PieceShape& shape = {});
  // The same piece without what lies inside the outer edge of its top (the rim's flat top, its
  // lip and the inner face), for a piece another one stands on: the corners it keeps are the
  // whole piece's, so it looks the same wherever its faces show.
  static std::shared_ptr<Mesh> PieceWithoutTop(const PieceShape& shape = {});
  static std::vector<ProfilePoint> PieceProfile(const PieceShape& shape);
  // The playing surface: Squares x Squares units at y = 0, uv 0..1 across it (v along +Z).
  static std::shared_ptr<Mesh> BoardTop(const BoardShape& shape = {});
  // The frame around the playing surface, with bevelled edges and walls down to -Thickness.
  static std::shared_ptr<Mesh> BoardFrame(const BoardShape& shape = {});

  // Orders every triangle's corners so that it winds clockwise seen from the side its vertex
  // normals face; the renderer culls the other side of single-sided materials.
  static void WindClockwise(Mesh& mesh);
};

}  // namespace engine
