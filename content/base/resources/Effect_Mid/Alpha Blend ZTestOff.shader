{
  "ShaderName": "Effect_Mid/Alpha Blend ZTestOff",
  "SubShaders": [
    {
      "lod": 100,
      "queue": 3000,
      "tags": {
        "RenderType": "Transparent"
      },
      "passes": [
        {
          "vertex": "uniform mat4 zq_MatrixMVP;\nuniform vec4 _UVParam;\nuniform float _Rotate;\nuniform vec4 _MaskUVParam;\nuniform float _MaskRotate;\nuniform vec4 _UVTile;\nin vec3 in_Position;\nin vec4 in_Color;\nin vec2 in_UV;\nout vec4 v_Color;\nout vec2 v_UV;\nout vec2 v_MaskUV;\nout vec2 v_FlowUV;\n\n// Turns a texture point about the texture's centre, in degrees, then scales and offsets it.\nvec2 Place(vec2 uv, vec4 param, float degrees) {\n    float angle = radians(degrees);\n    vec2 centred = uv - 0.5;\n    vec2 turned = vec2(centred.x * cos(angle) - centred.y * sin(angle), centred.x * sin(angle) + centred.y * cos(angle));\n    vec2 scale = param.zw == vec2(0.0) ? vec2(1.0) : param.zw;\n    return (turned + 0.5) * scale + param.xy;\n}\n\nvoid main() {\n    gl_Position = zq_MatrixMVP * vec4(in_Position, 1.0);\n    v_Color = in_Color;\n    // A window that was never written shows the whole texture.\n    vec4 window = _UVTile.zw == vec2(0.0) ? vec4(0.0, 0.0, 1.0, 1.0) : _UVTile;\n    v_UV = window.xy + Place(in_UV, _UVParam, _Rotate) * window.zw;\n    v_MaskUV = Place(in_UV, _MaskUVParam, _MaskRotate);\n    v_FlowUV = in_UV;\n}\n",
          "fragment": "uniform sampler2D _MainTex;\nuniform sampler2D _MaskTex;\nuniform sampler2D _FlowTex;\nuniform vec4 _Color;\nuniform float _Brightness;\nuniform float _FlowRotate;\nuniform vec4 _FlowUVParam;\nin vec4 v_Color;\nin vec2 v_UV;\nin vec2 v_MaskUV;\nin vec2 v_FlowUV;\nout vec4 fragColor;\n\nvoid main() {\n    vec2 uv = v_UV;\n#ifdef _FLOW_ON\n    float angle = radians(_FlowRotate);\n    vec2 centred = v_FlowUV - 0.5;\n    vec2 flowUV = vec2(centred.x * cos(angle) - centred.y * sin(angle), centred.x * sin(angle) + centred.y * cos(angle)) + 0.5;\n    vec2 flow = texture(_FlowTex, flowUV + _FlowUVParam.xy).rg;\n    uv += (flow + _FlowUVParam.w) * _FlowUVParam.z;\n#endif\n    vec4 color = texture(_MainTex, uv) * _Color * v_Color;\n    color.rgb *= _Brightness;\n#ifdef MASK_ON\n    color.a *= texture(_MaskTex, v_MaskUV).r;\n#endif\n    fragColor = color;\n}\n",
          "blend": "SrcAlpha OneMinusSrcAlpha",
          "zWrite": false,
          "zTest": "Always",
          "cull": "Off"
        }
      ]
    }
  ]
}
