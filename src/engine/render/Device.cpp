/*
 * Draws through OpenGL ES 3: it assembles shader programs from the engine's text and a shader's
 * definition, sets up render targets and textures, and issues indexed draws. Install makes the
 * device that Get returns. BeginFrame readies the off-screen screen target, UseTarget and Clear
 * choose and empty targets, Draw fills them, and Present copies the screen target to the window.
 * Draw finds a program variant for each pass, then sets fixed state in ApplyPass and values in
 * SetUniforms. GL calls need the thread that holds the context, so Forget queues names that are
 * given up on other threads.
 */
#include "engine/render/Device.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBuffer.h"
#include "engine/render/Gl.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderDefinition.h"
#include "engine/scene/Time.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// Must match the length of u_bones in kVertexInputs.
constexpr int kMaxBones = 64;
// Must match the array lengths in kPrelude and the loop bound of Lighting in kFragmentInputs.
constexpr int kMaxPointLights = 4;

struct Matrix3Data {
  // Column after column, as glUniformMatrix3fv reads it without transposing.
  float values[9];
};

// The values are the attribute locations written out in kVertexInputs; a change in one place needs
// the same change in the other.
enum Attribute : GLuint { kPosition, kColor, kUv0, kUv1, kNormal, kBones, kWeights };

/// Names that outlived their owner off the main thread, for the device to delete.
struct Garbage {
  // Guards names, which other threads fill in Forget and DeleteGarbage empties.
  std::mutex mutex;
  std::vector<std::pair<GpuName::Kind, uint32_t>> names;
};

struct DeviceSlot {
  // Null while there is no device; Forget then drops names without a GL call.
  Device* device = nullptr;
  uint32_t generation = 0;
};

// Only ever counts up, even though the slot's own number falls back to 0, so a later device never
// gets the number of an earlier one.
std::atomic<uint32_t> generations{0};

DeviceSlot& Slot() { return Singleton<DeviceSlot>(); }
Garbage& GarbageList() { return Singleton<Garbage>(); }

/// The device lives in a singleton of its own, so that it goes before the window's context.
struct DeviceOwner {
  std::unique_ptr<Device> device;
  ~DeviceOwner() {
    // The device goes while the slot still points to it, because its destructor gives up names
    // that pass through Forget.
    device.reset();
    Slot().device = nullptr;
  }
};

// Needs the context to be current on the calling thread. Forget and DeleteGarbage are the callers,
// and both see to the thread.
void DeleteName(GpuName::Kind kind, GLuint name) {
  switch (kind) {
    case GpuName::kTexture:
      glDeleteTextures(1, &name);
      break;
    case GpuName::kBuffer:
      glDeleteBuffers(1, &name);
      break;
    case GpuName::kVertexArray:
      glDeleteVertexArrays(1, &name);
      break;
    case GpuName::kFramebuffer:
      glDeleteFramebuffers(1, &name);
      break;
    case GpuName::kProgram:
      glDeleteProgram(name);
      break;
  }
}

std::string GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on failure, which a std::string must not be built from.
  return text ? text : "Unknown";
}

bool HasExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  // Compares whole names one by one, so a longer extension name that merely contains the wanted
  // one does not match.
  for (GLint i = 0; i < count; ++i) {
    const auto* each = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (each && name == each) return true;
  }
  return false;
}

/// GL ES itself does not tell the size of video memory; two vendors' extensions do, in KiB.
int VideoMemoryMegabytes() {
  constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;
  constexpr GLenum kTextureFreeMemoryAti = 0x87FC;
  // Zeroed, so that without either extension, or after a failed query, the answer is 0. The ATI
  // query writes four numbers, hence the array; the first is the one used.
  GLint kib[4] = {};
  if (HasExtension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(kDedicatedVideoMemoryNvx, kib);
  } else if (HasExtension("GL_ATI_meminfo")) {
    glGetIntegerv(kTextureFreeMemoryAti, kib);
  }
  // Empties the error queue, so that a query the driver rejected does not show up as the error of
  // some later call.
  while (glGetError() != GL_NO_ERROR) {
  }
  // KiB to MiB: 4194304 becomes 4096. A negative answer counts as 0.
  return std::max(0, kib[0] / 1024);
}

GLenum CompareOf(Compare compare) {
  // Indexed by the value of Compare, so the entries must stay in the order of that enum.
  static constexpr GLenum kCompares[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                         GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return kCompares[static_cast<int>(compare)];
}

GLenum StencilOpOf(StencilOp op) {
  // Indexed by the value of StencilOp, so the order must follow that enum.
  static constexpr GLenum kOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};
  return kOps[static_cast<int>(op)];
}

// The parts that the engine puts around every shader's code.

constexpr std::string_view kPrelude = R"(#version 300 es
precision highp float;
precision highp int;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
uniform vec4 u_tint;
uniform vec4 u_clip;
uniform bool u_clipOn;
uniform bool u_alphaClip;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
uniform vec3 _WorldSpaceCameraPos;
uniform vec3 _AmbientLight;
uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform int u_pointCount;
uniform vec4 u_pointPositions[4];
uniform vec4 u_pointColors[4];
uniform vec4 _FogColor;
uniform vec4 _FogParams;
uniform vec4 _ProjectionParams;
)";

