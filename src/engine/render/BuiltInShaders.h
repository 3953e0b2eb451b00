#pragma once

namespace engine {

/// The shaders that the renderer itself needs, listed at Shader::Find.
void AddBuiltInShaders();

}  // namespace engine
