/*
 * Gives an effect's renderer a material that matches the blend mode, textures and settings, then
 * animates it. `CreateMaterial` looks for a saved material under a key made from the packed
 * settings, or builds one, and keeps the renderer's own material in `material`, which the other
 * methods write to. `OnCreate` fetches the shaders and that material, `OnFirstFrame` fixes the
 * start times and decides which animations run, and `Tick` then advances the delay, the tile sheet
 * and the flow. The delay and the tile sheet share `startTime`, so whatever ends or restarts one
 * also resets the clock of the other.
 */
#include "media/effect_materials/effect_material_script.h"

#include "bundle/resources.h"
#include "core/utils/cipher/zq_util.h"
#include "math/random.h"
#include "media/effect_materials/log_helper.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using Engine::Ref;
using Engine::Shader;

constexpr std::size_t TextureNameSize = 256;
// Compared with the square of a speed, so the threshold is a speed of about 0.1 in either
// direction.
constexpr float FlowSpeedFloor = 0.01f;

const std::string MaskOn = "MASK_ON";
const std::string MaskOff = "MASK_OFF";
const std::string FlowOn = "_FLOW_ON";
const std::string FlowOff = "_FLOW_OFF";

Ref<Shader> FindShader(const std::string& name) {
    if (auto shader = Shader::Find(name)) {
        return shader;
    }
    return Engine::Resources::Load<Shader>(name);
}

/// Writes the settings little-endian into the zero-filled key buffer.
class KeyWriter {
public:
    // Keeps a reference: the buffer must outlive the writer and already have its final size, as
    // nothing here makes it grow.
    explicit KeyWriter(std::vector<std::uint8_t>& buffer) : _buffer(buffer) {}

    void Byte(std::uint8_t value) { Put(&value, 1); }
    void Int(std::int32_t value) { Word(static_cast<std::uint32_t>(value)); }
    // The exact bits go into the key, so even 0 and -0 give different keys.
    void Float(float value) { Word(std::bit_cast<std::uint32_t>(value)); }
    void Text(std::string_view text) { Put(text.data(), text.size()); }

    /// A texture's name in its region; a longer name is cut to the region.
    void Name(const std::string& name) {
        // Zeros pad a short name, so a four-letter name is followed by 252 of them and the next
        // field starts at the same distance for names of any length.
        std::uint8_t region[TextureNameSize] = {};
        std::memcpy(region, name.data(), std::min(name.size(), TextureNameSize));
        Put(region, TextureNameSize);
    }

private:
    void Word(std::uint32_t value) {
        // Shifting fixes the byte order whatever the machine's own is: 1 becomes 01 00 00 00.
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        Put(bytes, 4);
    }

    void Put(const void* data, std::size_t size) {
        // Bytes beyond the end are dropped, but the offset still counts them, so every later write
        // is dropped too. The inner minimum keeps the unsigned subtraction from wrapping once the
        // offset has passed the end.
        const std::size_t fits = std::min(size, _buffer.size() - std::min(_offset, _buffer.size()));
        std::memcpy(_buffer.data() + _offset, data, fits);
        _offset += size;
    }

    std::vector<std::uint8_t>& _buffer;
    std::size_t _offset = 0;
};

} // namespace

void EffectMaterialScript::SetMaskUOffset(float offset) {
    _maskuoffset = offset;
    // With a mask texture the offset is part of the key, so the material has to be chosen again
    // before the refresh restarts the timing.
    CreateMaterial();
    RefreshChange();
}

void EffectMaterialScript::SetMaskVOffset(float offset) {
    _maskvoffset = offset;
    CreateMaterial();
    RefreshChange();
}

// Holds until the next `RefreshParameter`, which writes the queue of `layer` again.
void EffectMaterialScript::SetRenderQueue(int queue) {
    if (material) {
        material->SetRenderQueue(queue);
    }
}

