#pragma once

#include <string>

#include "engine/base/Singleton.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// Swaps eight punctuation marks in a text for words of capitals, and back, so that the text passes where they
/// would not.
class EncrypDecryptTool : public engine::Object {
 public:
  static void Reflect(engine::Class<EncrypDecryptTool>& type);

  static EncrypDecryptTool& Inst() { return engine::Singleton<EncrypDecryptTool>(); }

  std::string Encryp(const std::string& text) const;
  std::string Decrypt(const std::string& text) const;
};

}  // namespace pz::framework
