#pragma once

#include "math/vector.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "scene/behaviour.h"

#include <string>
#include <unordered_map>
#include <vector>

/// Plays a sprite sheet on a quad by swapping its mesh: one copy of the quad per tile, each framing its
/// tile, and a blank one for the end. The copies are shared by every animator that shows the same quad with
/// the same material and sheet, so a screen full of one effect builds them once.
class ZQ_CLASS UVanim : public Engine::Behaviour {
public:
    int uvAnimationTileX = 4;
    int uvAnimationTileY = 4;
    float framesPerSecond = 10;
    /// Seconds from activation to tile 0.
    float delayTime = 0;
    /// The length to report, when above 0.
    float realTime = -1;
    /// When tile 0 shows.
    float startTime = 0;
    /// Otherwise the sheet ends on the blank mesh.
    bool loop = true;
    bool isPlay = true;
    std::vector<Engine::Vector2> uvs;
    /// A tile's width and height in texture units.
    Engine::Vector2 size;
    /// One mesh per tile, then the blank one.
    std::vector<Engine::Ref<Engine::Mesh>> meshes;
    Engine::Weak<Engine::MeshFilter> meshFilter;
    /// The key of the shared meshes.
    std::string meshType;
    /// The shared meshes by key.
    static std::unordered_map<std::string, std::vector<Engine::Ref<Engine::Mesh>>> table;
    /// The texture points of the quad's lower left, upper right, lower right and upper left corners.
    int i1 = 1;
    int i2 = 2;
    int i3 = 0;
    int i4 = 3;

    /// Seconds from activation to the end of one run.
    ZQ_PROPERTY float TimeLen() const;

    void InitMeshs();
    /// The working texture points framing tile `k`.
    const std::vector<Engine::Vector2>& UpdateUV(int k);

protected:
    void OnFirstFrame() override;
    void OnActivate() override;
    void Tick() override;
    void OnTeardown() override;

private:
    int Columns() const;
    int Rows() const;
    void FindCorners();
    void Show(std::size_t entry);
    void ReleaseMeshes();
};
