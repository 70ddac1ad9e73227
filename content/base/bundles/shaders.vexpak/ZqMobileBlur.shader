{
  "ShaderName": "ZqMobileBlur",
  "SubShaders": [
    {
      "lod": 100,
      "queue": 2000,
      "tags": {
        "RenderType": "Opaque"
      },
      "passes": [
        {
          "name": "Downsample",
          "vertex": "uniform mat4 zq_MatrixMVP;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec2 v_UV;\nout vec4 v_Color;\n\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_UV = in_UV;\n    v_Color = in_Color;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nin vec2 v_UV;\nout vec4 fragColor;\n\nvoid main() {\n    vec2 half_texel = 0.5 / vec2(textureSize(_MainTex, 0));\n    vec4 sum = texture(_MainTex, v_UV + half_texel) + texture(_MainTex, v_UV - half_texel);\n    sum += texture(_MainTex, v_UV + vec2(half_texel.x, -half_texel.y));\n    sum += texture(_MainTex, v_UV + vec2(-half_texel.x, half_texel.y));\n    fragColor = vec4(sum.rgb * 0.25, 1.0);\n}\n",
          "blend": "Off",
          "zWrite": false,
          "zTest": "Always",
          "cull": "Off"
        },
        {
          "name": "Vertical",
          "vertex": "uniform mat4 zq_MatrixMVP;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec2 v_UV;\nout vec4 v_Color;\n\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_UV = in_UV;\n    v_Color = in_Color;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nuniform vec4 _Parameter;\nin vec2 v_UV;\nout vec4 fragColor;\n\nconst float weights[4] = float[4](0.3125, 0.234375, 0.09375, 0.015625);\n\nvoid main() {\n    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));\n    vec2 stride = vec2(0.0, 1.0) * texel * max(_Parameter.x, 1.0);\n    vec4 sum = texture(_MainTex, v_UV) * weights[0];\n    for (int i = 1; i < 4; ++i) {\n        vec2 offset = stride * float(i);\n        sum += (texture(_MainTex, v_UV + offset) + texture(_MainTex, v_UV - offset)) * weights[i];\n    }\n    fragColor = vec4(sum.rgb, 1.0);\n}\n",
          "blend": "Off",
          "zWrite": false,
          "zTest": "Always",
          "cull": "Off"
        },
        {
          "name": "Horizontal",
          "vertex": "uniform mat4 zq_MatrixMVP;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec2 v_UV;\nout vec4 v_Color;\n\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_UV = in_UV;\n    v_Color = in_Color;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nuniform vec4 _Parameter;\nin vec2 v_UV;\nout vec4 fragColor;\n\nconst float weights[4] = float[4](0.3125, 0.234375, 0.09375, 0.015625);\n\nvoid main() {\n    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));\n    vec2 stride = vec2(1.0, 0.0) * texel * max(_Parameter.x, 1.0);\n    vec4 sum = texture(_MainTex, v_UV) * weights[0];\n    for (int i = 1; i < 4; ++i) {\n        vec2 offset = stride * float(i);\n        sum += (texture(_MainTex, v_UV + offset) + texture(_MainTex, v_UV - offset)) * weights[i];\n    }\n    fragColor = vec4(sum.rgb, 1.0);\n}\n",
          "blend": "Off",
          "zWrite": false,
          "zTest": "Always",
          "cull": "Off"
        }
      ]
    }
  ]
}
