{
  "ShaderName": "Effect_Mid/Alpha Blend Clip",
  "SubShaders": [
    {
      "lod": 100,
      "queue": 3000,
      "tags": {
        "RenderType": "Transparent",
        "ParticleMask": "true"
      },
      "passes": [
        {
          "vertex": "uniform mat4 zq_MatrixMVP;\nuniform vec4 _MainTex_ST;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec4 v_Color;\nout vec2 v_UV;\nout vec2 v_Device;\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_Color = in_Color;\n    v_UV = in_UV * _MainTex_ST.xy + _MainTex_ST.zw;\n    v_Device = gl_Position.xy / gl_Position.w;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nuniform vec4 _Color;\nuniform vec4 _ClipRect;\nin vec4 v_Color;\nin vec2 v_UV;\nin vec2 v_Device;\nout vec4 fragColor;\n\nvoid main() {\n    // A rectangle never written clips nothing.\n    vec4 clip = _ClipRect == vec4(0.0) ? vec4(-1.0, -1.0, 1.0, 1.0) : _ClipRect;\n    if (any(lessThan(v_Device, clip.xy)) || any(greaterThan(v_Device, clip.zw))) {\n        discard;\n    }\n    fragColor = texture(_MainTex, v_UV) * v_Color * _Color;\n}\n",
          "blend": "SrcAlpha OneMinusSrcAlpha",
          "zWrite": false,
          "zTest": "LEqual",
          "cull": "Off"
        }
      ]
    }
  ]
}