// Follows the prelude and the defines, since SKINNED decides whether the bone array exists. A mesh
// that lacks an attribute gets the constant that the device's constructor set for its location.
constexpr std::string_view kVertexInputs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
layout(location = 4) in vec3 a_normal;
layout(location = 5) in vec4 a_bones;
layout(location = 6) in vec4 a_weights;
#ifdef SKINNED
uniform mat4 u_bones[64];
#endif
out vec2 v_uv;
out vec2 v_uv1;
out vec4 v_color;
out vec3 v_normal;
out vec3 v_worldPos;
out vec3 v_local;
)";

// Skins in object space first, then applies the model matrix, so v_local is the skinned position
// before the model matrix, the space in which the clip rectangle is tested. MAIN_ST is a macro
// that must be defined ahead of this text: scale in xy, offset in zw. Vertex() runs last, so a
// shader's own code can read and overwrite all the outputs, gl_Position included.
constexpr std::string_view kVertexMain = R"(
void main() {
  vec4 local = vec4(a_position, 1.0);
  vec3 normal = a_normal;
#ifdef SKINNED
  mat4 skin = a_weights.x * u_bones[int(a_bones.x)] + a_weights.y * u_bones[int(a_bones.y)] +
              a_weights.z * u_bones[int(a_bones.z)] + a_weights.w * u_bones[int(a_bones.w)];
  local = skin * local;
  normal = mat3(skin) * normal;
#endif
  v_local = local.xyz;
  vec4 world = u_model * local;
  v_worldPos = world.xyz;
  v_normal = normalize(u_normalMatrix * normal);
  v_uv = a_uv0 * MAIN_ST.xy + MAIN_ST.zw;
  v_uv1 = a_uv1;
  v_color = clamp(a_color, 0.0, 1.0) * clamp(u_tint, 0.0, 1.0);
  gl_Position = u_projection * (u_view * world);
#ifdef HAS_VERTEX
  Vertex();
#endif
}
)";

// Helpers for a shader's Fragment(). A point light fades with the square of the remaining range:
// halfway out, 0.5 squared leaves a quarter. LinearEyeDepth turns a depth buffer value into a
// distance along the view: with near 1 and far 3, depth 0 gives 1, 0.5 gives 1.5 and 1 gives 3; an
// orthographic depth is linear already. Fog is linear too: from 10 to 30, a distance of 15 mixes
// in a quarter of the fog colour. The small minimums keep the divisors above zero.
constexpr std::string_view kFragmentInputs = R"(
in vec2 v_uv;
in vec2 v_uv1;
in vec4 v_color;
in vec3 v_normal;
in vec3 v_worldPos;
in vec3 v_local;
layout(location = 0) out vec4 o_color;

vec3 Lighting(vec3 normal, vec3 position) {
  vec3 n = normalize(normal);
  vec3 light = _AmbientLight + _LightColor * max(dot(n, _LightDirection), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= u_pointCount) break;
    vec3 toLight = u_pointPositions[i].xyz - position;
    float range = max(u_pointPositions[i].w, 0.0001);
    float fade = clamp(1.0 - length(toLight) / range, 0.0, 1.0);
    light += u_pointColors[i].rgb * max(dot(n, normalize(toLight)), 0.0) * fade * fade;
  }
  return light;
}

float LinearEyeDepth(float depth) {
  float n = _ProjectionParams.y, f = _ProjectionParams.z;
  if (_ProjectionParams.x < 0.5) return n + depth * (f - n);
  return 2.0 * n * f / ((f + n) - (depth * 2.0 - 1.0) * (f - n));
}

vec4 ApplyFog(vec4 color) {
  if (_FogParams.z < 0.5) return color;
  float distance = length(v_worldPos - _WorldSpaceCameraPos);
  float amount = clamp((distance - _FogParams.x) / max(_FogParams.y - _FogParams.x, 0.0001), 0.0, 1.0);
  return vec4(mix(color.rgb, _FogColor.rgb, amount), color.a);
}
)";

// The rectangle includes its left and lower edge but not the right and upper one, so two that
// touch never both draw the same point. The test comes before Fragment(), while the alpha test
// needs its result. Without CLIPPING neither is in the program.
constexpr std::string_view kFragmentMain = R"(
void main() {
#ifdef CLIPPING
  if (u_clipOn && (v_local.x < u_clip.x || v_local.y < u_clip.y || v_local.x >= u_clip.z || v_local.y >= u_clip.w))
    discard;
#endif
  vec4 color = Fragment();
#ifdef CLIPPING
  if (u_alphaClip && color.a < 0.001) discard;
#endif
  o_color = color;
}
)";

constexpr std::string_view kPlaceholderFragment = "vec4 Fragment() { return vec4(1.0, 0.0, 1.0, 1.0); }\n";

