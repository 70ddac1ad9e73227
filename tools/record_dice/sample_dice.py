#!/usr/bin/env python3
"""Writes the dice and the table of the sample: the physics dice that the recorder throws, the playback dice that
the table shows, their meshes, pip pictures and materials, the table scene with its shadow canvas, and the white
card that the sample's screens tint. Face k + 1 sits on anchor k, along the normal that the face table of the
playback fixes; the pictures on anchors 2, 3 and 5 are built turned by 180 degrees about x."""
import json
import math
import pathlib
import random
import struct
import wave
import zlib

NORMALS = [(0, 0, -1), (0, 1, 0), (0, 0, 1), (0, -1, 0), (-1, 0, 0), (1, 0, 0)]
FLIPPED = {2, 3, 5}
STARTS = [((-1.7, 4.0, -0.4), (20, 30, 10)), ((0.0, 4.6, 0.3), (-35, 80, 50)), ((1.7, 4.2, -0.2), (60, -20, 15))]


def multiply(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def from_up(normal):
    """The rotation that turns +y onto the normal."""
    x, y, z = normal
    if y > 0.5:
        return (0.0, 0.0, 0.0, 1.0)
    if y < -0.5:
        return (1.0, 0.0, 0.0, 0.0)
    axis = (z, 0.0, -x)  # up x normal
    half = math.sqrt(0.5)
    return (axis[0] * half, 0.0, axis[2] * half, half)


def rounded(values):
    return [round(v, 6) + 0.0 for v in values]


def anchors():
    children = []
    for k, normal in enumerate(NORMALS):
        rotation = from_up(normal)
        if k in FLIPPED:
            rotation = multiply(rotation, (1.0, 0.0, 0.0, 0.0))
        icon = {"name": "icon",
                "components": {"Transform": {"LocalRotation": [180, 0, 0] if k in FLIPPED else [0, 0, 0]},
                               "MeshFilter": {"_mesh": "dice|Face"},
                               "MeshRenderer": {"_materials": [f"dice|Pips{k + 1}"]}}}
        children.append({"name": f"Face{k + 1}",
                         "components": {"Transform": {"LocalPosition": rounded([n * 0.5 for n in normal]),
                                                      "LocalRotation": rounded(rotation)}},
                         "children": [icon]})
    return {"name": "TrDianshu", "children": children}


def die(index, physics):
    position, angles = STARTS[index]
    components = {"Transform": {"LocalPosition": list(position), "LocalRotation": list(angles)}}
    if not physics:
        components["MeshFilter"] = {"_mesh": "dice|DieBody"}
        components["MeshRenderer"] = {"_materials": ["dice|Ivory"]}
    if physics:
        components["BoxCollider"] = {"Size": [1, 1, 1], "Material": "dice|Die"}
        components["Rigidbody"] = {"Mass": 50, "AngularDrag": 0.3}
    return {"name": f"Die{index}", "components": components, "children": [] if physics else [anchors()]}


HALF = 0.5
RADIUS = 0.1
STEPS = 10


def outward(corners, normal):
    """The corners in the order that faces the normal: clockwise seen from outside, since the engine's space is
    left-handed."""
    a, b, c = corners[0], corners[1], corners[2]
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    facing = sum(cross[i] * normal[i] for i in range(3))
    return list(range(len(corners))) if facing < 0 else list(reversed(range(len(corners))))


def rounded_cube():
    """A cube of side 1 whose edges and corners are rounded with RADIUS, as an OBJ text with normals."""
    vertices, faces = [], []
    inner = HALF - RADIUS
    for axis in range(3):
        for sign in (-1, 1):
            u_axis, v_axis = [a for a in range(3) if a != axis]
            if sign < 0:
                u_axis, v_axis = v_axis, u_axis
            base = len(vertices)
            for i in range(STEPS + 1):
                for j in range(STEPS + 1):
                    point = [0.0, 0.0, 0.0]
                    point[axis] = sign * HALF
                    point[u_axis] = -HALF + i / STEPS
                    point[v_axis] = -HALF + j / STEPS
                    # Bunch the grid near the edges, where the rounding bends.
                    for a in (u_axis, v_axis):
                        t = point[a] / HALF
                        point[a] = HALF * math.copysign(abs(t) ** 0.6, t)
                    core = [max(-inner, min(inner, c)) for c in point]
                    offset = [p - c for p, c in zip(point, core)]
                    length = math.sqrt(sum(o * o for o in offset)) or 1
                    normal = [o / length for o in offset]
                    vertices.append(([c + n * RADIUS for c, n in zip(core, normal)], normal))
            for i in range(STEPS):
                for j in range(STEPS):
                    a = base + i * (STEPS + 1) + j
                    quad = [a, a + STEPS + 1, a + STEPS + 2, a + 1]
                    direction = [0.0, 0.0, 0.0]
                    direction[axis] = sign
                    order = outward([vertices[q][0] for q in quad], direction)
                    faces.append([quad[o] for o in order])
    lines = ["# A die of side 1 with rounded edges"]
    lines += ["v %.5f %.5f %.5f" % tuple(p) for p, _ in vertices]
    lines += ["vn %.5f %.5f %.5f" % tuple(n) for _, n in vertices]
    lines += ["f " + " ".join("%d//%d" % (i + 1, i + 1) for i in face) for face in faces]
    return "\n".join(lines) + "\n"


def face_quad():
    """The pip picture: a square on the flat part of a face, a hair above it, facing +y."""
    h = HALF - RADIUS
    y = 0.002
    return ("# A face picture\n"
            f"v {-h} {y} {-h}\nv {h} {y} {-h}\nv {h} {y} {h}\nv {-h} {y} {h}\n"
            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 1 0\n"
            "f 1/1/1 2/2/1 3/3/1 4/4/1\n")


def box(size):
    """A box of the given size around the origin, four vertices a face."""
    half = [s / 2 for s in size]
    lines, count = ["# A box"], 0
    for axis in range(3):
        for sign in (-1, 1):
            u_axis, v_axis = [a for a in range(3) if a != axis]
            if sign < 0:
                u_axis, v_axis = v_axis, u_axis
            corners = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                point = [0.0, 0.0, 0.0]
                point[axis] = sign * half[axis]
                point[u_axis] = du * half[u_axis]
                point[v_axis] = dv * half[v_axis]
                corners.append(point)
            normal = [0, 0, 0]
            normal[axis] = sign
            lines += ["v %.4f %.4f %.4f" % tuple(c) for c in corners]
            lines.append("vn %d %d %d" % tuple(normal))
            face = count // 4 + 1
            order = outward(corners, normal)
            lines.append("f " + " ".join(f"{count + 1 + i}//{face}" for i in order))
            count += 4
    return "\n".join(lines) + "\n"


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def pip_picture(face, size=96):
    """Ivory with round, slightly sunken pips; the single pip of face 1 is red."""
    ivory, ink = (247, 243, 232), ((200, 30, 40) if face == 1 else (28, 30, 38))
    radius = 0.17 if face == 1 else 0.11
    centres = [(0.5 + 0.27 * u, 0.5 + 0.27 * v) for u, v in PIPS[face]]
    def pixel(x, y):
        px, py = (x + 0.5) / size, (y + 0.5) / size
        distance = min(math.hypot(px - cx, py - cy) for cx, cy in centres) - radius
        cover = max(0.0, min(1.0, 0.5 - distance * size))
        shade = 1 - max(0.0, 1 - max(distance, 0) * size / 3) * 0.2
        colour = [i * cover + c * (1 - cover) * shade for i, c in zip(ink, ivory)]
        return [int(round(c)) for c in colour] + [255]
    return png(size, size, pixel)


def smoothstep(low, high, value):
    t = max(0.0, min(1.0, (value - low) / (high - low)))
    return t * t * (3 - 2 * t)


def soft_disc(size=64):
    """White that fades out towards the rim: the blob shadow that its image tints."""
    def pixel(x, y):
        distance = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2
        return [255, 255, 255, int(round(255 * (1 - smoothstep(0.25, 1.0, distance))))]
    return png(size, size, pixel)


CARD, CARD_RADIUS = 96, 32


def shapes_sheet():
    """A white card with round corners, edges smoothed over a pixel."""
    def pixel(x, y):
        qx = abs(x + 0.5 - CARD / 2) - (CARD / 2 - CARD_RADIUS)
        qy = abs(y + 0.5 - CARD / 2) - (CARD / 2 - CARD_RADIUS)
        outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - CARD_RADIUS
        return [255, 255, 255, int(round(255 * max(0.0, min(1.0, 0.5 - outside))))]
    return png(CARD, CARD, pixel)


def shapes_atlas():
    return json.dumps({"Texture": "ui/table|ShapesSheet", "PixelsPerUnit": 100, "Entries": [
        {"name": "card", "rect": [0, 0, CARD, CARD], "pivot": [0.5, 0.5], "border": [CARD_RADIUS] * 4}]},
        indent=1) + "\n"


def knock(path, seconds=0.09, rate=22050, pitch=1900.0, seed=7):
    """A die knocking on felt and wood: a short noise burst over a falling tone, 16-bit mono."""
    noise = random.Random(seed)
    frames = bytearray()
    for n in range(int(seconds * rate)):
        t = n / rate
        envelope = math.exp(-t * 55)
        tone = math.sin(2 * math.pi * pitch * t * (1 - t * 2.5)) * 0.55
        sample = (tone + noise.uniform(-1, 1) * 0.45 * math.exp(-t * 120)) * envelope * 0.8
        frames += struct.pack("<h", int(max(-1, min(1, sample)) * 32767))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def material(colour, texture=None, queue=None):
    fields = {"ShaderName": "Standard", "Colors": {"_Color": colour}}
    if texture:
        fields["Textures"] = {"_MainTex": texture}
    if queue:
        fields["RenderQueue"] = queue
    return json.dumps(fields) + "\n"


# The pip pictures draw after the dice and above the range of queues that cast blob shadows, so that a die
# casts one shadow and not one more for each face.
PIPS_QUEUE = 2450


TABLE_HALF = 5.0
UI_LAYER = 5


def table_scene():
    def shape(name, mesh, paint, position):
        return {"name": name, "components": {"Transform": {"LocalPosition": position},
                                             "MeshFilter": {"_mesh": f"table|{mesh}"},
                                             "MeshRenderer": {"_materials": [f"table|{paint}"]}}}
    rail = TABLE_HALF + 0.25
    # The world root tells the stage where its screens' camera is: the camera service takes the first camera
    # below it for the stage's screens and pop-ups, which draw over the table.
    screens = {"name": "CameraRig", "children": [{"name": "ScreenCamera", "components": {
        "Camera": {"_depth": 1, "_clearFlags": "Depth", "_cullingMask": 1 << UI_LAYER}}}]}
    return {"children": [{"name": "World", "components": {"BattleWorldObject": {"WorldRoot": "World"}},
                          "children": [
        screens,
        {"name": "Camera", "components": {
            "Transform": {"LocalPosition": [0, 15.0, -9.2], "LocalRotation": [62, 0, 0]},
            "Camera": {"_fieldOfView": 60, "_near": 2, "_far": 60, "_cullingMask": ~(1 << UI_LAYER),
                       "_backgroundColor": "#1b1d24"}}},
        {"name": "Light", "components": {
            "Transform": {"LocalRotation": [55, -35, 0]},
            "Light": {"_intensity": 0.85}}},
        shape("Board", "Board", "Felt", [0, -0.1, 0]),
        shape("RailNorth", "RailX", "Wood", [0, 0.1, rail]),
        shape("RailSouth", "RailX", "Wood", [0, 0.1, -rail]),
        shape("RailEast", "RailZ", "Wood", [rail, 0.1, 0]),
        shape("RailWest", "RailZ", "Wood", [-rail, 0.1, 0]),
        {"name": "Dice"},
        shadow_canvas(),
    ]}]}


def shadow_canvas():
    """A canvas just above the felt, clear of its depth, with the blob that each die's shadow copies. Shadows
    fade and spread as a die rises, up to half its fall."""
    return {"name": "Shadows", "components": {
        "RectTransform": {"LocalPosition": [0, 0.3, 0], "LocalRotation": [90, 0, 0]},
        "Canvas": {"RenderMode": "WorldSpace"},
        "ShadowCanvas": {"target": "World/Dice", "shadowItemTemplate": "World/Shadows/Blob:Image",
                         "epsilon": 0.05, "calcuHeight": 2.5, "maxHeight": 4, "shadowExtents": [0.5, 0.5]}},
        "children": [{"name": "Blob", "active": False, "components": {
            "RectTransform": {},
            "Image": {"_sprite": "table|Blob", "Color": "#08140c90", "RaycastTarget": False}}}]}


def main():
    folder = pathlib.Path(__file__).resolve().parents[2] / "content/sample/bundles/dice"
    (folder / "DieBody.obj").write_text(rounded_cube())
    (folder / "Face.obj").write_text(face_quad())
    (folder / "Ivory.mat").write_text(material("#f7f3e8"))
    for face in range(1, 7):
        (folder / f"Pips{face}.png").write_bytes(pip_picture(face))
        (folder / f"Pips{face}.mat").write_text(material("#ffffff", f"dice|Pips{face}", PIPS_QUEUE))
    physics = {"name": "PhysicsDice", "children": [die(i, True) for i in range(3)]}
    playback = {"name": "PlayBackDice", "components": {"ResultPlayBack": {}},
                "children": [die(i, False) for i in range(3)]}
    sounds = folder.parent / "sound"
    sounds.mkdir(exist_ok=True)
    knock(sounds / "DiceKnock.wav")
    knock(sounds / "DiceTap.wav", seconds=0.06, pitch=2600.0, seed=11)
    table = folder.parent / "table"
    table.mkdir(exist_ok=True)
    (table / "Felt.mat").write_text(material("#2f7d4f"))
    (table / "Wood.mat").write_text(material("#7a4a2a"))
    (table / "Board.obj").write_text(box((2 * TABLE_HALF, 0.2, 2 * TABLE_HALF)))
    (table / "RailX.obj").write_text(box((2 * TABLE_HALF + 1, 0.6, 0.5)))
    (table / "RailZ.obj").write_text(box((0.5, 0.6, 2 * TABLE_HALF)))
    (table / "Blob.png").write_bytes(soft_disc())
    scene = folder.parent / "scene/table"
    scene.mkdir(parents=True, exist_ok=True)
    (scene / "Table.scene").write_text(json.dumps(table_scene(), indent=1) + "\n")
    screens = folder.parent / "ui/table"
    screens.mkdir(parents=True, exist_ok=True)
    (screens / "ShapesSheet.png").write_bytes(shapes_sheet())
    (screens / "Shapes.atlas").write_text(shapes_atlas())
    (folder / "PhysicsDice.template").write_text(json.dumps(physics, indent=1) + "\n")
    (folder / "PlayBackDice.template").write_text(json.dumps(playback, indent=1) + "\n")
    (folder / "Die.physicsMaterial").write_text('{"Friction": 0.6, "Bounciness": 0.3}\n')


if __name__ == "__main__":
    main()
