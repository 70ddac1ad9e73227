/*
 * Groups the data that describes something to draw: positions, texture coordinates, quads, tiles
 * and blend factors. The structs are values and copy whole, while the classes derive from
 * Engine::Object, so several holders can see the same instance. Small structs are nested by value
 * inside the classes, and the two classes ending in Quad add a level by holding their corners
 * through Engine::Ref.
 */
#pragma once

#include "actions/colors/cc_colors.h"
#include "actions/geometry/cc_geometry.h"
#include "runtime/ref.h"

namespace ZqAction {

struct ZQ_CLASS CCVertex2F {
    float X = 0;
    float Y = 0;
};

struct ZQ_CLASS CCVertex3F {
    float X = 0;
    float Y = 0;
    float Z = 0;

    ZQ_PROPERTY static CCVertex3F Zero() { return {}; }

    /// "ccVertex3F x:{0}, y:{1}, z:{2}".
    std::string ToString() const;
};

struct ZQ_CLASS CCTex2F {
    float U = 0;
    float V = 0;

    /// "ccTex2F u:{0}, v:{1}".
    std::string ToString() const;
};

struct ZQ_CLASS CCGridSize {
    int X = 0;
    int Y = 0;
};

// Corners start at the bottom left here but at the top left in CCQuad2, so code that relies on
// member order doesn't carry over.
struct ZQ_CLASS CCQuad3 {
    CCVertex3F BottomLeft;
    CCVertex3F BottomRight;
    CCVertex3F TopLeft;
    CCVertex3F TopRight;
};

/// Source and destination blend factors, as the graphics library's codes.
struct ZQ_CLASS CCBlendFunc {
    int Source = 0;
    int Destination = 0;

    ZQ_PROPERTY static CCBlendFunc AlphaBlend() { return {1, 771}; }
    ZQ_PROPERTY static CCBlendFunc Additive() { return {770, 1}; }
    ZQ_PROPERTY static CCBlendFunc NonPremultiplied() { return {770, 771}; }
    ZQ_PROPERTY static CCBlendFunc Opaque() { return {1, 0}; }

    CCBlendFunc() = default;
    CCBlendFunc(int src, int dst) : Source(src), Destination(dst) {}

    bool operator==(const CCBlendFunc& other) const {
        return Source == other.Source && Destination == other.Destination;
    }
    bool operator!=(const CCBlendFunc& other) const { return !(*this == other); }
    bool Equals(const CCBlendFunc& other) const { return *this == other; }
    // Agrees with operator==, as equal pairs hash alike. {1, 771} gives 1031 + 771 = 1802; pairs
    // stay distinct while Destination is within 0..1030.
    int GetHashCode() const { return Source * 1031 + Destination; }
};

/// The records below are shared objects: copies share the instance.
class ZQ_CLASS CCQuad2 : public Engine::Object {
public:
    CCVertex2F TopLeft;
    CCVertex2F TopRight;
    CCVertex2F BottomLeft;
    CCVertex2F BottomRight;
};

class ZQ_CLASS CCPointSprite : public Engine::Object {
public:
    CCVertex2F Position;
    CCColor4B Color;
    float Size = 0;
};

class ZQ_CLASS CCTile : public Engine::Object {
public:
    CCGridSize Delta;
    CCPoint Position;
    CCPoint StartPosition;
};

class ZQ_CLASS CCV2F_C4B_T2F : public Engine::Object {
public:
    CCVertex2F Vertices;
    CCColor4B Colors;
    CCTex2F TexCoords;
};

// Has the fields of CCV2F_C4B_T2F but a float colour, so fractions survive.
class ZQ_CLASS CCV2F_C4F_T2F : public Engine::Object {
public:
    CCVertex2F Vertices;
    CCColor4F Colors;
    CCTex2F TexCoords;
};

/// Owns four corners of its own.
class ZQ_CLASS CCV2F_C4B_T2F_Quad : public Engine::Object {
public:
    // Each corner is allocated along with the quad and can be written to at once; assigning one
    // Ref to another makes both name the same corner.
    Engine::Ref<CCV2F_C4B_T2F> BottomLeft = Engine::New<CCV2F_C4B_T2F>();
    Engine::Ref<CCV2F_C4B_T2F> BottomRight = Engine::New<CCV2F_C4B_T2F>();
    Engine::Ref<CCV2F_C4B_T2F> TopLeft = Engine::New<CCV2F_C4B_T2F>();
    Engine::Ref<CCV2F_C4B_T2F> TopRight = Engine::New<CCV2F_C4B_T2F>();
};

class ZQ_CLASS CCV2F_C4F_T2F_Quad : public Engine::Object {
public:
    Engine::Ref<CCV2F_C4F_T2F> BottomLeft = Engine::New<CCV2F_C4F_T2F>();
    Engine::Ref<CCV2F_C4F_T2F> BottomRight = Engine::New<CCV2F_C4F_T2F>();
    Engine::Ref<CCV2F_C4F_T2F> TopLeft = Engine::New<CCV2F_C4F_T2F>();
    Engine::Ref<CCV2F_C4F_T2F> TopRight = Engine::New<CCV2F_C4F_T2F>();
};

enum class ZQ_ENUM CCTextAlignment { Left = 0, Center = 1, Right = 2 };

// Scoped like CCTextAlignment, so the two Center values don't mix without a cast.
enum class ZQ_ENUM CCVerticalTextAlignment { Top = 0, Center = 1, Bottom = 2 };

} // namespace ZqAction