// Gives each property its uniform, so shader code uses it without declaring it. A texture named
// _Detail yields the sampler _Detail and the vec4 _Detail_ST for its scale and offset. The text
// goes into both stages.
std::string Declarations(const ShaderDefinition& definition) {
  std::string code;
  for (const ShaderProperty& property : definition.properties) {
    switch (property.kind) {
      case PropertyKind::Float:
        code += "uniform float " + property.name + ";\n";
        break;
      case PropertyKind::Int:
        code += "uniform int " + property.name + ";\n";
        break;
      case PropertyKind::Vector:
      case PropertyKind::Color:
        code += "uniform vec4 " + property.name + ";\n";
        break;
      case PropertyKind::Texture:
        code += "uniform sampler2D " + property.name + ";\nuniform vec4 " + property.name + "_ST;\n";
        break;
    }
  }
  return code;
}

/// Compiles and links; on failure logs why, once, and gives 0.
GLuint Build(const std::string& shaderName, const std::string& vertexSource, const std::string& fragmentSource,
             bool log) {
  const auto compile = [&](GLenum stage, const std::string& source) -> GLuint {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      // One byte more than GL may fill, and zeroed, so the message ends in a null even if the
      // driver writes nothing.
      char message[2048] = {};
      glGetShaderInfoLog(shader, sizeof message - 1, nullptr, message);
      if (log)
        Log::Error("shader \"{}\": the {} stage does not compile: {}", shaderName,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
      glDeleteShader(shader);
      return 0;
    }
    return shader;
  };
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  // Compiled only after the vertex stage succeeded, so a broken shader reports one stage at a
  // time.
  const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program, so no later
  // step has to remember them.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char message[2048] = {};
    glGetProgramInfoLog(program, sizeof message - 1, nullptr, message);
    if (log) Log::Error("shader \"{}\" does not link: {}", shaderName, message);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Looks up every location once after linking, so that draws need no lookups by name. A uniform
// that the linker removed gives -1, which glUniform calls ignore and which SetUniforms tests where
// it can save work.
void Locate(ShaderProgram& program, const ShaderDefinition* definition) {
  const GLuint name = program.name;
  const auto at = [&](const char* uniform) { return glGetUniformLocation(name, uniform); };
  program.model = at("u_model");
  program.view = at("u_view");
  program.projection = at("u_projection");
  program.normalMatrix = at("u_normalMatrix");
  program.tint = at("u_tint");
  program.clip = at("u_clip");
  program.clipOn = at("u_clipOn");
  program.alphaClip = at("u_alphaClip");
  program.bones = at("u_bones");
  program.time = at("_Time");
  program.screen = at("_ScreenParams");
  program.cameraPosition = at("_WorldSpaceCameraPos");
  program.ambient = at("_AmbientLight");
  program.lightDirection = at("_LightDirection");
  program.lightColor = at("_LightColor");
  program.pointCount = at("u_pointCount");
  program.pointPositions = at("u_pointPositions");
  program.pointColors = at("u_pointColors");
  program.fogColor = at("_FogColor");
  program.fogParams = at("_FogParams");
  program.projectionParams = at("_ProjectionParams");
  program.uniforms.clear();
  // The placeholder program has no properties of its own.
  if (!definition) return;
  // glUniform1i writes to the program in use, so this one must be current before its samplers get
  // their units.
  glUseProgram(name);
  int unit = 0;
  for (const ShaderProperty& property : definition->properties) {
    const int location = at(property.name.c_str());
    const int scaleOffset = property.kind == PropertyKind::Texture ? at((property.name + "_ST").c_str()) : -1;
    // Neither the value nor the scale and offset is read by the program, so draws can skip the
    // property altogether.
    if (location < 0 && scaleOffset < 0) continue;
    ShaderProgram::Uniform uniform{property.id, property.kind, location, scaleOffset, -1};
    if (property.kind == PropertyKind::Texture) {
      // Units are handed out from 0 in the order of the properties and stay fixed for the life of
      // the program; draws only bind textures to them.
      uniform.unit = unit++;
      if (location >= 0) glUniform1i(location, uniform.unit);
    }
    program.uniforms.push_back(uniform);
  }
}

// The transposed inverse keeps normals at right angles to a surface under uneven scale. With x
// scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), and the surface direction (1, -1, 0)
// becomes (2, -1, 0): their product is still 0. The length may change, so the vertex code
// normalizes.
Matrix3Data NormalMatrix(const Matrix4& model) {
  const Matrix4 inverse = model.Inverse().Transposed();
  Matrix3Data normal;
  for (int column = 0; column < 3; ++column) {
    normal.values[column * 3 + 0] = (&inverse.columns[column].x)[0];
    normal.values[column * 3 + 1] = (&inverse.columns[column].x)[1];
    normal.values[column * 3 + 2] = (&inverse.columns[column].x)[2];
  }
  return normal;
}

}  // namespace

Device* Device::Get() { return Slot().device; }

uint32_t Device::Generation() { return Slot().generation; }

void Device::Install() {
  // Without graphics no device is made and Get stays null, so callers have to expect that.
  if (!Window::HasGraphics()) return;
  DeviceOwner& owner = Singleton<DeviceOwner>();
  // Asks for the list now, ahead of the device, so that it exists before any name can be queued.
  GarbageList();
  owner.device = std::make_unique<Device>();
}