// The order and width of the fields, and the buffer's size, decide the key under which a saved
// material is found. Changing any of them gives other keys, and materials saved under the old ones
// are no longer matched.
std::vector<std::uint8_t> EffectMaterialScript::PackProperties() const {
    std::vector<std::uint8_t> buffer(KeyBufferSize, 0);
    KeyWriter out(buffer);
    out.Byte(static_cast<std::uint8_t>(blend));
    out.Byte(static_cast<std::uint8_t>(layer));
    out.Float(color.a);
    out.Float(color.r);
    out.Float(color.g);
    out.Float(color.b);
    out.Float(brightness);
    // A missing texture leaves no gap: its name and numbers, here 256 + 5 * 4 = 276 bytes, are
    // left out and the later fields move up.
    if (mainTex) {
        out.Name(mainTex->Name());
        for (const float value : {uoffset, voffset, uscale, vscale, uvrotate}) {
            out.Float(value);
        }
    }
    out.Int(tileRow);
    out.Int(tileCol);
    out.Byte(static_cast<std::uint8_t>(seqType));
    out.Float(seqValue);
    out.Float(delay);
    if (maskTex) {
        out.Name(maskTex->Name());
        for (const float value : {_maskuoffset, _maskvoffset, maskuscale, maskvscale, maskuvrotate}) {
            out.Float(value);
        }
    }
    if (flowTex) {
        out.Name(flowTex->Name());
        for (const float value : {flowuspeed, flowvspeed, flowDelayTime, flowStopTime, flowOffset, flowRotate,
                                  flowStrengthValue}) {
            out.Float(value);
        }
    }
    out.Byte(forceSeparateAlpha ? 1 : 0);
    out.Text(maskTex ? MaskOn : MaskOff);
    out.Text(flowTex ? FlowOn : FlowOff);
    return buffer;
}

