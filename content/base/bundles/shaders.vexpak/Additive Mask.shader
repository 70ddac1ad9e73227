{
  "ShaderName": "Additive Mask",
  "SubShaders": [
    {
      "lod": 100,
      "queue": 3000,
      "tags": {
        "RenderType": "Transparent"
      },
      "passes": [
        {
          "vertex": "uniform mat4 zq_MatrixMVP;\nuniform vec4 _MainTex_ST;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec2 v_UV;\nout vec4 v_Color;\n\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    vec4 st = _MainTex_ST == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _MainTex_ST;\n    v_UV = in_UV * st.xy + st.zw;\n    v_Color = in_Color;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nuniform sampler2D _MaskTex;\nuniform vec4 _Color;\nin vec2 v_UV;\nin vec4 v_Color;\nout vec4 fragColor;\n\n// Adds the texture's light where the mask lets it through.\nvoid main() {\n    vec4 color = texture(_MainTex, v_UV) * _Color * v_Color;\n    color.rgb *= texture(_MaskTex, v_UV).r * color.a;\n    fragColor = vec4(color.rgb, 1.0);\n}\n",
          "blend": "One One",
          "zWrite": false,
          "zTest": "LEqual",
          "cull": "Off"
        }
      ]
    }
  ]
}
