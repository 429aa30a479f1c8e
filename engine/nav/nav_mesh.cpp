#include "engine/nav/nav_mesh.h"

#include "engine/core/file_util.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// The mesh made last, unless MakeCurrent chose another; not owned. The destructor clears it only
// when it still points at the mesh being destroyed.
NavMesh* g_current = nullptr;

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTiles = 1 << 14;
constexpr size_t kCacheFilesKept = 16;
constexpr size_t kMemoryBakesKept = 8;
constexpr float kQueryReach = 2.0f;          // sideways, when moving path ends onto the mesh
constexpr uint32_t kCacheMagic = 0x564e4b46; // "FKNV"
constexpr uint32_t kCacheVersion = 2;

// Layers are kept as they are: a farm scene's cache is a few hundred KB.
struct PlainCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int buffer_size) override { return buffer_size; }
  dtStatus compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                    const int max_compressed_size, int* compressed_size) override {
    if (buffer_size > max_compressed_size) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, buffer_size);
    *compressed_size = buffer_size;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressed_size,
                      unsigned char* buffer, const int max_buffer_size, int* buffer_size) override {
    if (compressed_size > max_buffer_size) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, compressed_size);
    *buffer_size = compressed_size;
    return DT_SUCCESS;
  }
};

// Baked ground is area 0; a polygon's flags are the bit of its area, which
// is what area masks select.
struct AreaFlags : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* areas,
               unsigned short* flags) override {
    // The tile cache marks plain ground with its own walkable code; renumbered to area 0, it gets
    // flag 1 << 0 = 1. Area 3 would get 8. The & 15 keeps the shift inside the 16 flag bits.
    for (int i = 0; i < params->polyCount; ++i) {
      if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
      flags[i] = static_cast<unsigned short>(1u << (areas[i] & 15u));
    }
  }
};

struct DetourDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Everything a bake yields: enough to set up the tile cache and navmesh
// again without rasterizing anything.
struct BakeData {
  uint64_t key = 0;
  float orig[3] = {0, 0, 0};
  float top = 0.0f; // the highest point the bake rasterized
  int tiles_x = 0, tiles_z = 0;
  // Not written to the cache file; LoadBake fills it in from its caller.
  NavMeshSettings settings;
  std::vector<std::vector<unsigned char>> layers; // tile cache layers, header first
};

// Names a bake by what went into it: the geometry's hash, then the settings that shape the layers,
// then the file version, so a new version looks under other names. Scenes with equal input share
// one bake.
uint64_t BakeKey(const NavMeshSource& source, const NavMeshSettings& s) {
  uint64_t h = source.Hash();
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  float f[] = {s.agent_radius,    s.agent_height, s.agent_climb,
               s.agent_max_slope, s.cell_size,    s.cell_height};
  mix(f, sizeof f);
  mix(&s.tile_size, sizeof s.tile_size);
  mix(&kCacheVersion, sizeof kCacheVersion);
  return h;
}

// ---- the cache ----

std::map<uint64_t, std::shared_ptr<const BakeData>>& MemoryBakes() {
  // Shared by all NavMesh objects in the process. MemoryOrder lists the same keys, oldest first,
  // and the two have to change together.
  static std::map<uint64_t, std::shared_ptr<const BakeData>> bakes;
  return bakes;
}
std::vector<uint64_t>& MemoryOrder() {
  static std::vector<uint64_t> order;
  return order;
}

void RememberBake(const std::shared_ptr<const BakeData>& bake) {
  auto& bakes = MemoryBakes();
  auto& order = MemoryOrder();
  // A key already present is left alone, which keeps it from standing twice in the order list.
  // Eviction goes by first arrival, not by last use: the ninth bake pushes out the first. A mesh
  // still using an evicted bake holds its own shared_ptr to it.
  if (bakes.emplace(bake->key, bake).second) order.push_back(bake->key);
  while (order.size() > kMemoryBakesKept) {
    bakes.erase(order.front());
    order.erase(order.begin());
  }
}

std::filesystem::path CacheFile(uint64_t key) {
  return DataFolder() / "navmesh" / fmt::format("{:016x}.navmesh", key);
}

uint64_t Checksum(const std::string& bytes, size_t length) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < length; ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Writes the value's bytes as they lie in memory, so T has to be trivially copyable and a file
// reads back only where sizes and byte order agree.
template <typename T> void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

// Reads values off a byte string, refusing to run past its end.
struct Reader {
  const std::string& bytes;
  size_t at = 0;
  // A failed read returns zero and clears this for good, so a caller can take several fields and
  // test once.
  bool ok = true;
  template <typename T> T Get() {
    T v{};
    if (at + sizeof(T) > bytes.size()) {
      ok = false;
      return v;
    }
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return v;
  }
};

// Layout: magic, version, key, origin, top, tile counts, layer count, then each layer as size and
// bytes, and last the checksum. LoadBake reads the same order, so a change here needs one there
// and a new kCacheVersion.
void SaveBake(const BakeData& bake) {
  std::string out;
  Put(out, kCacheMagic);
  Put(out, kCacheVersion);
  Put(out, bake.key);
  Put(out, bake.orig);
  Put(out, bake.top);
  Put(out, bake.tiles_x);
  Put(out, bake.tiles_z);
  Put(out, static_cast<uint32_t>(bake.layers.size()));
  for (const auto& layer : bake.layers) {
    Put(out, static_cast<uint32_t>(layer.size()));
    out.append(reinterpret_cast<const char*>(layer.data()), layer.size());
  }
  // The sum is worked out before Put appends it, so it covers everything but itself.
  Put(out, Checksum(out, out.size()));
  std::filesystem::path path = CacheFile(bake.key);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  if (!WriteFileAtomic(path, out, &error)) {
    LogWarning(fmt::format("Navigation mesh cache not written to {}: {}", path.string(), error));
    return;
  }
  // Keep the newest few bakes only.
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec))
    if (entry.path().extension() == ".navmesh")
      files.emplace_back(entry.last_write_time(ec), entry.path());
  if (files.size() <= kCacheFilesKept) return;
  std::sort(files.begin(), files.end());
  // Sorted oldest first, so the loop stops 16 short of the end: with 18 files it removes the first
  // two.
  for (size_t i = 0; i + kCacheFilesKept < files.size(); ++i)
    std::filesystem::remove(files[i].second, ec);
}