std::string EffectMaterialScript::EncodePropertyLess() const {
    const auto packed = PackProperties();
    // The length is passed explicitly because the packed bytes contain zeros, which would end a C
    // string early.
    return ZqFrame::ZqUtil::DecryptMD5Str(
        std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
}

Ref<Shader> EffectMaterialScript::ChosenShader() const {
    switch (blend) {
    case BlendMode::AlphaBlend:
        return AlphaBlendShader;
    case BlendMode::Additive:
        return AdditiveShader;
    case BlendMode::AlphaBlendZTestOff:
        return AlphaBlendShaderZTestOff;
    default:
        return AdditiveShaderZTestOff;
    }
}

// Does nothing without a renderer. Otherwise it switches the renderer to a saved or newly built
// material, writes the current settings to the result and destroys the material used before.
void EffectMaterialScript::CreateMaterial() {
    const auto renderer = GetComponent<Engine::Renderer>();
    const Ref<Shader> shader = ChosenShader();
    if (!renderer) {
        return;
    }
    // Without the saved materials the rebuild starts from a material of its own, set up like any other.
    Ref<Engine::Material> source =
        savematfile ? Engine::Resources::Load<Engine::Material>("AutoMaterial/" + EncodePropertyLess())
                    : nullptr;
    Ref<Engine::Material> built;
    // A saved material counts only if its shader has the same name as the one the blend mode asks
    // for.
    const bool fits =
        source && source->GetShader() && shader && source->GetShader()->Name() == shader->Name();
    if (!fits) {
        // Leaves before the renderer is touched, so the old material stays in use.
        if (!shader) {
            return;
        }
        built = Engine::New<Engine::Material>(shader);
        RefreshTexture(built);
        RefreshParameter(built, false);
        source = built;
    }
    const Ref<Engine::Material> previous = material;
    renderer->SetSharedMaterial(source);
    material = renderer->GetMaterial();
    // Written again on the renderer's material, since a saved source brings its own values.
    RefreshTexture(material);
    RefreshParameter(material, false);
    // Destroyed only now that the renderer has its replacement, and not if it got the same
    // material back.
    if (previous && previous != material) {
        DestroyObject(previous);
    }
    // Only the temporary source made above is destroyed; one loaded from the resources is left
    // alone.
    if (built) {
        DestroyObject(built);
    }
}

void EffectMaterialScript::RefreshTexture() {
    RefreshTexture(material);
}

// Unset textures are skipped, not cleared: the target keeps whatever it had in that slot.
void EffectMaterialScript::RefreshTexture(const Ref<Engine::Material>& target) {
    if (!target) {
        return;
    }
    if (mainTex) {
        target->SetTexture("_MainTex", mainTex);
    }
    if (maskTex) {
        target->SetTexture("_MaskTex", maskTex);
    }
    if (flowTex) {
        target->SetTexture("_FlowTex", flowTex);
    }
}

void EffectMaterialScript::RefreshParameter() {
    RefreshParameter(material, false);
}

void EffectMaterialScript::RefreshParameter(const Ref<Engine::Material>& target, bool isRunning) {
    if (!target) {
        return;
    }
    // `OnCreate` passes true for a material that came with the renderer, which then keeps its
    // keywords as they are.
    if (!isRunning) {
        std::vector<std::string> keywords = {maskTex ? MaskOn : MaskOff, flowTex ? FlowOn : FlowOff};
        for (const auto& keyword : target->ShaderKeywords()) {
            // All four of this script's keywords are filtered out, so that an on and an off
            // keyword from different times never stand side by side; foreign ones are kept.
            if (keyword != MaskOn && keyword != MaskOff && keyword != FlowOn && keyword != FlowOff) {
                keywords.push_back(keyword);
            }
        }
        target->SetShaderKeywords(std::move(keywords));
    }
    target->SetColor(color);
    target->SetVector("_UVParam", {uoffset, voffset, uscale, vscale});
    target->SetFloat("_Rotate", uvrotate);
    target->SetVector("_MaskUVParam", {_maskuoffset, _maskvoffset, maskuscale, maskvscale});
    target->SetFloat("_MaskRotate", maskuvrotate);
    target->SetFloat("_Brightness", brightness);
    target->SetFloat("_FlowRotate", flowRotate);
    static constexpr int Queues[] = {2999, 3000, 3001, 2399, 2400, 2401};
    const auto index = static_cast<std::size_t>(layer);
    // `layer` is the index, so 0 gives 2999 and 5 gives 2401; a value outside the table leaves the
    // queue unchanged.
    if (index < std::size(Queues)) {
        target->SetRenderQueue(Queues[index]);
    }
}

// A flow texture is enough by itself, even with both speeds at 0.
bool EffectMaterialScript::UseFlowAnim() const {
    return flowuspeed * flowuspeed >= FlowSpeedFloor || flowvspeed * flowvspeed >= FlowSpeedFloor ||
           static_cast<bool>(flowTex);
}

void EffectMaterialScript::DestroyObject(const Ref<Engine::EngineObject>& object) {
    if (object) {
        Engine::Destroy(object);
    }
}

void EffectMaterialScript::OnCreate() {
    tile = 0;
    bUvAnimEnd = false;
    // Fills only empty fields, so shaders that are already assigned win. It has to run before
    // `ChosenShader` is asked below.
    const auto fill = [](Ref<Shader>& field, const std::string& name) {
        if (!field) {
            field = FindShader(name);
        }
    };
    fill(AlphaBlendShader, "Effect_Mid/Alpha Blend");
    fill(AdditiveShader, "Effect_Mid/Additive");
    fill(AlphaBlendShaderZTestOff, "Effect_Mid/Alpha Blend ZTestOff");
    fill(AdditiveShaderZTestOff, "Effect_Mid/Additive ZTestOff");
    const auto renderer = GetComponent<Engine::Renderer>();
    if (!renderer) {
        return;
    }
    if (m_isInEffectTool && !renderer->SharedMaterial()) {
        if (const auto shader = ChosenShader()) {
            renderer->SetSharedMaterial(Engine::New<Engine::Material>(shader));
            material = renderer->GetMaterial();
            startTime = Engine::Time::Now();
            RefreshTexture();
            RefreshParameter();
        }
        return;
    }
    // Without a material there is nothing to animate, and `Tick` returns at once while `material`
    // is null.
    if (!renderer->SharedMaterial()) {
        return;
    }
    material = renderer->GetMaterial();
    if (Engine::ToLower(material->Name()).find("diffuse") != std::string::npos) {
        // Only reported; the setup goes on with this material.
        LOGHelper::LogError("effect material error:" + sceneObject().Name());
    }
    startTime = Engine::Time::Now();
    RefreshParameter(material, true);
}

void EffectMaterialScript::OnFirstFrame() {
    const float now = Engine::Time::Now();
    startTime = now;
    flowElapsedTime = 0;
    flowuoffset = 0;
    flowvoffset = 0;
    flowStrength = 0;
    // The flow runs in a fixed window: started at 10 with a delay of 0.5 and a stop time of 2, it
    // moves from 10.5 until just before 12.5.
    flowStartTimeAbs = now + flowDelayTime;
    flowStopTimeAbs = now + flowDelayTime + flowStopTime;
    flowParam = {};
    if (!material) {
        return;
    }
    material->SetVector("_FlowUVParam", {});
    // `RuntimeUpdate` goes by these two flags and not by the settings, so later changes to the
    // settings count only once `ResetEffectMaterialScript` has worked them out again.
    m_bUseUVTile = UseTileAnim();
    m_bUseUVFlow = UseFlowAnim();
    if (delay > 0) {
        // Hides the effect until `UpdateDelay` puts the full colour back.
        SetAlpha(0);
    }
    // A pending delay needs the per-frame step to end it, even on a sheet that does not animate.
    if (!m_bUseUVTile && !m_bUseUVFlow && !(delay > 0) && !m_isInEffectTool) {
        SetEnabled(false);
    }
}

void EffectMaterialScript::Tick() {
    if (isPaused || !material) {
        return;
    }
    if (m_isInEffectTool) {
        EditorUpdate();
    } else {
        RuntimeUpdate();
    }
}

// Runs both animations whatever the flags say, so that edits show at once in the tool.
void EffectMaterialScript::EditorUpdate() {
    UpdateUVTile();
    UpdateFlow();
}

void EffectMaterialScript::RuntimeUpdate() {
    if (m_bUseUVTile) {
        // The tile step handles the delay itself, hence the separate branch for effects without
        // tiles. The flow does not wait for `delay`; it has its own start time.
        UpdateUVTile();
    } else if (delay > 0 && !bDelayStart) {
        UpdateDelay();
    }
    if (m_bUseUVFlow) {
        UpdateFlow();
    }
}

void EffectMaterialScript::SetAlpha(float alpha) {
    if (material) {
        // Changes only the material's colour; `color` keeps the real alpha for restoring it later.
        Engine::Color shown = material->GetColor();
        shown.a = alpha;
        material->SetColor(shown);
    }
}

// Returns true when no delay is pending. The test uses the time measured by the previous call, so
// the effect appears one call after the delay has run out: with a delay of 1, a call at 1.1 still
// returns false and the next one ends it.
bool EffectMaterialScript::UpdateDelay() {
    if (!(delay > 0) || bDelayStart) {
        return true;
    }
    const float now = Engine::Time::Now();
    if (begintime < delay) {
        begintime = now - startTime;
        return false;
    }
    bDelayStart = true;
    // The first tile gets its full interval, counted from the moment the effect appears.
    startTime = now;
    if (material) {
        material->SetColor(color);
    }
    return true;
}

void EffectMaterialScript::UpdateUVTile() {
    if (!material || !UpdateDelay() || bUvAnimEnd) {
        return;
    }
    const float now = Engine::Time::Now();
    // Offset in x and y, scale in z and w; this value shows the whole texture.
    Engine::Vector4 window = {0, 0, 1, 1};
    const int columns = std::max(tileCol, 1);
    const int rows = std::max(tileRow, 1);
    if (columns == 1 && rows == 1) {
        tile = 0;
        // A single tile never changes, so one write is enough outside the tool.
        if (m_bUVInitialized && !m_isInEffectTool) {
            return;
        }
    } else {
        // Numbers from templates and scripts stay inside the sheet and the int range, however large.
        const int count = Engine::TruncateTo(static_cast<double>(columns) * static_cast<double>(rows));
        if (seqType != SeqType::TimeSequence && seqType != SeqType::TimeRandom) {
            // Here `seqValue` is the tile itself: on a sheet of 8 tiles, 9.7 is cut to 9 and wraps
            // to tile 1.
            tile = Engine::TruncateTo(seqValue) % count;
        } else {
            if (seqValue <= 0) {
                seqValue = EPSILON;
            }
            // Advances by one tile at most per call, and the time left over is dropped, so a long
            // frame slows the sequence instead of skipping tiles.
            if (now - startTime >= seqValue) {
                if (seqType == SeqType::TimeRandom) {
                    tile = Engine::TruncateTo(static_cast<double>(Engine::Random::Fraction()) * count);
                    // Brings a fraction of exactly 1, which would give `count`, back to tile 0.
                    tile %= count;
                } else {
                    // In 64 bits, so that adding 1 to the largest int does not overflow.
                    const std::int64_t next = static_cast<std::int64_t>(tile) + 1;
                    if (next >= count && once) {
                        bUvAnimEnd = true;
                        material->SetColor(color);
                    }
                    tile = static_cast<int>(next % count);
                }
                startTime = now;
            }
        }
        const int row = tile / columns;
        const int column = tile - row * columns;
        // Tiles count from the top left while v grows upwards, so the row is flipped. On 4 columns
        // and 2 rows, tile 5 is row 1, column 1 and gives offset (0.25, 0) and scale (0.25, 0.5).
        window = {static_cast<float>(column) / static_cast<float>(columns),
                  static_cast<float>(rows - 1 - row) / static_cast<float>(rows),
                  1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
        // `tile` has already wrapped to 0, but leaving before the write keeps the last tile on
        // show.
        if (bUvAnimEnd && !m_isInEffectTool) {
            return;
        }
    }
    material->SetVector("_UVTile", window);
    m_bUVInitialized = true;
}

void EffectMaterialScript::UpdateFlow() {
    if (!material) {
        return;
    }
    const float now = Engine::Time::Now();
    // With a stop time of 0 both ends coincide and the flow never starts. After the window the
    // last vector written stays on the material.
    if (now < flowStartTimeAbs || now >= flowStopTimeAbs) {
        return;
    }
    const float step = Engine::Time::DeltaTime();
    flowElapsedTime += step;
    flowuoffset += flowuspeed * step;
    flowvoffset += flowvspeed * step;
    // The curve is read at the share of the window that has passed: 0.5 of 2 seconds gives 0.25.
    flowElapsedRate = flowStopTime != 0 ? flowElapsedTime / flowStopTime : 0;
    flowStrength = flowStrengthCurve.Evaluate(flowElapsedRate) * flowStrengthValue;
    flowParam = {flowuoffset, flowvoffset, flowStrength, flowOffset};
    material->SetVector("_FlowUVParam", flowParam);
}

// Restarts the delay and the tile clock after a change of settings, but keeps the current tile.
void EffectMaterialScript::RefreshChange() {
    startTime = Engine::Time::Now();
    RefreshTexture();
    RefreshParameter();
    bUvAnimEnd = false;
    bDelayStart = false;
    begintime = 0;
    if (material) {
        material->SetColor(color);
    }
}

// Starts the tile sheet again from tile 0 and lifts a pause; the flow's offsets and time window
// are not touched.
void EffectMaterialScript::ResetEffectMaterialScript() {
    bUvAnimEnd = false;
    bDelayStart = false;
    begintime = 0;
    tile = 0;
    startTime = Engine::Time::Now();
    m_bUseUVTile = UseTileAnim();
    m_bUseUVFlow = UseFlowAnim();
    if (material) {
        material->SetColor(color);
    }
    isPaused = false;
    pauseTime = 0;
}

void EffectMaterialScript::Pause(bool pause) {
    const float now = Engine::Time::Now();
    if (pause) {
        pauseTime = now;
        isPaused = true;
        return;
    }
    if (isPaused) {
        // Moves the start by the length of the pause, so that paused time does not count: started
        // at 10 and paused from 12 to 15, it becomes 13 and 2 seconds have still passed.
        startTime += now - pauseTime;
    }
    isPaused = false;
}

void EffectMaterialScript::OnTeardown() {
    DestroyObject(material);
    // Cleared so that the methods that test `material` find nothing to work on after teardown.
    material = nullptr;
}
