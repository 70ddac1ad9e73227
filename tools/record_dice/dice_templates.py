#!/usr/bin/env python3
"""Writes the two dice group templates of the sample table: the physics dice that the recorder throws and the
playback dice that the table shows. Face k + 1 sits on anchor k, along the normal that the face table of the
playback fixes; the pictures on anchors 2, 3 and 5 are built turned by 180 degrees about x."""
import json
import math
import pathlib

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
        icon = {"name": "icon", "components": {"Transform": {"LocalRotation": [180, 0, 0] if k in FLIPPED else [0, 0, 0]}}}
        children.append({"name": f"Face{k + 1}",
                         "components": {"Transform": {"LocalPosition": rounded([n * 0.5 for n in normal]),
                                                      "LocalRotation": rounded(rotation)}},
                         "children": [icon]})
    return {"name": "TrDianshu", "children": children}


def die(index, physics):
    position, angles = STARTS[index]
    components = {"Transform": {"LocalPosition": list(position), "LocalRotation": list(angles)}}
    if physics:
        components["BoxCollider"] = {"Size": [1, 1, 1], "Material": "dice|Die"}
        components["Rigidbody"] = {"Mass": 50, "AngularDrag": 0.3}
    return {"name": f"Die{index}", "components": components, "children": [] if physics else [anchors()]}


def main():
    folder = pathlib.Path(__file__).resolve().parents[2] / "content/sample/bundles/dice"
    physics = {"name": "PhysicsDice", "children": [die(i, True) for i in range(3)]}
    playback = {"name": "PlayBackDice", "components": {"ResultPlayBack": {}},
                "children": [die(i, False) for i in range(3)]}
    (folder / "PhysicsDice.template").write_text(json.dumps(physics, indent=1) + "\n")
    (folder / "PlayBackDice.template").write_text(json.dumps(playback, indent=1) + "\n")
    (folder / "Die.physicsMaterial").write_text('{"Friction": 0.6, "Bounciness": 0.3}\n')


if __name__ == "__main__":
    main()