// Returns null when there is no file or it fails a check, and Build then bakes afresh. The checks
// go from the outside in: length, checksum, header, then the size of each layer.
std::shared_ptr<BakeData> LoadBake(uint64_t key, const NavMeshSettings& settings) {
  std::filesystem::path path = CacheFile(key);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) return nullptr;
  auto bad = [&path](const char* why) {
    LogWarning(fmt::format("Navigation mesh cache {} is {}; baking again", path.string(), why));
    return nullptr;
  };
  // Magic, version and checksum are the least a file can hold; with fewer than eight bytes the
  // subtraction below would wrap round.
  if (bytes->size() < 8 + sizeof(uint64_t)) return bad("cut short");
  uint64_t stored_sum;
  std::memcpy(&stored_sum, bytes->data() + bytes->size() - sizeof(uint64_t), sizeof(uint64_t));
  if (Checksum(*bytes, bytes->size() - sizeof(uint64_t)) != stored_sum) return bad("damaged");
  Reader r{*bytes};
  if (r.Get<uint32_t>() != kCacheMagic || r.Get<uint32_t>() != kCacheVersion)
    return bad("of another version");
  auto bake = std::make_shared<BakeData>();
  bake->key = r.Get<uint64_t>();
  for (float& f : bake->orig) f = r.Get<float>();
  bake->top = r.Get<float>();
  bake->tiles_x = r.Get<int>();
  bake->tiles_z = r.Get<int>();
  uint32_t count = r.Get<uint32_t>();
  // The product is taken in 64 bits, since two large ints could overflow before the comparison.
  if (!r.ok || bake->key != key || bake->tiles_x <= 0 || bake->tiles_z <= 0 ||
      int64_t(bake->tiles_x) * bake->tiles_z > kMaxTiles || count > uint32_t(kMaxTiles))
    return bad("not a bake of this scene");
  for (uint32_t i = 0; i < count && r.ok; ++i) {
    uint32_t size = r.Get<uint32_t>();
    // The size comes from the file, so it has to cover a layer header and fit the bytes that are
    // left before anything is copied.
    if (size < sizeof(dtTileCacheLayerHeader) || r.at + size > bytes->size())
      return bad("cut short");
    bake->layers.emplace_back(bytes->begin() + r.at, bytes->begin() + r.at + size);
    r.at += size;
  }
  if (!r.ok) return bad("cut short");
  bake->settings = settings;
  return bake;
}

// ---- the bake ----

struct Triangles {
  std::vector<float> vertices;
  std::vector<int> indices;
  std::vector<unsigned char> areas;
};

// Convex hull of points in the xz plane (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive for a left turn from o over a to b. The loops drop the middle point on zero too, so
  // points along a straight edge don't stay in the hull.
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> h(p.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The way back over the sorted points adds the other side of the hull; t keeps it from popping
  // the first chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The walk ends where it began, so the last entry repeats the first: a unit square leaves five
  // entries, of which four are kept.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// Cuts an obstacle volume out of the walkable cells, its roof included.
void MarkVolume(rcContext& ctx, const NavMeshSource::Volume& v, const NavMeshSettings& s,
                rcCompactHeightfield& chf) {
  // The cut reaches one climb below the volume, so ground just under it goes too, and two cells
  // above, so its roof does. With climb 0.4 and cells 0.2 high, a cylinder based at y = 0 and 2
  // tall is cut from -0.4 to 2.4.
  float below = s.agent_climb, above = 2.0f * s.cell_height;
  if (v.kind == NavMeshSource::Volume::Kind::Cylinder) {
    float base[3] = {v.center.x, v.center.y - below, v.center.z};
    rcMarkCylinderArea(&ctx, base, v.radius, v.height + below + above, RC_NULL_AREA, chf);
    return;
  }
  glm::quat q = glm::normalize(v.rotation);
  // w near 1 or -1 means almost no turn (under about half a degree), and an axis-aligned box is
  // enough. Both signs count because q and -q are the same rotation.
  if (std::abs(q.w) > 0.99999f) {
    float lo[3] = {v.center.x - v.half_extents.x, v.center.y - v.half_extents.y - below,
                   v.center.z - v.half_extents.z};
    float hi[3] = {v.center.x + v.half_extents.x, v.center.y + v.half_extents.y + above,
                   v.center.z + v.half_extents.z};
    rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, chf);
    return;
  }
  std::vector<glm::vec2> corners;
  float ymin = INFINITY, ymax = -INFINITY;
  for (int c = 0; c < 8; ++c) {
    glm::vec3 local((c & 1) ? v.half_extents.x : -v.half_extents.x,
                    (c & 2) ? v.half_extents.y : -v.half_extents.y,
                    (c & 4) ? v.half_extents.z : -v.half_extents.z);
    glm::vec3 w = v.center + q * local;
    corners.push_back({w.x, w.z});
    ymin = std::min(ymin, w.y);
    ymax = std::max(ymax, w.y);
  }
  std::vector<glm::vec2> hull = Hull(corners);
  if (hull.size() < 3) return;
  std::vector<float> verts;
  // A turned or tilted box is cut as an upright prism: its outline from above, over its full
  // height range.
  for (glm::vec2 p : hull) verts.insert(verts.end(), {p.x, ymin, p.y});
  rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hull.size()), ymin - below,
                       ymax + above, RC_NULL_AREA, chf);
}

