#include "media/sprite_sheet/uv_anim.h"

#include "runtime/console.h"
#include "runtime/numbers.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

/// The blank end mesh puts its texture points here, far outside any texture.
constexpr float FarAway = 2147483648.0f;
constexpr std::size_t QuadPoints = 4;
constexpr std::size_t DoubleQuadPoints = 8;

/// How many animators use each shared entry.
std::unordered_map<std::string, int>& Users() {
    static std::unordered_map<std::string, int> users;
    return users;
}

Engine::Ref<Engine::Mesh> Copy(const Engine::Mesh& source, std::vector<Engine::Vector2> uv) {
    auto copy = Engine::New<Engine::Mesh>();
    copy->SetName(source.Name());
    copy->SetVertices(source.Vertices());
    copy->SetNormals(source.Normals());
    copy->SetColors32(source.Colors32());
    copy->SetUv(std::move(uv));
    copy->SetTriangles(source.Triangles());
    copy->SetBounds(source.GetBounds());
    return copy;
}

} // namespace

std::unordered_map<std::string, std::vector<Engine::Ref<Engine::Mesh>>> UVanim::table;

int UVanim::Columns() const {
    return std::max(uvAnimationTileX, 1);
}

int UVanim::Rows() const {
    return std::max(uvAnimationTileY, 1);
}

float UVanim::TimeLen() const {
    if (realTime > 0) {
        return realTime;
    }
    if (!(framesPerSecond > 0)) {
        return delayTime;
    }
    // In floating point: the grid that scripts set may hold more tiles than an int counts.
    const double tiles = static_cast<double>(Columns()) * static_cast<double>(Rows());
    return delayTime + static_cast<float>((tiles + 1) / framesPerSecond);
}

void UVanim::OnFirstFrame() {
    meshFilter = GetComponent<Engine::MeshFilter>();
    if (!meshFilter) {
        return;
    }
    InitMeshs();
    if (!meshes.empty()) {
        Show(0);
    }
}

void UVanim::OnActivate() {
    isPlay = true;
    startTime = Engine::Time::Now() + delayTime;
}

void UVanim::InitMeshs() {
    const Engine::Ref<Engine::MeshFilter> filter = meshFilter;
    const Engine::Ref<Engine::Mesh> source = filter ? filter->SharedMesh() : nullptr;
    if (!source) {
        return;
    }
    ReleaseMeshes();
    const auto renderer = GetComponent<Engine::MeshRenderer>();
    const auto material = renderer ? renderer->SharedMaterial() : nullptr;
    // The grid is part of the key: two sheets of one quad and material need meshes of their own.
    meshType = source->Name() + (material ? material->Name() : std::string()) + "#" +
               std::to_string(Columns()) + "x" + std::to_string(Rows());
    ++Users()[meshType];
    if (const auto found = table.find(meshType); found != table.end()) {
        meshes = found->second;
        return;
    }
    const int count = Engine::TruncateTo(static_cast<double>(Columns()) * static_cast<double>(Rows()));
    size = {1.0f / static_cast<float>(Columns()), 1.0f / static_cast<float>(Rows())};
    uvs = source->Uv();
    if (uvs.size() != QuadPoints && uvs.size() != DoubleQuadPoints) {
        Engine::Console::LogError("animTX不能挂载在非quad上！    " + sceneObject().Name());
    }
    if (uvs.size() < QuadPoints) {
        // Too few texture points to frame a tile: the sheet is left out.
        meshes.clear();
        table[meshType] = meshes;
        return;
    }
    FindCorners();
    std::vector<Engine::Ref<Engine::Mesh>> built;
    built.reserve(static_cast<std::size_t>(count) + 1);
    for (int k = 0; k < count; ++k) {
        built.push_back(Copy(*source, UpdateUV(k)));
    }
    std::vector<Engine::Vector2> blank = uvs;
    std::fill_n(blank.begin(), QuadPoints, Engine::Vector2{FarAway, FarAway});
    built.push_back(Copy(*source, std::move(blank)));
    table[meshType] = built;
    meshes = std::move(built);
}

void UVanim::FindCorners() {
    const auto key = [&](int index) {
        const Engine::Vector2 point = uvs[static_cast<std::size_t>(index)];
        return 2 * point.x + point.y;
    };
    const int corners = static_cast<int>(std::min(uvs.size(), QuadPoints));
    i1 = 0;
    i2 = 0;
    for (int i = 1; i < corners; ++i) {
        if (key(i) < key(i1)) {
            i1 = i;
        }
        if (key(i) > key(i2)) {
            i2 = i;
        }
    }
    int first = -1;
    int last = -1;
    for (int i = 0; i < corners; ++i) {
        if (key(i) > key(i1) && key(i) < key(i2)) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    if (first < 0) {
        return;
    }
    i3 = key(first) >= key(last) ? first : last;
    i4 = key(first) >= key(last) ? last : first;
}

const std::vector<Engine::Vector2>& UVanim::UpdateUV(int k) {
    // Scripts may call this before the sheet is built or set the corners to anything: a set too small to
    // frame a tile, or a corner outside the quad, is left as it is.
    const auto isCorner = [](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < QuadPoints;
    };
    if (uvs.size() < QuadPoints || !isCorner(i1) || !isCorner(i2) || !isCorner(i3) || !isCorner(i4)) {
        return uvs;
    }
    const int row = k / Columns();
    const int column = k - row * Columns();
    const float left = size.x * static_cast<float>(column);
    const float bottom = 1 - size.y - size.y * static_cast<float>(row);
    const auto place = [&](int index, Engine::Vector2 point) {
        uvs[static_cast<std::size_t>(index)] = point;
        if (uvs.size() == DoubleQuadPoints) {
            uvs[static_cast<std::size_t>(index) + QuadPoints] = point;
        }
    };
    place(i1, {left, bottom});
    place(i2, {left + size.x, bottom + size.y});
    place(i3, {left + size.x, bottom});
    place(i4, {left, bottom + size.y});
    return uvs;
}

void UVanim::Tick() {
    if (!meshFilter || meshes.size() < 2) {
        return;
    }
    const float now = Engine::Time::Now();
    if (now < startTime) {
        return;
    }
    const auto tiles = static_cast<std::int64_t>(meshes.size() - 1);
    const std::int64_t frame = Engine::RoundToInt((now - startTime) * framesPerSecond);
    if (!isPlay) {
        return;
    }
    if (!loop && frame + 1 >= tiles) {
        // A frame rate that jumps past the last tile still ends the sheet rather than wrapping round.
        Show(static_cast<std::size_t>(tiles));
        isPlay = false;
        return;
    }
    // A rate that scripts made negative runs the sheet backwards rather than off its start.
    Show(static_cast<std::size_t>((frame % tiles + tiles) % tiles));
}

void UVanim::Show(std::size_t entry) {
    if (const Engine::Ref<Engine::MeshFilter> filter = meshFilter) {
        filter->SetSharedMesh(meshes[entry]);
    }
}

void UVanim::ReleaseMeshes() {
    if (meshType.empty()) {
        return;
    }
    auto& users = Users();
    const auto counted = users.find(meshType);
    if (counted != users.end() && --counted->second <= 0) {
        users.erase(counted);
        if (const auto found = table.find(meshType); found != table.end()) {
            for (const auto& mesh : found->second) {
                Engine::Destroy(mesh);
            }
            table.erase(found);
        }
    }
    meshes.clear();
    meshType.clear();
}

void UVanim::OnTeardown() {
    ReleaseMeshes();
    meshFilter = nullptr;
}
