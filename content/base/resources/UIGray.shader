{
  "ShaderName": "UI/Gray",
  "SubShaders": [
    {
      "lod": 100,
      "queue": 3000,
      "tags": {
        "RenderType": "Transparent"
      },
      "passes": [
        {
          "vertex": "uniform mat4 zq_MatrixMVP;\nuniform vec4 _MainTex_ST;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec4 v_Color;\nout vec2 v_UV;\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_Color = in_Color;\n    v_UV = in_UV * _MainTex_ST.xy + _MainTex_ST.zw;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nin vec4 v_Color;\nin vec2 v_UV;\nout vec4 fragColor;\n\n// The brightness that the eye sees in a colour.\nconst vec3 Luminance = vec3(0.299, 0.587, 0.114);\n\nvoid main() {\n    vec4 color = texture(_MainTex, v_UV) * v_Color;\n    if (color.a < 0.001) {\n        discard;\n    }\n    fragColor = vec4(vec3(dot(color.rgb, Luminance)), color.a);\n}\n",
          "blend": "SrcAlpha OneMinusSrcAlpha",
          "zWrite": false,
          "zTest": "Always",
          "cull": "Off"
        }
      ]
    }
  ]
}