// The bake input made ready for rasterizing: triangles with their areas,
// bucketed by tile, on a grid fixed by the floor's extent.
struct Prepared {
  NavMeshSettings s;
  glm::vec3 lo{0.0f}, hi{0.0f};
  int tiles_x = 0, tiles_z = 0;
  int walkable_height = 0, walkable_climb = 0, walkable_radius = 0, border = 0;
  int vertex_count = 0;
  std::vector<float> vertices;
  std::vector<int> indices;
  std::vector<unsigned char> areas;
  // Triangle numbers for each tile, row by row: tile (x, z) is at z * tiles_x + x. A triangle near
  // a tile's edge stands in several lists.
  std::vector<std::vector<int>> per_tile;
  std::vector<NavMeshSource::Volume> volumes;

  float TileWorld() const { return s.tile_size * s.cell_size; }
  // World width of the border, the strip around a tile that is rasterized with it so erosion at
  // its edges sees what lies in the neighbours.
  float Reach() const { return border * s.cell_size; }
};

NavMeshSettings Sane(NavMeshSettings s) {
  // Prepare divides by both cell sizes, so zero or a negative value can't be let through.
  s.cell_size = std::max(s.cell_size, 0.01f);
  s.cell_height = std::max(s.cell_height, 0.01f);
  s.tile_size = std::clamp(s.tile_size, 8, 256);
  return s;
}

// `grid`, when given, keeps the grid of an earlier bake (rebaking some tiles).
bool Prepare(const NavMeshSource& source, const NavMeshSettings& in, const BakeData* grid,
             Prepared& p) {
  p.s = Sane(in);
  const NavMeshSettings& s = p.s;
  if (!source.HasFloor()) return false;

  // Bounds: the floor's extent sideways, everything's up and down.
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  // Obstacle triangles count only for height. Sideways the grid follows the floor alone, so a wall
  // outside it adds no tiles.
  for (size_t t = 0; t < source.TriangleCount(); ++t) {
    for (int k = 0; k < 3; ++k) {
      glm::vec3 v = source.vertices[source.indices[t * 3 + k]];
      if (source.walkable[t]) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      } else {
        lo.y = std::min(lo.y, v.y);
        hi.y = std::max(hi.y, v.y);
      }
    }
  }
  hi.y += s.agent_height;
  lo.y -= s.agent_climb;
  const float cs = s.cell_size, ch = s.cell_height;
  const int ts = s.tile_size;
  // Rounded against the agent: height and radius up, climb down. With height 2.0, climb 0.4,
  // radius 0.5 and cells of 0.3 both ways that is 7, 1 and 2, and a border of 5.
  p.walkable_height = static_cast<int>(std::ceil(s.agent_height / ch));
  p.walkable_climb = static_cast<int>(std::floor(s.agent_climb / ch));
  p.walkable_radius = static_cast<int>(std::ceil(s.agent_radius / cs));
  p.border = p.walkable_radius + 3;
  // A partial rebake has to land on the old grid, or its tiles wouldn't line up with the ones left
  // in place. The bounds just measured are discarded in that case.
  if (grid) {
    lo = glm::vec3(grid->orig[0], grid->orig[1], grid->orig[2]);
    hi = glm::vec3(lo.x + grid->tiles_x * ts * cs, grid->top, lo.z + grid->tiles_z * ts * cs);
    p.tiles_x = grid->tiles_x;
    p.tiles_z = grid->tiles_z;
  } else {
    int grid_w = 0, grid_h = 0;
    float fmin[3] = {lo.x, lo.y, lo.z}, fmax[3] = {hi.x, hi.y, hi.z};
    rcCalcGridSize(fmin, fmax, cs, &grid_w, &grid_h);
    // Rounded up so the last, partly filled tile counts: 130 cells with 48 to a tile make (130 +
    // 47) / 48 = 3 tiles.
    p.tiles_x = (grid_w + ts - 1) / ts;
    p.tiles_z = (grid_h + ts - 1) / ts;
  }
  p.lo = lo;
  p.hi = hi;
  if (int64_t(p.tiles_x) * p.tiles_z > kMaxTiles) {
    LogError(fmt::format("Navigation mesh of {} by {} tiles is too large; make tile_size or "
                         "cell_size bigger",
                         p.tiles_x, p.tiles_z));
    return false;
  }

  // Triangles with their area, floor ones turned to face up.
  p.vertex_count = static_cast<int>(source.vertices.size());
  p.vertices.reserve(source.vertices.size() * 3);
  for (glm::vec3 v : source.vertices) p.vertices.insert(p.vertices.end(), {v.x, v.y, v.z});
  // Ground is walkable when the y of its unit normal is at least this. At 45 degrees that is about
  // 0.707.
  const float walkable_cos = std::cos(glm::radians(std::clamp(s.agent_max_slope, 0.0f, 90.0f)));
  p.per_tile.assign(size_t(p.tiles_x) * p.tiles_z, {});
  const float tile_world = p.TileWorld(), reach = p.Reach();
  for (size_t t = 0; t < source.TriangleCount(); ++t) {
    int a = int(source.indices[t * 3]), b = int(source.indices[t * 3 + 1]),
        c = int(source.indices[t * 3 + 2]);
    glm::vec3 pa = source.vertices[a], pb = source.vertices[b], pc = source.vertices[c];
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    float len = glm::length(n);
    // A triangle without area has no normal to judge; written this way round, the test also skips
    // NaN lengths.
    if (!(len > 0.0f)) continue;
    // Triangles that stay RC_NULL_AREA are still rasterized, so they block the way without being
    // walked on.
    unsigned char area = RC_NULL_AREA;
    if (source.walkable[t]) {
      if (n.y < 0.0f) std::swap(b, c), n = -n; // floors count from either side
      if (n.y / len >= walkable_cos) area = RC_WALKABLE_AREA;
    }
    p.indices.insert(p.indices.end(), {a, b, c});
    p.areas.push_back(area);
    int index = static_cast<int>(p.areas.size() - 1);
    glm::vec3 tmin = glm::min(pa, glm::min(pb, pc)), tmax = glm::max(pa, glm::max(pb, pc));
    // Widened by the border on both sides, so a tile also gets the triangles in its border strip.
    // With tiles 10 wide, a reach of 1 and lo.x = 0, a triangle from x = 9.5 to 12 goes to tiles 0
    // and 1. One that lies wholly off the grid gives an empty range.
    int x0 = std::max(0, int(std::floor((tmin.x - reach - lo.x) / tile_world)));
    int x1 = std::min(p.tiles_x - 1, int(std::floor((tmax.x + reach - lo.x) / tile_world)));
    int z0 = std::max(0, int(std::floor((tmin.z - reach - lo.z) / tile_world)));
    int z1 = std::min(p.tiles_z - 1, int(std::floor((tmax.z + reach - lo.z) / tile_world)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) p.per_tile[size_t(z) * p.tiles_x + x].push_back(index);
  }
  p.volumes = source.volumes;
  return true;
}

