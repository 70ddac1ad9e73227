/*
 * Keeps mesh data in arrays, reads meshes from OBJ text and uploads them to GL buffers. Setters
 * replace an array and mark the vertices or indices stale; Bind, called before a draw, creates the
 * buffers on first use and has Upload interleave and send the stale vertices. Vertices have to be
 * set before triangles, whose indices are checked against them, and both before normals are
 * recalculated. Triangles run clockwise seen from the side they face.
 */
#include "render/mesh.h"

#include "bundle/asset_format.h"
#include "host/window.h"
#include "render/gpu.h"
#include "runtime/errors.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace Engine {
namespace {

// The corners run bottom left, top left, top right, bottom right, so 0, 1, 2 and 2, 3, 0 are both
// clockwise seen from -Z, where the normals point.
Ref<Mesh> MakeQuad() {
    auto mesh = New<Mesh>();
    mesh->SetName("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

/// Four vertices a face, so that each face has its own normal.
Ref<Mesh> MakeCube() {
    // `right` and `up` are as seen from outside, looking at the face. The cross product of `up`
    // and `right` gives `normal`; a new entry has to keep this or its triangles face inwards.
    struct Face {
        Vector3 normal;
        Vector3 right;
        Vector3 up;
    };
    static constexpr Face Faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& face : Faces) {
        // Indices are relative to the face's first vertex. The third face starts at 8 and gives 8,
        // 9, 10 and 10, 11, 8; six faces make 24 vertices and 36 indices.
        const int first = static_cast<int>(vertices.size());
        const Vector3 center = face.normal * 0.5f;
        // For the +X face the centre is (0.5, 0, 0) and this corner (0.5, -0.5, -0.5). The order
        // matches the quad's, so the same texture coordinates fit.
        vertices.push_back(center - face.right * 0.5f - face.up * 0.5f);
        vertices.push_back(center - face.right * 0.5f + face.up * 0.5f);
        vertices.push_back(center + face.right * 0.5f + face.up * 0.5f);
        vertices.push_back(center + face.right * 0.5f - face.up * 0.5f);
        normals.insert(normals.end(), 4, face.normal);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    auto mesh = New<Mesh>();
    mesh->SetName("Cube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

[[noreturn]] void RefuseObj(const std::string& name, const std::string& why) {
    const std::string mesh = name.empty() ? "The mesh" : "The mesh " + name;
    throw FormatError(mesh + " cannot be read: " + why + ".");
}

/// Larger OBJ text is refused unread.
constexpr std::size_t LargestObjFile = std::size_t(256) << 20;

AssetBuilder DecodeObj(Bytes content) {
    if (content.size() > LargestObjFile) {
        RefuseObj("", "it is larger than 256 MB");
    }
    // Meshes are engine objects, which are made on the main thread.
    auto text = std::make_shared<std::string>(content.begin(), content.end());
    // The text is parsed when the builder runs, so errors in it are thrown then and not by
    // DecodeObj. Copies of the lambda share one text through the pointer.
    return [text](AssetResolver&) -> std::vector<Ref<EngineObject>> { return {Mesh::FromObj(*text, "")}; };
}

const bool registered = AssetFormat::Register({{".obj"}, {&TypeOf<Mesh>()}, DecodeObj});

} // namespace

Mesh::~Mesh() {
    // Deleting GL objects needs a context, so nothing is done once the window is closed. Bind
    // makes the three together, so a vertex array of zero means that there are no buffers either.
    if (Window::IsOpen() && _vertexArray) {
        glDeleteVertexArrays(1, &_vertexArray);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
}

// Made on the first call and shared by the callers, so a change to it shows wherever the quad is
// drawn.
const Ref<Mesh>& Mesh::Quad() {
    static const Ref<Mesh> quad = MakeQuad();
    return quad;
}

const Ref<Mesh>& Mesh::Cube() {
    static const Ref<Mesh> cube = MakeCube();
    return cube;
}

Ref<Mesh> Mesh::FromObj(const std::string& text, const std::string& name) {
    tinyobj::ObjReaderConfig config;
    // Polygons are split, so the indices below come in threes.
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(text, "", config)) {
        RefuseObj(name, reader.Error().empty() ? "it is not OBJ" : reader.Error());
    }
    const tinyobj::attrib_t& attributes = reader.GetAttrib();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // Reads one part of an item in a flat array: index 2, size 3, part 1 is place 7. A negative
    // index, which the parser gives for a missing normal or texture coordinate, and one past the
    // end read as 0.
    const auto at = [](const std::vector<tinyobj::real_t>& values, int index, int size, int part) {
        const auto place = static_cast<std::size_t>(index) * size + part;
        return index >= 0 && place < values.size() ? static_cast<float>(values[place]) : 0.0f;
    };
    for (const tinyobj::shape_t& shape : reader.GetShapes()) {
        for (const tinyobj::index_t& index : shape.mesh.indices) {
            // Normals and texture coordinates may be missing, but a position may not. Eight
            // vertices are 24 numbers, so index 8 gives 24 and is refused.
            if (index.vertex_index < 0 ||
                static_cast<std::size_t>(index.vertex_index) * 3 >= attributes.vertices.size()) {
                RefuseObj(name, "a face refers to a vertex that it does not have");
            }
            // Corners are not merged, so the limit counts corners: a cube of 12 triangles takes 36
            // vertices. Testing before the push keeps SetVertices from refusing the result.
            if (vertices.size() >= MaximumVertices) {
                RefuseObj(name, "it has more than " + std::to_string(MaximumVertices) + " vertices");
            }
            // As each corner is its own vertex, the indices simply count up from 0.
            triangles.push_back(static_cast<int>(vertices.size()));
            const auto& positions = attributes.vertices;
            vertices.emplace_back(-at(positions, index.vertex_index, 3, 0),
                                  at(positions, index.vertex_index, 3, 1),
                                  at(positions, index.vertex_index, 3, 2));
            // Normals are mirrored in x like the positions, so that they still point out of the
            // mirrored surface.
            normals.emplace_back(-at(attributes.normals, index.normal_index, 3, 0),
                                 at(attributes.normals, index.normal_index, 3, 1),
                                 at(attributes.normals, index.normal_index, 3, 2));
            uv.emplace_back(at(attributes.texcoords, index.texcoord_index, 2, 0),
                            at(attributes.texcoords, index.texcoord_index, 2, 1));
        }
    }
    // A text with vertices but no faces parses well and ends here.
    if (vertices.empty()) {
        RefuseObj(name, "it has no faces");
    }
    // Mirroring x turns the file's right-handed space into ours, and its anticlockwise faces into the
    // clockwise ones that face us.
    auto mesh = New<Mesh>();
    mesh->SetName(name);
    const bool hasNormals = !attributes.normals.empty();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    if (hasNormals) {
        mesh->SetNormals(std::move(normals));
    } else {
        // This reads the vertices and triangles, so both are set by now. No vertex is shared
        // between triangles, so the result is one flat normal for each triangle.
        mesh->RecalculateNormals();
    }
    return mesh;
}

// Normals, colours and texture coordinates stay as they were; where they are shorter than the
// vertices, Upload fills in defaults.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (vertices.size() > MaximumVertices) {
        throw ArgumentError("A mesh holds at most " + std::to_string(MaximumVertices) + " vertices.");
    }
    _vertices = std::move(vertices);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetColors32(std::vector<Color32> colors) {
    _colors = std::move(colors);
    MarkChanged();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    // The indices are checked before anything is stored, so a refused list leaves the old
    // triangles in place. Four vertices allow 0 to 3.
    for (const int index : triangles) {
        if (index < 0 || index >= VertexCount()) {
            throw ArgumentError("A triangle refers to vertex " + std::to_string(index) + " of " +
                                std::to_string(VertexCount()) + ".");
        }
    }
    _triangles = std::move(triangles);
    // Indices have a buffer and a flag of their own, so changing them does not send the vertices
    // again.
    _areIndicesStale = true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out: x values of 2 and 5 give 2 to
    // 5, not 0 to 5.
    Vector3 low = _vertices.front();
    Vector3 high = low;
    for (const Vector3& vertex : _vertices) {
        low = Vector3::Min(low, vertex);
        high = Vector3::Max(high, vertex);
    }
    _bounds = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size());
    // One or two indices left over at the end are ignored: of 7, the triangles at 0 and 3 are
    // used.
    for (std::size_t first = 0; first + 2 < _triangles.size(); first += 3) {
        const int a = _triangles[first];
        const int b = _triangles[first + 1];
        const int c = _triangles[first + 2];
        // The product is left unnormalised. Its length is twice the triangle's area, so at a
        // shared vertex a triangle of area 2 weighs four times as much as one of area 0.5.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] = normals[a] + face;
        normals[b] = normals[b] + face;
        normals[c] = normals[c] + face;
    }
    for (Vector3& normal : normals) {
        normal = normal.Normalized();
    }
    SetNormals(std::move(normals));
}

void Mesh::AddBlendShapeFrame(const std::string& shapeName, std::vector<Vector3> deltaVertices) {
    // Offsets pair with vertices by position, so the counts have to agree. Nothing is marked
    // stale, since Upload does not send blend shapes.
    if (deltaVertices.size() != _vertices.size()) {
        throw ArgumentError("The blend shape " + shapeName + " has " + std::to_string(deltaVertices.size()) +
                            " offsets for " + std::to_string(_vertices.size()) + " vertices.");
    }
    _blendShapes.push_back({shapeName, std::move(deltaVertices)});
}

const Mesh::BlendShape& Mesh::BlendShapeAt(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= BlendShapeCount()) {
        throw RangeError("No blend shape " + std::to_string(shapeIndex) + " in " + Name() + ".");
    }
    return _blendShapes[static_cast<std::size_t>(shapeIndex)];
}

std::string Mesh::GetBlendShapeName(int shapeIndex) const {
    return BlendShapeAt(shapeIndex).name;
}

// When a name is repeated, the first shape wins. An unknown name gives -1, which BlendShapeAt
// refuses with a RangeError.
int Mesh::GetBlendShapeIndex(const std::string& blendShapeName) const {
    const auto found = std::ranges::find(_blendShapes, blendShapeName, &BlendShape::name);
    return found == _blendShapes.end() ? -1 : static_cast<int>(found - _blendShapes.begin());
}

const std::vector<Vector3>& Mesh::BlendShapeDeltas(int shapeIndex) const {
    return BlendShapeAt(shapeIndex).deltas;
}

// The GL objects are kept; the next Bind with an open window empties their buffers.
void Mesh::Clear() {
    _blendShapes.clear();
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
    _bounds = {};
    MarkChanged();
    _areIndicesStale = true;
}

// Keeps one half-open range that covers the changes, where equal ends mean none. Marking 10 to 20
// and then 50 to 60 leaves 10 to 60, so the vertices between are sent too.
void Mesh::MarkVerticesChanged(int first, int count) {
    if (_isWhollyStale) {
        return;
    }
    const int end = first + count;
    if (_staleFirst == _staleEnd) {
        _staleFirst = first;
        _staleEnd = end;
    } else {
        _staleFirst = std::min(_staleFirst, first);
        _staleEnd = std::max(_staleEnd, end);
    }
}

void Mesh::MarkChanged() {
    _isWhollyStale = true;
}

// Counts elements in use, not reserved capacity, and leaves out the GL buffers.
std::size_t Mesh::RuntimeMemorySize() const {
    std::size_t size = sizeof(Mesh) + _vertices.size() * sizeof(Vector3) + _normals.size() * sizeof(Vector3) +
                       _colors.size() * sizeof(Color32) + _uv.size() * sizeof(Vector2) +
                       _triangles.size() * sizeof(int) + _staging.size() * sizeof(GpuVertex);
    for (const BlendShape& shape : _blendShapes) {
        size += shape.deltas.size() * sizeof(Vector3);
    }
    return size;
}

unsigned Mesh::Bind() {
    if (!Window::IsOpen()) {
        return 0;
    }
    // The setup runs once: the vertex array records the attribute layout and the index buffer, and
    // binding it brings both back.
    if (!_vertexArray) {
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        // The attribute numbers 0 to 3 are position, normal, colour and texture coordinate, and a
        // vertex shader has to read them at these locations.
        constexpr GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        // GL_TRUE maps the colour bytes to 0 to 1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    } else {
        glBindVertexArray(_vertexArray);
        // The vertex array does not record this binding, and Upload writes to whatever buffer is
        // bound here.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    }
    // A changed vertex count forces a full upload, because the buffer then has the wrong size.
    if (_isWhollyStale || _uploadedVertices != VertexCount()) {
        Upload(0, VertexCount());
    } else if (const int end = std::min(_staleEnd, VertexCount()); _staleFirst >= 0 && _staleFirst < end) {
        // The end is cut to the vertex count: a stale range of 90 to 120 in a mesh of 100 sends 10
        // vertices from 90.
        Upload(_staleFirst, end - _staleFirst);
    }
    _isWhollyStale = false;
    _staleFirst = _staleEnd = 0;
    if (_areIndicesStale) {
        // The bound vertex array directs this to the mesh's own index buffer. SetTriangles refuses
        // negative indices, so the draw can read them as unsigned.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_triangles.size() * sizeof(int)),
                     _triangles.data(), GL_DYNAMIC_DRAW);
        _areIndicesStale = false;
    }
    return _vertexArray;
}

// Expects the vertex buffer to be bound and the range to lie within the vertices. `_staging` is
// kept between calls, so repeated uploads can reuse its memory.
void Mesh::Upload(int first, int count) {
    _staging.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto source = static_cast<std::size_t>(first + i);
        GpuVertex& vertex = _staging[static_cast<std::size_t>(i)];
        vertex.position = _vertices[source];
        // An array that is missing or too short falls back vertex by vertex: a zero normal, opaque
        // white, and (0, 0) for the texture coordinate.
        vertex.normal = source < _normals.size() ? _normals[source] : Vector3();
        vertex.color = source < _colors.size() ? _colors[source] : Color32(255, 255, 255, 255);
        vertex.uv = source < _uv.size() ? _uv[source] : Vector2();
    }
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(GpuVertex));
    // glBufferData makes storage of a new size, which glBufferSubData cannot do. With the count
    // unchanged, the data is written in place, starting `first` vertices into the buffer.
    if (first == 0 && count == VertexCount() && _uploadedVertices != VertexCount()) {
        glBufferData(GL_ARRAY_BUFFER, bytes, _staging.data(), GL_DYNAMIC_DRAW);
        _uploadedVertices = VertexCount();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(GpuVertex)), bytes,
                        _staging.data());
    }
}

} // namespace Engine
