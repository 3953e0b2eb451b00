#include "engine/render/Shader.h"

#include <charconv>
#include <map>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Device.h"
#include "engine/render/ShaderDefinition.h"

namespace engine {
namespace {

struct ShaderLibrary {
  /// Built-in sources by name, and the shaders made of them.
  std::map<std::string, std::string_view, std::less<>> sources;
  std::map<std::string, Ref<Shader>, std::less<>> builtIn;
  // Handles, not references: publishing does not keep a shader alive, so Find has to test each one
  // before use.
  std::map<std::string, Handle<Shader>, std::less<>> published;
  std::map<std::string, bool, std::less<>> reportedMissing;
};

ShaderLibrary& Library() { return Singleton<ShaderLibrary>(); }

// Splits at spaces, tabs and carriage returns, so sources with Windows line ends parse alike. The
// words are views into `line` and live no longer than its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

float Number(std::string_view word, int line) {
  const std::optional<double> value = ParseDouble(word);
  if (!value) Fail("line {}: \"{}\" is no number", line, word);
  return static_cast<float>(*value);
}

void ParsePass(ShaderPass& pass, const std::vector<std::string_view>& words, int line) {
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // Splits at the first '=', so "name=a=b" gives the value "a=b". Since words end at blanks, a
    // value cannot contain one.
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) Fail("line {}: expected key=value, got \"{}\"", line, word);
    const std::string_view key = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    // Leaves ParsePass by way of Fail's exception, so the branches that call it need no return.
    const auto bad = [&]() { Fail("line {}: {} cannot be \"{}\"", line, key, value); };
    if (key == "blend") {
      if (value == "off")
        pass.blend = BlendMode::Off;
      else if (value == "alpha")
        pass.blend = BlendMode::Alpha;
      else if (value == "premultiplied")
        pass.blend = BlendMode::Premultiplied;
      else if (value == "additive")
        pass.blend = BlendMode::Additive;
      else if (value == "multiply")
        pass.blend = BlendMode::Multiply;
      else
        bad();
    } else if (key == "depthWrite") {
      if (value != "on" && value != "off") bad();
      pass.depthWrite = value == "on";
    } else if (key == "depthTest") {
      static constexpr std::pair<std::string_view, Compare> kTests[] = {
          {"never", Compare::Never},         {"less", Compare::Less},       {"equal", Compare::Equal},
          {"lequal", Compare::LessEqual},    {"greater", Compare::Greater}, {"notequal", Compare::NotEqual},
          {"gequal", Compare::GreaterEqual}, {"always", Compare::Always}};
      bool found = false;
      for (const auto& [name, compare] : kTests) {
        if (name == value) pass.depthTest = compare, found = true;
      }
      if (!found) bad();
    } else if (key == "cull") {
      if (value == "back")
        pass.cull = CullMode::Back;
      else if (value == "front")
        pass.cull = CullMode::Front;
      else if (value == "off")
        pass.cull = CullMode::Off;
      else
        bad();
    } else if (key == "lod") {
      // Fractions are accepted and cut off: "lod=200.9" gives 200.
      pass.lod = TruncateToInt(Number(value, line));
    } else if (key == "name") {
      pass.name = std::string(value);
    } else {
      Fail("line {}: a pass has no setting \"{}\"", line, key);
    }
  }
}

// Property names are held to the form of a GLSL identifier, as shader code refers to them by name.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