// The tile cache layers of one tile.
void BakeTile(const Prepared& p, int tx, int tz, std::vector<std::vector<unsigned char>>& out) {
  // Layers are appended to out. When a step fails, those after it are skipped and the tile adds
  // nothing, but the bake goes on with the next tile.
  const std::vector<int>& list = p.per_tile[size_t(tz) * p.tiles_x + tx];
  if (list.empty()) return;
  const NavMeshSettings& s = p.s;
  const float tile_world = p.TileWorld(), reach = p.Reach();
  float bmin[3] = {p.lo.x + tx * tile_world - reach, p.lo.y, p.lo.z + tz * tile_world - reach};
  float bmax[3] = {p.lo.x + (tx + 1) * tile_world + reach, p.hi.y,
                   p.lo.z + (tz + 1) * tile_world + reach};
  const int size = s.tile_size + p.border * 2;

  rcContext ctx(false);
  PlainCompressor compressor;
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  bool ok = hf && chf && lset &&
            rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, s.cell_size, s.cell_height);
  if (ok) {
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(list.size() * 3);
    areas.reserve(list.size());
    for (int t : list) {
      indices.insert(indices.end(), p.indices.begin() + t * 3, p.indices.begin() + t * 3 + 3);
      areas.push_back(p.areas[t]);
    }
    ok = rcRasterizeTriangles(&ctx, p.vertices.data(), p.vertex_count, indices.data(), areas.data(),
                              int(areas.size()), *hf, p.walkable_climb);
  }
  if (ok) {
    // The order matters: low steps are made walkable first, then spans beside a drop and spans
    // with too little headroom lose that again.
    rcFilterLowHangingWalkableObstacles(&ctx, p.walkable_climb, *hf);
    rcFilterLedgeSpans(&ctx, p.walkable_height, p.walkable_climb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, p.walkable_height, *hf);
    ok = rcBuildCompactHeightfield(&ctx, p.walkable_height, p.walkable_climb, *hf, *chf);
  }
  if (ok) {
    // Obstacles before erosion, so the agent keeps its radius from them.
    for (const NavMeshSource::Volume& v : p.volumes) {
      // A radius that holds the volume at any rotation, for a cheap overlap test on x and z. Being
      // too wide only costs a needless MarkVolume call.
      float r =
          v.kind == NavMeshSource::Volume::Kind::Cylinder ? v.radius : glm::length(v.half_extents);
      if (v.center.x + r < bmin[0] || v.center.x - r > bmax[0] || v.center.z + r < bmin[2] ||
          v.center.z - r > bmax[2])
        continue;
      MarkVolume(ctx, v, s, *chf);
    }
    // Erosion takes the agent's radius off every edge, so a path for a point fits the whole agent.
    // Floors that lie above one another are then split into layers, without the border strip.
    ok = rcErodeWalkableArea(&ctx, p.walkable_radius, *chf) &&
         rcBuildHeightfieldLayers(&ctx, *chf, p.border, p.walkable_height, *lset);
  }
  if (ok) {
    for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
      const rcHeightfieldLayer& layer = lset->layers[i];
      dtTileCacheLayerHeader header;
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      header.ty = tz;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int data_size = 0;
      if (dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                layer.cons, &data, &data_size)))
        out.emplace_back(data, data + data_size);
      // The builder allocated this buffer, and out holds its own copy by now.
      dtFree(data);
    }
  }
  rcFreeHeightField(hf);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightfieldLayerSet(lset);
}

// A whole bake on a new grid. Null when Prepare refuses the source or no tile yields a layer; the
// key is left for Build to fill in.
std::shared_ptr<BakeData> Bake(const NavMeshSource& source, const NavMeshSettings& settings) {
  Prepared p;
  if (!Prepare(source, settings, nullptr, p)) return nullptr;
  auto bake = std::make_shared<BakeData>();
  bake->orig[0] = p.lo.x;
  bake->orig[1] = p.lo.y;
  bake->orig[2] = p.lo.z;
  bake->top = p.hi.y;
  bake->tiles_x = p.tiles_x;
  bake->tiles_z = p.tiles_z;
  bake->settings = p.s;
  for (int tz = 0; tz < p.tiles_z; ++tz)
    for (int tx = 0; tx < p.tiles_x; ++tx) BakeTile(p, tx, tz, bake->layers);
  if (bake->layers.empty()) return nullptr;
  return bake;
}

glm::quat YawOnly(glm::quat q, float& yaw_radians) {
  glm::vec3 x = q * glm::vec3(1, 0, 0);
  // Where the x axis ends up, seen from above. A turn of 90 degrees about y takes +x to -z, and
  // atan2(1, 0) gives the 90 back.
  yaw_radians = std::atan2(-x.z, x.x);
  return glm::angleAxis(yaw_radians, glm::vec3(0, 1, 0));
}

} // namespace

// ---- the mesh ----

struct NavMesh::Impl {
  // A Physics mesh follows static colliders as they are added, removed or changed; an Explicit one
  // ignores those callbacks.
  enum class Source { None, Physics, Explicit };

  struct Obstacle {
    glm::vec3 center{0.0f};
    glm::vec3 half_extents{0.5f};
    float yaw = 0.0f; // radians
    // 0 while the tile cache doesn't hold the obstacle.
    dtObstacleRef ref = 0;
  };

