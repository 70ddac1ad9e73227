{
    "ShaderName": "Hidden/DebugOverdraw",
    "SubShaders": [{"queue": 3000, "passes": [{
        "vertex": "uniform mat4 zq_MatrixMVP; in vec3 in_Position; void main() { gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0); }",
        "fragment": "uniform vec4 _Color; out vec4 fragColor; void main() { fragColor = _Color; }",
        "blend": "One One", "zWrite": false, "zTest": "Always", "cull": "Off"
    }]}]
}