// `code` points at the text block that receives plain lines: first the common code, then the
// vertex or fragment code of the latest pass. `pass` stays null until a pass is opened. Both may
// point into `definition.passes`, whose growth can move its elements, so every emplace_back in the
// loop must be followed by aiming both anew.
ShaderDefinition ParseShader(std::string name, std::string_view source) {
  ShaderDefinition definition;
  definition.name = std::move(name);
  ShaderPass* pass = nullptr;
  std::string* code = &definition.common;
  int lineNumber = 0;
  size_t at = 0;
  // With `<=` the text after the last line break counts as a line even when it is empty. The loop
  // still ends, because `at` is then set to one past the size.
  while (at <= source.size()) {
    size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    const std::string_view line = source.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 2 || words[0] != "#pragma") {
      *code += line;
      *code += '\n';
      continue;
    }
    // Keeps the line numbers of the compiler's messages right.
    *code += '\n';
    const std::string_view what = words[1];
    if (what == "name") {
      if (words.size() < 3) Fail("line {}: #pragma name needs a name", lineNumber);
      // The name runs to the end of the line and not just to the next blank, so it may contain
      // spaces, as "Particles/Alpha Blended" does.
      const size_t start = line.find(words[2]);
      definition.name = std::string(Trim(line.substr(start)));
    } else if (what == "queue") {
      if (words.size() != 3) Fail("line {}: #pragma queue needs one number", lineNumber);
      definition.queue = TruncateToInt(Number(words[2], lineNumber));
      // Tells a queue that was written out from the default, even where both are 2000.
      definition.queueGiven = true;
    } else if (what == "float" || what == "int" || what == "vector" || what == "color" || what == "texture") {
      if (words.size() < 3 || !IsIdentifier(words[2])) Fail("line {}: #pragma {} needs a name", lineNumber, what);
      ShaderProperty property{.name = std::string(words[2]), .id = PropertyId(words[2])};
      // Compares ids, and across kinds: a float and a texture cannot share a name.
      if (definition.Find(property.id)) Fail("line {}: {} is declared twice", lineNumber, words[2]);
      if (what == "texture") {
        property.kind = PropertyKind::Texture;
        if (words.size() > 3) property.texture = std::string(words[3]);
        // Without a fourth word the member's default "white" is still in place and passes this
        // check.
        if (property.texture != "white" && property.texture != "black" && property.texture != "gray" &&
            property.texture != "bump")
          Fail("line {}: a texture defaults to white, black, gray or bump", lineNumber);
      } else {
        property.kind = what == "float"    ? PropertyKind::Float
                        : what == "int"    ? PropertyKind::Int
                        : what == "vector" ? PropertyKind::Vector
                                           : PropertyKind::Color;
        const size_t most = property.kind == PropertyKind::Float || property.kind == PropertyKind::Int ? 1 : 4;
        // The name was checked above, so there are at least 3 words and the unsigned subtraction
        // cannot wrap. The limit also keeps the loop below inside `values`.
        if (words.size() - 3 > most) Fail("line {}: {} takes at most {} numbers", lineNumber, words[2], most);
        float values[4] = {0, 0, 0, property.kind == PropertyKind::Color ? 1.0f : 0.0f};
        for (size_t i = 3; i < words.size(); ++i) values[i - 3] = Number(words[i], lineNumber);
        property.value = {values[0], values[1], values[2], values[3]};
      }
      definition.properties.push_back(std::move(property));
    } else if (what == "pass") {
      pass = &definition.passes.emplace_back();
      ParsePass(*pass, words, lineNumber);
      code = &pass->fragment;
    } else if (what == "vertex" || what == "fragment") {
      // Without a pass line before it, this opens a pass with default state. Later vertex and
      // fragment lines go on with the same pass.
      if (!pass) pass = &definition.passes.emplace_back();
      code = what == "vertex" ? &pass->vertex : &pass->fragment;
    } else {
      // Pragmas that GLSL itself knows go to the compiler.
      *code += line;
      *code += '\n';
    }
  }
  // A source with no pass at all still draws: it gets one default pass, whose Fragment() must then
  // stand in the common code.
  if (definition.passes.empty()) definition.passes.emplace_back();
  for (ShaderPass& each : definition.passes) {
    // A plain text search, so the name and the bracket must stand together without a blank. Each
    // pass may bring its own function or use the one in the common code.
    if (each.fragment.find("Fragment(") == std::string::npos) {
      if (definition.common.find("Fragment(") == std::string::npos)
        Fail("shader \"{}\": a pass has no vec4 Fragment()", definition.name);
    }
  }
  return definition;
}

Shader::Shader(std::string name, std::string_view source)
    : definition_(std::make_unique<ShaderDefinition>(ParseShader(std::move(name), source))) {
  this->name = definition_->name;
}

Shader::~Shader() {
  if (!definition_) return;
  for (ShaderPass& pass : definition_->passes) {
    for (ShaderProgram& program : pass.programs) {
      // Name 0 marks a program that was never made. The generation goes along to say which device
      // the name belongs to.
      if (program.name) Device::Forget(GpuName::kProgram, program.name, program.generation);
    }
  }
}

void Shader::AddBuiltIn(std::string_view name, std::string_view source) {
  // Stores a view, not a copy, so the source text must outlive the library. Adding a name again
  // replaces its source, but a shader already made from the old one stays in use.
  Library().sources[std::string(name)] = source;
}

void Shader::Publish(Shader& shader) { Library().published[shader.name] = shader; }

// Looks among the published shaders, then the built-in ones already made, then the sources. A
// published entry whose shader is gone is dropped here, which lets a built-in shader of that name
// show through again.
Ref<Shader> Shader::Find(std::string_view name) {
  ShaderLibrary& library = Library();
  if (const auto published = library.published.find(name); published != library.published.end()) {
    if (published->second) return published->second.Get();
    library.published.erase(published);
  }
  if (const auto made = library.builtIn.find(name); made != library.builtIn.end()) return made->second;
  const auto source = library.sources.find(name);
  if (source == library.sources.end()) return nullptr;
  Ref<Shader> shader = New<Shader>(std::string(name), source->second);
  // Kept under the name that was asked for, so later calls return this same object without parsing
  // again.
  library.builtIn.emplace(std::string(name), shader);
  return shader;
}

Ref<Shader> Shader::FindOrPlaceholder(std::string_view name) {
  if (Ref<Shader> shader = Find(name)) return shader;
  ShaderLibrary& library = Library();
  // The first lookup inserts false for a new name, so the error is logged once however often a
  // surface asks.
  if (!library.reportedMissing[std::string(name)]) {
    library.reportedMissing[std::string(name)] = true;
    Log::Error("there is no shader \"{}\"; its surfaces are drawn as the placeholder", name);
  }
  // This goes through the library too, so the result is none unless the placeholder's source has
  // been added.
  return Find("Hidden/Placeholder");
}

bool Shader::HasProperty(PropertyId property) const { return definition_->Find(property) != nullptr; }
int Shader::Queue() const { return definition_->queue; }
int Shader::PassCount() const { return static_cast<int>(definition_->passes.size()); }

bool Shader::IsSupported() {
  Device* device = Device::Get();
  return !device || device->Prepare(*definition_);
}

void Shader::Reflect(Class<Shader>& type) {
  type.Static("Find", &Shader::Find)
      .Method("HasProperty", [](const Shader& shader, const std::string& name) { return shader.HasProperty(name); })
      .Property("renderQueue", &Shader::Queue)
      .Property("passCount", &Shader::PassCount)
      .Property("isSupported", &Shader::IsSupported)
      .StaticField("globalMaximumLOD", &Shader::globalMaximumLOD);
}

}  // namespace engine