  Source source = Source::None;
  bool attempted = false; // a physics bake was tried (and found nothing) since the last change
  bool cached = false;
  bool obstacles_pending = false;
  std::shared_ptr<const BakeData> bake;
  NavMeshSettings used;
  std::unique_ptr<dtTileCache, DetourDeleter> tile_cache;
  std::unique_ptr<dtNavMesh, DetourDeleter> nav;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
  // The tile cache keeps pointers to this and the two members below, so they live beside it rather
  // than inside Start.
  dtTileCacheAlloc alloc;
  PlainCompressor compressor;
  AreaFlags area_flags;

  // Colliders the bake read, with where they were.
  struct Baked {
    Bounds bounds;
    bool floor = false;
  };
  std::unordered_map<const Collider*, Baked> baked;
  // Places to bake again from the physics world (a baked obstacle moved or
  // went), oldest first, each as the tiles it touches (a tile once): two
  // places far apart do not rebake every tile between them. One place is
  // baked a frame, whole, so an obstacle is never half gone; until its turn
  // comes a place keeps its old shape (many things eaten or taken at once
  // spread over the next frames).
  bool has_dirty = false;
  std::deque<std::vector<std::pair<int, int>>> dirty_places; // tiles (x, z)
  std::set<std::pair<int, int>> dirty_set;
  uint64_t rebake_frame = ~uint64_t(0);
  std::unordered_map<const Collider*, dtObstacleRef> collider_obstacles;
  std::map<uint32_t, Obstacle> obstacles; // placed by code, by id
  uint32_t next_obstacle = 1;

  // Scratch space for path queries, overwritten by each one, so two can't run at once on the same
  // mesh.
  dtPolyRef polys[kMaxPathPolys];
  float corners[kMaxCorners * 3];

  void Drop() {
    query.reset();
    nav.reset();
    tile_cache.reset();
    bake.reset();
    baked.clear();
    has_dirty = false;
    dirty_places.clear();
    dirty_set.clear();
    collider_obstacles.clear();
    for (auto& [id, o] : obstacles) o.ref = 0;
    source = Source::None;
    obstacles_pending = false;
  }

  bool Start(std::shared_ptr<const BakeData> data) {
    const NavMeshSettings& s = data->settings;
    int layer_count = static_cast<int>(data->layers.size());
    // A 32-bit polygon reference packs tile, polygon and a reuse counter, and Detour asks for at
    // least 10 bits for the counter, so tile and polygon share 22. Five layers round up to 8,
    // taking 3 bits and leaving 19 for polygons.
    int tile_bits = std::min(static_cast<int>(dtIlog2(dtNextPow2(std::max(layer_count, 1)))), 14);
    int poly_bits = 22 - tile_bits;

    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof tcp);
    dtVcopy(tcp.orig, data->orig);
    tcp.cs = s.cell_size;
    tcp.ch = s.cell_height;
    tcp.width = s.tile_size;
    tcp.height = s.tile_size;
    tcp.walkableHeight = s.agent_height;
    tcp.walkableRadius = s.agent_radius;
    tcp.walkableClimb = s.agent_climb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = 1 << tile_bits;
    tcp.maxObstacles = std::max(s.max_obstacles, 1);

    dtNavMeshParams np;
    std::memset(&np, 0, sizeof np);
    dtVcopy(np.orig, data->orig);
    np.tileWidth = s.tile_size * s.cell_size;
    np.tileHeight = s.tile_size * s.cell_size;
    np.maxTiles = 1 << tile_bits;
    np.maxPolys = 1 << poly_bits;