// A name counts only within the generation that made it: under a newer device the same number may
// belong to something else, so a mismatch is dropped. On the main thread the name is deleted at
// once, elsewhere it waits for DeleteGarbage.
void Device::Forget(GpuName::Kind kind, uint32_t name, uint32_t generation) {
  // Takes the slot only if it exists already, so that a late call does not create one.
  DeviceSlot* slot = ExistingSingleton<DeviceSlot>();
  if (!slot || !slot->device || slot->generation != generation) return;
  if (MainThread::IsCurrent()) {
    DeleteName(kind, name);
    return;
  }
  Garbage& garbage = GarbageList();
  const std::lock_guard lock(garbage.mutex);
  garbage.names.emplace_back(kind, name);
}

Device::Device() {
  // The slot is filled first, so Get and Generation already answer for this device while the rest
  // of the constructor makes its GPU objects.
  Slot().device = this;
  Slot().generation = ++generations;
  name_ = GlText(GL_RENDERER);
  vendor_ = GlText(GL_VENDOR);
  version_ = GlText(GL_VERSION);
  memoryMegabytes_ = VideoMemoryMegabytes();
  // Clockwise triangles are the front ones, which decides what CullMode::Back removes in
  // ApplyPass.
  glFrontFace(GL_CW);
  // Rows are tightly packed. With GL's default of 4, a row of three one-byte pixels would be taken
  // to be 4 bytes long.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Constants for meshes that lack an attribute: white leaves the tint as it is, the normal points
  // along -z, and a weight of 1 on bone 0 ties the whole vertex to the first bone.
  glVertexAttrib4f(kColor, 1, 1, 1, 1);
  glVertexAttrib4f(kNormal, 0, 0, -1, 0);
  glVertexAttrib4f(kBones, 0, 0, 0, 0);
  glVertexAttrib4f(kWeights, 1, 0, 0, 0);
  glGenFramebuffers(1, &readFramebuffer_);
  screen_ = New<RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), 24);
  screen_->name = "Screen";
}

Device::~Device() {
  // Released while the slot still points here, since Forget ignores names once the device is null.
  screen_ = nullptr;
  for (const DepthBuffer& depth : depthBuffers_) glDeleteRenderbuffers(1, &depth.name);
  // Variants that were never drawn or failed to build have the name 0.
  for (ShaderProgram& program : placeholder_) {
    if (program.name) glDeleteProgram(program.name);
  }
  if (readFramebuffer_) glDeleteFramebuffers(1, &readFramebuffer_);
  Slot().device = nullptr;
  Slot().generation = 0;
}

// Follows the window's size lazily: a change is noticed at the next call, which resizes the
// target, so callers should ask again and not keep an old size.
RenderTexture& Device::Screen() {
  const Vector2Int size = engine::Screen::Size();
  if (screen_->Width() != size.x || screen_->Height() != size.y) screen_->Resize(size.x, size.y);
  return *screen_;
}

// One buffer for each distinct size, found by a linear search and kept until the device goes. Two
// colour targets of 256 by 256 get the same name, so what one leaves in depth or stencil is there
// for the other until a clear.
uint32_t Device::SharedDepth(Vector2Int size) {
  for (const DepthBuffer& depth : depthBuffers_) {
    if (depth.size == size) return depth.name;
  }
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  depthBuffers_.push_back({size, name});
  return name;
}

uint32_t Device::Framebuffer(RenderTexture& target) {
  // The quick way out for a target that is already set up. If either its framebuffer or its
  // storage is lacking, all the attachments are made anew below.
  if (target.framebuffer_ && target.allocated_) return target.framebuffer_.Get();
  glActiveTexture(GL_TEXTURE0);
  // Uploads the colour texture through the usual path, so that it has storage before it is
  // attached.
  BindTexture(0, target);
  const GLuint framebuffer = target.framebuffer_.Get();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.gpu_.Get(), 0);
  // At least one pixel each way, because an attachment without pixels makes the framebuffer
  // incomplete.
  const Vector2Int size{std::max(target.Width(), 1), std::max(target.Height(), 1)};
  if (target.depthBits_ > 0) {
    // A target with depth bits owns its depth as a texture, which SetUniforms can later bind for
    // shaders to read.
    glBindTexture(GL_TEXTURE_2D, target.depthTexture_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, size.x, size.y, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
                 nullptr);
    // GL ES does not filter depth textures linearly when they are read as plain values; with a
    // linear filter the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, target.depthTexture_.Get(), 0);
  } else {
    // Targets of one size share a depth and stencil buffer: each camera clears what it uses.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, SharedDepth(size));
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Only logged; the name is still returned, and GL rejects draws to it.
  if (status != GL_FRAMEBUFFER_COMPLETE) Log::Error("render target \"{}\" is incomplete ({:#x})", target.name, status);
  // The setup above has changed the binding, so the record must follow, or UseTarget would compare
  // with a stale name.
  currentFramebuffer_ = framebuffer;
  return framebuffer;
}