    tile_cache.reset(dtAllocTileCache());
    nav.reset(dtAllocNavMesh());
    query.reset(dtAllocNavMeshQuery());
    if (!tile_cache || !nav || !query ||
        dtStatusFailed(tile_cache->init(&tcp, &alloc, &compressor, &area_flags)) ||
        dtStatusFailed(nav->init(&np))) {
      LogError("Navigation mesh could not be set up");
      Drop();
      return false;
    }
    for (const auto& layer : data->layers) {
      // addTile takes the buffer over when it succeeds, so each layer is copied: the bake may be
      // shared with the memory cache and other meshes. When it fails, the copy is still ours to
      // free.
      auto* copy = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
      if (!copy) continue;
      std::memcpy(copy, layer.data(), layer.size());
      if (dtStatusFailed(
              tile_cache->addTile(copy, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        dtFree(copy);
    }
    for (int z = 0; z < data->tiles_z; ++z)
      for (int x = 0; x < data->tiles_x; ++x) tile_cache->buildNavMeshTilesAt(x, z, nav.get());
    if (dtStatusFailed(query->init(nav.get(), kMaxQueryNodes))) {
      Drop();
      return false;
    }
    bake = std::move(data);
    // Place reads used, so it has to be set before the obstacles go back in.
    used = bake->settings;
    // Obstacles placed by code outlive rebuilds.
    for (auto& [id, o] : obstacles) Place(o);
    return true;
  }

  // Looks in memory, then on disk, and bakes only when both miss. The old mesh is dropped first,
  // so a failed build leaves none rather than the previous one.
  bool Build(const NavMeshSource& src, const NavMeshSettings& s) {
    Drop();
    uint64_t key = BakeKey(src, s);
    std::shared_ptr<const BakeData> data;
    auto& memory = MemoryBakes();
    if (auto it = memory.find(key); it != memory.end()) data = it->second;
    if (!data) {
      if (auto loaded = LoadBake(key, s)) {
        RememberBake(loaded);
        data = loaded;
      }
    }
    cached = data != nullptr;
    if (!data) {
      auto baked_now = Bake(src, s);
      if (!baked_now) return false;
      // Set before saving, since the file name and the memory entry both come from it.
      baked_now->key = key;
      SaveBake(*baked_now);
      RememberBake(baked_now);
      data = baked_now;
    }
    return Start(data);
  }

  // ---- obstacles ----

  bool Place(Obstacle& o) {
    if (!tile_cache) return false;
    // The tile cache cuts obstacles after erosion: grow them by the radius.
    float r = used.agent_radius;
    // Lowers the bottom by one climb and leaves the top alone: with y = 1, half height 1 and climb
    // 0.4, center 0.8 and half 1.2 span -0.4 to 2.0 instead of 0 to 2.0.
    float center[3] = {o.center.x, o.center.y - used.agent_climb * 0.5f, o.center.z};
    float half[3] = {o.half_extents.x + r, o.half_extents.y + used.agent_climb * 0.5f,
                     o.half_extents.z + r};
    float lo[3] = {center[0] - half[0], center[1] - half[1], center[2] - half[2]};
    float hi[3] = {center[0] + half[0], center[1] + half[1], center[2] + half[2]};
    for (int attempt = 0; attempt < 2; ++attempt) {
      dtStatus status = o.yaw == 0.0f ? tile_cache->addBoxObstacle(lo, hi, &o.ref)
                                      : tile_cache->addBoxObstacle(center, half, o.yaw, &o.ref);
      if (dtStatusSucceed(status)) {
        obstacles_pending = true;
        return true;
      }
      // Only a full queue is worth a second try; another failure, such as no free obstacle slot,
      // would just repeat.
      if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
      Update(); // the request queue is full: work it off and try again
    }
    o.ref = 0;
    LogWarning("Navigation mesh has no room for another obstacle");
    return false;
  }

  // Asks for one obstacle to be taken out; the tiles it cut are rebuilt by the next Update. A ref
  // of 0 was not placed and is ignored.
  void Unplace(dtObstacleRef ref) {
    if (!tile_cache || !ref) return;
    if (dtStatusDetail(tile_cache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
      Update();
      tile_cache->removeObstacle(ref);
    }
    obstacles_pending = true;
  }

  void Update() {
    if (!tile_cache) return;
    bool done = false;
    // Each call handles only part of the waiting work, so it is repeated until Detour reports
    // done. The guard ends the loop should that not come.
    for (int guard = 0; !done && guard < 100000; ++guard)
      tile_cache->update(0.0f, nav.get(), &done);
    obstacles_pending = false;
  }

  // The tile grid of the bake: its side and how far around a tile its bake reads.
  float TileWorld() const {
    const NavMeshSettings s = Sane(used);
    return s.tile_size * s.cell_size;
  }
  float Reach() const {
    const NavMeshSettings s = Sane(used);
    return (std::ceil(s.agent_radius / s.cell_size) + 3.0f) * s.cell_size; // Prepared::Reach
  }

  void MarkDirty(const Bounds& b) {
    if (!bake) return; // the next bake reads everything anyway
    const float tile_world = TileWorld(), reach = Reach();
    const glm::vec3 lo(bake->orig[0], bake->orig[1], bake->orig[2]);
    int x0 = std::max(0, int(std::floor((b.Min().x - reach - lo.x) / tile_world)));
    int x1 = std::min(bake->tiles_x - 1, int(std::floor((b.Max().x + reach - lo.x) / tile_world)));
    int z0 = std::max(0, int(std::floor((b.Min().z - reach - lo.z) / tile_world)));
    int z1 = std::min(bake->tiles_z - 1, int(std::floor((b.Max().z + reach - lo.z) / tile_world)));
    std::vector<std::pair<int, int>> place;
    for (int tz = z0; tz <= z1; ++tz)
      for (int tx = x0; tx <= x1; ++tx)
        if (dirty_set.emplace(tx, tz).second) place.emplace_back(tx, tz);
    if (!place.empty()) dirty_places.push_back(std::move(place));
    has_dirty = !dirty_places.empty();
  }

  // Bakes dirty tiles again from what the physics world holds now, leaving
  // out the obstacles the tile cache already cuts. Only colliders that reach
  // into those tiles are read, so a rebake costs what its tiles hold, not
  // the whole scene.
  void RebakeDirty(const PhysicsWorld& physics) {
    if (!bake || !tile_cache) {
      dirty_places.clear();
      dirty_set.clear();
      has_dirty = false;
      return;
    }
    uint64_t frame = Time::FrameCount();
    if (frame == rebake_frame || dirty_places.empty()) return;
    rebake_frame = frame;
    std::vector<std::pair<int, int>> tiles = std::move(dirty_places.front()); // (x, z)
    dirty_places.pop_front();
    for (const auto& tile : tiles) dirty_set.erase(tile);
    has_dirty = !dirty_places.empty();
    const float tile_world = TileWorld(), reach = Reach();
    const glm::vec3 lo(bake->orig[0], bake->orig[1], bake->orig[2]);
    // Each tile bakes what lies within its reach around it: the colliders
    // there come from the physics world's broadphase, not a walk of all.
    const float bottom = bake->orig[1] - 1.0f, top = bake->top + 1.0f;
    const int mask = used.floor_mask | used.obstacle_mask;
    std::vector<Collider*> colliders, found;
    std::unordered_set<const Collider*> seen;
    for (const auto& [tx, tz] : tiles) {
      glm::vec3 min(lo.x + tx * tile_world - reach, bottom, lo.z + tz * tile_world - reach);
      glm::vec3 max(min.x + tile_world + 2 * reach, top, min.z + tile_world + 2 * reach);
      found.clear();
      physics.OverlapBox((min + max) * 0.5f, (max - min) * 0.5f, glm::quat(1, 0, 0, 0), mask,
                         found);
      for (Collider* c : found)
        if (seen.insert(c).second) colliders.push_back(c);
    }
    NavMeshSource src =
        NavMeshSource::FromColliders(colliders, used, nullptr, [this](const Collider& c) {
          return !collider_obstacles.count(&c);
        });
    // Without any floor reaching in, the tiles are left empty.
    Prepared p;
    const bool prepared = Prepare(src, used, bake.get(), p);
    std::vector<std::vector<unsigned char>> layers;
    for (const auto& [tx, tz] : tiles) {
      dtCompressedTileRef refs[kMaxLayersPerTile];
      int n = tile_cache->getTilesAt(tx, tz, refs, kMaxLayersPerTile);
      for (int i = 0; i < n; ++i) {
        const dtCompressedTile* old = tile_cache->getTileByRef(refs[i]);
        if (old && old->header)
          nav->removeTile(nav->getTileRefAt(tx, tz, old->header->tlayer), nullptr, nullptr);
        tile_cache->removeTile(refs[i], nullptr, nullptr);
      }
      layers.clear();
      if (prepared) BakeTile(p, tx, tz, layers);
      for (const auto& layer : layers) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
        if (!copy) continue;
        std::memcpy(copy, layer.data(), layer.size());
        if (dtStatusFailed(
                tile_cache->addTile(copy, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
          dtFree(copy);
      }
      tile_cache->buildNavMeshTilesAt(tx, tz, nav.get());
    }
  }

  // A static collider placed after the bake, cut in through the tile cache.
  void AddColliderObstacle(const Collider& c) {
    Obstacle o;
    WorldShape w = c.ComputeWorldShape();
    float yaw = 0.0f;
    glm::quat yaw_only = YawOnly(w.rotation, yaw);
    // The dot product is near 1 or -1 when the two rotations agree, here within about 1.6 degrees.
    // A box tilted more, or another shape, gets its world bounds instead, which may cut more than
    // the shape covers.
    bool upright = std::abs(glm::dot(yaw_only, glm::normalize(w.rotation))) > 0.9999f;
    if (w.kind == ColliderShape::Kind::Box && upright) {
      o.center = w.position;
      o.half_extents = w.half_extents;
      o.yaw = std::abs(yaw) < 1e-4f ? 0.0f : yaw;
    } else {
      Bounds b = c.WorldBounds();
      o.center = b.center;
      o.half_extents = b.extents;
    }
    // Recorded only if placed: the entry is how StaticColliderRemoved finds the ref and how
    // RebakeDirty knows to leave the collider out.
    if (Place(o)) collider_obstacles[&c] = o.ref;
  }
};

NavMesh::NavMesh(PhysicsWorld* physics) : impl_(std::make_unique<Impl>()), physics_(physics) {
  g_current = this;
  if (physics_) physics_->AddListener(this);
}

NavMesh::~NavMesh() {
  if (g_current == this) g_current = nullptr;
  if (physics_) physics_->RemoveListener(this);
}

NavMesh* NavMesh::Current() {
  return g_current;
}
void NavMesh::MakeCurrent() {
  g_current = this;
}

bool NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& build_settings) {
  bool ok = impl_->Build(source, build_settings);
  impl_->source = ok ? Impl::Source::Explicit : Impl::Source::None;
  return ok;
}

bool NavMesh::BuildFromPhysics() {
  if (!physics_) return false;
  // Moved objects have to reach the physics world before its shapes are read.
  physics_->SyncTransforms();
  NavMeshSettings s = settings;
  if (auto* surface = GameObject::FindObjectOfType<NavMeshSurface>()) s = surface->settings;
  std::vector<Collider*> used;
  NavMeshSource source = NavMeshSource::FromPhysics(*physics_, s, &used);
  bool ok = impl_->Build(source, s);
  // Set after a failure as well: otherwise Ready would try to bake on every query in a world
  // without a floor. Invalidate clears it.
  impl_->attempted = true;
  if (!ok) return false;
  impl_->source = Impl::Source::Physics;
  // Filled after Build, whose Drop empties the map. The bounds at bake time are kept because a
  // collider that has moved can no longer tell which tiles it used to touch.
  for (Collider* c : used)
    impl_->baked[c] = Impl::Baked{c->WorldBounds(),
                                  Physics::IsLayerInMask(c->gameObject().layer(), s.floor_mask)};
  return true;
}

void NavMesh::Invalidate() {
  // Nothing is baked here; the next query finds no mesh and bakes from physics, if there is a
  // physics world.
  impl_->Drop();
  impl_->attempted = false;
}

bool NavMesh::IsBuilt() const {
  return impl_->nav != nullptr;
}
bool NavMesh::LastBuildWasCached() const {
  return impl_->cached;
}
int NavMesh::TileCount() const {
  // Counts layers, not grid squares, so a tile with a bridge over ground can count more than once.
  return impl_->bake ? static_cast<int>(impl_->bake->layers.size()) : 0;
}

void NavMesh::ClearMemoryCache() {
  MemoryBakes().clear();
  MemoryOrder().clear();
}

uint32_t NavMesh::AddBoxObstacle(glm::vec3 center, glm::vec3 half_extents, float yaw_degrees) {
  Impl::Obstacle o;
  o.center = center;
  o.half_extents = glm::abs(half_extents);
  o.yaw = glm::radians(yaw_degrees);
  // Before anything is built the obstacle is only listed, and Start places it later. With a mesh,
  // a failed placement gives 0 and lists nothing; ids start from 1.
  if (impl_->nav && !impl_->Place(o)) return 0;
  uint32_t id = impl_->next_obstacle++;
  impl_->obstacles[id] = o;
  return id;
}

void NavMesh::RemoveObstacle(uint32_t id) {
  auto it = impl_->obstacles.find(id);
  if (it == impl_->obstacles.end()) return;
  impl_->Unplace(it->second.ref);
  impl_->obstacles.erase(it);
}

bool NavMesh::Ready() {
  if (!IsBuilt() && !impl_->attempted && physics_) BuildFromPhysics();
  if (!IsBuilt()) return false;
  // Tiles are replaced before Update runs, so obstacles still waiting are cut into the new tiles
  // and not into ones about to go.
  if (impl_->has_dirty && physics_) impl_->RebakeDirty(*physics_);
  if (impl_->obstacles_pending) impl_->Update();
  return true;
}

NavMeshPathStatus NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, int area_mask,
                                         NavMeshPath& path) {
  path.Clear();
  if (!Ready()) return path.status;
  Impl& m = *impl_;
  dtQueryFilter filter;
  // One bit per area: mask 1 allows only baked ground (area 0), and -1 becomes 0xFFFF, all 16.
  filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xFFFF));
  filter.setExcludeFlags(0);
  const float reach[3] = {kQueryReach, m.used.agent_height, kQueryReach};
  const float start[3] = {from.x, from.y, from.z}, goal[3] = {to.x, to.y, to.z};
  dtPolyRef start_ref = 0, goal_ref = 0;
  float start_pt[3], goal_pt[3];
  m.query->findNearestPoly(start, reach, &filter, &start_ref, start_pt);
  m.query->findNearestPoly(goal, reach, &filter, &goal_ref, goal_pt);
  if (!start_ref || !goal_ref) return path.status;
  int count = 0;
  dtStatus status = m.query->findPath(start_ref, goal_ref, start_pt, goal_pt, &filter, m.polys,
                                      &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path.status;
  // Comparing the last polygon as well catches a path cut short at kMaxPathPolys. A partial path
  // then ends at the point of its last polygon nearest to the goal.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || m.polys[count - 1] != goal_ref;
  float end_pt[3];
  dtVcopy(end_pt, goal_pt);
  if (partial) m.query->closestPointOnPoly(m.polys[count - 1], goal_pt, end_pt, nullptr);
  int corners = 0;
  m.query->findStraightPath(start_pt, end_pt, m.polys, count, m.corners, nullptr, nullptr, &corners,
                            kMaxCorners);
  if (corners == 0) return path.status;
  path.corners.reserve(corners);
  for (int i = 0; i < corners; ++i)
    path.corners.emplace_back(m.corners[i * 3], m.corners[i * 3 + 1], m.corners[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return path.status;
}

bool NavMesh::SamplePosition(glm::vec3 position, float max_distance, int area_mask,
                             NavMeshHit& hit) {
  hit = NavMeshHit{};
  // Checked before Ready, so a useless distance doesn't set off a bake; NaN fails this too.
  if (!(max_distance > 0.0f) || !Ready()) return false;
  Impl& m = *impl_;
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xFFFF));
  const float reach[3] = {max_distance, max_distance, max_distance};
  const float p[3] = {position.x, position.y, position.z};
  dtPolyRef ref = 0;
  float found[3];
  m.query->findNearestPoly(p, reach, &filter, &ref, found);
  if (!ref) return false;
  glm::vec3 at(found[0], found[1], found[2]);
  float d = glm::distance(at, position);
  // The search box is a cube, whose corners lie farther off than its sides: with a distance of 2
  // it can find a point about 3.46 away.
  if (d > max_distance) return false;
  hit.position = at;
  hit.distance = d;
  hit.hit = true;
  return true;
}

int NavMesh::RawPathCorners(glm::vec3 from, glm::vec3 to, int area_mask) {
  // Counts corners on the mesh as it stands: without Ready, nothing is baked and waiting obstacles
  // aren't cut in.
  Impl& m = *impl_;
  if (!m.query) return 0;
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xFFFF));
  const float reach[3] = {kQueryReach, m.used.agent_height, kQueryReach};
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  dtPolyRef ra = 0, rb = 0;
  float pa[3], pb[3];
  m.query->findNearestPoly(a, reach, &filter, &ra, pa);
  m.query->findNearestPoly(b, reach, &filter, &rb, pb);
  int count = 0, corners = 0;
  m.query->findPath(ra, rb, pa, pb, &filter, m.polys, &count, kMaxPathPolys);
  if (count == 0) return 0;
  m.query->findStraightPath(pa, pb, m.polys, count, m.corners, nullptr, nullptr, &corners,
                            kMaxCorners);
  return corners;
}