// Null means the screen target. The viewport goes back to the whole target, so a camera's own
// rectangle must be set after this call, not before.
void Device::UseTarget(RenderTexture* target) {
  RenderTexture& used = target ? *target : Screen();
  const GLuint framebuffer = Framebuffer(used);
  if (framebuffer != currentFramebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  currentFramebuffer_ = framebuffer;
  targetSize_ = {used.Width(), used.Height()};
  SetViewport({0, 0, static_cast<float>(targetSize_.x), static_cast<float>(targetSize_.y)});
}

void Device::SetViewport(Rect pixels) {
  glViewport(TruncateToInt(pixels.x), TruncateToInt(pixels.y), TruncateToInt(pixels.width),
             TruncateToInt(pixels.height));
  // The scissor box is kept equal to the viewport because glClear ignores the viewport; Clear
  // relies on it to stay within the rectangle.
  glScissor(TruncateToInt(pixels.x), TruncateToInt(pixels.y), TruncateToInt(pixels.width),
            TruncateToInt(pixels.height));
}

// Empties the bound target inside the current scissor box. Depth and stencil go together, to 1 and
// 0.
void Device::Clear(bool color, bool depth, Color background) {
  if (!color && !depth) return;
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the write masks, and the last pass may have switched some off, so all are opened
  // first.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  GLbitfield mask = 0;
  if (color) {
    glClearColor(Clamp01(background.r), Clamp01(background.g), Clamp01(background.b), Clamp01(background.a));
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    glClearDepthf(1);
    glClearStencil(0);
    mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
}

void Device::BindTexture(int unit, Texture& texture) {
  glActiveTexture(GL_TEXTURE0 + unit);
  // Must be asked before Get below, which supplies a name if there is none yet.
  const bool fresh = !texture.gpu_;
  glBindTexture(GL_TEXTURE_2D, texture.gpu_.Get());
  if (fresh) {
    // A new name has neither storage nor settings, so both records are reset to force them out
    // again. -1 matches no packed sampling value.
    texture.allocated_ = false;
    texture.sampling_ = -1;
  }
  texture.Upload();
  // Packs both modes into one number, so unchanged settings cost a single comparison: wrap 1 with
  // filter 0 gives 2. This holds while the filter has only the values 0 and 1.
  const int sampling = static_cast<int>(texture.wrapMode) * 2 + static_cast<int>(texture.filterMode);
  if (sampling != texture.sampling_) {
    texture.sampling_ = sampling;
    const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const bool point = texture.filterMode == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Mipmaps play no part in magnification, so only the minifying filter below asks for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.mipmaps_ ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                     : (point ? GL_NEAREST : GL_LINEAR));
  }
}

// Null reads the screen target. The buffer must hold width * height * 4 bytes, so 24 for 2 by 3
// pixels, and the first row is the bottom one, as GL counts from below.
void Device::ReadPixels(RenderTexture* target, int x, int y, int width, int height, uint8_t* rgba) {
  const GLuint framebuffer = Framebuffer(target ? *target : Screen());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL_FRAMEBUFFER sets the read and the draw binding at once, so both point to the recorded
  // target again.
  glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
}

// GL ES cannot read a texture directly, so it is attached for a moment to a framebuffer kept for
// that purpose. The buffer needs four bytes for each pixel of the whole texture.
void Device::ReadTexture(Texture& texture, uint8_t* rgba) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpu_.Get(), 0);
  glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Detached again, because GL removes a deleted texture only from the framebuffers that are bound
  // at the time.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
}

namespace {

/// The defines of a program variant.
std::string VariantDefines(int variant) {
  // The names defined here are the ones that the engine's shader text tests with #ifdef.
  return std::string(variant & Device::kSkinned ? "#define SKINNED\n" : "") +
         (variant & Device::kClipping ? "#define CLIPPING\n" : "");
}

}  // namespace

// Builds the flat magenta program of a variant on first use. It can be null, and callers must then
// skip the draw.
ShaderProgram* Device::Placeholder(int variant) {
  ShaderProgram& program = placeholder_[variant];
  if (!program.tried) {
    // Set before the build, so a failure is not tried again, and logged again, at every draw.
    program.tried = true;
    const std::string prefix = std::string(kPrelude) + VariantDefines(variant);
    program.name = Build(
        "Hidden/Placeholder",
        prefix + "#define MAIN_ST vec4(1.0, 1.0, 0.0, 0.0)\n" + std::string(kVertexInputs) + std::string(kVertexMain),
        prefix + std::string(kFragmentInputs) + std::string(kPlaceholderFragment) + std::string(kFragmentMain), true);
    if (program.name) Locate(program, nullptr);
  }
  return program.name ? &program : nullptr;
}

// Returns the program of a pass and variant, built at its first use. A failed build falls back to
// the placeholder, so a broken shader still shows up in the picture.
ShaderProgram* Device::ProgramFor(ShaderDefinition& definition, ShaderPass& pass, int variant) {
  ShaderProgram& program = pass.programs[variant];
  // A result counts only for the device that made it. Under a new generation the old name means
  // nothing, so the entry is emptied and built again; within one generation a failure is
  // remembered too.
  if (program.tried && program.generation == Slot().generation) return program.name ? &program : Placeholder(variant);
  program = {};
  program.tried = true;
  program.generation = Slot().generation;
  // Without a main texture there is no _MainTex_ST uniform, and MAIN_ST becomes a scale of 1 and
  // an offset of 0 instead.
  const bool hasMain = definition.Find(kMainTexture) && definition.Find(kMainTexture)->kind == PropertyKind::Texture;
  std::string prefix = std::string(kPrelude) + VariantDefines(variant) + Declarations(definition);
  std::string vertex =
      prefix + (hasMain ? "#define MAIN_ST _MainTex_ST\n" : "#define MAIN_ST vec4(1.0, 1.0, 0.0, 0.0)\n");
  if (!pass.vertex.empty()) vertex += "#define HAS_VERTEX\n";
  // The order matters: the defines come before the text that tests them, and the shader's code
  // comes between the inputs that it reads and the main that calls it.
  vertex += std::string(kVertexInputs) + definition.common + "\n" + pass.vertex + "\n" + std::string(kVertexMain);
  const std::string fragment = prefix + std::string(kFragmentInputs) + definition.common + "\n" + pass.fragment + "\n" +
                               std::string(kFragmentMain);
  // One flag for the whole definition, so further passes and variants that fail after the first do
  // not log again.
  program.name = Build(definition.name, vertex, fragment, !definition.failureLogged);
  if (!program.name) {
    definition.failureLogged = true;
    return Placeholder(variant);
  }
  Locate(program, &definition);
  return &program;
}

Texture& Device::Missing(const Object& texture) {
  // insert tells whether the id was new, so each lost texture is reported once and not at every
  // draw.
  if (reportedMissing_.insert(texture.InstanceId()).second) {
    const auto* asset = dynamic_cast<const Asset*>(&texture);
    Log::Error("texture \"{}\" is gone; the placeholder is drawn in its place", asset ? asset->name : "");
  }
  return Texture::Placeholder();
}

// Builds the plain variant of each pass ahead of drawing. It goes on after a failure, so the
// remaining passes are built too.
bool Device::Prepare(ShaderDefinition& definition) {
  bool all = true;
  for (ShaderPass& pass : definition.passes) {
    ProgramFor(definition, pass, 0);
    // Looks at the entry itself, since ProgramFor would hand back the placeholder for a pass that
    // failed.
    all = all && pass.programs[0].name != 0;
  }
  return all;
}