void NavMesh::WorldReset() {
  Invalidate();
}

// ---- following the physics world ----

void NavMesh::StaticColliderAdded(Collider& c) {
  if (impl_->source != Impl::Source::Physics || c.is_trigger) return;
  const NavMeshSettings& s = impl_->used;
  int layer = c.gameObject().layer();
  // The floor mask is tested first, so a layer in both masks counts as floor.
  if (Physics::IsLayerInMask(layer, s.floor_mask)) {
    Invalidate(); // new ground: bake again
  } else if (Physics::IsLayerInMask(layer, s.obstacle_mask)) {
    impl_->AddColliderObstacle(c);
  }
}

void NavMesh::StaticColliderRemoved(Collider& c) {
  if (impl_->source != Impl::Source::Physics) return;
  // Three cases: ground the bake read drops the whole mesh, an obstacle it read is part of the
  // layers and needs its tiles baked again, and one added later is only lifted out of the tile
  // cache.
  if (auto it = impl_->baked.find(&c); it != impl_->baked.end()) {
    if (it->second.floor) {
      Invalidate(); // ground went: bake again
    } else {
      impl_->MarkDirty(it->second.bounds); // the tiles under it, at the next query
      impl_->baked.erase(it);
    }
    return;
  }
  auto it = impl_->collider_obstacles.find(&c);
  if (it == impl_->collider_obstacles.end()) return;
  impl_->Unplace(it->second);
  impl_->collider_obstacles.erase(it);
}

void NavMesh::StaticColliderChanged(Collider& c) {
  if (impl_->source != Impl::Source::Physics) return;
  auto it = impl_->baked.find(&c);
  if (it == impl_->baked.end()) {
    // Not part of the bake, so it is taken out and added anew, which also picks up a new layer or
    // trigger state.
    StaticColliderRemoved(c);
    StaticColliderAdded(c);
    return;
  }
  bool floor = Physics::IsLayerInMask(c.gameObject().layer(), impl_->used.floor_mask);
  if (it->second.floor || floor) {
    Invalidate();
    return;
  }
  // A baked obstacle moved: the tiles where it was and where it is now.
  impl_->MarkDirty(it->second.bounds);
  // The new bounds are stored so the next move marks the tiles it leaves from here.
  it->second.bounds = c.WorldBounds();
  impl_->MarkDirty(it->second.bounds);
}

void NavMesh::StaticCollidersCleared() {
  Invalidate();
}

void NavMesh::PhysicsWorldDestroyed() {
  Invalidate();
  // Keeps the destructor from unregistering with a world that is gone.
  physics_ = nullptr;
}

} // namespace engine