// Sets the whole fixed state for each draw and relies on nothing that an earlier one left behind.
void Device::ApplyPass(const ShaderPass& pass, const DrawCall& call) {
  switch (pass.blend) {
    case BlendMode::Off:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha is blended with a factor of one for the source, so coverage adds up: 0.5 over 0.5
      // gives 0.5 + 0.5 * 0.5 = 0.75. Using the source alpha there too would give only 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds colour by its alpha but keeps the target's own alpha, as Multiply does below.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
  if (!view_.depth) {
    // This stops depth writes as well, because GL writes depth only while the test is on.
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
  }
  // A draw that wants no test gets one that always passes, so that the pass can still write depth.
  glDepthFunc(call.testDepth ? CompareOf(pass.depthTest) : GL_ALWAYS);
  glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
  if (pass.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  const GLboolean write = call.writeColor ? GL_TRUE : GL_FALSE;
  glColorMask(write, write, write, write);
  const StencilState& stencil = call.stencil;
  // Always passing and keeping the value has no effect, so the test can be off.
  if (stencil.compare == Compare::Always && stencil.pass == StencilOp::Keep) {
    glDisable(GL_STENCIL_TEST);
  } else {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(CompareOf(stencil.compare), stencil.reference, stencil.readMask);
    // Only a pixel that passes both the stencil and the depth test changes the stencil.
    glStencilOp(GL_KEEP, GL_KEEP, StencilOpOf(stencil.pass));
    glStencilMask(stencil.writeMask);
  }
  if (call.scissor) {
    glEnable(GL_SCISSOR_TEST);
    const Rect& box = *call.scissor;
    // Rounds the corner down and the size up to whole pixels. GL rejects a negative size and would
    // keep the previous box, so such a size becomes 0, which draws nothing.
    glScissor(FloorToInt(box.x), FloorToInt(box.y), std::max(CeilToInt(box.width), 0),
              std::max(CeilToInt(box.height), 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// Fills the program in use, so glUseProgram must come first. Engine values are sent first, then
// the shader's own properties, for which the material goes before the default in the definition.
void Device::SetUniforms(ShaderProgram& program, const ShaderDefinition& definition, const Material* material,
                         const DrawCall& call, std::span<const Matrix4> bones) {
  glUniformMatrix4fv(program.model, 1, GL_FALSE, call.model.Data());
  glUniformMatrix4fv(program.view, 1, GL_FALSE, view_.view.Data());
  glUniformMatrix4fv(program.projection, 1, GL_FALSE, view_.projection.Data());
  // Inverting the matrix is worth it only if the program reads normals.
  if (program.normalMatrix >= 0) glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, NormalMatrix(call.model).values);
  glUniform4f(program.tint, call.tint.r, call.tint.g, call.tint.b, call.tint.a);
  if (program.clipOn >= 0) glUniform1i(program.clipOn, call.clipRect ? 1 : 0);
  if (call.clipRect) {
    const Rect& clip = *call.clipRect;
    // The shader compares with edges, so a position and size of (10, 20, 30, 40) are sent as (10,
    // 20, 40, 60).
    glUniform4f(program.clip, clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
  }
  if (program.alphaClip >= 0) glUniform1i(program.alphaClip, call.clipAlpha ? 1 : 0);
  if (program.bones >= 0 && !bones.empty()) {
    // Bones beyond the array in the shader are cut off.
    glUniformMatrix4fv(program.bones, static_cast<GLsizei>(std::min<size_t>(bones.size(), kMaxBones)), GL_FALSE,
                       bones.front().Data());
  }
  if (program.time >= 0) {
    const float t = Time::Now();
    // Several speeds of the same clock: at 20 seconds the values are 1, 20, 40 and 60.
    glUniform4f(program.time, t / 20, t, t * 2, t * 3);
  }
  if (program.screen >= 0) {
    // Size in xy and one plus a texel in zw: a width of 100 gives 1.01. The minimum of 1 guards
    // the division for an empty target.
    glUniform4f(program.screen, static_cast<float>(targetSize_.x), static_cast<float>(targetSize_.y),
                1 + 1.0f / std::max(targetSize_.x, 1), 1 + 1.0f / std::max(targetSize_.y, 1));
  }
  if (program.cameraPosition >= 0) glUniform3f(program.cameraPosition, view_.eye.x, view_.eye.y, view_.eye.z);
  if (program.ambient >= 0) {
    const SceneLights& lights = SceneLights::Current();
    const Color& ambient = RenderSettings::ambientLight;
    glUniform3f(program.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(program.lightDirection, lights.direction.x, lights.direction.y, lights.direction.z);
    glUniform3f(program.lightColor, lights.color.r, lights.color.g, lights.color.b);
    // Extra lights are left out in the order of the list: of six, the first four are sent.
    const int count = std::min<int>(static_cast<int>(lights.points.size()), kMaxPointLights);
    glUniform1i(program.pointCount, count);
    if (count > 0) {
      Vector4 positions[kMaxPointLights], colors[kMaxPointLights];
      for (int i = 0; i < count; ++i) {
        // The range travels in w, where Lighting reads it.
        positions[i] = {lights.points[i].position.x, lights.points[i].position.y, lights.points[i].position.z,
                        lights.points[i].range};
        colors[i] = {lights.points[i].color.r, lights.points[i].color.g, lights.points[i].color.b, 1};
      }
      glUniform4fv(program.pointPositions, count, &positions[0].x);
      glUniform4fv(program.pointColors, count, &colors[0].x);
    }
  }
  if (program.fogParams >= 0) {
    const Color& fog = RenderSettings::fogColor;
    glUniform4f(program.fogColor, fog.r, fog.g, fog.b, fog.a);
    // The third value is the switch that ApplyFog tests against 0.5.
    glUniform4f(program.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fog ? 1.0f : 0.0f, 0);
  }
  if (program.projectionParams >= 0) {
    // The first value tells LinearEyeDepth which of its two formulas applies.
    glUniform4f(program.projectionParams, view_.orthographic ? 0.0f : 1.0f, view_.near, view_.far, 0);
  }
  for (const ShaderProgram::Uniform& uniform : program.uniforms) {
    // The view's depth is a bare GL name and not a Texture, so it is bound directly and
    // BindTexture is passed by. If the view has none, the property goes through the usual lookup
    // below.
    if (uniform.kind == PropertyKind::Texture && uniform.id == kCameraDepthTexture && view_.depthSource &&
        view_.depthSource->depthTexture_) {
      glActiveTexture(GL_TEXTURE0 + uniform.unit);
      glBindTexture(GL_TEXTURE_2D, view_.depthSource->depthTexture_.Get());
      continue;
    }
    if (uniform.kind == PropertyKind::Texture) {
      Texture* texture = nullptr;
      // Scale 1 and offset 0, for a texture that the material does not mention.
      Vector4 scaleOffset{1, 1, 0, 0};
      if (material) {
        if (const Material::Map* map = material->FindMap(uniform.id)) {
          scaleOffset = map->scaleAndOffset;
          if (map->texture)
            texture = map->texture.Get();
          else if (map->texture.GetObject())
            texture = &Missing(*map->texture.GetObject());
        }
      }
      // The draw's own texture replaces the material's main one, but the material's scale and
      // offset still apply. A destroyed one becomes the placeholder.
      if (uniform.id == kMainTexture && call.texture)
        texture = call.texture->IsDestroyed() ? &Missing(*call.texture) : call.texture;
      // Nothing was assigned, so the definition names a built-in texture; white is used for every
      // name not listed here.
      if (!texture) {
        const ShaderProperty* property = definition.Find(uniform.id);
        const std::string& fallback = property ? property->texture : std::string("white");
        texture = fallback == "black"  ? &Texture::Black()
                  : fallback == "gray" ? &Texture::Gray()
                  : fallback == "bump" ? &Texture::Bump()
                                       : &Texture::White();
      }
      BindTexture(uniform.unit, *texture);
      if (uniform.scaleOffset >= 0)
        glUniform4f(uniform.scaleOffset, scaleOffset.x, scaleOffset.y, scaleOffset.z, scaleOffset.w);
      continue;
    }
    Vector4 value;
    // The material's own number wins over the definition's default.
    const Material::Number* number = material ? material->FindNumber(uniform.id) : nullptr;
    if (number) {
      value = number->value;
    } else if (const ShaderProperty* property = definition.Find(uniform.id)) {
      value = property->value;
    }
    switch (uniform.kind) {
      case PropertyKind::Float:
        glUniform1f(uniform.location, value.x);
        break;
      case PropertyKind::Int:
        // Numbers are kept as floats, so an integer property is cut towards zero: 2.9 becomes 2.
        glUniform1i(uniform.location, TruncateToInt(value.x));
        break;
      default:
        glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        break;
    }
  }
}

// Draws count indices from the index first on, with the vertex array already bound by the caller.
// A negative onlyPass means every pass. Each pass drawn counts as one draw call.
void Device::Draw(const DrawCall& call, uint32_t first, uint32_t count, std::span<const Matrix4> bones, int onlyPass) {
  if (count == 0) return;
  // A destroyed material counts as none, so its values are not read.
  const Material* material = call.material && !call.material->IsDestroyed() ? call.material : nullptr;
  // The view's replacement goes before the material's shader, yet the material is still passed on,
  // so the replacement can read its values. Without either, the placeholder is drawn.
  const Shader* shader = view_.replacement ? view_.replacement : material ? material->GetShader().Get() : nullptr;
  if (shader && shader->IsDestroyed()) shader = nullptr;
  // Only draws that clip pay for the discards, which keep a rasteriser from its fast paths.
  const int variant = (bones.empty() ? 0 : kSkinned) | (call.clipRect || call.clipAlpha ? kClipping : 0);
  const GLenum mode = call.topology == Topology::Lines ? GL_LINES : GL_TRIANGLES;
  // With an index buffer bound, GL takes this pointer as an offset in bytes: index 6 becomes 24.
  const auto offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));

  if (!shader) {
    ShaderProgram* program = Placeholder(variant);
    if (!program) return;
    glUseProgram(program->name);
    // A default pass supplies the blend, depth and cull settings that a shader would otherwise
    // give.
    ShaderPass pass;
    ApplyPass(pass, call);
    static const ShaderDefinition kNone;
    SetUniforms(*program, kNone, nullptr, call, bones);
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
    ++drawCalls_;
    return;
  }
  ShaderDefinition& definition = shader->Definition();
  for (size_t index = 0; index < definition.passes.size(); ++index) {
    if (onlyPass >= 0 && static_cast<size_t>(onlyPass) != index) continue;
    ShaderPass& pass = definition.passes[index];
    // Passes above the allowed level of detail are skipped for every material alike.
    if (pass.lod > Shader::globalMaximumLOD) continue;
    ShaderProgram* program = ProgramFor(definition, pass, variant);
    // Null only when the placeholder failed as well; the other passes still get their chance.
    if (!program) continue;
    glUseProgram(program->name);
    ApplyPass(pass, call);
    SetUniforms(*program, definition, material, call, bones);
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
    ++drawCalls_;
  }
}

void Device::Draw(GeometryBuffer& geometry, const DrawCall& call, int onlyPass) {
  // Bind must succeed first, since the draw reads the bound vertex array. Geometry drawn this way
  // has no bones, so it gets the unskinned variant.
  if (geometry.Bind()) Draw(call, 0, static_cast<uint32_t>(geometry.IndexCount()), {}, onlyPass);
}

void Device::DeleteGarbage() {
  Garbage& garbage = GarbageList();
  std::vector<std::pair<GpuName::Kind, uint32_t>> names;
  {
    const std::lock_guard lock(garbage.mutex);
    // Swapped out under the lock and deleted after it, so other threads do not wait for GL in
    // Forget.
    names.swap(garbage.names);
  }
  for (const auto& [kind, name] : names) DeleteName(kind, name);
}

void Device::BeginFrame() {
  // Once a frame on the thread with the context, which is where names queued by other threads are
  // finally deleted.
  DeleteGarbage();
  drawCalls_ = 0;
  // Comes before Clear, which acts on the bound target and within the box that this sets.
  UseTarget(nullptr);
  Clear(true, true, Color::Black());
}

void Device::Present() {
  RenderTexture& screen = Screen();
  const Vector2Int drawable = Window::DrawableSize();
  // Reads from the screen target and writes to framebuffer 0, the window's own.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer(screen));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A blit obeys the scissor test, and a box left on by the last draw would cut the picture.
  glDisable(GL_SCISSOR_TEST);
  // Stretches if the sizes differ: 960 by 540 fills a window of 1920 by 1080, with linear
  // filtering.
  glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  Window::Swap();
  // Leaves the binding as currentFramebuffer_ records it, since UseTarget skips the bind when the
  // names agree.
  glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
}

}  // namespace engine
